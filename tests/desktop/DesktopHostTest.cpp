// The desktop host: its options, its input script, and whole runs of the
// built program on a data folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostDriver.h"
#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "desktop/DesktopHost.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"

namespace {

// Works on the parser alone, without starting a host. One call with many options together checks
// that each value lands in its own field; the list of refusals then checks one fault per call, so
// an accepted entry points straight at its rule.
TEST(DesktopHostOptions, ParsesEveryOptionAndRefusesBadValues) {
    DesktopHost::Options options;
    std::string error;
    ASSERT_TRUE(DesktopHost::parseOptions({"--data", "/tmp/d", "--assets", "a", "--frame", "800x480", "--dpi", "240",
                                           "--device", "large-tablet", "--package", "com.tessavon.quazzle_2_mp",
                                           "--frames", "90", "--script", "s.txt", "--dump-tree", "--level",
                                           "TikTokLevel", "--dump-tree-at", "30,5,12", "--seed", "7", "--language", "zh-Hant"},
                                          options, error))
        << error;
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.assetsDir, "a");
    EXPECT_EQ(options.frameWidth, 800);
    EXPECT_EQ(options.frameHeight, 480);
    EXPECT_EQ(options.dpi, 240);
    EXPECT_EQ(options.device, "large-tablet");
    EXPECT_EQ(options.packageId, "com.tessavon.quazzle_2_mp");
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.scriptFile, "s.txt");
    EXPECT_TRUE(options.dumpTree);
    EXPECT_EQ(options.level, "TikTokLevel");
    // Given as 30,5,12 and kept sorted, so a dump frame's place on the command line has no effect
    // on the order in the vector.
    EXPECT_EQ(options.dumpFrames, (std::vector<int>{5, 12, 30}));
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(DesktopHost::Options().seed, -1) << "the system's generator unless a seed is given";
    EXPECT_EQ(options.language, "zh-Hant");
    EXPECT_EQ(DesktopHost::Options().language, "") << "the stored choice unless a language is given";

    // The level entries cover two kinds of refusal: names with a path, a dot or a blank, and
    // Common, which is well formed but still refused. --level TikTokLevel would pass by itself, as
    // above, and fails here only together with --board. Language codes have to match exactly, so
    // DE, zh_Hans and de-DE fail although de and zh-Hans are known.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "800"}, {"--frame", "0x480"}, {"--dpi", "-3"}, {"--dpi", "abc"}, {"--device", "watch"},
        {"--frames"}, {"--unknown"}, {"--data", ""}, {"--assets", ""}, {"--level"}, {"--level", ""},
        {"--level", "../flat-levels/TikTokLevel"}, {"--level", "flat-levels/TikTokLevel"}, {"--level", "/etc/passwd"},
        {"--level", "TikTokLevel.json"}, {"--level", "Common"}, {"--level", ".."}, {"--level", "Tik Tok"},
        {"--level", "TikTokLevel", "--board"}, {"--dump-tree-at"}, {"--dump-tree-at", ""}, {"--dump-tree-at", "5,x"},
        {"--dump-tree-at", "-1"}, {"--seed"}, {"--seed", "-5"}, {"--seed", "x"},
        {"--language"}, {"--language", ""}, {"--language", "xx"}, {"--language", "DE"}, {"--language", "de-DE"},
        {"--language", "zh_Hans"}, {"--language", "../en"},
    };
    for (const auto& args : bad) {
        DesktopHost::Options o;
        EXPECT_FALSE(DesktopHost::parseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopHostScript, ReadsEventsInFrameOrder) {
    std::vector<DesktopHost::ScriptEvent> events;
    std::string error;
    // The comment and the blank line give no event, and the key line of frame 30 stands before the
    // touch of frame 10, so the four events must come out sorted as 10, 30, 40, 50.
    ASSERT_TRUE(DesktopHost::parseScript("# a comment\n\n30 key 6\n10 touch 100.5 200\n40 background\n50 foreground\n",
                                         events, error))
        << error;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_EQ(events[0].kind, DesktopHost::ScriptEvent::Touch);
    EXPECT_FLOAT_EQ(events[0].x, 100.5f);
    EXPECT_FLOAT_EQ(events[0].y, 200.0f);
    EXPECT_EQ(events[1].kind, DesktopHost::ScriptEvent::Key);
    EXPECT_EQ(events[1].keyCode, 6);
    EXPECT_EQ(events[2].kind, DesktopHost::ScriptEvent::Background);
    EXPECT_EQ(events[3].kind, DesktopHost::ScriptEvent::Foreground);

    struct Bad {
        const char* script;
        const char* error;
    };
    for (const Bad& bad : {Bad{"x touch 1 2", "script line 1: expected FRAME KIND"},
                           Bad{"5 touch 1", "script line 1: touch wants X Y"},
                           Bad{"# first\n5 jump", "script line 2: unknown event jump"},
                           Bad{"5 key", "script line 1: key wants CODE"},
                           Bad{"1 key 6\n5 touch 1 2 3", "script line 2: unexpected \"3\" after the touch event"},
                           Bad{"5 touch 1 2abc", "script line 1: unexpected \"abc\" after the touch event"},
                           Bad{"5 key 6 and more", "script line 1: unexpected \"and more\" after the key event"},
                           Bad{"\n\n5 background now", "script line 3: unexpected \"now\" after the background event"},
                           Bad{"5 cell 2", "script line 1: cell wants COLUMN ROW, whole numbers from 0"},
                           Bad{"5 cell -1 2", "script line 1: cell wants COLUMN ROW, whole numbers from 0"},
                           Bad{"5 cell 1 2 3", "script line 1: unexpected \"3\" after the cell event"},
                           Bad{"5 dump now", "script line 1: unexpected \"now\" after the dump event"},
                           Bad{"5 type", "script line 1: type wants TEXT"},
                           Bad{"5 type  \t", "script line 1: type wants TEXT"},
                           Bad{"5 drag 1 2 3 4", "script line 1: drag wants X1 Y1 X2 Y2 FRAMES, FRAMES a whole number from 1 to 600"},
                           Bad{"5 drag 1 2 3 x 9", "script line 1: drag wants X1 Y1 X2 Y2 FRAMES, FRAMES a whole number from 1 to 600"},
                           Bad{"5 drag 1 2 3 4 0", "script line 1: drag wants X1 Y1 X2 Y2 FRAMES, FRAMES a whole number from 1 to 600"},
                           Bad{"5 drag 1 2 3 4 -3", "script line 1: drag wants X1 Y1 X2 Y2 FRAMES, FRAMES a whole number from 1 to 600"},
                           Bad{"5 drag 1 2 3 4 601", "script line 1: drag wants X1 Y1 X2 Y2 FRAMES, FRAMES a whole number from 1 to 600"},
                           Bad{"5 drag 1 2 3 4 2.5", "script line 1: unexpected \".5\" after the drag event"},
                           Bad{"5 drag 1 2 3 4 5 6", "script line 1: unexpected \"6\" after the drag event"}}) {
        events.clear();
        error.clear();
        EXPECT_FALSE(DesktopHost::parseScript(bad.script, events, error)) << bad.script;
        EXPECT_EQ(error, bad.error) << bad.script;
    }

    ASSERT_TRUE(DesktopHost::parseScript("0 key 4\n\n59 touch 1 2\n60 key 4\n", events, error));
    EXPECT_TRUE(DesktopHost::checkScriptFits({events.begin(), events.begin() + 2}, 60, error));
    EXPECT_FALSE(DesktopHost::checkScriptFits(events, 60, error));
    EXPECT_EQ(error, "script line 4: frame 60 comes after the last frame of the run (59; --frames 60)");

    events.clear();
    ASSERT_TRUE(DesktopHost::parseScript("9 dump\n", events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, DesktopHost::ScriptEvent::Dump);
    EXPECT_EQ(events[0].frame, 9);

    events.clear();
    ASSERT_TRUE(DesktopHost::parseScript("7 cell 5 3\n", events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, DesktopHost::ScriptEvent::Cell);
    EXPECT_EQ(events[0].column, 5);
    EXPECT_EQ(events[0].row, 3);
    EXPECT_TRUE(DesktopHost::checkScriptFits(events, 60, error));

    // A drag runs from its frame to its last move, which must fall within the run too.
    events.clear();
    ASSERT_TRUE(DesktopHost::parseScript("50 drag 356 575.5 356 275 9\n0 drag 1 2 3 4 600\n", events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, DesktopHost::ScriptEvent::Drag);
    EXPECT_EQ(events[1].frame, 50);
    EXPECT_FLOAT_EQ(events[1].x, 356.0f);
    EXPECT_FLOAT_EQ(events[1].y, 575.5f);
    EXPECT_FLOAT_EQ(events[1].toX, 356.0f);
    EXPECT_FLOAT_EQ(events[1].toY, 275.0f);
    EXPECT_EQ(events[1].moveFrames, 9);
    // The last move falls on frame plus moveFrames: 50 + 9 = 59 is the last of 60 frames and fits,
    // 50 + 10 = 60 does not.
    EXPECT_TRUE(DesktopHost::checkScriptFits({events[1]}, 60, error)) << error;
    events[1].moveFrames = 10;
    EXPECT_FALSE(DesktopHost::checkScriptFits({events[1]}, 60, error));
    EXPECT_EQ(error, "script line 1: the drag of frame 50 ends at frame 60, after the last frame of the run (59; --frames 60)");
    // 0 + 600 = 600 needs a run of at least 601 frames, so even a drag started at once is refused
    // with --frames 600 when it has the greatest length.
    EXPECT_FALSE(DesktopHost::checkScriptFits({events[0]}, 600, error)) << "the longest drag from frame 0";
    EXPECT_EQ(error, "script line 2: the drag of frame 0 ends at frame 600, after the last frame of the run (599; --frames 600)");
    EXPECT_TRUE(DesktopHost::checkScriptFits({events[0]}, 601, error));

    // The rest of a type line is the text, blanks inside kept, around it dropped.
    events.clear();
    // The carriage return of a file with Windows line ends is dropped with the blanks around the
    // text. A type line's text is not read as a number, so 7 stays the string "7".
    ASSERT_TRUE(DesktopHost::parseScript("8 type  Mia Rose \r\n9 type 7\n", events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, DesktopHost::ScriptEvent::Type);
    EXPECT_EQ(events[0].text, "Mia Rose");
    EXPECT_EQ(events[1].text, "7");
}

TEST(DesktopHostOptions, HelpListsEveryOptionWithItsDefault) {
    DesktopHost::Options options;
    std::string error;
    ASSERT_TRUE(DesktopHost::parseOptions({"--help"}, options, error));
    EXPECT_TRUE(options.help);
    const std::string usage = DesktopHost::usage();
    // The folder defaults are built from defaultDataDir() and defaultAssetsDir(), so they hold on
    // any machine; the others are fixed texts and have to be changed together with the host's
    // defaults and its language list.
    for (const std::string& expected :
         {std::string("--data DIR"), "(default: " + DesktopHost::defaultDataDir() + ")", std::string("--assets DIR"),
          "(default: " + DesktopHost::defaultAssetsDir() + ")", std::string("(default: 1920x1080)"),
          std::string("(default: 420)"), std::string("(default: phone)"), std::string("(default: com.tessavon.quazzle2;"),
          std::string("(default: 60)"), std::string("--script FILE"), std::string("--dump-tree"),
          std::string("--dump-tree-at F,F,..."), std::string("--board"), std::string("FRAME cell COLUMN ROW"),
          std::string("FRAME type TEXT"), std::string("FRAME dump"), std::string("FRAME drag X1 Y1 X2 Y2 FRAMES"),
          std::string("--script -"),
          std::string("--level NAME"), std::string("--language CODE"),
          std::string("en, en-US, en-IN, de, es, fr, it, ko, pt-BR, ru, zh-Hans, zh-Hant"),
          std::string("--help")}) {
        EXPECT_NE(usage.find(expected), std::string::npos) << expected << "\n" << usage;
    }
    // The defaults are the build's own folders, so the host runs from anywhere.
    EXPECT_EQ(DesktopHost::defaultAssetsDir(), Q2_ASSETS_DIR);
    EXPECT_EQ(DesktopHost::defaultDataDir().front(), '/');
}

std::string runHost(const std::string& arguments, int* exitCode) { return HostRun::run(arguments, exitCode); }

// Base for tests that start the built program as a process of its own. Each test gets a data
// folder that outlives the single run, so a second run in the same test finds what the first one
// stored.
class DesktopHostRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the path unique, so test programs running side by side do
        // not share a folder.
        data = std::filesystem::temp_directory_path() /
               ("q2-host-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder under the same name. It is removed and not made
        // again: the host creates it, and a test that puts files in beforehand has to create it
        // itself.
        std::filesystem::remove_all(data);
    }
    void TearDown() override { std::filesystem::remove_all(data); }
    std::filesystem::path data;
};

TEST_F(DesktopHostRun, FirstLaunchIsReportedOnceAndTheLaunchFiguresAreLogged) {
    int code = -1;
    std::string first = runHost("--data " + data.string() + " --frames 5", &code);
    EXPECT_EQ(code, 0) << first;
    EXPECT_NE(first.find("[main] "), std::string::npos);
    // The default frame is 1920x1080. The scale follows from the design height, 1080 / 618 =
    // 1.7476, and the design width keeps the frame's proportions, 1920 * 618 / 1080 = 1098.667.
    EXPECT_NE(first.find("design 1098.667x618, content scale 1.7476"), std::string::npos) << first;
    EXPECT_NE(first.find("Device class iphone5hd"), std::string::npos);
    EXPECT_NE(first.find("\"EventName\":\"First Launch\""), std::string::npos) << first;
    EXPECT_TRUE(std::filesystem::exists(data / "tessavon-db.sqlite"));

    std::string second = runHost("--data " + data.string() + " --frames 5", &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(second.find("\"EventName\":\"First Launch\""), std::string::npos) << second;
}

// The hash is made on the background pool, off the launch; the host still
// stores it before it ends, however short the run.
TEST_F(DesktopHostRun, AFirstLaunchOfOneFrameStoresTheParentPasswordOnlyAsItsHash) {
    int code = -1;
    std::string out = runHost("--data " + data.string() + " --frames 1", &code);
    ASSERT_EQ(code, 0) << out;
    // Opened once runHost() has returned, so the host's process has ended and what it stored is in
    // the file.
    SqlDatabase database = SqlDatabase::open((data / "tessavon-db.sqlite").string());
    EXPECT_EQ(database.prepare("select count(*) from Users").readInt(), 1);
    const std::string stored = database.prepare("select password from Users").readText().value_or("");
    // rfind with start 0 matches at the beginning only, so the value has to begin with the marker
    // of an Argon2 hash. A missing password reads as an empty string and fails here.
    EXPECT_EQ(stored.rfind("$argon2", 0), 0u) << stored;
    EXPECT_EQ(out.find(stored), std::string::npos) << "never logged";
}

TEST_F(DesktopHostRun, TabletAndScriptedInput) {
    // The script is kept in the data folder, so the folder has to exist before the host starts;
    // the host must cope with one that is there but holds no database.
    std::filesystem::create_directories(data);
    std::filesystem::path script = data / "script.txt";
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("2 key 6\n3 background\n4 foreground\n", f);
    std::fclose(f);
    int code = -1;
    // The last scripted event is at frame 4, so 8 frames leave room for each to be played before
    // the tree is printed. The frame gives 1536 / 768 = 2 as scale and 2048 / 2 = 1024 as design
    // width.
    std::string out = runHost("--data " + data.string() + " --device tablet --frame 2048x1536 --dpi 264 --frames 8 --script " +
                                  script.string() + " --dump-tree",
                              &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("design 1024.000x768, content scale 2.0000"), std::string::npos) << out;
    EXPECT_NE(out.find("Device class ipad"), std::string::npos);
    EXPECT_NE(out.find("Key released: 6"), std::string::npos);
    EXPECT_NE(out.find("Application entered the background"), std::string::npos);
    EXPECT_NE(out.find("Application will enter the foreground"), std::string::npos);
    EXPECT_NE(out.find("--- running scene ---"), std::string::npos);
}

// The settings the host left in a data folder, read as the next start would.
std::string storedSetting(const std::filesystem::path& data, const std::string& key) {
    FileAccess::getInstance()->setWritablePath(data.string());
    SettingsStore* settings = SettingsStore::getInstance();
    // The store is one object for the whole test process and may still be open from an earlier
    // call, so it is closed to make it read the file anew after the host has written it.
    settings->close();
    std::string value = settings->getStringForKey(key, "<none>");
    settings->close();
    return value;
}

TEST_F(DesktopHostRun, TheLoggedInLearnerSurvivesARestartAndIsLoggedOutWhenDeleted) {
    std::filesystem::create_directories(data);
    // Written before the first launch: the global store is what other apps on the device share, so
    // the host finds a learner there on an otherwise new installation.
    DesktopPreferenceFile global((data / DesktopJavaSide::kGlobalStoreFile).string());
    ASSERT_TRUE(global.set("com.tessavon.students",
                           R"([{"name":"Mia","grade":"G3","grade_id":3,"active":true,"deleted":false}])"));
    int code = -1;
    std::string out = runHost("--data " + data.string() + " --frames 3", &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(storedSetting(data, "studentLogin"), "Mia");
    // The id is not known in advance; it is enough that one is stored, and the next run must keep
    // the same one.
    const std::string id = storedSetting(data, "studentId");
    EXPECT_NE(id, "<none>");

    // Nothing changed on the device: the learner is still logged in.
    out = runHost("--data " + data.string() + " --frames 3", &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(storedSetting(data, "studentLogin"), "Mia");
    EXPECT_EQ(storedSetting(data, "studentId"), id);

    // Another app of the device deleted the learner.
    ASSERT_TRUE(global.set("com.tessavon.students",
                           R"([{"name":"Mia","grade":"G3","grade_id":3,"active":true,"deleted":true}])"));
    DesktopPreferenceFile local((data / DesktopJavaSide::kLocalStoreFile).string());
    // The host's own list is dropped, so the next run has only the global one, with the learner
    // marked as deleted, to go by.
    local.remove("com.tessavon.students");
    out = runHost("--data " + data.string() + " --frames 3", &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(storedSetting(data, "studentLogin"), "Mia") << out;
}

TEST_F(DesktopHostRun, ADesignedLevelIsStagedToItsFirstBoardAfterTheLaunch) {
    int code = -1;
    // The folder is new, so no learner is logged in when the level is asked for, and the host has
    // to make one first, which the first message confirms.
    std::string out = runHost("--data " + data.string() + " --level TikTokLevel --frames 90 --dump-tree", &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("level: nobody was logged in; created and logged in the learner \"desktop-learner\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("level TikTokLevel started"), std::string::npos) << out;
    const std::size_t tree = out.find("--- running scene ---");
    ASSERT_NE(tree, std::string::npos) << out;
    // Cut off here so that names in the log lines before the tree cannot satisfy the searches
    // below.
    const std::string scene = out.substr(tree);
    // The view starts on the board and is on its way back to the hero on the first layer.
    const std::string levelNode = "GameLevel name=\"TikTokLevel\" tag=8888 pos=(";
    const std::size_t view = scene.find(levelNode);
    ASSERT_NE(view, std::string::npos) << scene;
    // levelNode ends in "pos=(", so the text after it starts with the x value; stof stops at the
    // first character that does not belong to the number. A value above 0 shows the level still
    // shifted towards the board.
    EXPECT_GT(std::stof(scene.substr(view + levelNode.size())), 0.0f) << scene;
    EXPECT_NE(scene.find("PindroScene name=\"TikTokLevelBoard\" tag=20002 pos=(0,0)"), std::string::npos) << scene;
    EXPECT_NE(scene.find("StoryLayer name=\"TikTokLevelWalk1\" tag=20000"), std::string::npos) << scene;
    EXPECT_NE(scene.find("Candy name=\"\" tag=-8888"), std::string::npos) << scene;
    EXPECT_NE(scene.find("skeleton=\"doze/doze.json\""), std::string::npos) << scene;
}

TEST_F(DesktopHostRun, ALevelThatCannotBePlayedExitsWithAMessage) {
    int code = -1;
    std::string out = runHost("--data " + data.string() + " --level NoSuchLevel --frames 5", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("flat-levels/NoSuchLevel.json cannot be read"), std::string::npos) << out;
    EXPECT_NE(out.find("the level NoSuchLevel cannot be played"), std::string::npos) << out;
}

// Only a level file of the asset folder's flat-levels/ opens: a layer file or
// a file that is no JSON is refused before the launch.
TEST_F(DesktopHostRun, OnlyALevelFileOpensAsALevel) {
    // A small asset folder of its own, with just the database and the files under test. It lies
    // inside the data folder, so TearDown() removes it too.
    const std::filesystem::path assets = data / "assets";
    std::filesystem::create_directories(assets / "Assets/db");
    std::filesystem::create_directories(assets / "flat-levels");
    // Linked instead of copied; remove_all deletes the link itself and does not follow it, so the
    // build's database stays.
    std::filesystem::create_symlink(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite",
                                    assets / "Assets/db/tessavon-db.sqlite");
    for (const char* layer : {"TikTokLevelWalk1", "TikTokLevelBoard"}) {
        std::filesystem::copy_file(std::string(Q2_ASSETS_DIR) + "/flat-levels/" + layer + ".json",
                                   assets / "flat-levels" / (std::string(layer) + ".json"));
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the host reads it. Broken stops in the middle of a list and fails as JSON, while Listed is
    // valid JSON but an array, so it has no "layers" key.
    std::ofstream(assets / "flat-levels/Broken.json") << "{\"layers\": [";
    std::ofstream(assets / "flat-levels/Listed.json") << "[\"layers\"]";
    const struct {
        const char* level;
        const char* said;
    } cases[] = {
        {"TikTokLevelWalk1", "flat-levels/TikTokLevelWalk1.json of the asset folder is not a level file (it has no \"layers\""},
        {"TikTokLevelBoard", "flat-levels/TikTokLevelBoard.json of the asset folder is not a level file (it has no"},
        {"Listed", "flat-levels/Listed.json of the asset folder is not a level file (it has no \"layers\""},
        {"Broken", "flat-levels/Broken.json of the asset folder is not a level file (it is not JSON: "},
        {"Common", "--level wants the name of a level file of the asset folder's flat-levels/"},
        {"../flat-levels/TikTokLevel", "got \"../flat-levels/TikTokLevel\""},
    };
    for (const auto& c : cases) {
        int code = -1;
        const std::string out = runHost("--data " + (data / "run").string() + " --assets " + assets.string() +
                                            " --level " + c.level + " --frames 5",
                                        &code);
        EXPECT_EQ(code, 2) << c.level << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.level << out;
        EXPECT_EQ(out.find("native library started"), std::string::npos) << "refused before the launch: " << out;
    }
}

TEST_F(DesktopHostRun, TheLanguageGivenIsTheOneTheScreensShowAndStaysChosenOnTheNextRun) {
    // A fresh folder opens on the new learner's review of grade and skills (the
    // learner named in the language), the next runs on the home.
    struct Case {
        const char* arguments;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    // The cases depend on their order, since all four use one data folder. The first makes the
    // learner, named Spieler in German, and stores the language; the second gives none and must
    // still be German; the third and fourth change the language, yet the learner's name stays
    // Spieler.
    const std::vector<Case> cases = {
        {"--language de",
         {"text=\"Klasse und Fähigkeiten von Spieler prüfen\"", "text=\"Los!\"", "text=\"Symmetrie\"", "text=\"Dezimalzahlen\""},
         {"text=\"Go!\"", "text=\"Symmetry\"", "text=\"Decimals\""}},
        {"", {"text=\"Willkommen, Spieler\"", "text=\"Datenschutzerklärung\""}, {"text=\"Privacy Policy\""}},
        {"--language ko", {"text=\"환영해요, Spieler\"", "text=\"개인정보 처리방침\""}, {"text=\"Datenschutzerklärung\""}},
        {"--language en", {"text=\"Welcome Spieler\"", "text=\"Privacy Policy\""}, {"text=\"개인정보 처리방침\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        int code = -1;
        const std::string out = runHost("--data " + data.string() + " " + c.arguments + " --frames 12 --dump-tree", &code);
        EXPECT_EQ(code, 0) << out;
        for (const std::string& part : c.shown) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
        for (const std::string& part : c.absent) EXPECT_EQ(out.find(part), std::string::npos) << part;
        EXPECT_EQ(out.find("No localisation file"), std::string::npos);
    }
}

TEST_F(DesktopHostRun, AnUnshippedLanguageExitsWithAMessageAndStoresNothing) {
    int code = -1;
    const std::string out = runHost("--data " + data.string() + " --language xx --frames 5", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("--language wants one of en, en-US, en-IN, de, es, fr, it, ko, pt-BR, ru, zh-Hans, zh-Hant, "
                       "got \"xx\""),
              std::string::npos)
        << out;
    EXPECT_FALSE(std::filesystem::exists(data)) << "refused before the data folder is made";
}

// A script on standard input is played as it arrives: each dump line prints
// the tree of its frame, closed by a line, before the next lines are read;
// the run ends with the input, however many frames --frames allows.
TEST_F(DesktopHostRun, AScriptFromStandardInputIsPlayedAsItArrivesAndEndsWithIt) {
    struct Case {
        const char* name;
        const char* input;
        int code;
        std::vector<std::string> printed;
        std::vector<std::string> absent;
    };
    // The drag past the end starts within the run, but 999990 + 10 = 1000000 lies one behind the
    // last frame, 999999. The drag as the last line ends at 10 + 30 = 40, well after the input has
    // run out. In the case of wrong order neither line may take effect, although the first is
    // valid by itself.
    const std::vector<Case> cases = {
        {"dumps in frame order",
         "5 dump\n# a comment\n150 touch 549 371\n200 dump\n",
         0,
         {"--- running scene at frame 5 ---\nScene", "--- end of the running scene at frame 5 ---",
          "frame 150: touch at (549.0, 371.0)", "--- running scene at frame 200 ---",
          "--- end of the running scene at frame 200 ---"},
         {"running scene at frame 201", "EXITING the scene: VideoScene"}},
        {"a line out of frame order",
         "100 dump\n50 touch 1 1\n",
         2,
         {"standard input: script line 2: frame 50 comes before frame 100"},
         {"frame 50: touch", "running scene at frame 100"}},
        {"a line that is no event", "10 dump\n20 jump\n", 2, {"standard input: script line 2: unknown event jump"}, {}},
        {"a line past --frames", "10 dump\n2000000 dump\n", 2, {"script line 2: frame 2000000 comes after"}, {}},
        {"a drag past --frames", "10 dump\n999990 drag 1 1 1 100 10\n", 2,
         {"standard input: script line 2: the drag of frame 999990 ends at frame 1000000, after"}, {}},
        // The input's end waits for the drag's last move.
        {"a drag as the last line", "10 drag 549 300 549 100 30\n", 0,
         {"frame 10: drag at (549.0, 300.0)", "frame 40: drag's end at (549.0, 100.0)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(data);
        const std::filesystem::path input = data / "input.txt";
        FILE* f = std::fopen(input.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.input, f);
        std::fclose(f);
        int code = -1;
        // The shell's redirection makes the file the standard input that --script - reads. With a
        // million frames allowed, a run that ends early must have ended with its input.
        const std::string out =
            runHost("--data " + data.string() + " --frames 1000000 --script - < " + input.string(), &code);
        EXPECT_EQ(code, c.code) << out;
        for (const std::string& part : c.printed) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
        for (const std::string& part : c.absent) EXPECT_EQ(out.find(part), std::string::npos) << part << "\n" << out;
    }
}

// A drag still moving is a line still being played: the run goes on to its
// end before it waits for the next lines.
TEST_F(DesktopHostRun, APipedDragMovesToItsEndBeforeTheRunWaitsForMore) {
    // A file as input, as in the test above, is at its end at once; HostDriver keeps the input
    // open, so the drag must finish while the host could still be given more.
    HostDriver host;
    ASSERT_TRUE(host.start({"--data", data.string(), "--frames", "1000"}));
    std::vector<std::string> log;
    // 10 + 30 = 40 is the frame of the last move. No further line is sent, so a host that waited
    // for input with the drag under way would never print this.
    EXPECT_TRUE(host.playUntil({"10 drag 549 300 549 100 30"}, "frame 40: drag's end at (549.0, 100.0)", log, 20))
        << "no end of the drag while the input stays open";
    EXPECT_EQ(host.finish(log), 0);
}

TEST_F(DesktopHostRun, BadOptionsExitWithAMessage) {
    int code = -1;
    std::string out = runHost("--data " + data.string() + " --frame nonsense", &code);
    // The refusals in these tests, of options, levels and scripts alike, end with code 2 and the
    // finished runs with 0, so a caller can tell them apart.
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--frame wants WxH"), std::string::npos) << out;
}

}  // namespace
