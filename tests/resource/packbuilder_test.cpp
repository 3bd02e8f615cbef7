// The pack builder: its writer and its command line.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/core/zip_pack.h"
#include "pack_fixture.h"

// The process environment, passed through unchanged to the spawned pack builder.
extern char** environ;

namespace restest {
namespace {

// Building twice from the same members and password must give identical bytes, while another
// password or none must change them.
TEST(PackWriter, SameInputSameBytesDifferentPasswordDifferentBytes) {
    const std::vector<std::pair<std::string, std::string>> members = {
        {"a.png", std::string(3000, 'a')}, {"b.png", "bbb"}, {"c.png", ""}};
    const auto one = BuildPack(members, "31472606");
    const auto two = BuildPack(members, "31472606");
    EXPECT_EQ(one, two);
    EXPECT_NE(BuildPack(members, "other"), one);
    EXPECT_NE(BuildPack(members, ""), one);
}

TEST(PackWriter, LibzipReadsMembersInOrderWithTheirNames) {
    const std::vector<std::pair<std::string, std::string>> members = {
        {"check.png", "first"}, {"a.png", std::string(70000, 'z')}, {"B.png", "b"}};
    const auto pack = BuildPack(members, "31472606");
    // The engine's own archive reader opens the pack straight from memory.
    auto a = zippack::Archive::OpenMemory(pack.data(), pack.size());
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Count(), 3);
    for (std::int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(members[i].first);
        EXPECT_STREQ(a->Name(i), members[i].first.c_str());
        void* data = nullptr;
        std::uint32_t size = 0;
        ASSERT_TRUE(a->Read(i, "31472606", &data, &size));
        EXPECT_EQ(Text(data, size), members[i].second);
        // The buffer from Read belongs to the caller and is released with free.
        std::free(data);
    }
}

TEST(PackWriter, RefusesNamesItCannotWrite) {
    struct Case {
        const char* what;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"empty", ""}, {"too long", std::string(260, 'x')}, {"zero byte", std::string("a\0b", 3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> out;
        std::string error;
        // Default options with one empty member per case.
        EXPECT_FALSE(packwriter::BuildArchive({{c.name, {}}}, {}, out, error));
        EXPECT_FALSE(error.empty());
    }
    std::vector<std::uint8_t> out;
    std::string error;
    // 259 characters is accepted, while 260 was refused above, so this is the limit.
    EXPECT_TRUE(packwriter::BuildArchive({{std::string(259, 'x'), {}}}, {}, out, error));
}

class PackBuilderCli : public ResourceTest {
protected:
    int Run(std::vector<std::string> args) {
        // SJ_PACKBUILDER is the tool's path. posix_spawn does not search PATH, so argv[0] must be
        // that path.
        args.insert(args.begin(), SJ_PACKBUILDER);
        // Inserted at index 1, right after the program and before the case's own arguments.
        args.insert(args.begin() + 1, "--quiet");
        std::vector<char*> argv;
        // Uses the non-const data() of each string; args outlives the spawn, so the pointers stay
        // valid.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        // Returns -1 when the spawn or wait fails or the run ends by a signal, otherwise the exit
        // code.
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    std::string P(const std::string& rel) { return (root_ / rel).string(); }
    std::string ReadText(const std::string& rel) { return sjtest::ReadFile(root_ / rel); }
};

TEST_F(PackBuilderCli, PacksAFolderWithListAndFirstEntry) {
    File("in/zeta.png", "z");
    File("in/alpha.png", "a");
    File("in/check.png", "c");
    // A dot file and a file in a subfolder; the loads below show that neither is packed.
    File("in/.gitkeep", "");
    File("in/sub/skipped.png", "s");
    File("extra/mid.png", "m");
    // A folder and a single file are given as inputs together.
    ASSERT_EQ(Run({"--password", "31472606", "--list", P("out/data.cfg"), "--first",
                   "check.png", P("out/data.pak"), P("in"), P("extra/mid.png")}),
              0);
    // The --first member leads, then the rest sorted by name, whether they came from the folder or
    // the single file. Names are listed without their folder.
    EXPECT_EQ(ReadText("out/data.cfg"), "check.png\nalpha.png\nmid.png\nzeta.png\n");

    ASSERT_TRUE(engine_->Resource_AttachPack("out/data.pak", "31472606"));
    // Found under a different case than it was packed with.
    EXPECT_EQ(Load("MID.PNG"), "m");
    bool ok = true;
    Load("skipped.png", &ok);
    EXPECT_FALSE(ok);
    Load(".gitkeep", &ok);
    EXPECT_FALSE(ok);

    // Building again gives the same bytes.
    const auto first = ReadAll(root_ / "out/data.pak");
    // The same inputs without --list give the same pack bytes, so writing the list does not change
    // the pack.
    ASSERT_EQ(Run({"--password", "31472606", "--first", "check.png", P("again.pak"), P("in"),
                   P("extra/mid.png")}),
              0);
    EXPECT_EQ(ReadAll(root_ / "again.pak"), first);
}

TEST_F(PackBuilderCli, BadCommandLinesFailWithoutWritingAPack) {
    File("in/a.png", "a");
    File("other/A.PNG", "A");
    File("pw.txt", "31472606\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int rc;
    };
    const std::vector<Case> cases = {
        {"no inputs", {P("x.pak")}, 2},
        {"unknown option", {"--frobnicate", P("x.pak"), P("in")}, 2},
        {"missing value", {P("x.pak"), P("in"), "--list"}, 2},
        {"missing input", {P("x.pak"), P("nope")}, 1},
        {"names equal up to case", {P("x.pak"), P("in"), P("other")}, 1},
        {"first not packed", {"--first", "b.png", P("x.pak"), P("in")}, 1},
        {"missing password file", {"--password-file", P("nope.txt"), P("x.pak"), P("in")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.args), c.rc);
        // After any failure there is no pack and no leftover temporary file.
        EXPECT_FALSE(std::filesystem::exists(root_ / "x.pak"));
        EXPECT_FALSE(std::filesystem::exists(root_ / "x.pak.tmp"));
    }
    // The password file's trailing newline is not part of the password: the pack opens with the
    // bare value.
    ASSERT_EQ(Run({"--password-file", P("pw.txt"), P("x.pak"), P("in")}), 0);
    ASSERT_TRUE(engine_->Resource_AttachPack("x.pak", "31472606"));
    EXPECT_EQ(Load("a.png"), "a");
}

}  // namespace
}  // namespace restest
