// The firmware update on the Service page: the file checked before anything
// is sent, packets acknowledged one at a time, repeats, the closing request,
// cancel, and a gauge that fits any file.
#include "link/FirmwarePacket.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"

#include <wx/app.h>
#ifdef __WXMSW__
#include <wx/filectrl.h>
#include <wx/msw/wrapwin.h>
#else
#include <gtk/gtk.h>
#endif
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::vector<unsigned char> CountingBytes(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return bytes;
}

std::vector<unsigned char> WithHeaderLength(std::vector<unsigned char> bytes, std::uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(length >> (8 * i));
    return bytes;
}

// A file whose header names its own length, as a firmware image's does.
std::vector<unsigned char> Firmware(std::size_t size)
{
    return WithHeaderLength(CountingBytes(size), static_cast<std::uint32_t>(size));
}

std::string Packet(const std::vector<unsigned char>& file, std::size_t offset)
{
    const std::size_t length = std::min<std::size_t>(16, file.size() - offset);
    return FirmwarePacket(static_cast<unsigned short>(offset), file.data() + offset,
                          static_cast<int>(length));
}

class FirmwareUpdateTest : public GuiTest
{
protected:
    void SetUp() override
    {
        m_dir = MakeScratchFolder("firmware");
        ConnectAs("Stornavelquin", true);
        SelectPage(PageService);
        Written();
    }

    void TearDown() override
    {
        GuiTest::TearDown();
        RemoveScratchFolder(m_dir);
    }

    wxString WriteFile(const std::vector<unsigned char>& bytes, const char* name = "image.plom")
    {
        const wxString path = m_dir + "/" + name;
        std::ofstream(path.ToStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }

    void Start(const wxString& path)
    {
        View().firmware.m_fpFirmware->SetPath(path);
        Click(View().firmware.m_btnFWStart);
        ProcessReceived();
    }

    void TimeOut()
    {
        wxTimer& timer = *View().firmware.m_fwTimer;
        wxTimerEvent timeout(timer);
        timer.GetOwner()->ProcessEvent(timeout);
        ProcessReceived();
    }

    bool GaugeWithinRange()
    {
        return View().firmware.m_gaugeFirmware->GetValue() <= View().firmware.m_gaugeFirmware->GetRange();
    }

    // Acknowledges every packet of `file`, checking each one on the wire.
    void AcknowledgeWholeFile(const std::vector<unsigned char>& file)
    {
        for (std::size_t offset = 0; offset < file.size(); offset += 16)
        {
            ASSERT_EQ(Written(), Packet(file, offset)) << "at offset " << offset;
            ASSERT_TRUE(GaugeWithinRange()) << "at offset " << offset;
            Deliver(wxString::Format("FW%04Xok", unsigned(offset & 0xffff)).ToStdString());
        }
        EXPECT_EQ(Written(), "FR\r");
    }

    wxString m_dir;
    DialogRecorder dialogs;
};

TEST_F(FirmwareUpdateTest, AHundredByteFileGoesOutInSevenPacketsThenTheClosingRequest)
{
    const std::vector<unsigned char> file = Firmware(100);
    Start(WriteFile(file));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "fw_len=0x00000064, fw_id=0x241d, crc=0x4039322b");
    EXPECT_FALSE(View().firmware.m_btnFWStart->IsEnabled());
    EXPECT_TRUE(View().firmware.m_btnFWCancel->IsEnabled());
    EXPECT_TRUE(View().firmware.m_fwTimer->IsRunning());

    AcknowledgeWholeFile(file);
    EXPECT_EQ(View().firmware.m_gaugeFirmware->GetValue(), View().firmware.m_gaugeFirmware->GetRange());
    EXPECT_TRUE(View().firmware.m_fwTimer->IsRunning()) << "the closing request has its time-out too";
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(), "100 of 100 bytes sent, 0 repeats");

    Deliver("FR");
    EXPECT_FALSE(View().firmware.m_fwTimer->IsRunning());
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(),
              "All 100 bytes sent (0 repeats). The device finishes the update and restarts.");
    EXPECT_EQ(View().firmware.m_gaugeFirmware->GetValue(), 100);
    EXPECT_FALSE(View().firmware.m_btnFWStart->IsEnabled()) << "start comes back with cancel only";

    Click(View().firmware.m_btnFWCancel);
    EXPECT_TRUE(View().firmware.m_btnFWStart->IsEnabled());
    EXPECT_FALSE(View().firmware.m_btnFWCancel->IsEnabled());
    EXPECT_EQ(View().firmware.m_fwStream, nullptr);
    EXPECT_EQ(Written(), "") << "cancel sends nothing";
}

