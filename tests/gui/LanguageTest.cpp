// The language choice: what the Language button stores, and that a window
// started after German was chosen speaks German on every page.
#include "app/StartUp.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"
#include "ui/journal/Journal.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace
{
// The settings go to a file of the test's own, which is what the window and
// the start read and write; the toolkit's catalogue lookup learns where the
// build put the German catalogue.
class LanguageTest : public GuiTest
{
protected:
    void SetUp() override
    {
        m_settingsPath = wxFileName::CreateTempFileName("marrowby-settings");
        m_previousSettings = wxConfigBase::Set(new wxFileConfig(
            wxEmptyString, wxEmptyString, m_settingsPath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
        delete wxConfigBase::Set(m_previousSettings);
        wxRemoveFile(m_settingsPath);
    }

    void ChooseLanguage(int entry)
    {
        dialogs.choiceToPick = entry;
        Click(static_cast<wxButton*>(frame->FindWindow(ID_SELECT_LANG)));
    }
    // What a later start finds in the settings file.
    wxString StoredLanguage() const
    {
        const wxFileConfig file(wxEmptyString, wxEmptyString, m_settingsPath, wxEmptyString,
                                wxCONFIG_USE_LOCAL_FILE);
        return file.Read(kLanguageKey, "(nothing stored)");
    }
    void CloseWindow()
    {
        GuiTest::TearDown();
    }

private:
    wxString m_settingsPath;
    wxConfigBase* m_previousSettings = nullptr;
};

struct ChoiceCase
{
    const char* name;
    int entry; // -1: cancelled
    wxString stored;
    std::vector<wxString> boxes; // the choice, then what is said after it
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class LanguageChoiceTable : public LanguageTest, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(LanguageChoiceTable, StoresTheChosenLanguageAndChangesNothingShown)
{
    const ChoiceCase& c = GetParam();
    ConnectAs("Pellomarix");
    ChooseLanguage(c.entry);

    EXPECT_EQ(dialogs.messages, c.boxes) << "said at once, in the language chosen";
    EXPECT_EQ(dialogs.choicePreselected, 1) << "English, the language in use, before any choice";
    EXPECT_EQ(StoredLanguage(), c.stored);
    EXPECT_EQ(View().m_notebook->GetPageText(PageSettings), "Settings") << "until the next start";
    EXPECT_EQ(Written(), "") << "nothing goes to the device";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTable,
    ::testing::Values(
        ChoiceCase{"Deutsch",
                   0,
                   wxString::Format("%d", wxLANGUAGE_GERMAN),
                   {"Language", L"Die gewählte Sprache gilt ab dem nächsten Start von Marrowby."}},
        ChoiceCase{"English",
                   1,
                   wxString::Format("%d", wxLANGUAGE_ENGLISH),
                   {"Language", "The chosen language applies from the next start of Marrowby."}},
        ChoiceCase{"Cancelled", -1, "(nothing stored)", {"Language"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialog opens on the language chosen last, and before any choice on the
// one the window speaks.
TEST_F(LanguageTest, TheDialogOpensOnTheLanguageChosenLastOrInUse)
{
    ASSERT_TRUE(UseInterfaceLanguage(wxLANGUAGE_GERMAN));
    ConnectAs("Pellomarix");
    ChooseLanguage(-1);
    EXPECT_EQ(dialogs.choicePreselected, 0) << "Deutsch, in use";
    ChooseLanguage(1);
    ChooseLanguage(-1);
    EXPECT_EQ(dialogs.choicePreselected, 1) << "English, chosen last";
    ChooseLanguage(0);
    ChooseLanguage(-1);
    EXPECT_EQ(dialogs.choicePreselected, 0) << "Deutsch, chosen last";
}

// Every message the toolkit logs, which a running tool would show in a box.
class LoggedMessages : public wxLog
{
public:
    LoggedMessages() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LoggedMessages() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::string> texts;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Message)
            texts.push_back(text.utf8_string());
    }

private:
    wxLog* m_previous;
};

// A new account: a home without ~/.config, where the default settings file lives.
TEST_F(LanguageTest, AChoiceOnANewAccountMakesTheSettingsFolder)
{
#ifdef __WXMSW__
    GTEST_SKIP() << "Windows keeps the settings in the registry, not in a file in the home folder";
#endif
    const wxString home = MakeScratchFolder("home");
    ASSERT_FALSE(home.empty());
    wxString previousHome, previousConfigHome;
    wxGetEnv("HOME", &previousHome);
    const bool hadConfigHome = wxGetEnv("XDG_CONFIG_HOME", &previousConfigHome);
    wxSetEnv("HOME", home);
    wxUnsetEnv("XDG_CONFIG_HOME");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxConfigBase* testSettings = wxConfigBase::Set(nullptr); // the toolkit makes its own
    {
        LoggedMessages logged;
        CreateFrame();
        ChooseLanguage(1);
        EXPECT_EQ(logged.texts, std::vector<std::string>{});
    }
    EXPECT_EQ(dialogs.messages.size(), 2u) << "the choice and its note, no error box";
    const wxString file = home + "/.config/" + wxTheApp->GetAppName() + ".conf";
    EXPECT_TRUE(wxFileName::FileExists(file));
    const wxFileConfig stored(wxEmptyString, wxEmptyString, file, wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(stored.Read(kLanguageKey, "(nothing)"), wxString::Format("%d", wxLANGUAGE_ENGLISH));

    delete wxConfigBase::Set(testSettings);
    wxSetEnv("HOME", previousHome);
    if (hadConfigHome)
        wxSetEnv("XDG_CONFIG_HOME", previousConfigHome);
    RemoveScratchFolder(home);
}

// Texts with umlauts are written as wide strings: a narrow one would be read
// in the C library's character set, which the tool leaves as it is.

// A journal token of 15 March 2024, 10:00.
std::string Token(unsigned code)
{
    const unsigned long stamp = 24UL << 26 | 3UL << 22 | 15UL << 17 | 10UL << 12;
    return wxString::Format("00%08lX%04X", stamp, code).ToStdString();
}

struct ModelCase
{
    const char* model;
    const wchar_t* output1; // its name differs between the models
};

void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << c.model;
}

class GermanStart : public LanguageTest, public ::testing::WithParamInterface<ModelCase>
{
};

TEST_P(GermanStart, EveryPageSpeaksGermanAfterGermanWasChosen)
{
    const ModelCase& c = GetParam();
    CreateFrame();
    ChooseLanguage(0);
    CloseWindow();

    ASSERT_TRUE(PrepareStart(*wxTheApp)) << "the German catalogue is found";
    ConnectAs(c.model, true);
    auto v = View();
    EXPECT_EQ(frame->FindWindow(ID_SELECT_LANG)->GetLabel(), "Sprache...");

    EXPECT_EQ(v.m_notebook->GetPageText(PageJournal), "Ereignisprotokoll");
    EXPECT_EQ(frame->FindWindow(ID_JOURNAL_RELOAD)->GetLabel(), "Neu laden");
    EXPECT_EQ(v.journal.m_dvJournal->GetColumn(3)->GetTitle(), "Beschreibung");
    SelectPage(PageJournal);
    Deliver("RJ" + Token(0x8004));
    ASSERT_EQ(v.journal.m_journal->Count(), 1u);
    EXPECT_EQ(v.journal.m_journal->Item(0)->GetDescription(), "Fluidstand niedrig");
    EXPECT_EQ(v.journal.m_journal->Item(0)->GetEventDate(), "15.03.2024") << "the day first, as a German reads it";
    EXPECT_EQ(v.journal.m_journal->Item(0)->GetEventTime(), "10:00:00");

    EXPECT_EQ(v.m_notebook->GetPageText(PageSettings), "Einstellungen");
    EXPECT_EQ(v.settings.m_grpInputs->GetLabel(), L"Eingänge");
    EXPECT_EQ(v.settings.m_btnDelaySave->GetLabel(), "Speichern");
    EXPECT_EQ(v.settings.m_btnDelayCancel->GetLabel(), "Verwerfen");
    EXPECT_EQ(v.settings.m_lblOutput1->GetLabel(), c.output1);
    EXPECT_EQ(v.settings.m_cmbBatteryWeekDay->GetString(0), "Montag");
    EXPECT_EQ(v.settings.m_cmbBatteryHour->GetString(13), "13:00 Uhr");
    SelectPage(PageSettings);
    Deliver("RD150324100000");
    EXPECT_EQ(v.settings.m_txtDate->GetValue(), "15.03.2024") << "the device's clock as a German reads it";

    EXPECT_EQ(v.firmware.m_btnFWStart->GetLabel(), "Starten");
    EXPECT_EQ(v.service.m_btnClearJournal->GetLabel(), L"Löschen");
    // Its check mark must not crowd the longer caption.
    Click(v.service.m_btnClearJournal);
    Deliver("JC");
    EXPECT_GE(v.service.m_btnClearJournal->GetSize().x, v.service.m_btnClearJournal->GetBestSize().x);
}

INSTANTIATE_TEST_SUITE_P(
    Models, GermanStart,
    ::testing::Values(ModelCase{"Pellomarix", L"Ausgang 1: ext. Gerät"},
                      ModelCase{"PellomarixXL", L"Ausgang 1: ext. Gerät"},
                      ModelCase{"Stornavelquin", L"Ausgang 1: bereit"}),
    [](const auto& info) { return std::string(info.param.model); });
} // namespace
