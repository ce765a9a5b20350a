// The Journal page: the list the device's journal fills, the reload and clear
// commands with the device's answers, the switches and search that choose the
// rows shown, saving the list as a file and opening a saved one.
#include "tests/support/GuiFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"
#include "ui/journal/Journal.h"
#include "ui/preferences/RememberedFolders.h"

#include <fstream>
#include <sstream>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace
{
// A token of March 2024 as the device sends it.
std::string Token(int day, int hour, unsigned code)
{
    const unsigned long stamp = 24UL << 26 | 3UL << 22 | static_cast<unsigned long>(day) << 17 |
                                static_cast<unsigned long>(hour) << 12;
    return wxString::Format("00%08lX%04X", stamp, code).ToStdString();
}

// Whether the button shows a visible image: its centre pixel is not clear.
bool ShowsMark(wxButton* button)
{
    const wxBitmap bitmap = button->GetBitmap();
    if (!bitmap.IsOk())
        return false;
    const wxImage image = bitmap.ConvertToImage();
    return !image.HasAlpha() || image.GetAlpha(8, 8) != wxIMAGE_ALPHA_TRANSPARENT;
}

class JournalTest : public GuiTest
{
protected:
    Journal& Model() { return *View().journal.m_journal; }
    wxButton* Button(int id) { return static_cast<wxButton*>(frame->FindWindow(id)); }
    wxString Description(unsigned row)
    {
        wxVariant value;
        Model().GetValueByRow(value, row, 3);
        return value.GetString();
    }
    // The descriptions of the rows the view shows, joined by "|".
    wxString ShownRows()
    {
        wxArrayString rows;
        for (unsigned row = 0; row < Model().GetCount(); ++row)
            rows.push_back(Description(row));
        return wxJoin(rows, '|');
    }
    bool ShowsUnreadHint()
    {
        return View().journal.m_lblJournalUnread->IsShownOnScreen() && !View().journal.m_dvJournal->IsShown();
    }
};

TEST_F(JournalTest, TypeSwitchesAndSearchChooseTheRowsAndTheCountsSayWhatIsHidden)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    Deliver("RJ" + Token(15, 14, 0x8003) + " " + Token(15, 13, 0x8004) + " " + Token(15, 12, 0x0003) +
            " " + Token(15, 11, 0x8001) + " " + Token(15, 10, 0x0001));
    EXPECT_EQ(ShownRows(), "Armed|Under Voltage|Disarmed|Low fluid level detected|Pump Error");
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "5 entries: 2 errors, 1 warning; 5 shown");

    Click(View().journal.m_chkJournalInfo);
    EXPECT_EQ(ShownRows(), "Under Voltage|Low fluid level detected|Pump Error");
    Type(View().journal.m_txtJournalSearch, "  ERROR ");
    EXPECT_EQ(ShownRows(), "Pump Error");
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "5 entries: 2 errors, 1 warning; 1 shown");
    wxDataViewItemAttr attr;
    EXPECT_TRUE(Model().GetAttrByRow(0, 3, attr)) << "the colour goes with the row shown";
    Click(View().journal.m_chkJournalErrors);
    EXPECT_EQ(ShownRows(), "");
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "5 entries: 2 errors, 1 warning; 0 shown");

    // A new reading keeps the technician's choice.
    Click(View().journal.m_chkJournalErrors);
    Click(Button(ID_JOURNAL_RELOAD));
    Deliver("RJ" + Token(16, 10, 0x8003) + " " + Token(16, 9, 0x0001));
    EXPECT_EQ(ShownRows(), "Pump Error");
    Type(View().journal.m_txtJournalSearch, "");
    Click(View().journal.m_chkJournalInfo);
    EXPECT_EQ(ShownRows(), "Armed|Pump Error");
}

TEST_F(JournalTest, TheUnreadListSaysHowToReadItUntilAJournalIsRead)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    EXPECT_TRUE(ShowsUnreadHint());
    EXPECT_TRUE(View().journal.m_lblJournalUnread->GetLabel().Contains("\"reload\""))
        << View().journal.m_lblJournalUnread->GetLabel();
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "") << "no counts of a journal not read";

    Click(Button(ID_JOURNAL_RELOAD));
    EXPECT_FALSE(ShowsUnreadHint()) << "the journal is on its way";
    Deliver("RJ");
    EXPECT_FALSE(ShowsUnreadHint()) << "an empty journal read is an empty list";
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "0 entries: 0 errors, 0 warnings; 0 shown");

    // Another device: nothing of it has been read.
    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    bridge.Plug(0);
    Tick();
    Deliver("IDPellomarix v. 2.3");
    EXPECT_TRUE(ShowsUnreadHint());
}

