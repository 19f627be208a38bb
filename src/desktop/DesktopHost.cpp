#include "desktop/DesktopHost.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/LocalizationSystem.h"
#include "app/PersonalDataMask.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/StudentSceneFacade.h"
#include "engine/AndroidLog.h"
#include "engine/Application.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/HttpClient.h"
#include "engine/BoxedString.h"
#include "engine/EditBox.h"
#include "engine/EpochClock.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/NodeTreeDump.h"
#include "engine/PlatformHarness.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/VideoPlayer.h"
#include "json/Json.h"
#include "desktop/HostBoardSession.h"
#include "desktop/HostFolderLock.h"
#include "desktop/HostGameScene.h"
#include "desktop/HostLearner.h"
#include "desktop/HostMatch.h"
#include "desktop/HostScriptInput.h"
#include "levels/GameLevel.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPeerToPeer.h"
#include "platform/NativeEntry.h"

namespace {

// Reads a whole number from 0 to 1000000000, a limit that fits an int, and leaves `out` alone on
// failure. stol stops at the first character it cannot use, so the whole text must have been used:
// "6x" uses 1 of 2 characters and is refused. An empty text or an overflow makes stol throw, which
// also ends as false.
bool parseInt(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        long value = std::stol(text, &used);
        if (used != text.size() || value < 0 || value > 1000000000L) return false;
        out = static_cast<int>(value);
        return true;
    } catch (...) {
        return false;
    }
}

// The languages the game ships texts for: English with its variants and the supported locales.
std::vector<std::string> shippedLanguages() {
    std::vector<std::string> codes = {"en", "en-US", "en-IN"};
    for (const std::string& code : LocalizationSystem::getSupportedLocales()) codes.push_back(code);
    return codes;
}

bool isShippedLanguage(const std::string& code) {
    const std::vector<std::string> codes = shippedLanguages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The separator goes in front of each code but the first, as in "en, en-US, en-IN, ...".
std::string shippedLanguageList() {
    std::string list;
    for (const std::string& code : shippedLanguages()) list += (list.empty() ? "" : ", ") + code;
    return list;
}

// No picture is decoded here: each shipped story video plays for its length.
void registerStoryVideoLengths() {
    const struct {
        const char* file;
        float seconds;
    } videos[] = {
        {"Assets/video/QZ-Scene-1.mp4", 20.0f}, {"Assets/video/QZ-Scene-2.mp4", 16.0f},
        {"Assets/video/QZ-Scene-3.mp4", 16.0f}, {"Assets/video/QZ-Scene-4.mp4", 16.0f},
        {"Assets/video/QZ-Scene-5.mp4", 24.0f},
    };
    for (const auto& video : videos) VideoPlayer::setDurationForFile(video.file, video.seconds);
}

// Frames run so far; the clock of the run follows them (pool jobs read it too).
std::atomic<long> framesRun{0};

std::string scriptLine(int number) { return "script line " + std::to_string(number) + ": "; }

// Makes a path independent of the working directory and folds its "." and ".." parts by text
// alone, so "/a/b/../c" becomes "/a/c" even when nothing exists there. If the system cannot
// answer, the path comes back as it was given.
std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path made = std::filesystem::absolute(path, error);
    return error ? path : made.lexically_normal().string();
}

