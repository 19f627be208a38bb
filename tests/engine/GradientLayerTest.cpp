// The gradient layer: its colours along its direction, its size and place.
#include <gtest/gtest.h>

#include "NodeTestScene.h"
#include "engine/GradientLayer.h"
#include "engine/NodeTreeDump.h"

namespace {

using GradientLayers = NodeTestScene;

// Points are in the layer's own space with y growing upwards, so the direction (0, -1) starts at y
// = 100, the top edge.
TEST_F(GradientLayers, TheColourRunsFromStartToEndAlongTheDirection) {
    struct Case {
        const char* name;
        PointF direction;
        PointF at;
        ColorRgba expected;
    };
    // The end colour is fully transparent, so the cases show that opacity is blended like the
    // colours. At x = 50 of 200 a quarter of the way is done: 255 * 0.75 gives 191 for red and
    // opacity, 255 * 0.25 gives 64 for blue.
    const ColorRgba red(255, 0, 0, 255), blue(0, 0, 255, 0);
    const Case cases[] = {
        {"down: top is the start", PointF(0, -1), PointF(50, 100), red},
        {"down: bottom is the end", PointF(0, -1), PointF(50, 0), blue},
        {"down: middle", PointF(0, -1), PointF(0, 50), ColorRgba(128, 0, 128, 128)},
        {"right: left edge", PointF(1, 0), PointF(0, 10), red},
        {"right: quarter", PointF(1, 0), PointF(50, 10), ColorRgba(191, 0, 64, 191)},
        {"outside clamps", PointF(1, 0), PointF(500, 10), blue},
    };
    for (const Case& c : cases) {
        GradientLayer* g = GradientLayer::create(red, blue, c.direction);
        // Set before asking for colours, because the gradient is spread over the content size,
        // which starts out as the window's.
        g->setContentSize(SizeF(200, 100));
        EXPECT_EQ(g->colorAt(c.at), c.expected) << c.name;
    }
}

TEST_F(GradientLayers, OneColourAtBothEndsFillsEvenlyAndTheLayerIsPlacedByItsCorner) {
    const ColorRgba green(40, 200, 40, 255);
    GradientLayer* g = GradientLayer::create(green, green);
    EXPECT_EQ(g->getContentSize(), SizeF(kWinWidth, kWinHeight)) << "window size unless given";
    g->setContentSize(SizeF(904, 100));
    g->setPosition(PointF(60, 50));
    EXPECT_EQ(g->getBoundingBox(), RectF(60, 50, 904, 100));
    EXPECT_EQ(g->colorAt(PointF(1, 1)), green);
    EXPECT_EQ(g->colorAt(PointF(900, 99)), green);
    // Takes a colour without opacity. The opacity is set separately, and the dump below shows both
    // as (0,0,0,0).
    g->setEndColor(ColorRgb(0, 0, 0));
    g->setEndOpacity(0);
    g->setTag(38292);
    EXPECT_EQ(NodeTreeDump::describeNode(g),
              "GradientLayer name=\"\" tag=38292 pos=(60,50) size=(904,100) visible gradient=(40,200,40,255)->(0,0,0,0)");
}

}  // namespace
