// The Journal page: the list the device's journal fills, the reload and clear
// commands with the device's answers, and saving the list as a file.
#include "journal/Journal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"

#include <fstream>
#include <sstream>
#include <wx/app.h>
#include <wx/filename.h>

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
    Journal& Model() { return *View().m_journal; }
    wxButton* Button(int id) { return static_cast<wxButton*>(frame->FindWindow(id)); }
    wxString Description(unsigned row)
    {
        wxVariant value;
        Model().GetValueByRow(value, row, 3);
        return value.GetString();
    }
};

TEST_F(JournalTest, TheDevicesNewestFirstJournalIsListedOldestFirstWithoutUnknownEntries)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    Written();
    // Newest first, runs of blanks, an unknown code and a trailing blank.
    Deliver("RJ" + Token(15, 12, 0x8001) + "  " + Token(15, 11, 0x8005) + " " + Token(15, 10, 0x0001) + " ");
    ASSERT_EQ(Model().Count(), 2u);
    EXPECT_EQ(Description(0), "Armed");
    EXPECT_EQ(Description(1), "Under Voltage");
    EXPECT_EQ(Model().GetCount(), 2u) << "the view knows both rows";
    EXPECT_EQ(Written(), "") << "on the Journal page reporting stays off";

    wxDataViewItemAttr attr;
    for (unsigned column = 0; column < 4; ++column)
    {
        EXPECT_TRUE(Model().GetAttrByRow(1, column, attr)) << "errors are red in every column";
        EXPECT_FALSE(Model().GetAttrByRow(0, column, attr));
    }
    EXPECT_EQ(attr.GetColour(), wxColour(255, 0, 0));
    wxVariant icon;
    Model().GetValueByRow(icon, 0, 0);
    wxDataViewIconText iconText;
    iconText << icon;
    EXPECT_TRUE(iconText.GetIcon().IsOk());
    EXPECT_TRUE(iconText.GetText().empty()) << "the first column shows the icon alone";
    EXPECT_EQ(View().m_gaugeJournal->GetValue(), 0);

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

TEST_F(JournalTest, ClearingTemporaryEntriesReadsWhatRemains)
{
    ConnectAs("Pellomarix");
    SelectPage(PageJournal);
    Deliver("RJ" + Token(15, 10, 0x0001) + " " + Token(15, 9, 0x8007));
    Written();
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
    wxButton* clear = View().m_btnClearJournal;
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
    wxButton* clear = View().m_btnClearJournal;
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

class JournalSaveTest : public JournalTest
{
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName("marrowby-journal");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
    }
    void TearDown() override
    {
        JournalTest::TearDown();
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    std::string Read(const wxString& path)
    {
        std::ifstream file(path.ToStdString(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    wxString m_dir;
};

TEST_F(JournalSaveTest, SaveWritesTheListThroughTheFileDialog)
{
    ConnectAs("Pellomarix");
    Deliver("RJ" + Token(15, 10, 0x8004) + " " + Token(15, 9, 0x8001));
    const wxString path = m_dir + "/site.csv";
    std::ofstream(path.ToStdString()) << "an older, longer file that must vanish completely";
    dialogs.fileToChoose = path;
    Click(Button(ID_JOURNAL_SAVE));
    ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.messages.back();
    EXPECT_EQ(dialogs.messages[0], "Save Journal file");
    const std::string saved = Read(path);
    EXPECT_EQ(saved.rfind("\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n", 0), 0u) << saved;
    EXPECT_NE(saved.find(",\"Error\",\"Under Voltage\"\r\n"), std::string::npos) << saved;
    EXPECT_LT(saved.find("Under Voltage"), saved.find("Low fluid level")) << "oldest first";
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);
}

TEST_F(JournalSaveTest, ATargetThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    CreateFrame();
    dialogs.fileToChoose = m_dir + "/taken.csv";
    wxMkdir(dialogs.fileToChoose); // a folder of that name is in the way
    Click(Button(ID_JOURNAL_SAVE));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], "Cannot save current contents in file '" + dialogs.fileToChoose + "'.")
        << dialogs.messages[1];

    dialogs.fileToChoose.clear(); // the technician cancels
    Click(Button(ID_JOURNAL_SAVE));
    EXPECT_EQ(dialogs.messages.size(), 3u) << "only the file dialog";
}
} // namespace