TEST_F(JournalTest, TheDevicesNewestFirstJournalIsListedOldestFirstUnknownEntriesIncluded)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    Written();
    // Newest first, runs of blanks, an unknown code and a trailing blank.
    Deliver("RJ" + Token(15, 12, 0x8001) + "  " + Token(15, 11, 0x8005) + " " + Token(15, 10, 0x0001) + " ");
    ASSERT_EQ(Model().Count(), 3u);
    EXPECT_EQ(Description(0), "Armed");
    EXPECT_EQ(Description(1), "unknown event (code 0x8005)");
    EXPECT_EQ(Description(2), "Under Voltage");
    EXPECT_EQ(Model().GetCount(), 3u) << "the view knows every row";
    EXPECT_EQ(Written(), "") << "on the Journal page reporting stays off";

    wxDataViewItemAttr attr;
    for (unsigned column = 0; column < 4; ++column)
    {
        EXPECT_TRUE(Model().GetAttrByRow(2, column, attr)) << "errors are red in every column";
        EXPECT_FALSE(Model().GetAttrByRow(1, column, attr)) << "an unknown event is no error";
        EXPECT_FALSE(Model().GetAttrByRow(0, column, attr));
    }
    EXPECT_EQ(attr.GetColour(), wxColour(255, 0, 0));
    wxVariant icon;
    Model().GetValueByRow(icon, 0, 0);
    wxDataViewIconText iconText;
    iconText << icon;
    EXPECT_TRUE(iconText.GetIcon().IsOk());
    EXPECT_TRUE(iconText.GetText().empty()) << "the first column shows the icon alone";
    EXPECT_EQ(View().journal.m_gaugeJournal->GetValue(), 0);

    Model().Clear();
    EXPECT_EQ(Model().Count(), 0u);
    EXPECT_EQ(Model().GetCount(), 0u);
}

TEST_F(JournalTest, AJournalReadOnTheSettingsPageEndsWithTheReportingSwitchedOnAgain)
{
    ConnectAs("Pellomarix");
    Deliver("RJ" + Token(15, 10, 0x0001));
    EXPECT_EQ(Written(), "SQ1\r");
    Deliver("RJ");
    EXPECT_EQ(Model().Count(), 1u) << "an empty answer adds nothing";
}

TEST_F(JournalTest, ReloadEmptiesTheListAndAsksTheDevice)
{
    ConnectAs("Stornavelquin");
    Deliver("RJ" + Token(15, 10, 0x0006));
    EXPECT_EQ(Description(0), "Trigger 1 active") << "the building model's own text";
    Written();
    Click(Button(ID_JOURNAL_RELOAD));
    EXPECT_EQ(Model().Count(), 0u);
    EXPECT_EQ(Written(), "RJ\r");

    Deliver("RJ" + Token(15, 10, 0x0001));
    bridge.Unplug(0);
    ProcessReceived();
    Click(Button(ID_JOURNAL_RELOAD));
    EXPECT_EQ(Model().Count(), 1u) << "with the link closed nothing happens";
}

