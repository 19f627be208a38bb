// The cost of one engine frame: 500 nodes each running an action and 100
// node timers. Also counts heap allocations per frame, which should be zero
// once the scene is running.
// The counting allocator below replaces the global operators with malloc and
// free, which GCC's pairing check cannot follow through inlined code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/EngineThread.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"

namespace {
std::atomic<unsigned long long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class TimedNode : public SceneNode {
public:
    int calls = 0;
    void onTimer(float) { ++calls; }
};

void buildScene() {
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
    // Warm up: the scene enters and every vector reaches its working size.
    for (int i = 0; i < 120; ++i) director->mainLoop();
}

void BM_EngineFrame(benchmark::State& state) {
    buildScene();
    SceneDirector* director = SceneDirector::getInstance();
    unsigned long long before = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop();
        ++frames;
    }
    unsigned long long made = allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["drawn_nodes"] = static_cast<double>(director->getDrawnNodeCount());
    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
