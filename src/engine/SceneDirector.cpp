#include "engine/SceneDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionRunner.h"
#include "engine/EngineAssert.h"
#include "engine/EngineThread.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameGuard.h"
#include "engine/GLView.h"
#include "engine/RefCounted.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/WriteBatch.h"

SceneDirector* SceneDirector::getInstance() {
    // Never destroyed: nodes freed at process exit still reach it.
    static SceneDirector* director = new SceneDirector();
    return director;
}

SceneDirector::SceneDirector()
    : dispatcher_(new EventDispatcher()), scheduler_(new Scheduler()), actionRunner_(new ActionRunner()) {}

// ---------------------------------------------------------------- view and sizes

void SceneDirector::setOpenGLView(GLView* view) { assignRetained(view_, view); }

SizeF SceneDirector::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : SizeF(); }

SizeF SceneDirector::getVisibleSize() const { return view_ ? view_->getVisibleSize() : SizeF(); }

PointF SceneDirector::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : PointF(); }

PointF SceneDirector::convertToGL(const PointF& viewPoint) const {
    return PointF(viewPoint.x, getWinSize().height - viewPoint.y);
}

PointF SceneDirector::convertToUI(const PointF& glPoint) const {
    return PointF(glPoint.x, getWinSize().height - glPoint.y);
}

// ---------------------------------------------------------------- frame loop

void SceneDirector::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) return;
    frameMicros_ = static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

double SceneDirector::getAnimationInterval() const { return static_cast<double>(frameMicros_) / 1e6; }

void SceneDirector::startAnimation() { animating_ = true; }

void SceneDirector::stopAnimation() { animating_ = false; }

void SceneDirector::mainLoop() { tick(frameMicros_); }

void SceneDirector::tick(std::int64_t micros) {
    ENGINE_THREAD_ONLY();
    // What the frame's work writes is durable when the frame ends (and what
    // was kept for it, after the frame's own batch), the loop running or not.
    std::unique_ptr<WriteBatch> kept = std::move(keptWrites_);
    WriteBatch writes;
    // Read before the hand-off, which may stop or start the loop: a frame
    // steps the game only when the loop ran at its start.
    const bool running = animating_;
    if (running) {
        if (micros < 0) micros = 0;
        ++totalFrames_;
        totalMicros_ += micros;
    }
    actionRunner_->beginFrame();
    scheduler_->beginFrame();

    // (1) The hand-off queue, on every frame: the return to the foreground
    // and keys from other threads come this way. Checked first so an idle
    // frame allocates nothing.
    if (EngineThread::pendingTaskCount() > 0) EngineThread::runPendingTasks();
    if (running) {
        // (2) Actions, updates, timers.
        if (!paused_) {
            actionRunner_->update(micros);
            scheduler_->runUpdates(micros);
            scheduler_->runTimers(micros);
        }
        // (3) The scene change.
        applyPendingScene();
        // (4) The draw pass.
        try {
            drawnNodes_ = running_ ? running_->visit() : 0;
        } catch (...) {
            drawnNodes_ = 0;
            FrameGuard::reportCaughtException("the draw pass", running_);
        }
        renderer_.flush();
    }
    // (5) The drain.
    ReleasePool::current().drain();
}

void SceneDirector::keepWritesUntilTheNextFrameEnds(std::unique_ptr<WriteBatch> writes) {
    ENGINE_THREAD_ONLY();
    endKeptWrites();
    keptWrites_ = std::move(writes);
}

void SceneDirector::endKeptWrites() { keptWrites_.reset(); }

void SceneDirector::pause() { paused_ = true; }

void SceneDirector::resume() { paused_ = false; }

// ---------------------------------------------------------------- scenes

void SceneDirector::runWithScene(Scene* scene) {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(scene != nullptr, "runWithScene: null scene")) return;
    if (!ENGINE_ASSERT(stack_.empty(), "runWithScene: a scene is already running")) return;
    scene->retain();
    stack_.push_back(scene);
}

void SceneDirector::pushScene(Scene* scene) {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(scene != nullptr, "pushScene: null scene")) return;
    scene->retain();
    stack_.push_back(scene);
}

void SceneDirector::popScene() {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(stack_.size() > 1, "popScene: popping the last scene")) return;
    Scene* top = stack_.back();
    stack_.pop_back();
    dropFromStack(top);
}

void SceneDirector::replaceScene(Scene* scene) {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(scene != nullptr, "replaceScene: null scene")) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    Scene* old = stack_.back();
    stack_.back() = scene;
    dropFromStack(old);
}

void SceneDirector::popToRootScene() {
    ENGINE_THREAD_ONLY();
    while (stack_.size() > 1) {
        Scene* top = stack_.back();
        stack_.pop_back();
        dropFromStack(top);
    }
}

void SceneDirector::dropFromStack(Scene* scene) {
    // The running scene exits with cleanup at the change; a scene that never
    // ran (still pending) is cleaned up now.
    bool stillStacked = std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
    if (scene != running_ && !stillStacked) scene->cleanup();
    scene->release();
}

Scene* SceneDirector::getPendingScene() const {
    Scene* top = stack_.empty() ? nullptr : stack_.back();
    return top == running_ ? nullptr : top;
}

Scene* SceneDirector::getSceneAt(std::size_t index) const { return index < stack_.size() ? stack_[index] : nullptr; }

void SceneDirector::applyPendingScene() {
    Scene* next = stack_.empty() ? nullptr : stack_.back();
    if (next == running_) return;
    Scene* old = running_;
    if (next) next->retain();
    // A scene whose exit or enter throws still leaves or takes the stage.
    if (old) {
        bool covered = std::find(stack_.begin(), stack_.end(), old) != stack_.end();
        try {
            if (old->isRunning()) old->onExit();
        } catch (...) {
            FrameGuard::reportCaughtException("the exit of the scene", old);
        }
        try {
            if (!covered) old->cleanup();
        } catch (...) {
            FrameGuard::reportCaughtException("the cleanup of the scene", old);
        }
    }
    running_ = next;
    try {
        if (next && !next->isRunning()) next->onEnter();
    } catch (...) {
        FrameGuard::reportCaughtException("the entry of the scene", next);
    }
    if (old) old->release();
}

// ---------------------------------------------------------------- reset

void SceneDirector::reset() {
    ENGINE_THREAD_ONLY();
    Scene* old = running_;
    running_ = nullptr;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    std::vector<Scene*> stacked;
    stacked.swap(stack_);
    for (Scene* scene : stacked) {
        if (scene != old) scene->cleanup();
        scene->release();
    }
    if (old) old->release();
    actionRunner_->reset();
    scheduler_->reset();
    dispatcher_->removeAllListeners();
    setOpenGLView(nullptr);
    contentScaleFactor_ = 1.0f;
    frameMicros_ = 16667;
    animating_ = true;
    paused_ = false;
    totalFrames_ = 0;
    totalMicros_ = 0;
    drawnNodes_ = 0;
    endKeptWrites();
    renderer_.reset();
}