// Writes and removes a file of its own: the folder takes the learner's data.
// Nothing of it needs to reach the disk.
bool canWriteIn(const std::string& folder, std::string& why) {
    const std::string probe = folder + "/.quazzle2-write-check";
    // O_TRUNC without O_EXCL: a probe left behind by a run that was cut short is used again
    // instead of failing the check.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Opening can succeed where writing does not, on a full disk for one, so a byte is really
    // written. The reason is taken from errno before close and unlink can change it.
    const bool written = ::write(fd, "1", 1) == 1;
    if (!written) why = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

// Where a touch of the script landed and which node took it, as one log line.
void logTouch(long frame, const char* what, const PointF& viewPoint, const std::vector<EventListener*>& claimants) {
    const PointF scenePoint = SceneDirector::getInstance()->convertToGL(viewPoint);
    std::string taker = "no node took it";
    // Only the first claimant is named. A listener without a scene node is told by its fixed
    // priority instead.
    if (!claimants.empty()) {
        const EventListener* first = claimants.front();
        taker = first->getSceneGraphNode()
                    ? "taken by " + NodeTreeDump::describeNode(first->getSceneGraphNode())
                    : "taken by the listener of fixed priority " + std::to_string(first->getFixedPriority());
    }
    AndroidLog::print(AndroidLog::INFO, "DesktopHost", "frame %ld: %s at (%.1f, %.1f) on the screen, (%.1f, %.1f) in the scene: %s",
                      frame, what, viewPoint.x, viewPoint.y, scenePoint.x, scenePoint.y, taker.c_str());
}

const char* const kCommonRules = "Common";

// A plain file name: no path, no "..", and not the rules every level shares.
bool isLevelName(const std::string& name) {
    // The empty name needs its own test, because all_of answers true for an empty range.
    if (name.empty() || name == kCommonRules) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The visible text box of the running scene whose keyboard is open, or null.
EditBox* openTextBox(SceneNode* node) {
    // An invisible node ends the search for its whole branch, so a box under a hidden parent is
    // not found even when its own flag says visible. The search goes depth first and the first
    // open box in child order wins.
    if (node == nullptr || !node->isVisible()) return nullptr;
    auto* box = dynamic_cast<EditBox*>(node);
    if (box != nullptr && box->isKeyboardOpen()) return box;
    for (SceneNode* child : node->getChildren()) {
        if (EditBox* found = openTextBox(child)) return found;
    }
    return nullptr;
}

// What the player types on the platform's keyboard, into the open box.
void typeText(long frame, const std::string& text) {
    EditBox* box = openTextBox(SceneDirector::getInstance()->getRunningScene());
    if (box == nullptr) {
        AndroidLog::print(AndroidLog::INFO, "DesktopHost", "frame %ld: no text box with an open keyboard to type in",
                          frame);
        // With no open box the text is dropped with a log line, and the script goes on.
        return;
    }
    // Described before it holds the text: a learner's name is logged masked.
    const std::string described = NodeTreeDump::describeNode(box);
    box->setText(text);
    AndroidLog::print(AndroidLog::INFO, "DesktopHost", "frame %ld: typed %s into %s", frame,
                      PersonalDataMask::name(text).c_str(), described.c_str());
}

// The level in a scene of its own, its stages run the loading screen's way;
// false, with the level file's log lines, when it cannot be played.
bool openLevel(const std::string& name) {
    GameLevel* level = GameLevel::buildLevelFor(BoxedString::create(name));
    // The level is built before the attempt is counted, so a level that cannot be built does not
    // cost the learner an attempt.
    if (level == nullptr) return false;
    // As the story starts a level: one more attempt, and the level becomes the
    // learner's current scene, which its win then completes.
    FacadeFactory::getSharedStudentSceneFacadeInstance()->updateAttemptsAndMakeCurrentForWithSceneName(
        Session::getSharedInstance()->getLoggedInStudentId(), BoxedString::create(name));
    Scene* scene = Scene::create();
    scene->addChild(level, GameLevel::kLevelZ);
    HostGameScene::showOverTheHome(scene);
    // The name is captured by value, so the callback does not depend on how long the caller's
    // string lives.
    level->runStagesOn(scene, [name] {
        AndroidLog::print(AndroidLog::INFO, "DesktopHost", "level %s started", name.c_str());
    });
    return true;
}

// The jobs handed to the background pool end before the process does: a
// parent's switch written by a job still waiting when the run ends would
// otherwise be lost. Their completions then run, as the next frames would
// run them.
void finishBackgroundWork() {
    // Waiting comes before the shutdown, so that jobs still queued get their turn.
    BackgroundTaskPool* pool = BackgroundTaskPool::getInstance();
    pool->waitUntilIdle();
    pool->shutdown();
}

// Once the learner store falls back to memory nothing the run plays is kept
// any more: the run stops there (one line), whenever in it that happens.
bool storeFellBackToMemory(unsigned fallbacksBefore) {
    // Compares with the count taken before the launch, so only a fallback of this run counts. Each
    // call after a fallback prints the line again; callers therefore leave the run on the first
    // true.
    if (SQLDataStore::fallbackToMemoryCount() == fallbacksBefore) return false;
    std::fprintf(stderr,
                 "quazzle2-desktop: the learners' data is kept in memory only from now on (%s), so what this run "
                 "plays would not be kept\n",
                 SQLDataStore::lastFallbackToMemory().c_str());
    return true;
}

}  // namespace

std::string DesktopHost::defaultAssetsDir() { return Q2_DEFAULT_ASSETS_DIR; }

std::string DesktopHost::defaultDataDir() { return Q2_DEFAULT_DATA_DIR; }

std::string DesktopHost::usage() {
    // The defaults shown are read from a fresh Options, so the text follows the struct when a
    // default changes.
    const Options defaults;
    const std::string frame = std::to_string(defaults.frameWidth) + "x" + std::to_string(defaults.frameHeight);
    return "Usage: quazzle2-desktop [options]\n"
           "Runs the game's native core on the desktop stand-in of the Java side, frame by frame.\n\n"
           "  --data DIR        writable folder: learner database, settings, the Java side's stores\n"
           "                    (default: " + defaults.dataDir + ")\n"
           "  --assets DIR      asset folder holding Assets/db/tessavon-db.sqlite\n"
           "                    (default: " + defaults.assetsDir + ")\n"
           "  --frame WxH       frame size in pixels (default: " + frame + ")\n"
           "  --dpi N           dots per inch (default: " + std::to_string(defaults.dpi) + ")\n"
           "  --device KIND     phone, tablet or large-tablet (default: " + defaults.device + ")\n"
           "  --package ID      package identifier (default: " + defaults.packageId + ";\n"
           "                    com.tessavon.quazzle_2_mp is the multiplayer edition)\n"
           "  --language CODE   the device's language, also stored as the game's chosen language\n"
           "                    before the launch, as an earlier run would have; one of\n"
           "                    " + shippedLanguageList() + "\n"
           "                    (default: the device says en and the stored choice is kept)\n"
           "  --frames N        frames of engine time to run, 60 a second (default: " + std::to_string(defaults.frames) + ")\n"
           "  --script FILE     input events, one a line: FRAME touch X Y, FRAME cell COLUMN ROW,\n"
           "                    FRAME cell-right COLUMN ROW, FRAME key CODE, FRAME background,\n"
           "                    FRAME foreground, FRAME type TEXT, FRAME dump,\n"
           "                    FRAME drag X1 Y1 X2 Y2 FRAMES (FRAME from 0; cell touches a cell of\n"
           "                    the board that runs, cell-right one of a split screen's right half;\n"
           "                    type puts the rest of the line in the text box whose keyboard is\n"
           "                    open; dump prints the running scene after that frame; drag moves a\n"
           "                    touch from X1 Y1 to X2 Y2 once a frame over the next FRAMES frames,\n"
           "                    1 to " + std::to_string(kMostDragFrames) + ", and ends it there; default: none)\n"
           "  --script -        the same lines from standard input, taken as they arrive: the run\n"
           "                    waits for more once it has played every line, and ends after the\n"
           "                    frame of the last line when the input ends\n"
           "  --board           play a solo board without the story for the logged-in learner\n"
           "                    (one is created when nobody is logged in)\n"
           "  --level NAME      open the designed level NAME (its level file flat-levels/NAME.json of\n"
           "                    the asset folder) after the launch, for the logged-in learner (one\n"
           "                    is created when nobody is logged in; default: none)\n"
           "                    Each scored answer of a running board and its end are printed.\n"
           "  --nearby-listen FILE  play a board of two nearby devices (mode 3) against another host:\n"
           "                    listen on a free loopback port and write it to FILE\n"
           "  --nearby-join FILE    the same, joining the host whose port FILE holds (a search the\n"
           "                    game starts by itself listens on the data folder's nearby-port file)\n"
           "  --nearby-timeout S    seconds of wall time to wait for the other host (default: " +
           std::to_string(defaults.nearbyTimeout) + ")\n"
           "  --split-screen LOGIN  play a split screen (mode 4) between the logged-in learner and the\n"
           "                    learner LOGIN (made in grade G1 when missing), chosen by a touch\n"
           "                    The two-player options play the multiplayer edition unless --package\n"
           "                    is given; each board's match, its start and its result are printed.\n"
           "  --pace X          run the frames at X times real time (0: back to back; default: 1 in\n"
           "                    a two-device match, else 0)\n"
           "  --seed N          draw every random number from a generator of seed N, so that a\n"
           "                    script meets the same boards on every run (default: the system's)\n"
           "  --dump-tree       print the running scene's node tree at exit\n"
           "  --dump-tree-at F,F,...  print it after each of those frames too (from 0)\n"
           "  --help            print this text\n"
           "\n"
           "Two hosts playing two nearby devices, each with its own data folder (the second joins the first):\n"
           "  quazzle2-desktop --data /tmp/a --seed 1 --nearby-listen /tmp/port --pace 8 --frames 7400 &\n"
           "  quazzle2-desktop --data /tmp/b --seed 2 --nearby-join /tmp/port --pace 8 --frames 7400; wait\n"
           "A split screen between the logged-in learner and the learner ben:\n"
           "  quazzle2-desktop --data /tmp/s --split-screen ben --frames 6900\n";
}

// Fills `options` from left to right and stops at the first mistake with its text in `error`; by
// then `options` may be partly filled, so a caller should not use it after false. An option given
// twice keeps its last value. What depends on several options together, the single game, the
// package and the pace, is settled after the loop, so the order of the arguments does not matter.
bool DesktopHost::parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value, whatever it looks like: "--data --board" makes
        // "--board" the folder. It moves `i` on, so the loop does not read the value as an option;
        // `arg` stays bound to the option's own text for the messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + arg;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--data" || arg == "--assets") {
            std::string& folder = arg == "--data" ? options.dataDir : options.assetsDir;
            if (!value(folder)) return false;
            if (folder.empty()) {
                error = arg + " wants a folder, got an empty text";
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frame") {
            if (!value(v)) return false;
            std::size_t x = v.find('x');
            // Split at the first x: "1280x720" gives 1280 and 720. "1280x" leaves an empty second
            // part and "12x3x4" leaves "3x4", both of which parseInt refuses. Zero passes
            // parseInt, so it is tested apart.
            if (x == std::string::npos || !parseInt(v.substr(0, x), options.frameWidth) ||
                !parseInt(v.substr(x + 1), options.frameHeight) || options.frameWidth == 0 ||
                options.frameHeight == 0) {
                error = "--frame wants WxH in pixels, got " + v;
                return false;
            }
        } else if (arg == "--dpi") {
            if (!value(v)) return false;
            if (!parseInt(v, options.dpi) || options.dpi == 0) {
                error = "--dpi wants a positive number, got " + v;
                return false;
            }
        } else if (arg == "--device") {
            if (!value(options.device)) return false;
            if (options.device != "phone" && options.device != "tablet" && options.device != "large-tablet") {
                error = "--device is phone, tablet or large-tablet, got " + options.device;
                return false;
            }
        } else if (arg == "--package") {
            if (!value(options.packageId)) return false;
            // Remembered so that a two-player option, before or after this one, does not replace
            // the chosen package.
            options.packageGiven = true;
        } else if (arg == "--nearby-listen" || arg == "--nearby-join") {
            std::string& file = arg == "--nearby-listen" ? options.nearbyListen : options.nearbyJoin;
            if (!value(file)) return false;
            if (file.empty()) {
                error = arg + " wants a file, got an empty text";
                return false;
            }
        } else if (arg == "--nearby-timeout") {
            if (!value(v)) return false;
            if (!parseInt(v, options.nearbyTimeout) || options.nearbyTimeout == 0 || options.nearbyTimeout > 3600) {
                error = "--nearby-timeout wants seconds from 1 to 3600, got " + v;
                return false;
            }
        } else if (arg == "--split-screen") {
            if (!value(options.splitScreen)) return false;
            if (options.splitScreen.empty()) {
                error = "--split-screen wants a learner's login, got an empty text";
                return false;
            }
        } else if (arg == "--pace") {
            if (!value(v)) return false;
            try {
                std::size_t used = 0;
                options.pace = std::stod(v, &used);
                // The range is written as a negated "inside" test so that "nan", which stod
                // accepts, is refused as well: its comparisons are false. The throw reaches the
                // catch below, which gives a number out of range and a text that is no number the
                // same message.
                if (used != v.size() || !(options.pace >= 0.0 && options.pace <= 1000.0)) throw std::invalid_argument(v);
            } catch (...) {
                error = "--pace wants a number from 0 to 1000, got " + v;
                return false;
            }
        } else if (arg == "--language") {
            if (!value(options.language)) return false;
            if (!isShippedLanguage(options.language)) {
                error = "--language wants one of " + shippedLanguageList() + ", got \"" + options.language + "\"";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseInt(v, options.frames)) {
                error = "--frames wants a number, got " + v;
                return false;
            }
        } else if (arg == "--script") {
            // Only the name is kept here; run() opens the file, and "-" stands for standard input.
            if (!value(options.scriptFile)) return false;
        } else if (arg == "--level") {
            if (!value(options.level)) return false;
            if (!isLevelName(options.level)) {
                error = "--level wants the name of a level file of the asset folder's flat-levels/ (letters, digits, "
                        "'_' and '-'; not " + std::string(kCommonRules) + "), got \"" + options.level + "\"";
                return false;
            }
        } else if (arg == "--dump-tree") {
            options.dumpTree = true;
        } else if (arg == "--dump-tree-at") {
            if (!value(v)) return false;
            std::istringstream frames(v);
            std::string one;
            // A second --dump-tree-at replaces the frames of the first.
            options.dumpFrames.clear();
            // "3,8" gives 3 and 8. An empty part in front or in the middle, as in "3,,8", is
            // refused by parseInt, while a comma at the end adds no part. An empty value gives no
            // part at all and is refused after the loop.
            while (std::getline(frames, one, ',')) {
                int frame = 0;
                if (!parseInt(one, frame)) {
                    error = "--dump-tree-at wants frame numbers parted by commas, got " + v;
                    return false;
                }
                options.dumpFrames.push_back(frame);
            }
            if (options.dumpFrames.empty()) {
                error = "--dump-tree-at wants frame numbers parted by commas, got " + v;
                return false;
            }
            // run() looks frames up with binary_search, which needs them in ascending order.
            std::sort(options.dumpFrames.begin(), options.dumpFrames.end());
        } else if (arg == "--board") {
            options.board = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            int seed = 0;
            if (!parseInt(v, seed)) {
                error = "--seed wants a number from 0, got " + v;
                return false;
            }
            options.seed = seed;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Each option that opens a game counts 1. Two of them, such as --board with --level, make 2
    // and are refused, since a run has one running scene to open a game in.
    const int games = (options.board ? 1 : 0) + (options.level.empty() ? 0 : 1) +
                      (options.nearbyListen.empty() ? 0 : 1) + (options.nearbyJoin.empty() ? 0 : 1) +
                      (options.splitScreen.empty() ? 0 : 1);
    if (games > 1) {
        error = "--board, --level, --nearby-listen, --nearby-join and --split-screen each open a game: give one of them";
        return false;
    }
    const bool twoPlayers = !options.nearbyListen.empty() || !options.nearbyJoin.empty() || !options.splitScreen.empty();
    // The two-player modes belong to the multiplayer edition.
    if (twoPlayers && !options.packageGiven) options.packageId = kMultiplayerPackage;
    // --pace refuses negative numbers, so a negative pace means that none was given. A match of
    // two devices then runs at 1, real time; everything else, a split screen included, runs at 0,
    // back to back.
    if (options.pace < 0.0) options.pace = options.nearbyListen.empty() && options.nearbyJoin.empty() ? 0.0 : 1.0;
    return true;
}

// Reads a whole script. Lines are numbered from 1 with blank and comment lines counted, so a
// message names the line an editor shows. The first bad line ends the reading.
bool DesktopHost::parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        if (!parseScriptLine(line, ++number, events, error)) return false;
    }
    // The frame loop walks the events with one index that only moves forward, so they must be in
    // frame order; a file may list them in any order. The sort is stable, so events of one frame
    // play in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

