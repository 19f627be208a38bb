// Where the view onto a level may go: free towards a side where a
// neighbouring layer lies, pinned to the current layer on every other side.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "board/records/LayerSummary.h"
#include "engine/BoxedString.h"
#include "levels/GameLevel.h"
#include "levels/ViewPortUtil.h"

namespace {

// Asks the limiting function directly where a desired view position ends up, with no rule or frame
// in between. The helper limited stands the mover in a cell of the given layer, and that place
// decides which layer is the current one. Two ways of asking are compared: a drag, which limits
// both axes, and a follow, which limits the axis of its direction and leaves the other as the view
// has it. The last test checks the rule for neighbours alone, on summaries made by hand.
class ViewPortLimits : public LevelFixture {
protected:
    PointF limited(int layer, const PointF& desired, Direction direction, bool forAutoUpdate) {
        return ViewPortUtil::getViewPortWithinBoundariesActualPositionDesiredViewPortDirectionForAutoUpdate(
            level_, cellPoint(layer, PointF(2, 1)), desired, direction, forAutoUpdate);
    }
};

TEST_F(ViewPortLimits, ALevelOfOneLayerAlwaysShowsThatLayer) {
    stage("OneLayer", false);
    for (const PointF& desired : {PointF(500, -300), PointF(-800, 900), PointF(0, 0)}) {
        EXPECT_EQ(limited(0, desired, kDirectionNone, false), PointF(0, 0));
        // The follow goes along x, so y is expected to be whatever the view has now, not the
        // desired value.
        EXPECT_EQ(limited(0, desired, kDirectionRight, true), PointF(0, level_->getCurrentPosition().y));
    }
}

TEST_F(ViewPortLimits, ADragRunsFreelyTowardsTheLayersToTheRightButNotPastTheFirstLayersLeftEdge) {
    stage("ThreeLayers", false);
    const float w = kPhoneWidth;
    struct Case {
        const char* name;
        int layer;
        PointF desired;
        PointF expected;
    };
    // A side with a neighbour lets the desired value through however far it goes, as -50000 shows;
    // a side without one cuts it to the layer's own view. In the first case x falls from 5000 to 2
    // w and y from 40 to 0, as no layer lies above or below.
    for (const Case& c : {Case{"left of the first layer", 0, PointF(5000, 40), PointF(2 * w, 0)},
                          Case{"towards the right-hand layers", 0, PointF(-50000, 0), PointF(-50000, 0)},
                          Case{"left from the middle layer", 1, PointF(5000, 0), PointF(5000, 0)},
                          Case{"past the last layer on the right", 2, PointF(-900, 0), PointF(0, 0)}}) {
        EXPECT_EQ(limited(c.layer, c.desired, kDirectionNone, false), c.expected) << c.name;
    }
}

TEST_F(ViewPortLimits, FollowingAMoveLimitsOnlyItsAxis) {
    stage("ThreeLayers", false);
    // 37 is neither the desired 400 nor the pinned 0, so the result tells which of the three y
    // came from.
    level_->setPosition(PointF(kPhoneWidth, 37));
    EXPECT_EQ(limited(1, PointF(-500, 400), kDirectionRight, true), PointF(-500, 37)) << "y stays the view's";
    EXPECT_EQ(limited(1, PointF(-500, 400), kDirectionUp, true), PointF(kPhoneWidth, 0))
        << "x stays the view's, y is pinned without a layer above";
}

TEST_F(ViewPortLimits, TowardsALayerNotBuiltYetTheFollowStopsAtTheCurrentLayer) {
    stage("LeftStrip", false);
    // The second layer lies to the left of the first: the first is at (W, 0).
    ASSERT_EQ(level_->getLayerPositionForIndex(0), PointF(kPhoneWidth, 0));
    EXPECT_EQ(limited(0, PointF(5000, 0), kDirectionLeft, true), PointF(5000, 0));
    // Takes away only the built node; the level's records still list the second layer. The same
    // request that gave 5000 is now held at the first layer, but only for a follow.
    level_->removeChildByTag(GameLevel::kLayerTagBase + 1);
    EXPECT_EQ(limited(0, PointF(5000, 0), kDirectionLeft, true), PointF(kPhoneWidth, 0));
    EXPECT_EQ(limited(0, PointF(5000, 0), kDirectionLeft, false), PointF(5000, 0)) << "a drag is not held";
}

TEST_F(ViewPortLimits, WithoutLayersTheViewIsPinnedToTheOrigin) {
    stage("NoLayers", false);
    // Calls the function without the helper, which would need a layer to find its cell in.
    EXPECT_EQ(ViewPortUtil::getViewPortWithinBoundariesActualPositionDesiredViewPortDirectionForAutoUpdate(
                  level_, PointF(300, 300), PointF(-700, 500), kDirectionNone, false),
              PointF(0, 0));
}

TEST_F(ViewPortLimits, ANeighbourLiesOnASideWhenTheNextLayerIsThereOrTheCurrentOneCameFromTheOtherSide) {
    // The direction of a summary tells on which side of its previous layer it lies.
    auto summary = [](Direction direction) {
        LayerSummary* made = makeAutoreleased<LayerSummary>();
        made->setDirection(direction);
        return made;
    };
    LayerSummary* right = summary(kDirectionRight);
    LayerSummary* left = summary(kDirectionLeft);
    LayerSummary* down = summary(kDirectionDown);
    struct Case {
        const char* name;
        Direction side;
        LayerSummary* previous;
        LayerSummary* current;
        LayerSummary* next;
        bool exists;
    };
    // Worked through for the left side: a current layer that lies right of its previous one has
    // that previous layer on its left, so the answer is true. With previous null the same
    // direction says nothing, since the first layer was not reached from anywhere. Next is judged
    // by its own direction, so a layer below the current one counts for down whatever the current
    // one's direction is.
    for (const Case& c : {Case{"next lies right", kDirectionRight, nullptr, right, right, true},
                          Case{"came from the left", kDirectionLeft, right, right, nullptr, true},
                          Case{"first layer's own direction", kDirectionLeft, nullptr, right, nullptr, false},
                          Case{"next lies below", kDirectionDown, nullptr, left, down, true},
                          Case{"came from above", kDirectionUp, right, down, nullptr, true},
                          Case{"nothing on that side", kDirectionUp, right, right, right, false}}) {
        EXPECT_EQ(ViewPortUtil::existsOnPreviousLayerCurrentLayerNextLayer(c.side, c.previous, c.current, c.next),
                  c.exists)
            << c.name;
    }
}

}  // namespace
