#include "desktop/DesktopHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AndroidLog.h"
#include "engine/Application.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/NodeTreeDump.h"
#include "engine/PlatformHarness.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "platform/DesktopJavaSide.h"
#include "platform/NativeEntry.h"

namespace {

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

}  // namespace

bool DesktopHost::parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + arg;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--data") {
            if (!value(options.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return false;
        } else if (arg == "--frame") {
            if (!value(v)) return false;
            std::size_t x = v.find('x');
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
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseInt(v, options.frames)) {
                error = "--frames wants a number, got " + v;
                return false;
            }
        } else if (arg == "--script") {
            if (!value(options.scriptFile)) return false;
        } else if (arg == "--dump-tree") {
            options.dumpTree = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

bool DesktopHost::parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string frameText;
        if (!(words >> frameText) || frameText[0] == '#') continue;
        ScriptEvent event;
        int frame = 0;
        std::string kind;
        if (!parseInt(frameText, frame) || !(words >> kind)) {
            error = "script line " + std::to_string(number) + ": expected FRAME KIND";
            return false;
        }
        event.frame = frame;
        if (kind == "touch") {
            event.kind = ScriptEvent::Touch;
            if (!(words >> event.x >> event.y)) {
                error = "script line " + std::to_string(number) + ": touch wants X Y";
                return false;
            }
        } else if (kind == "key") {
            event.kind = ScriptEvent::Key;
            if (!(words >> event.keyCode)) {
                error = "script line " + std::to_string(number) + ": key wants CODE";
                return false;
            }
        } else if (kind == "background") {
            event.kind = ScriptEvent::Background;
        } else if (kind == "foreground") {
            event.kind = ScriptEvent::Foreground;
        } else {
            error = "script line " + std::to_string(number) + ": unknown event " + kind;
            return false;
        }
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

int DesktopHost::run(const Options& options) {
    std::vector<ScriptEvent> script;
    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile);
        if (!in) {
            std::fprintf(stderr, "quazzle2-desktop: cannot read script %s\n", options.scriptFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseScript(text.str(), script, error)) {
            std::fprintf(stderr, "quazzle2-desktop: %s\n", error.c_str());
            return 2;
        }
    }

    AndroidLog::setEcho(true);
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);

    PlatformHarness::Config config;
    config.frameWidth = options.frameWidth;
    config.frameHeight = options.frameHeight;
    config.dpi = options.dpi;
    config.packageId = options.packageId;
    config.isTablet = options.device == "tablet" || options.device == "large-tablet";
    config.isLargeTablet = options.device == "large-tablet";
    std::string assets = options.assetsDir;
    if (!assets.empty() && assets.back() != '/') assets += '/';
    config.assetRoot = assets;
    config.writableDir = options.dataDir;
    PlatformHarness::setJavaSideInstaller([](const PlatformHarness::Config& c) {
        DesktopJavaSideConfig java;
        java.packageName = c.packageId;
        java.isTablet = c.isTablet;
        java.isLargeTablet = c.isLargeTablet;
        java.echoLogToStandardOutput = true;
        DesktopJavaSide::instance().install(java);
    });
    PlatformHarness harness(config);

    Java_com_tessavon_quazzle2_AppActivity_nativeStart(JavaBridge::getEnv(), nullptr, JavaBridge::getActivityContext());
    Application* app = Application::getInstance();
    if (app == nullptr || !harness.start(*app)) {
        std::fprintf(stderr, "quazzle2-desktop: the application did not start\n");
        return 1;
    }

    std::size_t next = 0;
    for (long frame = 0; frame < options.frames; ++frame) {
        for (; next < script.size() && script[next].frame <= frame; ++next) {
            const ScriptEvent& event = script[next];
            switch (event.kind) {
                case ScriptEvent::Touch:
                    harness.tap(PointF(event.x, event.y));
                    break;
                case ScriptEvent::Key:
                    harness.keyReleased(event.keyCode);
                    break;
                case ScriptEvent::Background:
                    harness.enterBackground();
                    break;
                case ScriptEvent::Foreground:
                    harness.enterForeground();
                    break;
            }
        }
        harness.tick();
    }

    if (options.dumpTree) {
        Scene* scene = SceneDirector::getInstance()->getRunningScene();
        std::printf("--- running scene ---\n%s", scene ? NodeTreeDump::dump(scene).c_str() : "(no scene)\n");
    }
    BackgroundTaskPool::getInstance()->shutdown();
    // The jobs that ended with the last frame hand their results over, as the
    // app's next frames would (the parent password's hash of a first launch).
    EngineThread::runPendingTasks();
    std::fflush(stdout);
    return 0;
}
