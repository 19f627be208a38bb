/*
 * Drives the engine without a device. The constructor binds the thread, sets the display defaults,
 * prepares the writable folder and runs the installed Java-side hook; after that `start` launches
 * an application, and the tick, touch and key methods forward to the director and its event
 * dispatcher. Nothing moves by itself: engine time passes only when the caller asks for frames.
 * The destructor finishes the kept writes and removes the folder if the harness made it.
 */
#include "engine/PlatformHarness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/ActionStep.h"
#include "engine/Application.h"
#include "engine/EngineThread.h"
#include "engine/EventDispatcher.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/SceneDirector.h"

namespace {
// A static inside a function is built on first use, so a hook can be installed even from another
// file's static initialiser.
PlatformHarness::JavaSideInstaller& installer() {
    static PlatformHarness::JavaSideInstaller hook;
    return hook;
}

EventDispatcher* dispatcher() { return SceneDirector::getInstance()->getEventDispatcher(); }
}  // namespace

void PlatformHarness::setJavaSideInstaller(JavaSideInstaller hook) { installer() = std::move(hook); }

PlatformHarness::PlatformHarness() : PlatformHarness(Config()) {}

PlatformHarness::PlatformHarness(const Config& config) : config_(config) {
    // Binding comes first so that the engine calls below already run on the bound thread.
    EngineThread::bindToCurrentThread();
    GLView::setDeviceDefaults(SizeF(static_cast<float>(config_.frameWidth), static_cast<float>(config_.frameHeight)),
                              config_.dpi, config_.maxTextureSize);

    writableDir_ = config_.writableDir;
    if (writableDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "q2-harness-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place and creates the folder, which is why
        // it gets the string's own buffer. Ownership is recorded only on success, so the
        // destructor never deletes a folder supplied by the config.
        if (mkdtemp(&pattern[0]) != nullptr) {
            writableDir_ = pattern;
            ownsWritableDir_ = true;
        }
    } else {
        std::error_code ignored;
        std::filesystem::create_directories(writableDir_, ignored);
    }
    if (!writableDir_.empty() && writableDir_.back() != '/') writableDir_ += '/';

    FileAccess* files = FileAccess::getInstance();
    files->setWritablePath(writableDir_);
    if (!config_.assetRoot.empty()) files->addSearchPath(config_.assetRoot);

    if (installer()) installer()(config_);
}

PlatformHarness::~PlatformHarness() {
    // A launch that ran no frame still keeps its writes.
    SceneDirector::getInstance()->endKeptWrites();
    if (ownsWritableDir_) {
        // The overload taking an error code reports file system errors without throwing, which
        // matters inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(writableDir_, ignored);
    }
}

bool PlatformHarness::start(Application& app) {
    // Only the address is kept, so the application must outlive later background and foreground
    // calls. It is stored even if the launch handler returns false.
    app_ = &app;
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

void PlatformHarness::tick() { SceneDirector::getInstance()->mainLoop(); }

void PlatformHarness::tick(float dtSeconds) { SceneDirector::getInstance()->tick(ActionStep::toMicros(dtSeconds)); }

void PlatformHarness::tickFrames(int frames) {
    for (int i = 0; i < frames; ++i) tick();
}

void PlatformHarness::advance(float seconds) {
    std::int64_t frame = SceneDirector::getInstance()->getAnimationIntervalMicros();
    std::int64_t total = ActionStep::toMicros(seconds);
    // Rounds up to whole frames. With a frame of 16667 microseconds, 1000000 needs 60 frames
    // (1000020), while 1000021 needs 61. An interval of 0 or less runs no frames instead of
    // dividing by zero.
    std::int64_t frames = frame > 0 ? (total + frame - 1) / frame : 0;
    for (std::int64_t i = 0; i < frames; ++i) tick();
}

void PlatformHarness::touchBegan(int id, const PointF& viewPoint) {
    dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, id, viewPoint);
}

void PlatformHarness::touchMoved(int id, const PointF& viewPoint) {
    dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Moved, id, viewPoint);
}

void PlatformHarness::touchEnded(int id, const PointF& viewPoint) {
    dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Ended, id, viewPoint);
}

void PlatformHarness::touchCancelled(int id, const PointF& viewPoint) {
    dispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Cancelled, id, viewPoint);
}

void PlatformHarness::tap(const PointF& viewPoint, int id) {
    // No frame runs between the two events, so whatever needs engine time between press and
    // release calls for separate calls with a tick.
    touchBegan(id, viewPoint);
    touchEnded(id, viewPoint);
}

void PlatformHarness::keyReleased(int keyCode) { dispatcher()->dispatchKeyReleased(keyCode); }

void PlatformHarness::enterBackground() {
    // Before `start` has been called, the global application instance is used; with neither, the
    // call does nothing.
    Application* app = app_ ? app_ : Application::getInstance();
    if (app) app->applicationDidEnterBackground();
}

void PlatformHarness::enterForeground() {
    Application* app = app_ ? app_ : Application::getInstance();
    if (app) app->applicationWillEnterForeground();
}
