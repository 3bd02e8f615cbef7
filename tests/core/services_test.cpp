// Opening files and URLs: the target reaches xdg-open as one argument,
// with no shell in between.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/services.h"
#include "tests/core/test_util.h"

namespace {

using coretest::ReadFile;
using coretest::TempDir;

// A stand-in program that writes its argument count and first argument.
std::string MakeRecorder(const TempDir& dir, const std::string& name,
                         const std::string& out) {
    std::string path = dir.File(name);
    coretest::WriteFile(path, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" + out +
                                  ".part' && /bin/mv '" + out + ".part' '" + out + "'\n");
    chmod(path.c_str(), 0755);
    return path;
}

// The recorder runs detached; wait (generously) for its file.
std::string WaitForFile(const std::string& path) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFile(path);
}

TEST(Spawn, PassesExactlyOneArgumentUntouched) {
    TempDir dir;
    std::string out = dir.File("args.txt");
    std::string prog = MakeRecorder(dir, "recorder", out);
    const std::string nasty = "a b; touch '" + dir.File("pwned") + "' | $(id) `id` * ~";
    ASSERT_TRUE(platform::SpawnDetached(prog.c_str(), nasty.c_str()));
    EXPECT_EQ(WaitForFile(out), "1\n" + nasty + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(Spawn, MissingProgramFails) {
    TempDir dir;
    EXPECT_FALSE(platform::SpawnDetached(dir.File("nothing-here").c_str(), "x"));
    EXPECT_FALSE(platform::SpawnDetached(nullptr, "x"));
    EXPECT_FALSE(platform::SpawnDetached("", "x"));
}

TEST(Spawn, XdgOpenGetsTheTargetAsOneArgument) {
    TempDir dir;
    std::string out = dir.File("open.txt");
    MakeRecorder(dir, "xdg-open", out);
    sjtest::EnvVar path("PATH", dir.path().c_str());
    EXPECT_EQ(platform::FindProgram("xdg-open"), dir.File("xdg-open"));
    ASSERT_TRUE(platform::OpenWithXdgOpen("https://example.org/?q=a b&x=$(y)"));
    EXPECT_EQ(WaitForFile(out), "1\nhttps://example.org/?q=a b&x=$(y)\n");
    std::filesystem::remove(out);
    // A target that would read as an option is made a plain relative name.
    ASSERT_TRUE(platform::OpenWithXdgOpen("--help me.txt"));
    EXPECT_EQ(WaitForFile(out), "1\n./--help me.txt\n");
    EXPECT_FALSE(platform::OpenWithXdgOpen(""));
    EXPECT_FALSE(platform::OpenWithXdgOpen(nullptr));
}

TEST(Spawn, NoXdgOpenMeansFailure) {
    TempDir dir;
    sjtest::EnvVar path("PATH", dir.path().c_str());
    EXPECT_EQ(platform::FindProgram("xdg-open"), "");
    EXPECT_FALSE(platform::OpenWithXdgOpen("/tmp/file.txt"));
}

// Where a program finds its own files: beside it, or under share/ for a
// copy installed under a prefix.
TEST(ProgramFolder, InstalledLayoutsFindTheirFilesUnderShare) {
    struct Case {
        const char* exe;                   // made as a file
        std::vector<const char*> folders;  // made as folders
        std::vector<const char*> files;    // made as files
        const char* expected;              // relative to the temporary folder
        bool installed;
    };
    const Case cases[] = {
        {"build/bin/shutterjam", {}, {}, "build/bin/", false},
        {"usr/bin/shutterjam", {"usr/share/shutterjam"}, {}, "usr/share/shutterjam/", true},
        {"usr/games/shutterjam", {"usr/share/games/shutterjam"}, {},
         "usr/share/games/shutterjam/", true},
        {"p/bin/sj", {"p/share/sj", "p/share/games/sj"}, {}, "p/share/sj/", true},
        // Another program's files are not ours.
        {"q/bin/shutterjam", {"q/share/other"}, {}, "q/bin/", false},
        // A file named like the folder is no folder.
        {"r/bin/shutterjam", {}, {"r/share/shutterjam"}, "r/bin/", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        coretest::WriteFile(dir.File(c.exe), "x");
        for (const char* f : c.folders) std::filesystem::create_directories(dir.File(f));
        for (const char* f : c.files) coretest::WriteFile(dir.File(f), "x");
        const platform::ProgramFolder found = platform::FindProgramFolder(dir.File(c.exe));
        EXPECT_EQ(found.path, dir.File(c.expected)) << c.exe;
        EXPECT_EQ(found.installed, c.installed) << c.exe;
    }
}

TEST(ProgramFolder, LinksAreFollowedToTheProgram) {
    TempDir dir;
    coretest::WriteFile(dir.File("prefix/bin/shutterjam"), "x");
    std::filesystem::create_directories(dir.File("prefix/share/shutterjam"));
    std::filesystem::create_directories(dir.File("links"));
    std::filesystem::create_symlink(dir.File("prefix/bin/shutterjam"), dir.File("links/sj"));
    const platform::ProgramFolder found = platform::FindProgramFolder(dir.File("links/sj"));
    EXPECT_EQ(found.path, dir.File("prefix/share/shutterjam/"));
    EXPECT_TRUE(found.installed);
}

TEST(ProgramFolder, AMissingProgramHasNoFolder) {
    TempDir dir;
    EXPECT_EQ(platform::FindProgramFolder(dir.File("nothing")).path, "");
    EXPECT_EQ(platform::FindProgramFolder("").path, "");
    // This test program runs from the build tree.
    const platform::ProgramFolder self = platform::FindProgramFolder();
    EXPECT_FALSE(self.installed);
    ASSERT_FALSE(self.path.empty());
    EXPECT_EQ(self.path.back(), '/');
}

}  // namespace
