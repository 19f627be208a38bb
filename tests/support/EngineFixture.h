#pragma once
// A test fixture for anything that uses the engine: derive your test class
// from `EngineFixture` (or `EngineFixtureWithParam<T>`).
//
// Before and after every test it binds the engine thread, makes engine
// assertions abort (so programming errors show up as death), and resets
// the director (scenes, actions, timers, listeners, pause, the frame loop),
// the notification hub, the hand-off queue and the release pool. Each test
// starts with a view of kWinWidth x kWinHeight design points (one pixel per
// point) and no scene.
//
//   runScene(scene)        runWithScene + one frame; answers the scene
//   tick(n)                n frames of 16667 us (60 per second)
//   advance(seconds)       enough frames for at least that much time
//   drain()                the release pool, as a frame's end would
//   touchBegan/Moved/Ended/Cancelled(id, viewPoint), tap(viewPoint)
//                          view points: design points, origin top left
//   keyReleased(code)      KeyListener::kKeyBack (6) is the back key
//   glPoint(viewPoint)     the GL point (y up) of a view point
#include <gtest/gtest.h>

#include "engine/Geometry.h"

class Scene;
class SceneDirector;

class EngineFixture : public ::testing::Test {
public:
    static constexpr float kWinWidth = 1024.0f;
    static constexpr float kWinHeight = 768.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    SceneDirector* director() const;
    // Runs `scene` (a new empty one when null) and steps one frame so it is
    // the running scene.
    Scene* runScene(Scene* scene = nullptr);

    void tick(int frames = 1);
    void advance(float seconds);
    void drain();

    void touchBegan(int id, const PointF& viewPoint);
    void touchMoved(int id, const PointF& viewPoint);
    void touchEnded(int id, const PointF& viewPoint);
    void touchCancelled(int id, const PointF& viewPoint);
    void tap(const PointF& viewPoint, int id = 0);
    void keyReleased(int keyCode);
    PointF glPoint(const PointF& viewPoint) const;

public:
    // The reset SetUp and TearDown do, for tests without the fixture.
    static void resetEngine();
};

template <class T>
class EngineFixtureWithParam : public EngineFixture, public ::testing::WithParamInterface<T> {};
