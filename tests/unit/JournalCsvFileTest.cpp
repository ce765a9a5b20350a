// Saving the CSV text: the bytes on disk, replacing an existing file, and a
// failure part-way that must leave the old file as it was.
#include "journal/JournalCsv.h"
#include "tests/support/ScratchFolder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <wx/dir.h>
#include <wx/filename.h>

namespace
{
class JournalCsvFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = MakeScratchFolder("csv");
        m_path = m_dir + "/journal.csv";
    }
    void TearDown() override { RemoveScratchFolder(m_dir); }

    std::string Bytes() const
    {
        std::ifstream file(m_path.ToStdString(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    void Put(const std::string& bytes) const { std::ofstream(m_path.ToStdString(), std::ios::binary) << bytes; }
    size_t FilesInFolder() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(m_dir, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    }

#ifndef _WIN32
    // Saves 4 KiB where writes beyond 16 bytes fail (EFBIG): the file system
    // filling up mid-save.
    bool SaveOntoAFullDisk() const
    {
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = original;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
        const bool saved = SaveJournalCsv(m_path, wxString('y', 4096));
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);
        return saved;
    }
#endif

    wxString m_dir, m_path;
};

TEST_F(JournalCsvFile, WritesUtf8WithoutByteOrderMarkAndReplacesAnOldFileWhole)
{
    Put(std::string(5000, 'x'));
    ASSERT_TRUE(SaveJournalCsv(m_path, wxString::FromUTF8("\"Z\xC3\xBCndung\"\r\n")));
    EXPECT_EQ(Bytes(), "\"Z\xC3\xBCndung\"\r\n");
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file is left behind";
}

// Windows has no file size limit of a process to make writing fail.
#ifndef _WIN32
TEST_F(JournalCsvFile, AFailureWhileWritingLeavesTheOldFileAndReportsIt)
{
    Put("old journal\r\n");
    EXPECT_FALSE(SaveOntoAFullDisk());
    EXPECT_EQ(Bytes(), "old journal\r\n");
    EXPECT_EQ(FilesInFolder(), 1u) << "the partial temporary file is removed";
}
#endif

// No temporary file can be made beside the target: its name is as long as a
// name may be, so that any longer one is refused (ENAMETOOLONG), for root as
// for anyone, as a folder the technician may not add to would refuse it.
TEST_F(JournalCsvFile, WhereNoTemporaryFileCanBeMadeTheFileIsWrittenInPlace)
{
    m_path = m_dir + "/" + wxString('j', 251) + ".csv";
    Put("old journal\r\n");
    ASSERT_TRUE(SaveJournalCsv(m_path, "new journal\r\n"));
    EXPECT_EQ(Bytes(), "new journal\r\n");
    EXPECT_EQ(FilesInFolder(), 1u);

#ifndef _WIN32
    EXPECT_FALSE(SaveOntoAFullDisk()) << "a failure while writing in place is still reported";
#endif
}

#ifndef _WIN32
TEST_F(JournalCsvFile, ASymbolicLinkIsWrittenThroughAndStaysALink)
{
    const wxString target = m_dir + "/march.csv";
    std::ofstream(target.ToStdString()) << "old journal";
    ASSERT_EQ(symlink("march.csv", m_path.c_str()), 0) << "a relative link";
    const wxString chained = m_dir + "/latest.csv";
    ASSERT_EQ(symlink(m_path.c_str(), chained.c_str()), 0) << "a link to the link";

    ASSERT_TRUE(SaveJournalCsv(chained, "new journal\r\n"));
    EXPECT_EQ(Bytes(), "new journal\r\n");
    for (const wxString& link : {m_path, chained})
        EXPECT_TRUE(wxFileName::Exists(link, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW)) << link;
    EXPECT_EQ(FilesInFolder(), 3u) << "the two links and the file, no temporary file";
}
#endif

TEST_F(JournalCsvFile, APathThatCannotBeCreatedIsReported)
{
    EXPECT_FALSE(SaveJournalCsv(m_dir + "/no such folder/journal.csv", "x"));
    const wxString folder = m_dir + "/taken.csv";
    wxMkdir(folder);
    EXPECT_FALSE(SaveJournalCsv(folder, "x")) << "a folder is no file";
    EXPECT_EQ(FilesInFolder(), 0u) << "and no temporary file is left beside it";
}
} // namespace