TEST_F(JournalTest, ClearingTemporaryEntriesAsksFirstThenReadsWhatRemains)
{
    ConnectAs("PellomarixXL");
    SelectPage(PageJournal);
    Deliver("RJ" + Token(15, 10, 0x0001) + " " + Token(15, 9, 0x8007));
    Written();

    QuestionSeen question;
    wxString consequence;
    dialogs.answerMessage = [&](wxMessageDialogBase& box) {
        question = QuestionSeen::Of(box);
        consequence = box.GetExtendedMessage();
        return wxID_CANCEL;
    };
    Click(Button(ID_JOURNAL_CLEAR_TEMP));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Clear the temporary entries from the journal of the connected PellomarixXL?");
    EXPECT_EQ(consequence, "The device erases them at once; this cannot be undone.");
    EXPECT_EQ(question.okLabel, "Clear entries");
    EXPECT_TRUE(question.style & wxCANCEL_DEFAULT) << "Enter must not erase entries";
    EXPECT_EQ(Written(), "") << "cancelled";
    EXPECT_EQ(Model().Count(), 2u) << "the list stays";

    dialogs.answerMessage = nullptr;
    Click(Button(ID_JOURNAL_CLEAR_TEMP));
    EXPECT_EQ(Model().Count(), 0u) << "emptied at once";
    EXPECT_EQ(Written(), "JT\r");
    Deliver("JT");
    EXPECT_EQ(Written(), "RJ\r");
    Deliver("RJ" + Token(15, 9, 0x8007));
    ASSERT_EQ(Model().Count(), 1u);
    EXPECT_EQ(Description(0), "Mains failed");
}

TEST_F(JournalTest, ClearingTheWholeJournalAsksFirstAndCancelSendsNothing)
{
    ConnectAs("Pellomarix", true);
    wxButton* clear = View().service.m_btnClearJournal;
    Click(clear);
    Deliver("JC");
    ASSERT_TRUE(ShowsMark(clear));
    dialogs.messages.clear();
    Written();

    QuestionSeen question;
    dialogs.answerMessage = [&](wxMessageDialogBase& box) {
        question = QuestionSeen::Of(box);
        return wxID_CANCEL;
    };
    Click(clear);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].Contains("whole journal will be erased")) << dialogs.messages[0];
    EXPECT_TRUE(dialogs.messages[0].Contains("cannot be restored")) << dialogs.messages[0];
    EXPECT_EQ(question.okLabel, "clear");
    EXPECT_EQ(question.cancelLabel, "cancel");
    EXPECT_TRUE(question.style & wxCANCEL_DEFAULT) << "Enter must not erase the journal";
    EXPECT_EQ(Written(), "") << "cancelled";
    EXPECT_TRUE(ShowsMark(clear)) << "nothing happened";

    dialogs.answerMessage = [](wxMessageDialogBase&) { return wxID_OK; };
    Click(clear);
    EXPECT_EQ(Written(), "JC\r") << "confirmed";
}

TEST_F(JournalTest, ClearShowsItsCheckMarkOnlyWhenTheDeviceHasCleared)
{
    ConnectAs("Pellomarix", true);
    wxButton* clear = View().service.m_btnClearJournal;
    Click(clear);
    EXPECT_EQ(Written(), "JC\r");
    EXPECT_FALSE(ShowsMark(clear));
    Deliver("JC");
    EXPECT_TRUE(ShowsMark(clear));

    bridge.Unplug(0);
    ProcessReceived();
    Click(clear);
    EXPECT_FALSE(ShowsMark(clear)) << "the mark goes with the click, link or not";
    EXPECT_EQ(Written(), "");
}

