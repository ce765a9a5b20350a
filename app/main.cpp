#include "app/Marrowby_App.h"

wxIMPLEMENT_APP_NO_MAIN(Marrowby_App);

int main(int argc, char** argv)
{
    const int result = wxEntry(argc, argv);
    return Marrowby_App::AnsweredExitCode().value_or(result);
}