// Reads one line and appends at most one event. A blank line or a comment answers true and adds
// nothing, so a caller cannot take true to mean that an event was added. The event is appended
// only after the whole line has been checked: on false, `events` is as it was.
bool DesktopHost::parseScriptLine(const std::string& line, int number, std::vector<ScriptEvent>& events,
                                  std::string& error) {
    std::istringstream words(line);
    std::string frameText;
    if (!(words >> frameText) || frameText[0] == '#') return true;  // blank or a comment
    ScriptEvent event;
    event.line = number;
    int frame = 0;
    std::string kind;
    // The frame goes through parseInt and not the stream, so "10x touch 5 6" is refused instead of
    // being read as frame 10.
    if (!parseInt(frameText, frame) || !(words >> kind)) {
        error = scriptLine(number) + "expected FRAME KIND";
        return false;
    }
    event.frame = frame;
    if (kind == "touch") {
        event.kind = ScriptEvent::Touch;
        if (!(words >> event.x >> event.y)) {
            error = scriptLine(number) + "touch wants X Y";
            return false;
        }
    } else if (kind == "cell" || kind == "cell-right") {
        event.kind = kind == "cell" ? ScriptEvent::Cell : ScriptEvent::RightCell;
        // Column and row are checked only from below; a cell beyond the board shows when the event
        // plays, as a log line.
        if (!(words >> event.column >> event.row) || event.column < 0 || event.row < 0) {
            error = scriptLine(number) + "cell wants COLUMN ROW, whole numbers from 0";
            return false;
        }
    } else if (kind == "key") {
        event.kind = ScriptEvent::Key;
        if (!(words >> event.keyCode)) {
            error = scriptLine(number) + "key wants CODE";
            return false;
        }
    } else if (kind == "background") {
        event.kind = ScriptEvent::Background;
    } else if (kind == "foreground") {
        event.kind = ScriptEvent::Foreground;
    } else if (kind == "type") {
        event.kind = ScriptEvent::Type;
        std::getline(words, event.text);
        // The text keeps its inner spaces and loses those around it, and also the \r of a file
        // with Windows line ends: "30 type  red fox\r" types "red fox".
        const std::size_t first = event.text.find_first_not_of(" \t");
        const std::size_t last = event.text.find_last_not_of(" \t\r");
        if (first == std::string::npos) {
            error = scriptLine(number) + "type wants TEXT";
            return false;
        }
        event.text = event.text.substr(first, last - first + 1);
    } else if (kind == "dump") {
        event.kind = ScriptEvent::Dump;
    } else if (kind == "drag") {
        event.kind = ScriptEvent::Drag;
        // At least one frame is required because the movement divides by this count.
        if (!(words >> event.x >> event.y >> event.toX >> event.toY >> event.moveFrames) || event.moveFrames < 1 ||
            event.moveFrames > kMostDragFrames) {
            error = scriptLine(number) + "drag wants X1 Y1 X2 Y2 FRAMES, FRAMES a whole number from 1 to " +
                    std::to_string(kMostDragFrames);
            return false;
        }
    } else {
        error = scriptLine(number) + "unknown event " + kind;
        return false;
    }
    // "10 touch 5 6 7" or "10 key 6x" would otherwise run as something else.
    words.clear();
    std::string rest;
    // Whatever the event did not read must be blank; a \r at the end counts as blank, so files
    // with Windows line ends pass.
    if (std::getline(words, rest) && rest.find_first_not_of(" \t\r") != std::string::npos) {
        error = scriptLine(number) + "unexpected \"" + rest.substr(rest.find_first_not_of(" \t\r")) +
                "\" after the " + kind + " event";
        return false;
    }
    events.push_back(event);
    return true;
}

