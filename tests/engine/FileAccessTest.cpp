/*
 * Drives the process-wide FileAccess object against real files in a throw-away folder and checks
 * what it finds, reads, writes and removes. The fixture makes that folder the working directory,
 * so a relative name in a test and a file made with touch() meet at the same place. Lookups depend
 * on search paths, resolution folders and a cache of earlier hits, all held in the shared object,
 * which is why setup and teardown both reset it. The write tests check the folder's listing as
 * well as the contents, because a leftover temporary would show up there.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"

namespace fs = std::filesystem;

namespace {

// Each test works in its own temporary folder, which is also the working
// directory, so relative search paths resolve inside it.
class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the template must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/q2-fileaccess-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        previousCwd_ = fs::current_path();
        fs::current_path(root_);
        files()->reset();
        // Read after the reset; TearDown sets it again after its own reset, so a test may change
        // the writable path freely.
        previousWritable_ = files()->getWritablePath();
    }
    void TearDown() override {
        files()->reset();
        files()->setWritablePath(previousWritable_);
        // Leave the folder before deleting it. Otherwise the process would stand in a directory
        // that no longer exists, and current_path() in the next SetUp would throw.
        fs::current_path(previousCwd_);
        fs::remove_all(root_);
    }
    static FileAccess* files() { return FileAccess::getInstance(); }
    // Creates or overwrites a file below root_, making parent folders as needed. The name must be
    // relative, since joining an absolute path would discard root_. The stream is a temporary that
    // closes at the end of its statement, so the text is readable once touch() returns.
    void touch(const std::string& relative, const std::string& text = "x") {
        fs::path path = fs::path(root_) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string root_;
    fs::path previousCwd_;
    std::string previousWritable_;
};

// One row of the lookup table: the files to create, the lookup setup, the name to ask for and the
// path it should give. An empty expected path means the name is not found.
struct LookupCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> searchPaths;
    std::vector<std::string> resolutions;
    std::string lookup;
    std::string expected;
};

// The search path is the outer loop and the resolution folder the inner one, with the plain name
// last. For "Assets/a.png" with paths one/, two/ and folder ipad/ the order is
// one/Assets/ipad/a.png, one/Assets/a.png, two/Assets/ipad/a.png, two/Assets/a.png.
TEST_F(FileAccessTest, LookupOrderAcrossSearchPathsAndResolutionFolders) {
    const std::vector<LookupCase> cases = {
        {"resolution folder sits between directory and base name",
         {"Assets/x/ipad/a.png", "Assets/x/a.png", "ipad/Assets/x/a.png"}, {}, {"ipad/"}, "Assets/x/a.png",
         "Assets/x/ipad/a.png"},
        {"first resolution folder present wins", {"Assets/hd/a.png", "Assets/iphone/a.png"}, {},
         {"ipad/", "iphone/", "hd/"}, "Assets/a.png", "Assets/iphone/a.png"},
        {"plain name when no resolution folder has it", {"Assets/a.png"}, {}, {"ipad/", "hd/"}, "Assets/a.png",
         "Assets/a.png"},
        {"a base name without directory", {"ipad/a.png", "a.png"}, {}, {"ipad/"}, "a.png", "ipad/a.png"},
        {"earlier search path's plain file beats a later path's resolution folder",
         {"one/Assets/a.png", "two/Assets/ipad/a.png"}, {"one/", "two/"}, {"ipad/"}, "Assets/a.png",
         "one/Assets/a.png"},
        {"later search path when the earlier lacks the file", {"two/Assets/a.png"}, {"one/", "two/"}, {"ipad/"},
         "Assets/a.png", "two/Assets/a.png"},
        {"search path without slash is used with one", {"res/a.png"}, {"res"}, {}, "a.png", "res/a.png"},
        {"empty resolution entry is the plain name", {"Assets/a.png"}, {}, {""}, "Assets/a.png", "Assets/a.png"},
        {"missing file gives empty text", {"Assets/b.png"}, {"one/"}, {"ipad/"}, "Assets/a.png", ""},
        {"a folder is not a file", {"Assets/a.png/inner"}, {}, {}, "Assets/a.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the previous row must go: Assets/hd/a.png from the second row would otherwise
        // beat the plain Assets/a.png expected in the third, which also lists hd/.
        for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
        for (const auto& f : c.files) touch(f);
        // Set even when the row's list is empty, so that nothing carries over from the row before.
        files()->setSearchPaths(c.searchPaths);
        files()->setSearchResolutionsOrder(c.resolutions);
        EXPECT_EQ(files()->fullPathForFilename(c.lookup), c.expected);
        EXPECT_EQ(files()->isFileExist(c.lookup), !c.expected.empty());
    }
}

TEST_F(FileAccessTest, EntriesGetATrailingSlashAndAreKeptAsGiven) {
    // The empty entry must stay empty. With a slash added it would become "/", the root of the
    // file system, instead of the working directory.
    files()->setSearchPaths({"Assets", "remote_assets/de/", "", root_});
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{"Assets/", "remote_assets/de/", "", root_ + "/"}));
    // The second argument puts the entry at the front; without it the entry goes to the end and is
    // searched last.
    files()->addSearchPath("java", true);
    files()->addSearchPath("late/");
    EXPECT_EQ(files()->getSearchPaths().front(), "java/");
    EXPECT_EQ(files()->getSearchPaths().back(), "late/");
    files()->setSearchResolutionsOrder({"androidlargetab", "ipad/"});
    EXPECT_EQ(files()->getSearchResolutionsOrder(), (std::vector<std::string>{"androidlargetab/", "ipad/"}));
}

TEST_F(FileAccessTest, AbsoluteNamesBypassTheSearchPaths) {
    touch("abs/a.txt", "abs");
    // Nothing exists under nowhere/, so a hit can only come from the absolute name itself.
    files()->setSearchPaths({"nowhere/"});
    EXPECT_EQ(files()->fullPathForFilename(root_ + "/abs/a.txt"), root_ + "/abs/a.txt");
    EXPECT_EQ(files()->getStringFromFile(root_ + "/abs/a.txt"), "abs");
    EXPECT_EQ(files()->fullPathForFilename(root_ + "/abs/missing.txt"), "");
}

TEST_F(FileAccessTest, FirstHitIsCachedUntilPurged) {
    // The two copies hold different text, so reading the file also shows which path was used.
    touch("Assets/a.png", "plain");
    files()->setSearchResolutionsOrder({"ipad/"});
    EXPECT_EQ(files()->fullPathForFilename("Assets/a.png"), "Assets/a.png");

    touch("Assets/ipad/a.png", "ipad");  // arrives later, would win a fresh lookup
    EXPECT_EQ(files()->fullPathForFilename("Assets/a.png"), "Assets/a.png");
    EXPECT_EQ(files()->getStringFromFile("Assets/a.png"), "plain");

    files()->purgeCachedEntries();
    EXPECT_EQ(files()->fullPathForFilename("Assets/a.png"), "Assets/ipad/a.png");
}

TEST_F(FileAccessTest, ChangingTheLookupSetupDropsTheCache) {
    touch("one/a.txt", "one");
    touch("two/a.txt", "two");
    files()->setSearchPaths({"one/", "two/"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "one");
    // Same folders, reversed order. The name was just resolved to one/a.txt, so a cache that
    // survived this call would still give "one".
    files()->setSearchPaths({"two/", "one/"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "two");
    files()->addSearchPath("one/", true);
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "one");
    touch("one/ipad/a.txt", "ipad");
    // Creating the ipad copy is not enough to change the answer, as the cached hit would hide it;
    // setting the resolution order drops that hit.
    files()->setSearchResolutionsOrder({"ipad/"});
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "ipad");
}

TEST_F(FileAccessTest, MissesAreNotCached) {
    // If this miss were remembered, the file created next would stay invisible until a purge.
    EXPECT_FALSE(files()->isFileExist("later.txt"));
    touch("later.txt");
    EXPECT_TRUE(files()->isFileExist("later.txt"));
}

TEST_F(FileAccessTest, ReadsTextAndBytesWholeAndReportsUnreadableFiles) {
    // The length is needed because of the zero byte: without it the string would end after "a".
    // The five bytes are a, 0, b, 0xff and a newline, which would expose a text-mode or
    // zero-terminated read.
    std::string binary("a\0b\xff\n", 5);
    touch("db/blob.bin", binary);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(files()->getBytesFromFile("db/blob.bin", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_EQ(files()->getStringFromFile("db/blob.bin"), binary);

    // Filled beforehand to show that a failed read empties the caller's vector and leaves no old
    // bytes in it.
    bytes = {1, 2, 3};
    EXPECT_FALSE(files()->getBytesFromFile("db/none.bin", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(files()->getStringFromFile("db/none.bin"), "");
    touch("empty.txt", "");
    // An empty file is a successful read. The return value alone separates it from a missing file,
    // since the vector is empty in both cases; getStringFromFile gives "" for both.
    EXPECT_TRUE(files()->getBytesFromFile("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileAccessTest, WritesReplaceTheTargetAtomicallyAndLeaveNoTemporaries) {
    std::string target = root_ + "/data/settings.json";
    ASSERT_TRUE(files()->createDirectory(root_ + "/data"));
    ASSERT_TRUE(files()->writeStringToFile(target, "first"));
    ASSERT_TRUE(files()->writeStringToFile(target, "second, longer"));
    EXPECT_EQ(files()->getStringFromFile(target), "second, longer");
    // Zero bytes still replace the old text, and the file stays in place with length 0.
    ASSERT_TRUE(files()->writeBytesToFile(target, {}));
    EXPECT_TRUE(files()->isFileExist(target));
    EXPECT_EQ(files()->getStringFromFile(target), "");
    EXPECT_EQ(files()->listFiles(root_ + "/data"), (std::vector<std::string>{"settings.json"}));
}

TEST_F(FileAccessTest, ANewFileIsWrittenOnlyWhereNoneIsYet) {
    const std::string target = root_ + "/db.sqlite";
    const std::vector<unsigned char> first = {'o', 'n', 'e'};
    const std::vector<unsigned char> second = {'t', 'w', 'o'};
    EXPECT_EQ(files()->writeBytesToNewFile(target, first), FileAccess::NewFile::Written);
    // An existing file is an outcome of its own, apart from Failed, so a caller can tell "someone
    // was first" from "could not write".
    EXPECT_EQ(files()->writeBytesToNewFile(target, second), FileAccess::NewFile::AlreadyThere);
    EXPECT_EQ(files()->getStringFromFile(target), "one") << "the file that was there first stays";
    EXPECT_EQ(files()->writeBytesToNewFile(root_ + "/no/such/folder/x", first), FileAccess::NewFile::Failed);
    EXPECT_EQ(files()->listFiles(root_), (std::vector<std::string>{"db.sqlite"})) << "no temporary is left";
}

// The pid of a process that has ended (and been reaped).
long endedProcess() {
    const pid_t child = fork();
    // _exit skips the exit handlers and stdio flushing that the child copied from the test
    // process; exit() could print buffered test output twice.
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is reaped, an ended child is a zombie whose pid still counts as existing.
    waitpid(child, &status, 0);
    return child;
}

// A temporary is named after its target, then ".tmp.", the writer's pid, a dot and a number. It
// goes only if the whole pattern fits this very target and the pid belongs to no running process;
// the rows marked false each break one of these conditions.
TEST_F(FileAccessTest, LeftoverTemporariesOfWritersThatEndedAreRemoved) {
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    const struct {
        std::string name;
        bool removed;
    } leftovers[] = {
        {"store.prefs.tmp." + ended + ".0", true},
        {"store.prefs.tmp." + ended + ".12", true},
        {"store.prefs.tmp." + running + ".3", false},  // its writer may still rename it
        {"store.prefs.tmp.x.1", false},
        {"store.prefs.tmp." + ended + ".", false},
        {"store.prefs.tmp." + ended, false},
        {"store.prefsx.tmp." + ended + ".0", false},
        {"other.prefs.tmp." + ended + ".0", false},
        {"store.prefs", false},
    };
    for (const auto& file : leftovers) touch("data/" + file.name);
    EXPECT_EQ(files()->removeLeftoverTemporaries(root_ + "/data/store.prefs"), 2);
    for (const auto& file : leftovers) EXPECT_EQ(fs::exists(root_ + "/data/" + file.name), !file.removed) << file.name;
    EXPECT_EQ(files()->removeLeftoverTemporaries(root_ + "/no/such/folder/store.prefs"), 0);
}

TEST_F(FileAccessTest, SeveralFilesAreWrittenTogetherAndTheOnesThatFailAreNamed) {
    touch("data/a.prefs", "old a");
    // The failing entry stands in the middle, so the result for c.prefs shows that later files are
    // still written after a failure.
    const std::vector<std::string> failed = files()->writeStringsToFiles(
        {{root_ + "/data/a.prefs", "new a"}, {root_ + "/no/such/b.prefs", "b"}, {root_ + "/data/c.prefs", "c"}});
    EXPECT_EQ(failed, std::vector<std::string>{root_ + "/no/such/b.prefs"});
    EXPECT_EQ(files()->getStringFromFile(root_ + "/data/a.prefs"), "new a");
    EXPECT_EQ(files()->getStringFromFile(root_ + "/data/c.prefs"), "c");
    EXPECT_EQ(files()->listFiles(root_ + "/data"), (std::vector<std::string>{"a.prefs", "c.prefs"}));
}

TEST_F(FileAccessTest, AFailedWriteKeepsTheOldFileAndLogs) {
    // Cleared first, so that the last log line checked below comes from the failed write.
    AndroidLog::clear();
    EXPECT_FALSE(files()->writeStringToFile(root_ + "/no/such/folder/a.txt", "x"));
    EXPECT_FALSE(fs::exists(root_ + "/no"));
    ASSERT_FALSE(AndroidLog::lines().empty());
    EXPECT_EQ(AndroidLog::lines().back().tag, "FileAccess");

    // A folder standing where the file should go: the rename fails, the folder stays.
    ASSERT_TRUE(files()->createDirectory(root_ + "/taken/inner"));
    EXPECT_FALSE(files()->writeStringToFile(root_ + "/taken", "x"));
    EXPECT_TRUE(files()->isDirectoryExist(root_ + "/taken/inner"));
    // The listing holds just the folder, so the temporary was removed again after the rename
    // failed.
    EXPECT_EQ(files()->listFiles(root_), (std::vector<std::string>{"taken"}));
}

TEST_F(FileAccessTest, FolderOperations) {
    std::string base = root_ + "/remote_assets";
    EXPECT_FALSE(files()->isDirectoryExist(base));
    ASSERT_TRUE(files()->createDirectory(base + "/de/Assets"));
    EXPECT_TRUE(files()->createDirectory(base + "/de/Assets"));  // already there
    ASSERT_TRUE(files()->writeStringToFile(base + "/de/Assets/b.txt", "b"));
    ASSERT_TRUE(files()->writeStringToFile(base + "/de/a.txt", "a"));
    // Folders are listed along with files, by name without their path. "Assets" comes before
    // "a.txt" because capitals sort before small letters in byte order.
    EXPECT_EQ(files()->listFiles(base + "/de"), (std::vector<std::string>{"Assets", "a.txt"}));
    EXPECT_TRUE(files()->listFiles(base + "/missing").empty());

    EXPECT_TRUE(files()->renameFile(base + "/de/a.txt", base + "/de/c.txt"));
    EXPECT_EQ(files()->getStringFromFile(base + "/de/c.txt"), "a");
    // a.txt has already become c.txt, so there is no source left to rename.
    EXPECT_FALSE(files()->renameFile(base + "/de/a.txt", base + "/de/d.txt"));
    EXPECT_TRUE(files()->removeFile(base + "/de/c.txt"));
    EXPECT_FALSE(files()->removeFile(base + "/de/c.txt"));
    EXPECT_FALSE(files()->removeFile(base + "/de"));  // a folder is not removed as a file
    EXPECT_FALSE(files()->removeDirectory(base + "/de/Assets/b.txt"));  // nor a file as a folder

    // The folder still holds de/Assets/b.txt, so this removes a whole tree and not just an empty
    // folder.
    EXPECT_TRUE(files()->removeDirectory(base));
    EXPECT_FALSE(files()->isDirectoryExist(base));
}

TEST_F(FileAccessTest, RelativeFoldersAreFoundUnderTheSearchPaths) {
    touch("remote_assets/de/x.txt");
    EXPECT_TRUE(files()->isDirectoryExist("remote_assets/de"));
    // The name now resolves to elsewhere/remote_assets/de, which does not exist. Adding the empty
    // entry brings the working directory back into the search.
    files()->setSearchPaths({"elsewhere/"});
    EXPECT_FALSE(files()->isDirectoryExist("remote_assets/de"));
    files()->addSearchPath("");
    EXPECT_TRUE(files()->isDirectoryExist("remote_assets/de"));
}

TEST_F(FileAccessTest, WritablePathEndsInSlashAndIsCreated) {
    files()->setWritablePath(root_ + "/data/inner");
    EXPECT_EQ(files()->getWritablePath(), root_ + "/data/inner/");
    EXPECT_TRUE(files()->isDirectoryExist(root_ + "/data/inner"));
    // A slash that is already there is not doubled.
    files()->setWritablePath(root_ + "/other/");
    EXPECT_EQ(files()->getWritablePath(), root_ + "/other/");
}

// A relative folder is made absolute: a file in it is then opened at its own
// path, never looked up under the search paths or the working directory.
TEST_F(FileAccessTest, ARelativeWritablePathIsMadeAbsolute) {
    // Built from current_path() and not root_, as the system may report the folder with symbolic
    // links resolved. It is taken before the working directory changes further down.
    const std::string expected = (fs::current_path() / "data" / "learner").string() + "/";
    files()->setWritablePath("data/./learner");
    EXPECT_EQ(files()->getWritablePath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // From here a path kept as "data/learner" would mean data/data/learner.
    fs::current_path(root_ + "/data");
    EXPECT_EQ(files()->getWritablePath(), expected) << "a later change of folder moves nothing";
}

}  // namespace
