// Opening files and URLs: the target reaches xdg-open as one argument,
// with no shell in between.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

class PathGuard {
public:
    explicit PathGuard(const std::string& path) {
        const char* old = std::getenv("PATH");
        if (old) saved_ = old, had_ = true;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathGuard() {
        if (had_) setenv("PATH", saved_.c_str(), 1);
        else unsetenv("PATH");
    }

private:
    std::string saved_;
    bool had_ = false;
};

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
    PathGuard path(dir.path());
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
    PathGuard path(dir.path());
    EXPECT_EQ(platform::FindProgram("xdg-open"), "");
    EXPECT_FALSE(platform::OpenWithXdgOpen("/tmp/file.txt"));
}

}  // namespace