// Refuses events that the run would not reach, instead of letting them be dropped without a word.
// Frames count from 0, so a run of 600 ends with frame 599 and an event at 600 is refused. With 0
// frames no event fits.
bool DesktopHost::checkScriptFits(const std::vector<ScriptEvent>& events, int frames, std::string& error) {
    const std::string run = " the last frame of the run (" + std::to_string(frames - 1) + "; --frames " +
                            std::to_string(frames) + ")";
    for (const ScriptEvent& event : events) {
        if (event.frame >= frames) {
            error = scriptLine(event.line) + "frame " + std::to_string(event.frame) + " comes after" + run;
            return false;
        }
        // A drag has to end within the run, or its finger would not be lifted. With 600 frames a
        // drag from frame 590 over 9 frames ends at 599 and fits; over 10 it would end at 600 and
        // is refused.
        if (event.kind == ScriptEvent::Drag && event.frame + event.moveFrames >= frames) {
            error = scriptLine(event.line) + "the drag of frame " + std::to_string(event.frame) + " ends at frame " +
                    std::to_string(event.frame + event.moveFrames) + ", after" + run;
            return false;
        }
    }
    return true;
}

// Makes both folders absolute in `options`, checks the assets, then creates, locks and tries the
// data folder. Answers 0 when the run may go on, 2 when an option names the wrong thing and 1 when
// the data folder is in use or cannot be written. The assets are checked first, so a wrong
// --assets does not create a data folder.
int DesktopHost::prepareFolders(Options& options, std::string& error) {
    options.assetsDir = absolute(options.assetsDir);
    options.dataDir = absolute(options.dataDir);
    std::error_code ignored;
    const std::string shipped = options.assetsDir + "/Assets/db/tessavon-db.sqlite";
    // With an error code passed in, the file tests do not throw; a path that cannot be examined
    // counts as no file.
    if (!std::filesystem::is_regular_file(shipped, ignored)) {
        error = "the asset folder " + options.assetsDir +
                " holds no Assets/db/tessavon-db.sqlite (the build generates the assets in " + defaultAssetsDir() +
                ")";
        return 2;
    }
    if (std::filesystem::exists(options.dataDir, ignored) && !std::filesystem::is_directory(options.dataDir, ignored)) {
        error = "--data " + options.dataDir + " is a file, not a folder";
        return 2;
    }
    std::error_code made;
    // A folder that already exists is no error here, so the first run and later ones take the same
    // path.
    std::filesystem::create_directories(options.dataDir, made);
    std::string why = made ? made.message() : std::string();
    // Before anything is written there: a folder in use is left as it is.
    const HostFolderLock::Outcome lock =
        made ? HostFolderLock::Outcome::Failed : HostFolderLock::take(options.dataDir, why);
    if (lock == HostFolderLock::Outcome::InUse) {
        error = "the data folder " + options.dataDir + " is in use by another process: one host at a time plays on it";
        return 1;
    }
    // A folder that could not be created counts as a failed lock. The write test is then skipped,
    // and `why` keeps the reason of the step that failed first.
    if (lock == HostFolderLock::Outcome::Failed || !canWriteIn(options.dataDir, why)) {
        error = "the data folder " + options.dataDir + " cannot be written: " + why;
        return 1;
    }
    return 0;
}