// Other work is held from the first packet until the device has restarted;
// only then is it asked who it is. A version unchanged by the update is said
// plainly once the longest restart time has passed, and corrected when the
// new one is reported later. Cancel releases the hold at once.
TEST_F(FirmwareUpdateTest, OtherWritesWaitUntilTheDeviceHasRestartedAndThenItIsAskedWhoItIs)
{
    const std::vector<unsigned char> file = Firmware(20);
    Start(WriteFile(file));
    EXPECT_TRUE(View().m_com->OtherWritesHeld());
    Written();
    Deliver("FW0000ok");
    Deliver("FW0010ok");
    EXPECT_EQ(Written(), Packet(file, 16) + "FR\r");
    Deliver("FR");
    Tick();
    EXPECT_EQ(Written(), "") << "no identification asked while the device restarts";
    EXPECT_TRUE(View().m_com->OtherWritesHeld());
    Deliver("IDStornavelquin v. 2.3"); // the old firmware, answering late
    EXPECT_TRUE(View().firmware.m_lblFirmwareProgress->GetLabel().StartsWith("All 20 bytes sent"));

    wxTimer& restart = *View().firmware.m_fwRestartTimer;
    ASSERT_TRUE(restart.IsRunning());
    wxTimerEvent elapsed(restart);
    restart.GetOwner()->ProcessEvent(elapsed);
    EXPECT_FALSE(View().m_com->OtherWritesHeld());
    Tick();
    EXPECT_EQ(Written(), "ID\r");
    dialogs.messages.clear();
    // A device slow to store its image may still run its old firmware: the
    // window waits for the longest restart time, asking on.
    Deliver("IDStornavelquin v. 2.3");
    EXPECT_TRUE(View().firmware.m_lblFirmwareProgress->GetLabel().StartsWith(
        "The device still reports firmware version 2.3"));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{});
    Tick();
    EXPECT_NE(Written().find("ID\r"), std::string::npos) << "asked on";
    Deliver("IDStornavelquin v. 2.3");

    wxTimer& longest = *View().firmware.m_fwLongestRestartTimer;
    ASSERT_TRUE(longest.IsRunning());
    wxTimerEvent passed(longest);
    longest.GetOwner()->ProcessEvent(passed);
    const wxString doubt = "The device is back after the update but still reports firmware version 2.3, the "
                           "version it ran before. The update may not have been applied: unless the file "
                           "holds that same version, start the update again.";
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(), doubt);
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{doubt});
    Tick();
    EXPECT_EQ(Written().find("ID\r"), std::string::npos) << "asked until the longest restart time, no longer";

    // Restarted later still, with its new firmware: the word is corrected.
    dialogs.messages.clear();
    Deliver("IDStornavelquin v. 2.4");
    const wxString back = "The device is back after the update and reports firmware version 2.4.";
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(), back);
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{back});

    Click(View().firmware.m_btnFWCancel);
    Start(WriteFile(file));
    EXPECT_TRUE(View().m_com->OtherWritesHeld());
    Click(View().firmware.m_btnFWCancel);
    EXPECT_FALSE(View().m_com->OtherWritesHeld());
}

TEST_F(FirmwareUpdateTest, RefusedAndUnansweredPacketsGoOutAgainUnchanged)
{
    const std::vector<unsigned char> file = Firmware(40);
    Start(WriteFile(file));
    ASSERT_EQ(Written(), Packet(file, 0));
    Deliver("FW0000ok");
    ASSERT_EQ(Written(), Packet(file, 16));
    Deliver("FW0010err");
    EXPECT_EQ(Written(), Packet(file, 16));
    TimeOut();
    EXPECT_EQ(Written(), Packet(file, 16));
    EXPECT_TRUE(View().firmware.m_fwTimer->IsRunning());
    Deliver("FW0010ok");
    EXPECT_EQ(Written(), Packet(file, 32)) << "the short last packet";
    Deliver("FW0020ok");
    EXPECT_EQ(Written(), "FR\r");
    TimeOut();
    EXPECT_EQ(Written(), Packet(file, 32)) << "an unanswered closing request repeats the last packet";
    Deliver("FW0020ok");
    EXPECT_EQ(Written(), "FR\r");
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(), "40 of 40 bytes sent, 3 repeats");
}

