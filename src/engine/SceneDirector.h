#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Renderer.h"

class ActionRunner;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class WriteBatch;

// Runs the scene stack and the frame. Engine thread only.
//
// A frame (`tick`): (1) the engine-thread hand-off queue, paused or not;
// (2) unless paused: actions, `update(dt)` callbacks, due timers; (3) the
// pending scene change; (4) the draw pass, ending with a flush of the draw
// queue; (5) the release-pool drain. Work added during a frame first runs in
// the next one. A frame that starts with the animation loop stopped (the app
// in the background) runs only (1) and (5): it counts no frame and no time,
// and what the hand-off writes is still durable when it returns.
//
// Stack operations change the stack (and its depth) at once; the running
// scene changes in the next frame. A pushed-over scene exits without
// cleanup; a popped or replaced one exits with cleanup.
class SceneDirector {
public:
    static SceneDirector* getInstance();

    // ---- view and sizes
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);  // retained
    // The design size (the frame size while no view or design size is set).
    SizeF getWinSize() const;
    SizeF getVisibleSize() const;
    PointF getVisibleOrigin() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    // View point (design points, y down) to GL point (y up).
    PointF convertToGL(const PointF& viewPoint) const;
    PointF convertToUI(const PointF& glPoint) const;

    // ---- frame loop
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    std::int64_t getAnimationIntervalMicros() const { return frameMicros_; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // One frame of the animation interval.
    void mainLoop();
    // One frame of `micros` microseconds.
    void tick(std::int64_t micros);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    std::int64_t getTotalTimeMicros() const { return totalMicros_; }
    // The writes of `writes` (the launch's) become durable when the next
    // frame ends, with the frame's own: the first frame is part of the step.
    // A frame with the loop stopped ends them too.
    void keepWritesUntilTheNextFrameEnds(std::unique_ptr<WriteBatch> writes);
    // Makes the kept writes durable now (the app leaves before a frame).
    void endKeptWrites();
    // Nodes drawn by the last frame's draw pass.
    std::size_t getDrawnNodeCount() const { return drawnNodes_; }

    // Freezes actions, timers and updates; touches, scene changes and the
    // hand-off go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- scenes
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();  // popping the last scene is a programming error
    void replaceScene(Scene* scene);
    void popToRootScene();
    // Null until the first frame after `runWithScene`.
    Scene* getRunningScene() const { return running_; }
    // The scene the next frame shows, or null when it stays the same.
    Scene* getPendingScene() const;
    std::size_t getStackDepth() const { return stack_.size(); }
    std::size_t getSceneCount() const { return stack_.size(); }
    Scene* getSceneAt(std::size_t index) const;

    // ---- services
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }
    Scheduler* getScheduler() const { return scheduler_; }
    ActionRunner* getActionRunner() const { return actionRunner_; }
    Renderer* getRenderer() { return &renderer_; }

    // Test and host hook: ends every scene (with cleanup), drops the view,
    // listeners, timers and actions, and restores the defaults.
    void reset();

private:
    SceneDirector();
    void applyPendingScene();
    void dropFromStack(Scene* scene);

    GLView* view_ = nullptr;
    float contentScaleFactor_ = 1.0f;
    std::int64_t frameMicros_ = 16667;
    bool animating_ = true;
    bool paused_ = false;
    std::uint64_t totalFrames_ = 0;
    std::int64_t totalMicros_ = 0;
    std::size_t drawnNodes_ = 0;

    std::vector<Scene*> stack_;  // retained
    Scene* running_ = nullptr;   // retained

    EventDispatcher* dispatcher_;
    Scheduler* scheduler_;
    ActionRunner* actionRunner_;
    Renderer renderer_;
    std::unique_ptr<WriteBatch> keptWrites_;
};