// Saving and opening files, with settings of the test's own: the folders
// the file dialogs remember go there, not into the technician's.
class JournalSaveTest : public JournalTest
{
protected:
    void SetUp() override
    {
        m_dir = MakeScratchFolder("journal");
        m_settingsPath = m_dir + "/settings.conf";
        m_previousSettings = wxConfigBase::Set(new wxFileConfig(
            wxEmptyString, wxEmptyString, m_settingsPath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    }
    void TearDown() override
    {
        JournalTest::TearDown();
        delete wxConfigBase::Set(m_previousSettings);
        RemoveScratchFolder(m_dir);
    }
    wxString StatusLine() { return frame->GetStatusBar()->GetStatusText(0); }
    // Where the next file dialog opens and the name it offers.
    struct DialogStart
    {
        wxString folder;
        wxString name;
    };
    DialogStart& WatchFileDialogs()
    {
        dialogs.inspect = [this](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (!files)
                return;
            // GTK's chooser takes its folder in asynchronously.
            for (int i = 0; i < 20; ++i)
            {
                wxTheApp->Yield(true);
                wxMilliSleep(5);
            }
            m_start = {files->GetDirectory(), files->GetFilename()};
        };
        return m_start;
    }
    std::string Read(const wxString& path)
    {
        std::ifstream file(path.ToStdString(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    wxString m_dir;
    wxString m_settingsPath;
    wxConfigBase* m_previousSettings = nullptr;
    DialogStart m_start;
};

TEST_F(JournalSaveTest, SaveWritesTheListThroughTheFileDialog)
{
    ConnectAs("Pellomarix");
    Deliver("RJ" + Token(15, 10, 0x8004) + " " + Token(15, 9, 0x8001));
    const wxString path = m_dir + "/site.csv";
    std::ofstream(path.ToStdString()) << "an older, longer file that must vanish completely";
    dialogs.fileToChoose = path;
    Click(Button(ID_JOURNAL_SAVE));
    ASSERT_EQ(dialogs.messages.size(), 2u) << dialogs.messages.back();
    EXPECT_EQ(dialogs.messages[0], "Save Journal file");
    EXPECT_EQ(dialogs.messages[1], "The file '" + path + "' already exists. Replace it?");
    const std::string saved = Read(path);
    EXPECT_EQ(saved.rfind("\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n", 0), 0u) << saved;
    EXPECT_NE(saved.find(",\"Error\",\"Under Voltage\"\r\n"), std::string::npos) << saved;
    EXPECT_LT(saved.find("Under Voltage"), saved.find("Low fluid level")) << "oldest first";
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
}

TEST_F(JournalSaveTest, SavedUnfilteredAndANameWithoutExtensionGetsCsvAndItsOwnOverwriteQuestion)
{
    ConnectAs("Pellomarix");
    Deliver("RJ" + Token(15, 10, 0x8004) + " " + Token(15, 9, 0x0001));
    Click(View().journal.m_chkJournalInfo);
    Type(View().journal.m_txtJournalSearch, "fluid");
    dialogs.fileToChoose = m_dir + "/nc-journal";
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_FALSE(wxFileName::Exists(m_dir + "/nc-journal"));
    const std::string saved = Read(m_dir + "/nc-journal.csv");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3) << "every entry, whatever is shown";
    EXPECT_NE(saved.find("\"Armed\""), std::string::npos) << saved;
    EXPECT_EQ(dialogs.messages.size(), 1u) << "a new file needs no question";

    // The name typed exists too: the question is about the file written.
    std::ofstream((m_dir + "/nc-journal").ToStdString()) << "another program's file";
    dialogs.messageAnswer = wxID_CANCEL;
    Click(Button(ID_JOURNAL_SAVE));
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2], "The file '" + m_dir + "/nc-journal.csv' already exists. Replace it?");
    EXPECT_EQ(Read(m_dir + "/nc-journal.csv"), saved) << "cancelled: nothing written";
    EXPECT_EQ(Read(m_dir + "/nc-journal"), "another program's file");

    dialogs.messageAnswer = wxID_OK;
    Deliver("RJ" + Token(16, 9, 0x8001));
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_NE(Read(m_dir + "/nc-journal.csv").find("Under Voltage"), std::string::npos) << "replaced";
}

TEST_F(JournalSaveTest, AnOpenedJournalIsListedFilterableUntilReloadReturnsToTheDevice)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    const wxString path = m_dir + "/site.csv";
    std::ofstream(path.ToStdString(), std::ios::binary)
        << "\"Datum\",\"Uhrzeit\",\"Ereignistyp\",\"Beschreibung\"\r\n"
           "\"14.03.24\",\"09:00:00\",\"Info\",\"Scharf geschaltet\"\r\n"
           "\"15.03.24\",\"10:30:05\",\"Fehler\",\"Unterspannung\"\r\n";
    Click(Button(ID_JOURNAL_RELOAD)); // asked of the device, then a file opened instead
    Written();
    dialogs.fileToChoose = path;
    Click(View().journal.m_btnJournalOpen);
    EXPECT_EQ(dialogs.messages.back(), "Open Journal file");
    EXPECT_EQ(ShownRows(), "Scharf geschaltet|Unterspannung");
    EXPECT_FALSE(ShowsUnreadHint());
    EXPECT_TRUE(View().journal.m_lblJournalFile->IsShown());
    EXPECT_TRUE(View().journal.m_lblJournalFile->GetLabel().Contains("'site.csv'")) << View().journal.m_lblJournalFile->GetLabel();
    EXPECT_EQ(View().journal.m_gaugeJournal->GetValue(), 0) << "no longer waiting for the device";
    wxDataViewItemAttr attr;
    EXPECT_TRUE(Model().GetAttrByRow(1, 0, attr)) << "a German error is an error";
    Click(View().journal.m_chkJournalErrors);
    EXPECT_EQ(ShownRows(), "Scharf geschaltet");
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "2 entries: 1 error, 0 warnings; 1 shown");

