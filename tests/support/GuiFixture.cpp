#include "tests/support/GuiFixture.h"

#include <chrono>
#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

int DialogRecorder::Enter(wxDialog* dialog)
{
    if (inspect)
        inspect(*dialog);
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
    {
        messages.push_back(files->GetMessage());
        if (fileToChoose.empty())
            return wxID_CANCEL;
        files->SetPath(fileToChoose);
        // GTK's chooser takes the folder in asynchronously.
        for (int i = 0; i < 200 && files->GetPath() != fileToChoose; ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return wxID_OK;
    }
    if (auto* choice = dynamic_cast<wxSingleChoiceDialog*>(dialog))
    {
        messages.push_back(choice->GetTitle());
        choicePreselected = choice->GetSelection();
        if (choiceToPick < 0)
            return wxID_CANCEL;
        choice->SetSelection(choiceToPick);
        return wxID_OK;
    }
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    messages.push_back(box ? box->GetMessage() : dialog->GetTitle());
    if (whileShown)
        whileShown();
    if (!box)
        return wxID_OK;
    return answerMessage ? answerMessage(*box) : messageAnswer;
}

void GuiTest::CreateFrame(bool serviceMode)
{
    frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", serviceMode, "en");
    View().m_comTimer->Stop();
    frame->Show();
    ProcessReceived();
}

void GuiTest::ConnectAs(const char* model, bool serviceMode)
{
    AddDevice(model);
    CreateFrame(serviceMode);
    Deliver(std::string("ID") + model + " v. 2.3");
    Deliver("RI0");
    Written();
}

void GuiTest::TearDown()
{
    if (frame)
        frame->Destroy();
    frame = nullptr;
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle(); // deletes the destroyed frame
}

void GuiTest::Tick()
{
    wxTimerEvent tick(*View().m_comTimer);
    frame->ProcessWindowEvent(tick);
    ProcessReceived();
}

void GuiTest::ProcessReceived()
{
    Com* com = View().m_com;
    wxTimer tickSource;
    wxTimerEvent tick(tickSource);
    auto receiveTick = [&] {
        com->OnTimerTimeout(tick);
        wxTheApp->ProcessPendingEvents();
    };
    // One line is handed on per tick, and a handler's request may be answered
    // at once: stop only after a run of ticks with nothing left to read.
    for (int i = 0, idle = 0; i < 20000 && idle < 20; ++i)
    {
        receiveTick();
        idle = bridge.BytesWaiting() ? 0 : idle + 1;
    }
}

void GuiTest::Deliver(const std::string& line, int device)
{
    bridge.Feed(device, line + "\r\n");
    ProcessReceived();
}

void GuiTest::SelectPage(int page)
{
    View().m_notebook->SetSelection(page); // raises the page-changed event
    wxTheApp->ProcessPendingEvents();
    ProcessReceived();
}

void GuiTest::ResizeFrame(int width, int height)
{
    wxWindow* page = View().m_notebook->GetCurrentPage();
    const wxSize before = page->GetSize();
    const bool changes = frame->GetSize() != wxSize(width, height);
    frame->SetSize(width, height);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (changes && page->GetSize() == before && std::chrono::steady_clock::now() < deadline)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}