// Only the ending of an answer is defined; a late answer to a packet sent
// again is ignored once, rather than taken for the next packet.
TEST_F(FirmwareUpdateTest, AnAnswerIsJudgedByItsEndingAndALateOneAfterARepeatIsIgnored)
{
    const std::vector<unsigned char> file = Firmware(40);
    Start(WriteFile(file));
    ASSERT_EQ(Written(), Packet(file, 0));
    TimeOut();
    ASSERT_EQ(Written(), Packet(file, 0));
    Deliver("FW0000ok");
    ASSERT_EQ(Written(), Packet(file, 16));
    Deliver("FW0000ok"); // late, for the packet sent again
    EXPECT_EQ(Written(), "");
    Deliver("FW0020ok"); // naming the packet expected next
    EXPECT_EQ(Written(), Packet(file, 32));
    Deliver("FWerr");
    EXPECT_EQ(Written(), Packet(file, 32));
    Deliver("FWok");
    EXPECT_EQ(Written(), "FR\r");
}

// The cable pulled in the middle of an update: the update pauses and says so,
// "cancel" stays usable, and whatever comes back is asked who it is before
// anything else. The same model gets the packet in hand again.
TEST_F(FirmwareUpdateTest, ALostLinkPausesTheUpdateUntilTheSameModelIsBackAndIdentified)
{
    auto v = View();
    const std::vector<unsigned char> file = Firmware(48);
    Start(WriteFile(file));
    ASSERT_EQ(Written(), Packet(file, 0));
    Deliver("FW0000ok");
    ASSERT_EQ(Written(), Packet(file, 16));

    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    EXPECT_TRUE(v.firmware.m_lblFirmwareProgress->GetLabel().StartsWith(
        "Connection to the device lost after 16 of 48 bytes."))
        << v.firmware.m_lblFirmwareProgress->GetLabel();
    EXPECT_FALSE(v.firmware.m_fwTimer->IsRunning());
    EXPECT_TRUE(v.firmware.m_btnFWCancel->IsEnabled()) << "cancel, whatever the link does";
    EXPECT_FALSE(v.firmware.m_btnFWStart->IsEnabled());

    bridge.Plug(0);
    Tick();
    EXPECT_EQ(Written(), "ID\r") << "asked who it is before any packet";
    Deliver("IDStornavelquin v. 2.3");
    EXPECT_EQ(Written(), Packet(file, 16));
    EXPECT_TRUE(v.firmware.m_lblFirmwareProgress->GetLabel().StartsWith("16 of 48 bytes sent"));
    Deliver("FW0010ok");
    EXPECT_EQ(Written(), Packet(file, 32));

    // Paused again, the technician gives up: nothing goes out when it is back.
    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    Click(v.firmware.m_btnFWCancel);
    EXPECT_FALSE(v.m_com->OtherWritesHeld());
    bridge.Plug(0);
    Tick();
    Deliver("IDStornavelquin v. 2.3");
    EXPECT_EQ(Written().find("FW"), std::string::npos);
}

// Another model plugged in while an update waits for its device is asked who
// it is and sent no packet: the update stops and says why.
TEST_F(FirmwareUpdateTest, AnotherModelAfterALostLinkStopsTheUpdateAndGetsNoPacket)
{
    auto v = View();
    const std::vector<unsigned char> file = Firmware(48);
    Start(WriteFile(file));
    Written();
    Deliver("FW0000ok");
    Written();
    bridge.Unplug(0);
    ProcessReceived();
    Tick();

    const int xl = AddDevice("PellomarixXL");
    dialogs.messages.clear();
    Tick();
    EXPECT_EQ(Written(xl), "ID\r");
    Deliver("IDPellomarixXL v. 1.4", xl);
    EXPECT_EQ(Written(xl).find("FW"), std::string::npos);
    const wxString why = "A PellomarixXL was connected in place of the Stornavelquin being updated, so the "
                         "update was stopped and nothing was sent to it. The device being updated waits for a "
                         "complete update: connect it again, choose the firmware file and press \"start\".";
    EXPECT_EQ(v.firmware.m_lblFirmwareProgress->GetLabel(), why);
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{why});
    EXPECT_EQ(v.firmware.m_fwStream, nullptr);
    EXPECT_FALSE(v.m_com->OtherWritesHeld());
    EXPECT_TRUE(v.firmware.m_btnFWStart->IsEnabled());
    EXPECT_FALSE(v.firmware.m_btnFWCancel->IsEnabled());
    TimeOut();
    EXPECT_EQ(Written(xl).find("FW"), std::string::npos);
}