    Deliver("RJ" + Token(15, 9, 0x8007)); // the answer to the reload before
    EXPECT_EQ(ShownRows(), "Scharf geschaltet") << "the file stays";
    EXPECT_EQ(Written(), "") << "on the Journal page";

    Click(Button(ID_JOURNAL_RELOAD));
    EXPECT_EQ(Written(), "RJ\r");
    EXPECT_FALSE(View().journal.m_lblJournalFile->IsShown());
    Click(View().journal.m_chkJournalErrors);
    Deliver("RJ" + Token(15, 9, 0x8007));
    EXPECT_EQ(ShownRows(), "Mains failed");
}

TEST_F(JournalSaveTest, AFileThatIsNoSavedJournalNamesItsLineAndLeavesTheListAsItWas)
{
    ConnectAs("Pellomarix");
    Deliver("RJ" + Token(15, 9, 0x8007));
    const wxString path = m_dir + "/notes.csv";
    std::ofstream(path.ToStdString(), std::ios::binary)
        << "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n"
           "\"03/15/24\",\"10:30:05\",\"Error\",\"Under Voltage\"\r\n"
           "\"03/15/24\";\"10:31:00\"\r\n";
    dialogs.fileToChoose = path;
    Click(View().journal.m_btnJournalOpen);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], "The file '" + path +
                                       "' is not a journal saved by Marrowby: line 3 does not read.\n\n"
                                       "\"03/15/24\";\"10:31:00\"");
    EXPECT_EQ(ShownRows(), "Mains failed");
    EXPECT_FALSE(View().journal.m_lblJournalFile->IsShown());
}

TEST_F(JournalSaveTest, WithoutADeviceASavedJournalCanBeOpened)
{
    CreateFrame();
    Tick();
    EXPECT_FALSE(View().m_pageSettings->IsEnabled());
    EXPECT_FALSE(Button(ID_JOURNAL_RELOAD)->IsEnabled());
    EXPECT_FALSE(Button(ID_JOURNAL_CLEAR_TEMP)->IsEnabled());
    EXPECT_TRUE(View().journal.m_btnJournalOpen->IsEnabled());
    EXPECT_TRUE(View().journal.m_txtJournalSearch->IsEnabled());

    const wxString path = m_dir + "/site.csv";
    std::ofstream(path.ToStdString(), std::ios::binary)
        << "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n\"03/15/24\",\"10:30:05\",\"Warning\",\"No fluid\"\r\n";
    dialogs.fileToChoose = path;
    Click(View().journal.m_btnJournalOpen);
    EXPECT_EQ(ShownRows(), "No fluid");
}

