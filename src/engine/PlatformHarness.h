#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Geometry.h"

class Application;

// Stands in for the platform on this machine (desktop host and tests): the
// device's answers, the asset and writable folders, the application's start,
// the frame clock and the input. It makes the calling thread the engine
// thread. Touch points are view points (design points, origin top left).
class PlatformHarness {
public:
    struct Config {
        int frameWidth = 1920;  // pixels
        int frameHeight = 1080;
        int dpi = 420;
        int maxTextureSize = 4096;
        std::string packageId = "com.tessavon.quazzle2";
        bool isTablet = false;
        bool isLargeTablet = false;
        std::string assetRoot;    // added as a search path when not empty
        std::string writableDir;  // empty: a fresh temporary folder, removed at the end
    };

    explicit PlatformHarness(const Config& config);
    PlatformHarness();
    ~PlatformHarness();
    PlatformHarness(const PlatformHarness&) = delete;
    PlatformHarness& operator=(const PlatformHarness&) = delete;

    const Config& config() const { return config_; }
    const std::string& writableDir() const { return writableDir_; }

    // `initGLContextAttrs`, then the launch handler; answers the handler's result.
    bool start(Application& app);

    // Frames of engine time; the default is one frame at 60 per second.
    void tick();
    void tick(float dtSeconds);
    void tickFrames(int frames);
    // Enough 60-fps frames for at least `seconds` of engine time.
    void advance(float seconds);

    void touchBegan(int id, const PointF& viewPoint);
    void touchMoved(int id, const PointF& viewPoint);
    void touchEnded(int id, const PointF& viewPoint);
    void touchCancelled(int id, const PointF& viewPoint);
    // Began and ended at one point.
    void tap(const PointF& viewPoint, int id = 0);
    void keyReleased(int keyCode);

    void enterBackground();
    void enterForeground();

    // The platform layer installs the desktop Java side (package id, tablet
    // answers) from the config through this hook when a harness is made.
    using JavaSideInstaller = std::function<void(const Config&)>;
    static void setJavaSideInstaller(JavaSideInstaller installer);

private:
    Config config_;
    std::string writableDir_;
    bool ownsWritableDir_ = false;
    Application* app_ = nullptr;
};
