#pragma once

#include "tests/support/FakeBridge.h"
#include "tests/support/FrameAccess.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

// What a question box offered: the labels of its two buttons and its style
// (with wxCANCEL_DEFAULT, Enter gives the second button).
struct QuestionSeen
{
    wxString okLabel;
    wxString cancelLabel;
    long style = 0;

    static QuestionSeen Of(const wxMessageDialogBase& box)
    {
        return {box.GetOKLabel(), box.GetCancelLabel(), box.GetMessageDialogStyle()};
    }
};

// Answers every modal dialog at once with OK and remembers its message, so a
// handler that warns the technician does not block the test.
class DialogRecorder : public wxModalDialogHook
{
public:
    DialogRecorder() { Register(); }
    ~DialogRecorder() override { Unregister(); }
    std::vector<wxString> messages;
    // Runs while the dialog would be open, as the event loop of a modal box does.
    std::function<void()> whileShown;
    // When set, answers a message box (wxID_OK, wxID_CANCEL...) in place of OK,
    // having looked at it.
    std::function<int(wxMessageDialogBase&)> answerMessage;
    // When set, looks at every dialog before it is answered.
    std::function<void(wxDialog&)> inspect;
    // What a file dialog is answered with: this path and OK, or Cancel when empty.
    wxString fileToChoose;
    // What a single-choice dialog is answered with: this entry and OK, or
    // Cancel when negative; and the entry it had selected when it opened.
    int choiceToPick = -1;
    int choicePreselected = -1;
    // What a message box that asks is answered with.
    int messageAnswer = wxID_OK;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// The real window on a fake bridge. The supervision timer is stopped so that
// tests decide when a tick happens (Tick); device lines are delivered with
// Deliver, which runs the link's receive ticks and the window's handlers.
class GuiTest : public ::testing::Test
{
protected:
    void TearDown() override;

    // Plugs in a device with this description before the window exists.
    int AddDevice(const std::string& description) { return bridge.Add(description); }
    void CreateFrame(bool serviceMode = false);
    // A device of this model, identified, its first input line handled and
    // everything written so far taken away.
    void ConnectAs(const char* model, bool serviceMode = false);
    frmOptionsTestAccess::View View() { return frmOptionsTestAccess::Of(*frame); }

    void Tick();                        // one supervision tick
    void Deliver(const std::string& line, int device = 0); // adds CR LF
    void ProcessReceived();             // receive ticks until nothing is left
    std::string Written(int device = 0) { return bridge.TakeWritten(device); }
    void SelectPage(int page);          // as the technician would
    // Gives the window this size and waits until the X server has resized it
    // and the pages have followed.
    void ResizeFrame(int width, int height);

    FakeBridge bridge;
    DialogRecorder dialogs;
    frmOptions* frame = nullptr;
};