// A device that restarted in the middle of an update refuses the packet in
// hand for ever: the update stops after a bounded number of tries and tells
// the technician what to do.
TEST_F(FirmwareUpdateTest, APacketRefusedTimeAfterTimeStopsTheUpdateWithAWord)
{
    auto v = View();
    const std::vector<unsigned char> file = Firmware(48);
    Start(WriteFile(file));
    Deliver("FW0000ok");
    Written();
    dialogs.messages.clear();
    for (unsigned refusal = 1; refusal < FirmwareTransfer::kMostRefusals; ++refusal)
    {
        Deliver("FW0010err");
        ASSERT_EQ(Written(), Packet(file, 16)) << refusal;
    }
    Deliver("FW0010err");
    EXPECT_EQ(Written(), "");
    const wxString why = "The device refused the packet at address 0010 10 times in a row: it may have "
                         "restarted. The update was stopped.";
    EXPECT_EQ(v.firmware.m_lblFirmwareProgress->GetLabel(), why);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].StartsWith(why + "\n\nThe device now waits for a complete update"));
    EXPECT_FALSE(v.m_com->OtherWritesHeld());
    EXPECT_FALSE(v.firmware.m_fwTimer->IsRunning());
    EXPECT_TRUE(v.firmware.m_btnFWStart->IsEnabled());
    Start(WriteFile(file));
    EXPECT_EQ(Written(), Packet(file, 0)) << "started again from the beginning";
}

TEST_F(FirmwareUpdateTest, AnAcknowledgementAfterCancelSendsNothing)
{
    Start(WriteFile(Firmware(100)));
    Written();
    dialogs.messages.clear();
    Click(View().firmware.m_btnFWCancel);
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(), "Update cancelled after 0 of 100 bytes.");
    EXPECT_EQ(dialogs.messages,
              std::vector<wxString>{"Update cancelled after 0 of 100 bytes.\n\nThe device now waits for a "
                                    "complete update: choose the firmware file and press \"start\" to send all "
                                    "of it again."});
    Deliver("FW0000ok");
    EXPECT_EQ(Written(), "");
    EXPECT_FALSE(View().firmware.m_fwTimer->IsRunning());
    EXPECT_TRUE(View().firmware.m_btnFWStart->IsEnabled());
}

TEST_F(FirmwareUpdateTest, AFileThatCannotBeSentIsNamedWithTheReasonAndNothingGoesOut)
{
    // The reason is the system's own text, which differs between systems.
#ifdef __WXMSW__
    const unsigned long kFileNotFound = ERROR_FILE_NOT_FOUND;
#else
    const unsigned long kFileNotFound = ENOENT;
#endif
    const struct
    {
        wxString path;
        wxString reason;
    } cases[] = {
        {m_dir + "/missing.plom", "cannot be opened: " + wxSysErrorMsgStr(kFileNotFound)},
        {m_dir, "is a folder, not a firmware file"},
        {WriteFile(CountingBytes(9), "short.plom"), "too short: 9 bytes, less than its 10-byte header"},
        {"", "Please choose a firmware file first."},
    };
    for (const auto& c : cases)
    {
        dialogs.messages.clear();
        Start(c.path);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.path;
        EXPECT_TRUE(dialogs.messages[0].Contains(c.path)) << dialogs.messages[0];
        EXPECT_TRUE(dialogs.messages[0].Contains(c.reason)) << dialogs.messages[0];
        EXPECT_EQ(Written(), "") << c.path;
        EXPECT_TRUE(View().firmware.m_btnFWStart->IsEnabled()) << c.path;
        EXPECT_FALSE(View().firmware.m_btnFWCancel->IsEnabled()) << c.path;
        EXPECT_EQ(View().firmware.m_fwStream, nullptr) << c.path;
    }
}

TEST_F(FirmwareUpdateTest, TheGaugeFollowsTheFileWhateverTheHeaderSays)
{
    const struct
    {
        std::uint32_t headerLength;
        const char* shown;
    } cases[] = {
        {0, "fw_len=0x00000000"},
        {16, "fw_len=0x00000010"}, // the file is longer
        {0xFFFFFFFF, "fw_len=0xffffffff"},
    };
    for (const auto& c : cases)
    {
        dialogs.messages.clear();
        const std::vector<unsigned char> file = WithHeaderLength(Firmware(40), c.headerLength);
        Start(WriteFile(file));
        ASSERT_EQ(dialogs.messages.size(), 2u) << "the header box, then the warning: sent anyway";
        EXPECT_TRUE(dialogs.messages[0].StartsWith(c.shown)) << dialogs.messages[0];
        AcknowledgeWholeFile(file);
        EXPECT_EQ(View().firmware.m_gaugeFirmware->GetValue(), View().firmware.m_gaugeFirmware->GetRange())
            << c.shown;
        Click(View().firmware.m_btnFWCancel);
    }
}