// Tells a level file from other JSON before the launch: the top must be an object with a "layers"
// array. Only that is checked, so true does not promise that the level can be played; openLevel()
// can still fail.
bool DesktopHost::checkLevelFile(const std::string& assetsDir, const std::string& level, std::string& error) {
    const std::string relative = "flat-levels/" + level + ".json";
    std::ifstream in(assetsDir + "/" + relative, std::ios::binary);
    // A missing file is the level loader's to report, with the other files it reads.
    if (!in.is_open()) return true;
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    try {
        const json::value file = json::parse(text.str());
        // A top that is no object and an object without the key both end as null here, and share
        // the message below with a "layers" that is no array.
        const json::value* layers = file.is_object() ? file.as_object().find("layers") : nullptr;
        if (layers != nullptr && layers->is_array()) return true;
        why = "it has no \"layers\" list, so it is a layer file or no level file at all";
    } catch (const json::exception& parse) {
        why = std::string("it is not JSON: ") + parse.what();
    }
    error = "--level " + level + ": " + relative + " of the asset folder is not a level file (" + why + ")";
    return false;
}

// Answers the exit code of the process: 0 for a full run, 2 for input that cannot be used (script,
// folders, level), 1 when the run could not start or go on, or no other host joined. It works on a
// copy of the options, because prepareFolders() rewrites the paths.
int DesktopHost::run(const Options& given) {
    Options options = given;
    std::vector<ScriptEvent> script;
    // With "-" the script starts empty and the frame loop fills it as lines arrive.
    const bool scriptFromInput = options.scriptFile == "-";
    if (!options.scriptFile.empty() && !scriptFromInput) {
        std::error_code ignored;
        std::ifstream in;
        // Asked first because a stream can be opened on a folder on Linux and would then read as
        // an empty script.
        if (std::filesystem::is_regular_file(options.scriptFile, ignored)) in.open(options.scriptFile);
        if (!in.is_open()) {
            std::fprintf(stderr, "quazzle2-desktop: the script %s is not a file that can be read\n",
                         options.scriptFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseScript(text.str(), script, error) || !checkScriptFits(script, options.frames, error)) {
            std::fprintf(stderr, "quazzle2-desktop: %s: %s\n", options.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }
    std::string folderError;
    if (const int code = prepareFolders(options, folderError)) {
        std::fprintf(stderr, "quazzle2-desktop: %s\n", folderError.c_str());
        return code;
    }
    if (!options.level.empty() && !checkLevelFile(options.assetsDir, options.level, folderError)) {
        std::fprintf(stderr, "quazzle2-desktop: %s\n", folderError.c_str());
        return 2;
    }

    AndroidLog::setEcho(true);
    registerStoryVideoLengths();
    // The frames run faster than real time: the dates the app stores (a
    // play's start, end and duration) follow them, one frame 1/60 s after the
    // last, from the time the host started.
    const double started = EpochClock::nowEpochSecondsPrecise();
    // The counter outlives a call of run(), so it starts again at 0 before the clock is tied to
    // it.
    framesRun = 0;
    // After 7200 frames the clock stands 120 seconds past the start, however long they really
    // took.
    EpochClock::setSource([started] { return started + static_cast<double>(framesRun.load()) / 60.0; });
    // Set before the harness and the app exist, so that numbers drawn during the launch come from
    // the seeded generator too. 0 is a seed like any other; a negative value leaves the source
    // alone.
    if (options.seed >= 0) TessavonRandom::setSource(TessavonRandom::seededSource(static_cast<std::uint32_t>(options.seed)));

    PlatformHarness::Config config;
    config.frameWidth = options.frameWidth;
    config.frameHeight = options.frameHeight;
    config.dpi = options.dpi;
    config.packageId = options.packageId;
    // A large tablet is a tablet as well: it sets both flags.
    config.isTablet = options.device == "tablet" || options.device == "large-tablet";
    config.isLargeTablet = options.device == "large-tablet";
    std::string assets = options.assetsDir;
    if (!assets.empty() && assets.back() != '/') assets += '/';
    config.assetRoot = assets;
    config.writableDir = options.dataDir;
    const std::string language = options.language;
    const bool nearby = !options.nearbyListen.empty() || !options.nearbyJoin.empty();
    // A search the game starts by itself (a sibling app's hand-over to the
    // multiplayer home) listens on a file of the data folder, which another
    // host can join.
    LoopbackPeerLink::Config link;
    // Without a nearby option this is Listen, which fits the data folder's own port file chosen
    // below.
    link.role = options.nearbyJoin.empty() ? LoopbackPeerLink::Role::Listen : LoopbackPeerLink::Role::Join;
    link.rendezvousFile = nearby ? absolute(options.nearbyListen.empty() ? options.nearbyJoin : options.nearbyListen)
                                 : options.dataDir + "/" + kNearbyPortFile;
    link.searchTimeout = std::chrono::seconds(options.nearbyTimeout);
    // The values are captured by copy, so the installer does not depend on the locals of this
    // call. The device's language is replaced only when one was given; otherwise the default of
    // the config stands.
    PlatformHarness::setJavaSideInstaller([nearby, link, language](const PlatformHarness::Config& c) {
        DesktopJavaSideConfig java;
        java.packageName = c.packageId;
        if (!language.empty()) java.languageCode = language;
        java.isTablet = c.isTablet;
        java.isLargeTablet = c.isLargeTablet;
        java.echoLogToStandardOutput = true;
        DesktopJavaSide::instance().install(java);
        DesktopPeerToPeer::instance().install(link);
    });
    // Counted before the harness is built, so a fallback during the launch is noticed by the check
    // that follows it.
    const unsigned fallbacksBefore = SQLDataStore::fallbackToMemoryCount();
    PlatformHarness harness(config);
    // As though chosen on an earlier run: the launch loads the stored language.
    if (!language.empty()) Session::getSharedInstance()->setLanguage(BoxedString::create(language));

    Java_com_tessavon_quazzle2_AppActivity_nativeStart(JavaBridge::getEnv(), nullptr, JavaBridge::getActivityContext());
    Application* app = Application::getInstance();
    // The application is asked for only after nativeStart has run; a null answer or a failed start
    // ends the run here, before any game is opened.
    if (app == nullptr || !harness.start(*app)) {
        std::fprintf(stderr, "quazzle2-desktop: the application did not start\n");
        return 1;
    }

    // The jobs of the launch (the parent password's hash) end before the process does.
    auto stop = [](int code) {
        // The common way out for failures once the app runs: background jobs end, the HTTP client
        // shuts down and what was printed is flushed. It hands its code back so that a caller can
        // write return stop(1).
        finishBackgroundWork();
        HttpClient::shutdownInstance();
        std::fflush(stdout);
        return code;
    };
    if (storeFellBackToMemory(fallbacksBefore)) return stop(1);
    // Both exist in every mode, because the frame loop asks them each frame without looking at
    // which game was opened.
    HostBoardSession board;
    HostMatch match;
    try {
        if (options.board) {
            if (!board.start()) return stop(1);
            board.watchTheStore("board");
        }
        if (nearby && !match.startNearby()) return stop(1);
        if (!options.splitScreen.empty() && !match.startSplitScreen(options.splitScreen)) return stop(1);
        if (!options.level.empty()) {
            // A learner must be logged in before openLevel(), which counts the attempt under the
            // logged-in learner's id.
            if (!HostLearner::ensureLoggedIn("level")) return stop(1);
            if (!openLevel(options.level)) {
                std::fprintf(stderr,
                             "quazzle2-desktop: the level %s cannot be played (its files are missing or malformed; see "
                             "the log)\n",
                             options.level.c_str());
                return stop(2);
            }
            board.watchTheStore("level");
        }
    } catch (const std::exception& error) {
        // parseOptions() lets through one game at most, so this chain names the one that failed;
        // what is neither board nor level is one of the two-player games.
        const char* game = options.board ? "board" : !options.level.empty() ? "level" : "match";
        std::fprintf(stderr, "quazzle2-desktop: the %s could not be built: %s\n", game, error.what());
        return stop(1);
    }

    // A tap: the touch begins, its taker is logged, and it ends.
    auto tap = [&harness](long frame, const PointF& point) {
        harness.touchBegan(0, point);
        // The claimants are asked for between begin and end, while the finger is still down.
        logTouch(frame, "touch", point, SceneDirector::getInstance()->getEventDispatcher()->claimantsOf(0));
        harness.touchEnded(0, point);
    };
    // A drag is a finger of its own (taps are finger 0), moved on once a
    // frame from the frame after it began; who holds it is logged as it
    // begins and as it ends.
    struct Drag {
        ScriptEvent event;
        int finger = 0;
    };
    std::vector<Drag> drags;
    // Each drag gets a number that is not used again in the run, so drags that overlap stay apart
    // from each other and from the taps.
    int nextFinger = 1;
    auto moveDrags = [&harness, &drags](long frame) {
        for (auto drag = drags.begin(); drag != drags.end();) {
            const ScriptEvent& e = drag->event;
            // The share of the way done, from 1/moveFrames up to 1. A drag from x 100 to x 200
            // that begins at frame 10 over 4 frames stands at 125 in frame 11 and at 200 in frame
            // 14, where it ends.
            const float t = static_cast<float>(frame - e.frame) / static_cast<float>(e.moveFrames);
            const PointF point(e.x + (e.toX - e.x) * t, e.y + (e.toY - e.y) * t);
            harness.touchMoved(drag->finger, point);
            if (frame < e.frame + e.moveFrames) {
                ++drag;
                continue;
            }
            // The end uses the target itself and not the computed point, so rounding cannot move
            // it.
            const PointF end(e.toX, e.toY);
            logTouch(frame, "drag's end", end,
                     SceneDirector::getInstance()->getEventDispatcher()->claimantsOf(drag->finger));
            harness.touchEnded(drag->finger, end);
            // erase() answers the next drag, so the iterator is moved on either here or by the ++
            // above, not by both.
            drag = drags.erase(drag);
        }
    };
    // A script from standard input is taken as its lines arrive; the run
    // waits for more only once it has played every line it has, so a driver
    // can write its next lines after reading what the host printed.
    HostScriptInput input(STDIN_FILENO);
    // Kept outside the reader, so that line numbers in messages run on from one call to the next.
    int inputLines = 0;
    auto readScript = [&](long frame, bool wait) {
        std::vector<std::string> lines;
        // Output to a pipe is buffered; without the flush a driver could wait for text that the
        // host holds back while the host waits for the driver.
        if (wait) std::fflush(stdout);
        input.pullLines(wait, lines);
        for (const std::string& line : lines) {
            std::vector<ScriptEvent> read;
            std::string error;
            if (!parseScriptLine(line, ++inputLines, read, error) || !checkScriptFits(read, options.frames, error)) {
                std::fprintf(stderr, "quazzle2-desktop: standard input: %s\n", error.c_str());
                return false;
            }
            // Lines that arrive later are appended without sorting, so their frames may not go
            // back. If the run is at frame 50 and the last event names 80, a line for 60 is
            // refused and one for 80 is taken. With no event so far the limit is the current
            // frame.
            const long earliest = script.empty() ? frame : std::max(frame, script.back().frame);
            if (!read.empty() && read.front().frame < earliest) {
                std::fprintf(stderr,
                             "quazzle2-desktop: standard input: %sframe %ld comes before frame %ld, which the run has "
                             "reached or an earlier line named\n",
                             scriptLine(inputLines).c_str(), read.front().frame, earliest);
                return false;
            }
            // Appending can move the events in memory; the loop keeps its place as an index, which
            // stays valid.
            script.insert(script.end(), read.begin(), read.end());
        }
        return true;
    };
    auto printTree = [](long frame) {
        Scene* scene = SceneDirector::getInstance()->getRunningScene();
        std::printf("--- running scene at frame %ld ---\n%s--- end of the running scene at frame %ld ---\n", frame,
                    scene ? NodeTreeDump::dump(scene).c_str() : "(no scene)\n", frame);
        std::fflush(stdout);
    };
    // The index of the first event not yet played; equal to script.size() it means that nothing is
    // waiting.
    std::size_t next = 0;
    const auto startedAt = std::chrono::steady_clock::now();
    for (long frame = 0; frame < options.frames; ++frame) {
        // What has arrived is taken first without waiting. The blocking read is repeated because a
        // blank line or a comment can end the wait without bringing an event.
        if (scriptFromInput) {
            // A drag still moving is a line not yet played.
            bool read = readScript(frame, false);
            while (read && input.isOpen() && next == script.size() && drags.empty()) read = readScript(frame, true);
            if (!read) {
                finishBackgroundWork();
                return 2;
            }
            // Standard input ended: the run ends after the frame of its last line.
            if (next == script.size() && drags.empty()) break;
        }
        // --dump-tree-at and a dump event set the same flag, so a frame that both name is printed
        // once.
        bool dumpAfter = std::binary_search(options.dumpFrames.begin(), options.dumpFrames.end(), static_cast<int>(frame));
        // The target time is counted from the start and not from the last frame, so one slow frame
        // does not delay those after it; they run without a pause until the run has caught up. At
        // pace 8, frame 480 is due 1 second after the first.
        if (options.pace > 0.0) {
            // Frame k starts k / (60 x pace) seconds after the first.
            std::this_thread::sleep_until(startedAt + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(frame / (60.0 * options.pace))));
        }
        PointF choice;
        if (match.opponentChoicePoint(choice)) {
            AndroidLog::print(AndroidLog::INFO, "DesktopHost", "frame %ld: the opponent is chosen by a touch", frame);
            // The match offers a point when an opponent is to be chosen, and the choice goes
            // through the same tap as a script's touch.
            tap(frame, choice);
        }
        // Runs before this frame's events, so a drag that begins in this frame is first moved in
        // the next one and the share computed there is at least one step.
        moveDrags(frame);
        for (; next < script.size() && script[next].frame <= frame; ++next) {
            const ScriptEvent& event = script[next];
            switch (event.kind) {
                case ScriptEvent::Touch:
                    tap(frame, PointF(event.x, event.y));
                    break;
                case ScriptEvent::Cell:
                case ScriptEvent::RightCell: {
                    PointF point;
                    const bool right = event.kind == ScriptEvent::RightCell;
                    // The point is looked up as the event plays, since the cell's place depends on
                    // the board that is on the screen then. A cell that is not there is logged and
                    // the script goes on; this break leaves the switch, not the loop over the
                    // events.
                    if (!board.screenPointOfCell(event.column, event.row, point, right)) {
                        AndroidLog::print(AndroidLog::INFO, "DesktopHost",
                                          "frame %ld: no %sboard cell %d %d on the screen to touch", frame,
                                          right ? "right-half " : "", event.column, event.row);
                        break;
                    }
                    tap(frame, point);
                    break;
                }
                case ScriptEvent::Key:
                    harness.keyReleased(event.keyCode);
                    break;
                case ScriptEvent::Background:
                    harness.enterBackground();
                    break;
                case ScriptEvent::Foreground:
                    harness.enterForeground();
                    break;
                case ScriptEvent::Type:
                    typeText(frame, event.text);
                    break;
                case ScriptEvent::Dump:
                    // Only marks the frame: the tree is printed after the tick, so it shows what
                    // this frame's events led to.
                    dumpAfter = true;
                    break;
                case ScriptEvent::Drag: {
                    const int finger = nextFinger++;
                    const PointF start(event.x, event.y);
                    harness.touchBegan(finger, start);
                    logTouch(frame, "drag", start, SceneDirector::getInstance()->getEventDispatcher()->claimantsOf(finger));
                    // The event is copied into the drag, so the drag does not depend on the
                    // script, which may still grow.
                    drags.push_back({event, finger});
                    break;
                }
            }
        }
        harness.tick();
        // Counted after the tick: during frame k the clock stands at k/60 seconds after the start,
        // and the first frame runs at the start time itself.
        ++framesRun;
        // Before the frame's answers are printed: they would not be kept.
        if (storeFellBackToMemory(fallbacksBefore)) return stop(1);
        board.reportFrame(frame);
        match.reportFrame(frame);
        std::string failure;
        // The frame's answers are already printed when a failed store ends the run with code 1.
        if (board.storeFailed(failure)) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return stop(1);
        }
        if (dumpAfter) printTree(frame);
    }

    // Printed before the shutdown steps below, so it shows the scene as the last frame left it.
    if (options.dumpTree) {
        Scene* scene = SceneDirector::getInstance()->getRunningScene();
        std::printf("--- running scene ---\n%s", scene ? NodeTreeDump::dump(scene).c_str() : "(no scene)\n");
    }
    // The jobs end first, so that their results are waiting when runPendingTasks() is called
    // below.
    finishBackgroundWork();
    HttpClient::shutdownInstance();
    // The jobs that ended with the last frame hand their results over, as the
    // app's next frames would (the parent password's hash of a first launch).
    EngineThread::runPendingTasks();
    // A run of no frame ends its launch's step here.
    SceneDirector::getInstance()->endKeptWrites();
    std::fflush(stdout);
    // Leaving ends the link: the other host's match ends with its result.
    DesktopPeerToPeer::instance().uninstall();
    // Asked once more because the last jobs and writes ran after the loop's own check.
    if (storeFellBackToMemory(fallbacksBefore)) return 1;
    if (nearby) {
        // Opening the link does not mean that another host came. The frames run either way, and a
        // run whose match did not start ends with code 1.
        if (!match.matchStarted()) {
            std::fprintf(stderr, "quazzle2-desktop: no other host joined the two-device match within %d s\n",
                         options.nearbyTimeout);
            return 1;
        }
    }
    return 0;
}
