/*
 * Checks the colour a radial gradient gives at chosen points, the parameters it refuses, and its
 * set-up from a subclass. The colour runs from the centre's to the rim's, starting only beyond a
 * flat inner part, and the node's opacity then scales the alpha.
 */
#include "NodeTestScene.h"

#include "engine/RadialGradient.h"

namespace {

using RadialGradientTest = NodeTestScene;

TEST_F(RadialGradientTest, DarkensTowardsTheRimAndFadesWithItsOpacity) {
    SizeF win = director()->getWinSize();
    PointF centre(win.width / 2, win.height / 2);
    RadialGradient* dim = RadialGradient::create(ColorRgba(0, 0, 0, 0), ColorRgba(0, 0, 0, 150), win.width, centre);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getContentSize(), win);
    EXPECT_FLOAT_EQ(dim->getExpand(), 0.075f);
    scene_->addChild(dim);
    EXPECT_EQ(dim->colorAt(centre).a, 0);
    EXPECT_EQ(dim->colorAt(centre + PointF(win.width * 0.05f, 0)).a, 0);  // inside the expanded centre
    EXPECT_EQ(dim->colorAt(centre + PointF(win.width, 0)).a, 150);
    // The flat part takes 0.075 of the radius, so this point is (0.5375 - 0.075) / (1 - 0.075) =
    // 0.5 of the way, and half of 150 is 75.
    std::uint8_t half = dim->colorAt(centre + PointF(win.width * 0.5375f, 0)).a;
    EXPECT_EQ(half, 75);
    dim->setOpacity(0);
    EXPECT_EQ(dim->colorAt(centre + PointF(win.width, 0)).a, 0);
    dim->setOpacity(150);
    // The two alphas multiply: 150 * 150 / 255 = 88.2, kept as 88.
    EXPECT_EQ(dim->colorAt(centre + PointF(win.width, 0)).a, 88);
}

TEST_F(RadialGradientTest, BadParametersGiveNoLayer) {
    struct Case {
        const char* name;
        float radius;
        float expand;
    };
    const std::vector<Case> cases = {{"negative radius", -1, 0.075f}, {"expand above one", 10, 1.5f},
                                     {"negative expand", 10, -0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the count cover this refusal alone.
        AndroidLog::clear();
        EXPECT_EQ(RadialGradient::create(ColorRgba(), ColorRgba(), c.radius, PointF(), c.expand), nullptr);
        EXPECT_EQ(logLinesTagged("RadialGradient"), 1u);
    }
}

// A modal layer built on the gradient overrides `init()` and initialises the
// gradient from it, as the pop-up does.
class DimmingLayer : public RadialGradient {
public:
    // Declaring `init()` hides the base's overloads of that name, so the call must be qualified.
    bool init() override { return RadialGradient::init(ColorRgba(0, 0, 0, 0), ColorRgba(0, 0, 0, 150), 100, PointF()); }
};

TEST_F(RadialGradientTest, ASubclassInitialisesTheGradientFromItsOwnInit) {
    DimmingLayer* layer = makeAutoreleased<DimmingLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getRadius(), 100);
    EXPECT_EQ(layer->getEndColor(), ColorRgba(0, 0, 0, 150));
}

}  // namespace
