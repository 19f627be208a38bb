// A monster's health bar as the board draws it: the progress-bar counter
// hung over the monster, stepping down with every hit and fading after the
// kill.
#include <gtest/gtest.h>

#include "CharacterBoard.h"
#include "CharacterFixture.h"
#include "board/counters/ProgressBarCandyCounter.h"
#include "board/counters/ProgressBarHealthBar.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/Slider.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

namespace {

class BoardHealthBar : public CharacterFixture {
protected:
    // The two pictures and the install come before a test builds its monster, because the first
    // test casts that monster's health indicator to ProgressBarHealthBar and would stop there
    // otherwise.
    void SetUp() override {
        CharacterFixture::SetUp();
        frame("bar_small_bg.png", SizeF(100.0f, 10.0f));
        frame("bar_enemy_small_fg.png", SizeF(96.0f, 8.0f));
        ProgressBarHealthBar::install();
    }

    // Makes a frame from a size alone: the size is registered under a derived texture name, then a
    // frame covering all of it is cached under the plain name, so a 100 by 10 bar gets the
    // rectangle from 0,0 to 100,10.
    static void frame(const std::string& name, SizeF size) {
        const std::string texture = "frames/" + name + ".texture.png";
        ImageSizeRegistry::getInstance()->registerImage(texture, size);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create(texture, RectF(0.0f, 0.0f, size.width, size.height)), name);
    }
};

TEST_F(BoardHealthBar, ATenShotMonsterHitThreeThreeFourEmptiesItsBarAndTheBarFadesHalfASecondLater) {
    charactertest::TestMonster* made = monster(PointF(3, 1), 10);
    auto* bar = dynamic_cast<ProgressBarHealthBar*>(made->getHealthIndicator());
    ASSERT_NE(bar, nullptr) << "the monster wears the board's bar";
    ProgressBarCandyCounter* counter = bar->getCounter();
    ASSERT_NE(counter->getPowerBar(), nullptr);
    advance(1.1f);  // the bar steps up to the shots it was given
    EXPECT_FLOAT_EQ(counter->getPowerBar()->getValue(), 100.0f);

    // Three of ten shots leave seven, so the bar reads 70, and the next three leave 40. Each
    // reading waits 1.1 s because the bar moves in steps.
    made->onShotHitWithImpact(3);
    advance(1.1f);
    EXPECT_NEAR(counter->getPowerBar()->getValue(), 70.0f, 1e-3);
    made->onShotHitWithImpact(3);
    advance(1.1f);
    EXPECT_NEAR(counter->getPowerBar()->getValue(), 40.0f, 1e-3);

    made->onShotHitWithImpact(4);
    EXPECT_TRUE(made->getIsDead());
    // The two readings fall at 0.45 s and 0.55 s after the kill, one on each side of the half
    // second.
    advance(0.45f);
    EXPECT_EQ(counter->getPowerBar()->getDisplayedOpacity(), 255);
    advance(0.1f);
    EXPECT_EQ(counter->getPowerBar()->getDisplayedOpacity(), 0) << "the bar fades 0.5 s after the kill";
}

}  // namespace
