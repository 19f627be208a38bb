#pragma once
#include <string>
#include <vector>

// The library's entry on this machine: sets up the desktop platform, calls the
// native start entry and drives the engine frame by frame.
class DesktopHost {
public:
    static constexpr const char* kMultiplayerPackage = "com.tessavon.quazzle_2_mp";
    // In the data folder: the port of a two-device search started by touch.
    static constexpr const char* kNearbyPortFile = "nearby-port";

    struct Options {
        std::string dataDir = defaultDataDir();
        std::string assetsDir = defaultAssetsDir();
        int frameWidth = 1920;
        int frameHeight = 1080;
        int dpi = 420;
        std::string device = "phone";  // phone, tablet or large-tablet
        std::string packageId = "com.tessavon.quazzle2";
        // The device language the Java side reports, also stored as the
        // game's chosen language before the launch; empty: "en", nothing stored.
        std::string language;
        int frames = 60;
        // "-" reads the script from standard input, its lines taken as they arrive.
        std::string scriptFile;
        // A designed level to open after the launch, staged as the loading screen does.
        std::string level;
        bool dumpTree = false;
        // Frames after which the running scene's tree is printed, ascending.
        std::vector<int> dumpFrames;
        bool board = false;  // a solo board without the story (mode 1)
        // A board of two nearby devices (mode 3) against another host: this
        // one listens and writes its port to the file, or joins the host
        // whose port the file holds.
        std::string nearbyListen;
        std::string nearbyJoin;
        // Wall-clock seconds to wait for the other host.
        int nearbyTimeout = 30;
        // A split screen (mode 4) against this learner (a login).
        std::string splitScreen;
        bool packageGiven = false;
        // Frames run at this many times real time (0: back to back; -1: 1 in
        // a two-device match, else 0).
        double pace = -1.0;
        // Every random draw from a generator of this seed, so that a script
        // meets the same boards on every run; -1 for the system's generator.
        long long seed = -1;
        bool help = false;
    };

    // A drag moves its touch once a frame, for at most this many frames.
    static constexpr int kMostDragFrames = 600;

    struct ScriptEvent {
        long frame = 0;
        enum Kind { Touch, Cell, RightCell, Key, Background, Foreground, Type, Dump, Drag } kind = Touch;
        float x = 0;
        float y = 0;
        float toX = 0;  // where a drag ends
        float toY = 0;
        int moveFrames = 0;  // the frames a drag moves over, its last one included
        int keyCode = 0;
        int column = 0;  // of a cell touch
        int row = 0;
        int line = 0;  // in the script, from 1
        std::string text;  // what a type event types
    };

    // The build's own folders: its generated assets, and a data folder beside them.
    static std::string defaultAssetsDir();
    static std::string defaultDataDir();
    // The options with their defaults, for --help.
    static std::string usage();

    // Answers false with a message for options it cannot take.
    static bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
    // Lines "FRAME touch X Y", "FRAME cell COLUMN ROW" (a touch on a board
    // cell; "cell-right" on the right half of a split screen), "FRAME key CODE", "FRAME background",
    // "FRAME foreground", "FRAME type TEXT" (the rest of the line into the text box whose keyboard is
    // open), "FRAME dump" (the running scene's tree after that frame), "FRAME drag X1 Y1 X2 Y2 FRAMES"
    // (a touch from the first point to the second, moved once a frame over FRAMES frames); blank
    // lines and lines starting with '#' are skipped.
    // A line with anything else (or more) is an error naming its number.
    static bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
    // One line of a script, numbered `number`: appends its event, if any.
    static bool parseScriptLine(const std::string& line, int number, std::vector<ScriptEvent>& events,
                                std::string& error);
    // False, naming the line, when an event (a drag's last move included) falls after the last of `frames`.
    static bool checkScriptFits(const std::vector<ScriptEvent>& events, int frames, std::string& error);
    // The data and asset folders made absolute and checked: the asset folder
    // must hold the shipped database; the data folder must be a folder that
    // can be written and that no other process holds (HostFolderLock: this
    // process holds it from then on). Answers 0, or the exit code with a
    // message.
    static int prepareFolders(Options& options, std::string& error);
    // False, with a message, when the asset folder's flat-levels/LEVEL.json
    // is there but is no level file (not JSON, or without the "layers" list
    // a level has: a layer file). A missing file is left to the level's loader.
    static bool checkLevelFile(const std::string& assetsDir, const std::string& level, std::string& error);

    // Runs the app; the exit code of the process.
    static int run(const Options& options);
};