TEST_F(JournalSaveTest, ATargetThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    ConnectAs("Pellomarix");
    Deliver("RJ" + Token(15, 9, 0x8007));
    dialogs.fileToChoose = m_dir + "/taken.csv";
    wxMkdir(dialogs.fileToChoose); // a folder of that name is in the way
    Click(Button(ID_JOURNAL_SAVE));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], "Cannot save current contents in file '" + dialogs.fileToChoose + "'.")
        << dialogs.messages[1];
    EXPECT_EQ(StatusLine(), "") << "nothing saved, nothing confirmed";

    dialogs.fileToChoose.clear(); // the technician cancels
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(dialogs.messages.size(), 3u) << "only the file dialog";
}
// A newer firmware's events are kept: listed with their code, counted,
// shown by the switch of their type (warnings from 0x8000 up, information
// below), saved and read back.
TEST_F(JournalSaveTest, UnknownEventsAreListedCountedFilteredSavedAndOpenedAgain)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    Deliver("RJ" + Token(15, 13, 0x8005) + " " + Token(15, 12, 0x0013) + " " + Token(15, 11, 0x8001) + " " +
            Token(15, 10, 0x0001));
    const wxString all = "Armed|Under Voltage|unknown event (code 0x0013)|unknown event (code 0x8005)";
    EXPECT_EQ(ShownRows(), all);
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "4 entries: 1 error, 1 warning; 4 shown");
    Click(View().journal.m_chkJournalWarnings);
    EXPECT_EQ(ShownRows(), "Armed|Under Voltage|unknown event (code 0x0013)");
    Click(View().journal.m_chkJournalWarnings);
    Click(View().journal.m_chkJournalInfo);
    EXPECT_EQ(ShownRows(), "Under Voltage|unknown event (code 0x8005)");
    Click(View().journal.m_chkJournalInfo);
    Type(View().journal.m_txtJournalSearch, "0x8005");
    EXPECT_EQ(ShownRows(), "unknown event (code 0x8005)") << "the code can be searched for";
    Type(View().journal.m_txtJournalSearch, "");

    const wxString path = m_dir + "/site.csv";
    dialogs.fileToChoose = path;
    Click(Button(ID_JOURNAL_SAVE));
    const std::string saved = Read(path);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 5) << saved;
    EXPECT_NE(saved.find(",\"Info\",\"unknown event (code 0x0013)\"\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(",\"Warning\",\"unknown event (code 0x8005)\"\r\n"), std::string::npos) << saved;
    EXPECT_EQ(StatusLine(), "Journal saved: 4 entries in '" + path + "'.");

    Click(View().journal.m_btnJournalOpen);
    EXPECT_TRUE(View().journal.m_lblJournalFile->IsShown());
    EXPECT_EQ(ShownRows(), all);
    EXPECT_EQ(View().journal.m_lblJournalCounts->GetLabel(), "4 entries: 1 error, 1 warning; 4 shown");
}

// A file of column titles alone is seldom meant: the save asks first.
TEST_F(JournalSaveTest, SavingAnEmptyJournalAsksFirst)
{
    ConnectAs("Pellomarix");
    Click(Button(ID_JOURNAL_RELOAD));
    Deliver("RJ");
    QuestionSeen question;
    wxString reason;
    dialogs.answerMessage = [&](wxMessageDialogBase& box) {
        question = QuestionSeen::Of(box);
        reason = box.GetExtendedMessage();
        return wxID_CANCEL;
    };
    const wxString path = m_dir + "/empty.csv";
    dialogs.fileToChoose = path;
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{"Save a journal without entries?"}) << "no file dialog";
    EXPECT_EQ(reason, "The journal holds no entries: the file would hold the column titles alone.");
    EXPECT_EQ(question.okLabel, "Save anyway");
    EXPECT_TRUE(question.style & wxCANCEL_DEFAULT);
    EXPECT_FALSE(wxFileName::Exists(path));

    dialogs.messages.clear();
    dialogs.answerMessage = nullptr;
    Click(Button(ID_JOURNAL_SAVE));
    ASSERT_EQ(dialogs.messages.size(), 2u) << "then the file dialog";
    EXPECT_EQ(Read(path), "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n");
    EXPECT_EQ(StatusLine(), "Journal saved: 0 entries in '" + path + "'.");
}

// "save" writes the journal the list shows: none while the connected device's
// journal has not been read or is on its way, even though the list held
// another device's before; then the one read, named after its model.
TEST_F(JournalSaveTest, SaveWritesNothingUntilTheConnectedDevicesJournalIsRead)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    const wxString path = m_dir + "/journal.csv";
    dialogs.fileToChoose = path;
    const wxString unread = "Nothing has been read from the device yet, so there is no journal to save.\n"
                            "Press \"reload\" to read it first.";
    const wxString awaited = "The journal has not arrived from the device yet: save it once the list shows it.";
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{unread}) << "no file dialog";

    Click(Button(ID_JOURNAL_RELOAD));
    Deliver("RJ" + Token(15, 10, 0x8001));
    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    const int next = AddDevice("PellomarixXL");
    Tick();
    Deliver("IDPellomarixXL v. 1.2", next);
    ASSERT_TRUE(ShowsUnreadHint());
    dialogs.messages.clear();
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{unread}) << "not the previous device's journal";

    Click(Button(ID_JOURNAL_RELOAD));
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(dialogs.messages.back(), awaited);
    EXPECT_FALSE(wxFileName::Exists(path));

    DialogStart& start = WatchFileDialogs();
    Deliver("RJ" + Token(16, 9, 0x0001), next);
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(start.name, "PellomarixXL-journal-" + wxDateTime::Today().FormatISODate() + ".csv");
    const std::string saved = Read(path);
    EXPECT_NE(saved.find("\"Armed\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Under Voltage"), std::string::npos) << "the new device's journal alone";
}

