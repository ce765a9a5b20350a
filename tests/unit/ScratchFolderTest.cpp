/*
 * Checks which paths IsScratchFolder accepts, and that RemoveScratchFolder deletes a folder made
 * by MakeScratchFolder.
 */
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

// A test that lost its folder's name must not empty whatever the name falls
// back to: only folders the tests made themselves are removed.
TEST(ScratchFolder, OnlyATestsOwnFolderCountsAsScratch)
{
#ifdef _WIN32
    const wxString root = "Z:\\";
#else
    const wxString root = "/";
#endif
    const wxString sep = wxFileName::GetPathSeparator();
    // The marrowby- prefix alone is not enough: the path must be absolute, the folder must not lie
    // directly under the root, and ".." parts count, since tmp/marrowby-x/../.. ends at the root.
    for (const wxString& refused : {wxString(), wxString("marrowby-x"), root, root + "tmp",
                                    root + "marrowby-x", root + "tmp" + sep + "work",
                                    root + "tmp" + sep + "marrowby-x" + sep + ".." + sep + "..",
                                    wxString("relative") + sep + "marrowby-x"})
        EXPECT_FALSE(IsScratchFolder(refused)) << refused;
#ifdef _WIN32
    EXPECT_FALSE(IsScratchFolder("Z:"));
    EXPECT_FALSE(IsScratchFolder("C:"));
#endif
    EXPECT_TRUE(IsScratchFolder(root + "tmp" + sep + "marrowby-journal1a2b3c"));
    EXPECT_TRUE(IsScratchFolder(root + "tmp" + sep + "marrowby-e2e" + sep));
}

TEST(ScratchFolder, MadeEmptyAndRemovedWithItsContents)
{
    const wxString folder = MakeScratchFolder("scratch");
    // Ends the test before anything is written to or removed from a folder that does not count as
    // scratch.
    ASSERT_TRUE(IsScratchFolder(folder)) << folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/inner"));
    // The temporary wxFile closes at the end of this statement, before the folder is removed.
    wxFile(folder + "/inner/file", wxFile::write).Write("x");
    RemoveScratchFolder(folder);
    EXPECT_FALSE(wxFileName::DirExists(folder));
}
