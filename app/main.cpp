#include "app/Marrowby_App.h"

wxIMPLEMENT_APP(Marrowby_App);