// The device erases entries no file holds: while a saved journal is shown the
// question names the device and the file, and afterwards the device's
// journal is shown.
TEST_F(JournalSaveTest, ClearingTemporaryEntriesWhileAFileIsShownNamesTheDeviceAndTheFile)
{
    ConnectAs("Stornavelquin");
    SelectPage(PageJournal);
    const wxString path = m_dir + "/site.csv";
    std::ofstream(path.ToStdString(), std::ios::binary)
        << "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n\"03/15/24\",\"10:30:05\",\"Warning\",\"No fluid\"\r\n";
    dialogs.fileToChoose = path;
    Click(View().journal.m_btnJournalOpen);
    Written();

    wxString consequence;
    dialogs.answerMessage = [&](wxMessageDialogBase& box) {
        consequence = box.GetExtendedMessage();
        return wxID_OK;
    };
    Click(Button(ID_JOURNAL_CLEAR_TEMP));
    EXPECT_EQ(dialogs.messages.back(), "Clear the temporary entries from the journal of the connected Stornavelquin?");
    EXPECT_EQ(consequence, "The list shows the saved journal 'site.csv', not the device's; afterwards it shows "
                           "the device's journal.\n\nThe device erases them at once; this cannot be undone.");
    EXPECT_EQ(Written(), "JT\r");
    Deliver("JT");
    EXPECT_EQ(Written(), "RJ\r");
    Deliver("RJ" + Token(15, 9, 0x0006));
    EXPECT_EQ(ShownRows(), "Trigger 1 active");
    EXPECT_FALSE(View().journal.m_lblJournalFile->IsShown());
}

// The save offers the model and the day as the name (a file shown keeps its
// own), and every journal dialog opens where the last journal was chosen,
// also after the next start; the other kinds of file keep their own folders.
TEST_F(JournalSaveTest, DialogsOfferTheModelsNameAndStartWhereTheLastJournalWasChosen)
{
    ConnectAs("PellomarixXL");
    Deliver("RJ" + Token(15, 9, 0x0001));
    DialogStart& start = WatchFileDialogs();
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    const wxString path = m_dir + "/first.csv";
    dialogs.fileToChoose = path;
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(start.name, "PellomarixXL-journal-" + wxDateTime::Today().FormatISODate() + ".csv");
    EXPECT_EQ(start.folder, documents) << "before any journal was chosen";

    Click(View().journal.m_btnJournalOpen);
    EXPECT_EQ(start.folder, m_dir);
    EXPECT_EQ(start.name, "");
    dialogs.fileToChoose.clear();
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(start.name, "first.csv") << "the file shown keeps its name";
    EXPECT_EQ(StartingFolder(FileKind::Firmware), documents) << "each kind its own folder";

    // The settings file's dialogs keep theirs, apart from the journal's.
    const wxString settingsFolder = MakeScratchFolder("settings-files");
    dialogs.fileToChoose = settingsFolder + "/notes.txt"; // refused: no settings file
    std::ofstream(dialogs.fileToChoose.ToStdString()) << "notes";
    Click(static_cast<wxButton*>(frame->FindWindow(ID_LOAD_SETTINGS)));
    EXPECT_EQ(start.folder, documents);
    dialogs.fileToChoose.clear();
    Click(static_cast<wxButton*>(frame->FindWindow(ID_LOAD_SETTINGS)));
    EXPECT_EQ(start.folder, settingsFolder);
    RemoveScratchFolder(settingsFolder);

    // The next start reads the settings file afresh.
    GuiTest::TearDown();
    delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_settingsPath, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
    CreateFrame();
    WatchFileDialogs();
    Click(View().journal.m_btnJournalOpen);
    EXPECT_EQ(start.folder, m_dir);

    // A folder that is gone is not offered.
    RememberFolderOf(FileKind::Firmware, m_dir + "/gone/image.plom");
    EXPECT_EQ(StartingFolder(FileKind::Firmware), documents);
}
} // namespace
