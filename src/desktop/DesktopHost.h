#pragma once
#include <string>
#include <vector>

// The library's entry on this machine: sets up the desktop platform, calls the
// native start entry and drives the engine frame by frame.
class DesktopHost {
public:
    struct Options {
        std::string dataDir = "desktop-data";
        std::string assetsDir = "assets";
        int frameWidth = 1920;
        int frameHeight = 1080;
        int dpi = 420;
        std::string device = "phone";  // phone, tablet or large-tablet
        std::string packageId = "com.tessavon.quazzle2";
        int frames = 60;
        std::string scriptFile;
        bool dumpTree = false;
    };

    struct ScriptEvent {
        long frame = 0;
        enum Kind { Touch, Key, Background, Foreground } kind = Touch;
        float x = 0;
        float y = 0;
        int keyCode = 0;
    };

    // Answers false with a message for options it cannot take.
    static bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
    // Lines "FRAME touch X Y", "FRAME key CODE", "FRAME background",
    // "FRAME foreground"; blank lines and lines starting with '#' are skipped.
    static bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

    // Runs the app; the exit code of the process.
    static int run(const Options& options);
};
