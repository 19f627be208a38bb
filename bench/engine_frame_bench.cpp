// The cost of one engine frame: 500 nodes each running an action and 100
// node timers. Also counts heap allocations per frame, which should be zero
// once the scene is running.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include "engine/EngineThread.h"
#include "engine/GLView.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"


namespace {

class TimedNode : public SceneNode {
public:
    int calls = 0;
    void onTimer(float) { ++calls; }
};

// Figures of the game on the board: two looping tracks with timed events.
const char* kFigure = R"({"bounds": {"x": -60, "y": 0, "width": 120, "height": 160},
  "slots": [{"name": "expressions", "attachment": "angry"}],
  "skins": {"default": {"expressions": ["angry", "happy"]}},
  "animations": {"idle_breathing": {"duration": 1.0, "events": [{"time": 0.5, "name": "breath", "int": 1}]},
                 "blinking": {"duration": 0.3, "events": [{"time": 0.1, "name": "blink", "int": 3}]}}})";

void addEffects(Scene* scene, int& heard) {
    std::string error;
    SkeletonData* data = SkeletonData::parse(kFigure, "page figure.png", 0.5f, error);
    for (int i = 0; i < 20; ++i) {
        auto* figure = makeAutoreleasedWith<SkeletonAnimator>([&](SkeletonAnimator* s) { return s->initWithData(data); });
        figure->setEventListener([&heard](SkeletonTrackEntry*, const SkeletonEvent& e) { heard += e.intValue; });
        figure->setCompleteListener([&heard](SkeletonTrackEntry*) { ++heard; });
        figure->setAnimation(0, "idle_breathing", true);
        figure->setAnimation(1, "blinking", true);
        scene->addChild(figure);
    }
    for (int i = 0; i < 4; ++i) scene->addChild(ParticleSystem::createFire(), 11);
}

Scene* buildScene() {
    EngineThread::bindToCurrentThread();
    SceneDirector* director = SceneDirector::getInstance();
    director->reset();
    GLView* view = GLView::create("quazzle-2");
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    for (int i = 0; i < 500; ++i) {
        SceneNode* node = SceneNode::create();
        node->setPosition(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 50.0f);
        scene->addChild(node, i % 7);
        // A mix of the kinds of action the game runs for ever.
        ActionStep* action = nullptr;
        switch (i % 3) {
            case 0:
                action = ForeverStep::create(SequenceStep::create(
                    {MoveByStep::create(0.5f, PointF(10, 0)), MoveByStep::create(0.5f, PointF(-10, 0))}));
                break;
            case 1:
                action = ForeverStep::create(RotateByStep::create(1.2f, 360.0f));
                break;
            default:
                action = ForeverStep::create(SequenceStep::create(
                    {EaseStep::sineOut(ScaleToStep::create(0.3f, 1.2f)), ScaleToStep::create(0.3f, 1.0f),
                     DelayStep::create(0.1f), CallStep::create([node] { node->setVisible(true); })}));
                break;
        }
        node->runAction(action);
    }
    for (int i = 0; i < 100; ++i) {
        auto* node = makeAutoreleased<TimedNode>();
        scene->addChild(node);
        node->schedule(selector_float(TimedNode::onTimer), static_cast<float>(i % 5) * 0.05f);
    }
    director->runWithScene(scene);
    return scene;
}

// Warms up (the scene enters and every vector reaches its working size),
// then times frames and counts their allocations.
void measureFrames(benchmark::State& state) {
    SceneDirector* director = SceneDirector::getInstance();
    for (int i = 0; i < 240; ++i) director->mainLoop();
    unsigned long long before = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop();
        ++frames;
    }
    unsigned long long made = allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
}

void BM_EngineFrame(benchmark::State& state) {
    buildScene();
    measureFrames(state);
    SceneDirector* director = SceneDirector::getInstance();
    state.counters["drawn_nodes"] = static_cast<double>(director->getDrawnNodeCount());
    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame with 20 skeleton figures (two looping tracks each, events
// and completions heard) and 4 fires of 250 particles.
void BM_EngineFrameWithEffects(benchmark::State& state) {
    int heard = 0;
    addEffects(buildScene(), heard);
    measureFrames(state);
    SceneDirector* director = SceneDirector::getInstance();
    state.counters["callbacks"] = heard;
    director->reset();
}
BENCHMARK(BM_EngineFrameWithEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
