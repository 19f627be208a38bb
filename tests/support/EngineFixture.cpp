/*
 * Puts the engine's singletons into a known state around each test and drives them by hand. The
 * static reset runs both before and after a test, so nothing queued, observed or autoreleased
 * crosses from one test to the next. SetUp then builds a view and hands it to the director. The
 * other helpers go through that director: time passes by calling its main loop, and input goes
 * straight to its event dispatcher.
 */
#include "support/EngineFixture.h"

#include "engine/EngineAssert.h"
#include "engine/EngineThread.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/NotificationHub.h"
#include "engine/RefCounted.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"

// Binding comes first, so the steps after it run with the calling thread as the engine thread. The
// pool is drained last, because resetting the director and the hub may itself release objects into
// it.
void EngineFixture::resetEngine() {
    EngineThread::bindToCurrentThread();
    EngineThread::discardPendingTasks();
    SceneDirector::getInstance()->reset();
    NotificationHub* hub = NotificationHub::getInstance();
    hub->removeEveryObserver();
    hub->setRecording(false);
    // Twice: releases in the first drain may autorelease more.
    ReleasePool::current().drain();
    ReleasePool::current().drain();
}

void EngineFixture::SetUp() {
    EngineAssert::setAbortOnFailure(true);
    resetEngine();
    GLView::setDeviceDefaults(SizeF(kWinWidth, kWinHeight), 160, 4096);
    GLView* view = GLView::create("quazzle-2");
    view->setDesignResolutionSize(kWinWidth, kWinHeight, ResolutionPolicy::NoBorder);
    SceneDirector::getInstance()->setOpenGLView(view);
}

void EngineFixture::TearDown() { resetEngine(); }

SceneDirector* EngineFixture::director() const { return SceneDirector::getInstance(); }

Scene* EngineFixture::runScene(Scene* scene) {
    if (scene == nullptr) scene = Scene::create();
    director()->runWithScene(scene);
    tick();
    return scene;
}

void EngineFixture::tick(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop();
}

// Adding 0.5 rounds to the nearest microsecond, and a part of a frame costs a whole one. With
// frames of 16667 us, 0.5 s is 500000 us and takes 30 frames, 500010 us in all; zero seconds runs
// none.
void EngineFixture::advance(float seconds) {
    std::int64_t frame = director()->getAnimationIntervalMicros();
    auto total = static_cast<std::int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
    for (std::int64_t done = 0; done < total; done += frame) director()->mainLoop();
}

void EngineFixture::drain() { ReleasePool::current().drain(); }

void EngineFixture::touchBegan(int id, const PointF& viewPoint) {
    director()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, id, viewPoint);
}

void EngineFixture::touchMoved(int id, const PointF& viewPoint) {
    director()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Moved, id, viewPoint);
}

void EngineFixture::touchEnded(int id, const PointF& viewPoint) {
    director()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Ended, id, viewPoint);
}

void EngineFixture::touchCancelled(int id, const PointF& viewPoint) {
    director()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Cancelled, id, viewPoint);
}

void EngineFixture::tap(const PointF& viewPoint, int id) {
    touchBegan(id, viewPoint);
    touchEnded(id, viewPoint);
}

void EngineFixture::keyReleased(int keyCode) { director()->getEventDispatcher()->dispatchKeyReleased(keyCode); }

PointF EngineFixture::glPoint(const PointF& viewPoint) const { return director()->convertToGL(viewPoint); }
