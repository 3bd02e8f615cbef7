// Resource_* of the engine: packs, loads, paths and enumeration.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "pack_fixture.h"

namespace restest {
namespace {

TEST_F(ResourceTest, MakePathJoinsApplicationFolder) {
    // The application folder always ends with a slash.
    const std::string app = root_.string() + "/";
    struct Case {
        const char* in;
        std::string out;
    };
    // Null and empty names give the folder alone, and backslashes become slashes. A name starting
    // with a slash, a backslash or a drive letter is absolute and is not joined to the folder.
    const std::vector<Case> cases = {
        {nullptr, app},
        {"data/a.png", app + "data/a.png"},
        {"data\\sub\\a.png", app + "data/sub/a.png"},
        {"/abs\\x.txt", "/abs/x.txt"},
        {"\\abs\\x.txt", "/abs/x.txt"},
        {"C:\\x.txt", "C:/x.txt"},
        {"", app},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in ? c.in : "(null)");
        EXPECT_EQ(std::string(engine_->Resource_MakePath(c.in)), c.out);
    }
}

TEST_F(ResourceTest, MakePathTooLongGivesEmptyPathNotACutOne) {
    // 300 characters plus the folder are more than the path buffer holds.
    const std::string longName(300, 'a');
    EXPECT_STREQ(engine_->Resource_MakePath(longName.c_str()), "");
    // The buffer is reused: a later short name is fine again.
    EXPECT_EQ(std::string(engine_->Resource_MakePath("x")), root_.string() + "/x");
}

TEST_F(ResourceTest, AttachSamePathTwiceInAnyCaseIsRefused) {
    Pack("p/data.pak", {{"a.txt", "A"}});
    // Only the first attach succeeds. The same file is refused again whatever case, separators or
    // absolute form its path takes, and the password plays no part.
    EXPECT_TRUE(engine_->Resource_AttachPack("p/data.pak", "pw"));
    EXPECT_FALSE(engine_->Resource_AttachPack("p/data.pak", "pw"));
    EXPECT_FALSE(engine_->Resource_AttachPack("P\\DATA.PAK", nullptr));
    const std::string abs = (root_ / "p/data.pak").string();
    EXPECT_FALSE(engine_->Resource_AttachPack(abs.c_str(), nullptr));
    EXPECT_EQ(engine_->res.PackCount(), 1u);
    // Refusing a duplicate sets no error text.
    EXPECT_EQ(Error(), "");
}

TEST_F(ResourceTest, AttachRefusesWhatIsNotAZipSilently) {
    File("garbage.pak", std::string(4096, 'x'));
    File("empty.pak", "");
    // Four bytes only, far shorter than any archive directory.
    File("short.pak", "PK\x05\x06");
    std::vector<std::uint8_t> cut = BuildPack({{"a.txt", "hello"}});
    // Ten bytes are cut from the end, where a zip's end-of-central-directory record lies.
    cut.resize(cut.size() - 10);
    WriteAll(root_ / "cut.pak", cut);
    // A folder named like a pack.
    std::filesystem::create_directories(root_ / "folder.pak");
    for (const char* name : std::vector<const char*>{"missing.pak", "garbage.pak", "empty.pak", "short.pak",
                             "cut.pak", "folder.pak", nullptr}) {
        SCOPED_TRACE(name ? name : "(null)");
        EXPECT_FALSE(engine_->Resource_AttachPack(name, nullptr));
    }
    // Nothing attaches, not even for a null name, and no error text is set.
    EXPECT_EQ(engine_->res.PackCount(), 0u);
    EXPECT_EQ(Error(), "");
}

TEST_F(ResourceTest, LoadFindsMemberInAnyCaseWithEitherSeparator) {
    Pack("data.pak", {{"sub/dir/Photo.txt", "in pack"}, {"root.txt", "root"}}, "31472606");
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", "31472606"));
    // Case and separator are both ignored when matching member names.
    for (const char* name : {"sub/dir/Photo.txt", "SUB\\DIR\\PHOTO.TXT", "sub\\dir/photo.txt"}) {
        SCOPED_TRACE(name);
        bool ok = false;
        EXPECT_EQ(Load(name, &ok), "in pack");
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(Load("ROOT.TXT"), "root");
}

TEST_F(ResourceTest, LoadWithNullSizeStillReturnsData) {
    Pack("data.pak", {{"a.txt", "pack data"}});
    File("disk.txt", "disk data");
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    for (const char* name : {"a.txt", "disk.txt"}) {
        // A null size pointer is accepted for pack members and disk files alike.
        void* p = engine_->Resource_Load(name, nullptr);
        ASSERT_NE(p, nullptr) << name;
        engine_->Resource_Free(p);
    }
}

TEST_F(ResourceTest, EmptyMemberAndEmptyFileLoadWithSizeZero) {
    Pack("data.pak", {{"empty.txt", ""}});
    File("empty_disk.txt", "");
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    for (const char* name : {"empty.txt", "empty_disk.txt"}) {
        // Preset non-zero, so the check below proves the size is actually written.
        std::uint32_t size = 7;
        void* p = engine_->Resource_Load(name, &size);
        // Empty content still gives a non-null pointer, which must be freed.
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(size, 0u);
        engine_->Resource_Free(p);
    }
}

TEST_F(ResourceTest, LastAttachedPackWins) {
    Pack("one.pak", {{"same.txt", "one"}, {"only1.txt", "1"}});
    Pack("two.pak", {{"SAME.TXT", "two"}});
    File("same.txt", "disk");
    ASSERT_TRUE(engine_->Resource_AttachPack("one.pak", nullptr));
    // The pack attached last is searched first, and SAME.TXT matches same.txt.
    ASSERT_TRUE(engine_->Resource_AttachPack("two.pak", nullptr));
    EXPECT_EQ(Load("same.txt"), "two");
    EXPECT_EQ(Load("Same.Txt"), "two");
    // A name missing from the newer pack is still found in the older one.
    EXPECT_EQ(Load("only1.txt"), "1");

    // Removal matches the pack's name without regard to case.
    engine_->Resource_RemovePack("TWO.PAK");
    EXPECT_EQ(Load("same.txt"), "one");
    // Removing a pack that was never attached changes nothing.
    engine_->Resource_RemovePack("not-attached.pak");
    EXPECT_EQ(engine_->res.PackCount(), 1u);
    engine_->Resource_RemoveAllPacks();
    EXPECT_EQ(engine_->res.PackCount(), 0u);
    // With no packs left, the disk file answers.
    EXPECT_EQ(Load("same.txt"), "disk");
}

TEST_F(ResourceTest, FirstEqualNameInArchiveOrderIsTaken) {
    // Two members equal up to case in one pack: the first one wins.
    BuildPackWithLibzip(root_ / "dup.pak", {{"a.txt", "first"}, {"A.TXT", "second"}});
    ASSERT_TRUE(engine_->Resource_AttachPack("dup.pak", nullptr));
    // Lookup stops at the first match in archive order.
    EXPECT_EQ(Load("A.txt"), "first");
}

TEST_F(ResourceTest, AbsoluteNamesAreNeverLookedForInPacks) {
    const std::string absName = (root_ / "abs.txt").string();
    // Members named like absolute paths in three forms: a full path, a drive letter and a leading
    // backslash.
    BuildPackWithLibzip(root_ / "data.pak", {{absName, "from pack"},
                                             {"C:/drive.txt", "from pack"},
                                             {"\\back.txt", "from pack"}});
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    File("abs.txt", "from disk");
    // An absolute name is looked up on disk only, so the disk text wins over the pack member.
    EXPECT_EQ(Load(absName.c_str()), "from disk");
    for (const char* name : {"C:\\drive.txt", "\\back.txt"}) {
        SCOPED_TRACE(name);
        ClearError();
        bool ok = true;
        Load(name, &ok);
        EXPECT_FALSE(ok);
        // Neither the pack nor the disk is consulted with a match, so the load fails and the
        // message carries the name.
        EXPECT_EQ(Error(), std::string("Can't load resource: ") + name);
    }
}

TEST_F(ResourceTest, WrongPasswordFailsEvenWithAFileOnDisk) {
    Pack("data.pak", {{"bg.png", "secret"}}, "31472606");
    File("bg.png", "disk copy");
    struct Case {
        const char* password;
        bool loads;
    };
    for (const Case c : {Case{"wrong", false}, Case{nullptr, false}, Case{"", false},
                         Case{"31472606", true}}) {
        SCOPED_TRACE(c.password ? c.password : "(null)");
        engine_->Resource_RemoveAllPacks();
        // Attach accepts any password, including null and empty; it is only tried when a member is
        // read. Packs are removed each round because the same file cannot be attached twice.
        ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", c.password));
        ClearError();
        bool ok = false;
        const std::string got = Load("bg.png", &ok);
        EXPECT_EQ(ok, c.loads);
        if (c.loads) {
            EXPECT_EQ(got, "secret");
            EXPECT_EQ(Error(), "");
        } else {
            // A member that fails to decrypt is an error, not a miss: the disk copy of bg.png is
            // not used.
            EXPECT_EQ(Error(), "Can't load resource: bg.png");
        }
    }
}

TEST_F(ResourceTest, UnencryptedMemberLoadsWhateverThePassword) {
    // Packed with no password, so the member is stored unencrypted.
    Pack("data.pak", {{"plain.txt", "plain"}});
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", "31472606"));
    EXPECT_EQ(Load("plain.txt"), "plain");
}

TEST_F(ResourceTest, DiskLoadsAndTheirFailures) {
    File("data/config/strings.cfg", "strings");
    EXPECT_EQ(Load("data/config/strings.cfg"), "strings");
    // Backslashes work for disk names as well.
    EXPECT_EQ(Load("data\\config\\strings.cfg"), "strings");
    const std::string abs = (root_ / "data/config/strings.cfg").string();
    EXPECT_EQ(Load(abs.c_str()), "strings");

    std::filesystem::create_directories(root_ / "a_folder");
    const std::string tooLong(300, 'x');
    // A missing file, a folder, an over-long name and an empty name all fail.
    for (const char* name : {"missing.txt", "a_folder", tooLong.c_str(), ""}) {
        SCOPED_TRACE(name);
        ClearError();
        bool ok = true;
        Load(name, &ok);
        EXPECT_FALSE(ok);
        // The message is cut to 255 characters, which matters for the 300-character name.
        EXPECT_EQ(Error(), (std::string("Can't load resource: ") + name).substr(0, 255));
    }
    ClearError();
    // A null name fails with (null) in the message, and freeing null is allowed.
    EXPECT_EQ(engine_->Resource_Load(nullptr, nullptr), nullptr);
    EXPECT_EQ(Error(), "Can't load resource: (null)");
    engine_->Resource_Free(nullptr);
}

// Opening an archive reads its whole directory. A pack left alone for a
// while stays open between loads; whatever happens to its file afterwards
// (rewritten, replaced, its time put back, removed) is still seen.
TEST_F(ResourceTest, SettledPackStaysOpenUntilItsFileChanges) {
    // Moves a file's modification time an hour back, so the file counts as settled.
    const auto settle = [&](const std::string& rel) {
        fs::last_write_time(root_ / rel, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    // Counts the archive openings made by the resource code.
    const auto opens = [&] { return engine_->res.ArchiveOpens(); };
    Pack("data.pak", {{"a.txt", "one"}, {"b.txt", "bee"}});
    settle("data.pak");
    File("a.txt", "disk");
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    // Counting starts after the attach, so only openings caused by loads are measured.
    const std::size_t before = opens();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Load("a.txt"), "one");
    EXPECT_EQ(Load("b.txt"), "bee");
    // Six loads cause one opening: the settled pack stays open between them.
    EXPECT_EQ(opens() - before, 1u);

    // The same size written in place, its time put back as it was.
    const auto old = fs::last_write_time(root_ / "data.pak");
    Pack("data.pak", {{"a.txt", "two"}, {"b.txt", "bee"}});
    // Although nothing in the file's size or time has changed, the next load must still see two.
    fs::last_write_time(root_ / "data.pak", old);
    EXPECT_EQ(Load("a.txt"), "two");

    // Another file renamed over it.
    Pack("next.pak", {{"a.txt", "new"}, {"b.txt", "bee"}});
    settle("next.pak");
    // The replacing pack is settled first, so it too stays open once opened.
    fs::rename(root_ / "next.pak", root_ / "data.pak");
    EXPECT_EQ(Load("a.txt"), "new");
    EXPECT_EQ(Load("a.txt"), "new");
    // One opening each for the rewrite and the rename; the second load of new reuses the open
    // archive.
    EXPECT_EQ(opens() - before, 3u);

    fs::remove(root_ / "data.pak");
    // With the pack gone, the disk file answers and no error results.
    EXPECT_EQ(Load("a.txt"), "disk");
}

// A pack written moments ago could be written again within one tick of the
// file clock, unseen: it is opened afresh on every load.
TEST_F(ResourceTest, PackWrittenLatelyIsOpenedOnEveryLoad) {
    Pack("data.pak", {{"a.txt", "old"}});
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    const std::size_t before = engine_->res.ArchiveOpens();
    EXPECT_EQ(Load("a.txt"), "old");
    // Written again right after the attach, so the file is not settled.
    Pack("data.pak", {{"a.txt", "new"}});  // same size, same tick likely
    EXPECT_EQ(Load("a.txt"), "new");
    // Two loads cause two openings, one each.
    EXPECT_EQ(engine_->res.ArchiveOpens() - before, 2u);
}

TEST_F(ResourceTest, PackThatDisappearsOrChangesAfterAttach) {
    Pack("data.pak", {{"a.txt", "old"}});
    File("a.txt", "disk");
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    EXPECT_EQ(Load("a.txt"), "old");

    Pack("data.pak", {{"a.txt", "new"}});  // replaced by another pack
    EXPECT_EQ(Load("a.txt"), "new");

    std::vector<std::uint8_t> cut = BuildPack({{"a.txt", "cut"}});
    cut.resize(cut.size() / 2);
    // A broken pack is treated as holding nothing, so the disk file answers.
    WriteAll(root_ / "data.pak", cut);  // now broken: the disk answers
    EXPECT_EQ(Load("a.txt"), "disk");

    std::filesystem::remove(root_ / "data.pak");  // gone
    EXPECT_EQ(Load("a.txt"), "disk");
    ClearError();
    bool ok = true;
    Load("b.txt", &ok);
    EXPECT_FALSE(ok);
    // A name found in neither place still fails, with the usual message.
    EXPECT_EQ(Error(), "Can't load resource: b.txt");
}

TEST_F(ResourceTest, DotDotAndAbsoluteMemberNamesAreOnlyNames) {
    // Member names that would point outside the pack folder if they were used as paths.
    BuildPackWithLibzip(root_ / "p/data.pak",
                        {{"../escape.txt", "inside"}, {"/etc/x.txt", "inside too"}});
    File("escape.txt", "outside");
    ASSERT_TRUE(engine_->Resource_AttachPack("p/data.pak", nullptr));
    // Matched as a plain name, ignoring case and separator, with the content coming from the pack.
    EXPECT_EQ(Load("..\\ESCAPE.TXT"), "inside");
    // The plain name finds only the disk file outside the pack folder.
    EXPECT_EQ(Load("escape.txt"), "outside");
    // Reading never writes anything beside the pack.
    EXPECT_FALSE(std::filesystem::exists(root_ / "p/../escape.txt.tmp"));
    // After reading, the pack folder holds nothing but data.pak.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "p"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ResourceTest, LongMemberNamesCompareWhole) {
    // 304 characters, longer than the 259 that the pack builder accepts.
    const std::string longName = std::string(300, 'n') + ".txt";
    BuildPackWithLibzip(root_ / "data.pak", {{longName, "long"}});
    ASSERT_TRUE(engine_->Resource_AttachPack("data.pak", nullptr));
    EXPECT_EQ(Load(longName.c_str()), "long");
    bool ok = true;
    // A 259-character prefix must not match: names are compared whole, never cut to a fixed
    // length.
    Load(longName.substr(0, 259).c_str(), &ok);
    EXPECT_FALSE(ok);
}

TEST_F(ResourceTest, FifoIsNeitherAPackNorAFileAndNeverBlocks) {
    // Opening a FIFO for reading blocks until a writer appears, so a call that did that would hang
    // the test here.
    ASSERT_EQ(::mkfifo((root_ / "fifo.pak").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root_ / "fifo.txt").c_str(), 0600), 0);
    // A FIFO is refused both as a pack and as a file.
    EXPECT_FALSE(engine_->Resource_AttachPack("fifo.pak", nullptr));
    bool ok = true;
    Load("fifo.txt", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Error(), "Can't load resource: fifo.txt");
}

TEST_F(ResourceTest, LoadsLeaveNoFileOpen) {
    auto openFiles = [] {
        // Counts entries of /proc/self/fd. The iterator's own descriptor is counted both times, so
        // it cancels out.
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    Pack("good.pak", {{"a.txt", "a"}}, "pw");
    File("bad.pak", std::string(100, 'x'));
    File("disk.txt", "d");
    std::filesystem::create_directories(root_ / "folder");
    const auto before = openFiles();
    for (int i = 0; i < 20; ++i) {
        // Odd rounds use the right password and even rounds a wrong one, so failed decryption is
        // covered too; attach succeeds either way.
        ASSERT_TRUE(engine_->Resource_AttachPack("good.pak", i % 2 ? "pw" : "wrong"));
        EXPECT_FALSE(engine_->Resource_AttachPack("bad.pak", nullptr));
        for (const char* name : {"a.txt", "disk.txt", "missing.txt", "folder"}) {
            void* p = engine_->Resource_Load(name, nullptr);
            engine_->Resource_Free(p);
        }
        // Starts a search that the engine keeps between calls.
        engine_->Resource_EnumFiles("*");
        engine_->Resource_RemoveAllPacks();
    }
    // Ends the search started above before the count is taken.
    engine_->res.CloseSearch();
    EXPECT_EQ(openFiles(), before);
}

class EnumTest : public ResourceTest {
protected:
    // Calls fn with the pattern once, then with null until it returns null, collecting each name.
    std::vector<std::string> All(char* (Engine::*fn)(const char*), const char* pattern) {
        std::vector<std::string> out;
        // fn is a pointer to a member function of Engine, applied here to the EngineImpl.
        for (char* n = (engine_.get()->*fn)(pattern); n; n = (engine_.get()->*fn)(nullptr))
            out.emplace_back(n);
        return out;
    }
    std::vector<std::string> Files(const char* p) { return All(&Engine::Resource_EnumFiles, p); }
    std::vector<std::string> Folders(const char* p) { return All(&Engine::Resource_EnumFolders, p); }
};

TEST_F(EnumTest, PatternsFindFilesAndFoldersInFixedOrder) {
    using V = std::vector<std::string>;
    File("d/b.txt", "");
    File("d/A.txt", "");
    File("d/c.png", "");
    File("d/shot000.bmp", "");
    File("d/shot12.bmp", "");
    File("d/shot002.bmp", "");
    File("d/.hidden", "");
    File("d/sub1/inner.txt", "");
    std::filesystem::create_directories(root_ / "d/Sub2");
    struct Case {
        const char* pattern;
        V files;
        V folders;
    };
    // Order is by name ignoring case, char by char, so .hidden comes first and shot12 after
    // shot002. Patterns ignore case, * matches any run and ? exactly one character. A pattern
    // without wildcards names one entry, and a folder path ending in a slash finds nothing.
    const std::vector<Case> cases = {
        {"d/*", {".hidden", "A.txt", "b.txt", "c.png", "shot000.bmp", "shot002.bmp", "shot12.bmp"},
         {"sub1", "Sub2"}},
        {"d\\*.*", {".hidden", "A.txt", "b.txt", "c.png", "shot000.bmp", "shot002.bmp", "shot12.bmp"},
         {"sub1", "Sub2"}},
        {"d/*.TXT", {"A.txt", "b.txt"}, {}},
        {"d/shot???.bmp", {"shot000.bmp", "shot002.bmp"}, {}},
        {"d/?.txt", {"A.txt", "b.txt"}, {}},
        {"d/s*", {"shot000.bmp", "shot002.bmp", "shot12.bmp"}, {"sub1", "Sub2"}},
        {"d/sub1", {}, {"sub1"}},
        {"d/nothing*", {}, {}},
        {"missing/*", {}, {}},
        {"d/", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Files(c.pattern), c.files);
        EXPECT_EQ(Folders(c.pattern), c.folders);
    }
    const std::string abs = (root_ / "d/*.png").string();
    // Absolute patterns work as well.
    EXPECT_EQ(Files(abs.c_str()), V{"c.png"});
}

TEST_F(EnumTest, FolderOfOnlyFoldersHasNoFilesAndNoDotEntries) {
    std::filesystem::create_directories(root_ / "only/x");
    std::filesystem::create_directories(root_ / "only/y");
    // In a folder with only folders, file enumeration ends at once; null with no search started
    // also gives null.
    EXPECT_EQ(engine_->Resource_EnumFiles("only/*"), nullptr);
    EXPECT_EQ(engine_->Resource_EnumFiles(nullptr), nullptr);
    const auto folders = Folders("only/*");
    EXPECT_EQ(folders, (std::vector<std::string>{"x", "y"}));
    // No dot entries appear, even for a pattern that would match them.
    EXPECT_EQ(Folders("only/.*"), std::vector<std::string>{});
}

TEST_F(EnumTest, SearchStateIsSharedAndClosed) {
    File("m/a.txt", "");
    File("m/b.txt", "");
    std::filesystem::create_directories(root_ / "m/f");
    EXPECT_EQ(engine_->Resource_EnumFiles(nullptr), nullptr);  // nothing started
    // Files and folders share one search: after a file pattern, Resource_EnumFolders(nullptr) goes
    // on with that folder's subfolders.
    ASSERT_STREQ(engine_->Resource_EnumFiles("m/*"), "a.txt");
    EXPECT_STREQ(engine_->Resource_EnumFolders(nullptr), "f");  // same search goes on
    EXPECT_EQ(engine_->Resource_EnumFiles(nullptr), nullptr);
    // A search that has ended stays ended.
    EXPECT_EQ(engine_->Resource_EnumFiles(nullptr), nullptr);  // stays ended

    ASSERT_STREQ(engine_->Resource_EnumFiles("m/*"), "a.txt");
    // Closing the search makes any continuation return null.
    engine_->res.CloseSearch();
    EXPECT_EQ(engine_->Resource_EnumFiles(nullptr), nullptr);

    // A new pattern restarts; no match clears the old search.
    ASSERT_STREQ(engine_->Resource_EnumFiles("m/*"), "a.txt");
    // A pattern with no match returns null and drops the search it replaced.
    EXPECT_EQ(engine_->Resource_EnumFiles("m/zzz*"), nullptr);
    EXPECT_EQ(engine_->Resource_EnumFiles(nullptr), nullptr);
}

}  // namespace
}  // namespace restest

namespace restest {
namespace {

TEST(ResourcePaths, ApplicationFolderIsTheExecutablesFolder) {
    // No fixture here, so the engine keeps its default application folder.
    auto engine = std::make_unique<EngineImpl>();
    // The executable's folder, read from /proc/self/exe, plus a trailing slash.
    const std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(std::string(engine->Resource_MakePath(nullptr)), exeDir);
    EXPECT_EQ(std::string(engine->Resource_MakePath("data\\config\\strings.cfg")),
              exeDir + "data/config/strings.cfg");
}

}  // namespace
}  // namespace restest