TEST_F(FirmwareUpdateTest, TheBrowseDialogStartsWithTheFirmwareFilterChosen)
{
    wxString chosenFilter = "no file dialog";
    dialogs.inspect = [&](wxDialog& dialog) {
        if (auto* chooser = dynamic_cast<wxFileDialog*>(&dialog))
        {
#ifdef __WXMSW__
            // Windows' dialog is handed the wildcard and the filter's index as they are.
            wxArrayString descriptions, filters;
            const int count = wxParseCommonDialogsFilter(chooser->GetWildcard(), descriptions, filters);
            const int index = chooser->GetFilterIndex();
            chosenFilter = index >= 0 && index < count ? descriptions[index] : "none";
#else
            // What GTK's chooser shows, not only what the toolkit was told.
            GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser->GetHandle()));
            chosenFilter = filter ? gtk_file_filter_get_name(filter) : "none";
#endif
        }
    };
    auto* browse = dynamic_cast<wxButton*>(View().firmware.m_fpFirmware->GetPickerCtrl());
    ASSERT_NE(browse, nullptr);
    Click(browse);
    EXPECT_EQ(chosenFilter, "Firmware files (*.plom)");
    EXPECT_EQ(Written(), "");
}

// The README saved as a text file: its first bytes read as a length of 1.6 GB.
TEST_F(FirmwareUpdateTest, AHeaderLengthThatDoesNotFitTheFileIsWarnedOfAndStopSendsNothing)
{
    const std::vector<unsigned char> file = WithHeaderLength(Firmware(40), 0x614d2023);
    const wxString path = WriteFile(file, "README.txt");
    QuestionSeen question;
    dialogs.answerMessage = [&](wxMessageDialogBase& box) {
        if (box.GetMessage().StartsWith("fw_len="))
            return wxID_OK;
        question = QuestionSeen::Of(box);
        return wxID_CANCEL;
    };
    Start(path);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], "fw_len=0x614d2023, fw_id=0x241d, crc=0x4039322b")
        << "the header box comes first, unchanged";
    const wxString& warning = dialogs.messages[1];
    EXPECT_TRUE(warning.Contains("\"" + path + "\" is 40 bytes long")) << warning;
    EXPECT_TRUE(warning.Contains("claims a length of 1632444451 bytes")) << warning;
    EXPECT_EQ(question.okLabel, "send anyway");
    EXPECT_EQ(question.cancelLabel, "stop");
    EXPECT_TRUE(question.style & wxCANCEL_DEFAULT) << "Enter stops";

    EXPECT_EQ(Written(), "") << "stopped before any packet";
    EXPECT_FALSE(View().firmware.m_fwTimer->IsRunning());
    EXPECT_EQ(View().firmware.m_fwStream, nullptr);
    EXPECT_TRUE(View().firmware.m_btnFWStart->IsEnabled());
    EXPECT_FALSE(View().firmware.m_btnFWCancel->IsEnabled());
    EXPECT_EQ(View().firmware.m_gaugeFirmware->GetValue(), 0);

    dialogs.answerMessage = nullptr; // everything answered OK: send anyway
    Start(path);
    EXPECT_EQ(Written(), Packet(file, 0));
}

TEST_F(FirmwareUpdateTest, AFileLargerThanTheGaugeCountsStillFitsIt)
{
    const wxString path = WriteFile(CountingBytes(16));
    std::error_code error;
    std::filesystem::resize_file(path.ToStdWstring(), 3ULL << 30, error);
    ASSERT_FALSE(error) << "a sparse 3 GiB file: " << error.message();
    Start(path);
    EXPECT_EQ(Written(), Packet(CountingBytes(16), 0));
    EXPECT_LE(View().firmware.m_gaugeFirmware->GetRange(), INT_MAX);
    EXPECT_TRUE(GaugeWithinRange());
    EXPECT_EQ(View().firmware.m_lblFirmwareProgress->GetLabel(), "0 of 3221225472 bytes sent, 0 repeats");
}
} // namespace
