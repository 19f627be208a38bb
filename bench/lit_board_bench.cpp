// The cost of drawing a lit board: 6 land rows with normal maps under a sun
// and 36 candy glow lights (37 lights per row), and 36 candies tinted without
// normal maps. The lights are gathered once; a frame only refreshes each
// row's brightness and sprite-frame uniforms and flushes after it. Counts heap
// allocations per frame, which should be zero.
#include <benchmark/benchmark.h>

#include <string>

#include "CountingAllocator.h"
#include "characters/effects/EffectSprite.h"
#include "characters/effects/LightEffectNode.h"
#include "characters/effects/LightsHolder.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/lights/Sun2.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrameCache.h"


namespace {

// Boxes each C string in list order; an empty list gives an empty array. Here it carries the
// light-group names that tie light sources to the nodes they light.
RefArray* names(std::initializer_list<const char*> list) {
    RefArray* array = RefArray::create();
    for (const char* name : list) array->append(BoxedString::create(name));
    return array;
}

// Rebuilds the whole scene from a reset director. Google Benchmark may call the benchmark function
// several times while it settles on an iteration count, so this has to work repeatedly within one
// process.
void buildBoard() {
    EngineThread::bindToCurrentThread();
    SceneDirector* director = SceneDirector::getInstance();
    director->reset();
    FileAccess::getInstance()->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
    GLView* view = GLView::create("quazzle-2");
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);

    ImageSizeRegistry* images = ImageSizeRegistry::getInstance();
    std::vector<ImageSizeRegistry::FrameSpec> rows, maps;
    for (int i = 0; i < 6; ++i) {
        // The frames stack without gaps: row 0 spans y 0 to 120 and row 5 spans 600 to 720. The
        // normal map gets the same rectangle as its row, so the two sheets correspond frame by
        // frame.
        const RectF rect(0, static_cast<float>(i) * 120.0f, 1024, 120);
        rows.emplace_back("monster-Row" + std::to_string(i) + ".png", rect, false, PointF(), SizeF(1024, 120));
        maps.emplace_back("monster-Row" + std::to_string(i) + "_n.png", rect, false, PointF(), SizeF(1024, 120));
    }
    // The sheets are described here under the same plist names that the frame cache is asked to
    // load just below, so the registration comes first.
    images->registerSheet("bench/Rows.plist", rows);
    images->registerSheet("bench/Rows_n.plist", maps);
    images->registerImage("bench/candy.png", SizeF(80, 80));
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bench/Rows.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bench/Rows_n.plist");

    Scene* scene = Scene::create();
    Sun2* sun = Sun2::create();
    sun->initWithGroups(names({"g1"}));
    sun->setPosition(0, -33 * 768.0f);
    scene->addChild(sun, 200);
    // The glows use the same 6 by 6 grid as the candies further down. For i = 7 both column and
    // row are 1, giving x = 255 and y = 180.
    for (int i = 0; i < 36; ++i) {
        BaseLightSource* glow = BaseLightSource::create();
        glow->setGroups(names({"g-glow"}));
        glow->setIntensity(0.3f);
        glow->setBrightness(0.6f);
        glow->setPosition(static_cast<float>(i % 6) * 170.0f + 85.0f, static_cast<float>(i / 6) * 120.0f + 60.0f);
        scene->addChild(glow, 100);
    }
    for (int i = 0; i < 6; ++i) {
        auto* row = effect::EffectSprite::createWithSpriteFrameName("monster-Row" + std::to_string(i) + ".png");
        row->setPosition(512, static_cast<float>(i) * 120.0f + 60.0f);
        // Listing both groups brings the sun and the glows to a row. Without "g-glow" a row would
        // be measured with the sun alone.
        row->addChild(effect::LightEffectNode::createWithGroupsSpecularColorShininess(
            BoxedString::create("monster-Row" + std::to_string(i) + "_n.png"), names({"g1", "g-glow"}),
            Color4F(1, 1, 1, 1), 0.5f, true));
        scene->addChild(row, 1);
    }
    for (int i = 0; i < 36; ++i) {
        auto* candy = effect::EffectSprite::create("bench/candy.png");
        candy->setPosition(static_cast<float>(i % 6) * 170.0f + 85.0f, static_cast<float>(i / 6) * 120.0f + 60.0f);
        // Null stands where the rows pass their normal-map name, and only "g1" is listed, so the
        // glows are not among a candy's lights.
        candy->addChild(effect::LightEffectNode::createWithGroupsSpecularColorShininess(
            nullptr, names({"g1"}), Color4F(1, 1, 1, 1), 0.5f, true));
        scene->addChild(candy, 5);
    }
    director->runWithScene(scene);
}

void BM_LitBoardFrame(benchmark::State& state) {
    buildBoard();
    SceneDirector* director = SceneDirector::getInstance();
    for (int i = 0; i < 60; ++i) director->mainLoop();  // the lights are taken in the first frames
    // Both baselines are read after the warm-up frames, which keeps building the board and
    // gathering the lights out of the per-frame figures.
    const std::uint64_t flushesBefore = director->getRenderer()->getFlushCount();
    unsigned long long before = allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop();
        ++frames;
    }
    // Taken before the counters are filled in, because inserting into that map can allocate and
    // would be charged to the frames.
    unsigned long long made = allocations.load() - before;
    // Zero frames yields 0 instead of a division by zero. The quotient is fractional, so 5
    // allocations over 1000 frames still show as 0.005.
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["flushes_per_frame"] =
        frames ? static_cast<double>(director->getRenderer()->getFlushCount() - flushesBefore) / static_cast<double>(frames)
               : 0.0;
    // Clears the shared singletons, since the next call registers the same sheets and frames
    // again.
    director->reset();
    ImageSizeRegistry::getInstance()->clear();
    SpriteFrameCache::getInstance()->reset();
}
BENCHMARK(BM_LitBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
