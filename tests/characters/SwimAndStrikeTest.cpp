// The two bosses that swim beyond the board and strike the hero's land row:
// FireBoss and Photozenic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttackFixture.h"
#include "TestLevel.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/powers/attacks/BossSwimEventHandler.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using charactertest::RecordingPower;

namespace {

// Puts a boss beyond the last row and drives its swim power in two ways: with events, where acts
// are swims until the attackAfter-th one strikes, or by calling attackOpponentWithEvent, which
// strikes without counting acts. The checks then follow one timeline from the start of the strike:
// at the side by about 1 s, up at the row by 2 s, blow at 4 s, fall test at 4.75 s. Random draws
// are scripted in the order the code takes them, and making a boss uses one, so it matters whether
// scriptRandom comes before or after boss.
class SwimAndStrike : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        // The boards and levels let characters stand beyond their rows.
        board_->getLandGrid()->setByPassValidations(true);
    }
    // Cast in a cell of the board and only then moved: the last row is 3, so row 4.5 is 1.5 rows
    // beyond it.
    SkeletonCharacter* boss(const char* name) {
        SkeletonCharacter* made = castMember(name, PointF(2, 0));
        made->setPosition(at(PointF(2, 4.5f)));
        return made;
    }
    // Takes handler 0, so the swim power must be the boss's first. Tests that add a RecordingPower
    // before calling this rely on the added power going behind it.
    static BossSwimEventHandler* powerOf(SkeletonCharacter* boss) {
        return boss->getPowers()->getHandlers()->atAs<BossSwimEventHandler>(0);
    }
    Sprite* rowSprite(int row) { return board_->getLandGrid()->getRowForGridPositionY(row)->getSprite(); }
    float windowHeight() const { return charactertest::TestBoard::kHeight; }
};

TEST_F(SwimAndStrike, FireBossSwimsOnEverySixthTickAndStrikesOnItsAttackAfterthAct) {
    SkeletonCharacter* fireBoss = boss("FireBoss");
    SkeletonCharacter* doze = hero("Doze", PointF(1, 1));
    std::vector<std::string> swims;
    fireBoss->addPower(RecordingPower::create("boss", {kBeforeJump}, &swims));
    BossSwimEventHandler* power = powerOf(fireBoss);
    const int attackAfter = power->getAttackAfter();
    ASSERT_GE(attackAfter, 2);
    ASSERT_LE(attackAfter, 3);
    std::vector<int> swimTicks;
    int strikeTick = 0;
    // Each pass is one second of the countdown. With attackAfter 3 the loop may run to tick 18:
    // swims show at ticks 6 and 12, and the strike ends the loop at 18.
    for (int tick = 1; tick <= 6 * attackAfter && strikeTick == 0; ++tick) {
        const std::size_t before = swims.size();
        raise(kCountDown, fireBoss, context(doze, fireBoss), BoxedInteger::create(60 - tick));
        if (swims.size() > before) swimTicks.push_back(tick);
        if (power->getIsAttacking()) strikeTick = tick;
        advance(1.0f);
    }
    std::vector<int> expectedSwims;
    for (int act = 1; act < attackAfter; ++act) expectedSwims.push_back(6 * act);
    EXPECT_EQ(swimTicks, expectedSwims);
    EXPECT_EQ(strikeTick, 6 * attackAfter);
    EXPECT_GE(power->getAttackAfter(), 2) << "drawn anew";
    EXPECT_LE(power->getAttackAfter(), 3);
}

TEST_F(SwimAndStrike, AttackNowActsAtOnceAndASwimEndsBeyondTheLastRow) {
    SkeletonCharacter* fireBoss = boss("FireBoss");
    SkeletonCharacter* doze = hero("Doze", PointF(1, 1));
    std::vector<std::string> events;
    fireBoss->addPower(RecordingPower::create("boss", {kBeforeJump, kMoveEnded}, &events));
    BossSwimEventHandler* power = powerOf(fireBoss);
    const int attackAfter = power->getAttackAfter();
    for (int act = 1; act < attackAfter; ++act) {
        raise(kAttackNow, fireBoss, context(doze, fireBoss));
        EXPECT_EQ(events.back(), "boss 10") << "swim " << act << " starts at once";
        advance(3.0f);
        EXPECT_EQ(events.back(), "boss 15") << "and ends";
        EXPECT_FLOAT_EQ(fireBoss->getPosition().y, at(PointF(0, 4.5f)).y) << "1.5 rows beyond the last row";
    }
    raise(kAttackNow, fireBoss, context(doze, fireBoss));
    EXPECT_TRUE(power->getIsAttacking());
}

TEST_F(SwimAndStrike, ASwimNeverEndsWhereTheBossStandsNorWhereItCameFrom) {
    // The 1 is drawn while the boss is made and gives attackAfter 3, so the script has to be set
    // before boss. Then 2 is the column it stands in and is passed over, and 4 is taken. In the
    // second script 2 is refused as the column it came from, and 1 is taken.
    scriptRandom({1, 2, 4});  // three acts to a strike; then its own column first
    SkeletonCharacter* fireBoss = boss("FireBoss");
    fireBoss->setPosition(at(PointF(2, 3)));
    SkeletonCharacter* doze = hero("Doze", PointF(1, 1));
    BossSwimEventHandler* power = powerOf(fireBoss);
    ASSERT_EQ(power->getAttackAfter(), 3);
    raise(kAttackNow, fireBoss, context(doze, fireBoss));
    advance(3.0f);
    EXPECT_FLOAT_EQ(fireBoss->getPosition().x, at(PointF(4, 0)).x);
    EXPECT_EQ(power->getLastCell(), PointF(2, 3));

    scriptRandom({2, 1});  // the column it came from first
    raise(kAttackNow, fireBoss, context(doze, fireBoss));
    advance(3.0f);
    EXPECT_FLOAT_EQ(fireBoss->getPosition().x, at(PointF(1, 0)).x);
    EXPECT_FALSE(power->getIsAttacking());
}

TEST_F(SwimAndStrike, AHaltStopsASwimButNothingStopsAStrike) {
    SkeletonCharacter* fireBoss = boss("FireBoss");
    SkeletonCharacter* doze = hero("Doze", PointF(1, 1));
    BossSwimEventHandler* power = powerOf(fireBoss);
    const PointF start = fireBoss->getPosition();
    raise(kAttackNow, fireBoss, context(doze, fireBoss));
    advance(2.0f);  // in the glide after the pause
    raise(kHaltMove, fireBoss, context(doze, fireBoss));
    const PointF halted = fireBoss->getPosition();
    EXPECT_NE(halted, start);
    advance(1.0f);
    EXPECT_EQ(fireBoss->getPosition(), halted);

    // Goes on from the acts counted since the last attack up to the one that strikes. No time
    // passes once it strikes, so the 1.5 s below count from its start.
    for (int act = power->getTicksSinceLastAttack(); act < power->getAttackAfter(); ++act) {
        raise(kAttackNow, fireBoss, context(doze, fireBoss));
        if (!power->getIsAttacking()) advance(3.0f);
    }
    ASSERT_TRUE(power->getIsAttacking());
    const int ticks = power->getMoveTickCounter();
    advance(1.5f);
    const PointF rising = fireBoss->getPosition();
    raise(kHaltMove, fireBoss, context(doze, fireBoss));
    raise(kCountDown, fireBoss, context(doze, fireBoss));
    EXPECT_EQ(power->getMoveTickCounter(), ticks) << "ticks are ignored while it strikes";
    advance(0.3f);
    EXPECT_NE(fireBoss->getPosition(), rising) << "the strike goes on";
    // 1.5 + 0.3 + 5.5 = 7.3 s, past the 7 s that a FireBoss strike lasts; Photozenic's takes 10 s.
    advance(5.5f);
    EXPECT_FALSE(power->getIsAttacking()) << "over after 7 s";
}

// One case of the strike. An even r brings the boss in at column -0.25 on the left, an odd one at
// column 5 on the right. For a hero on row 1 or 3, strikeRow is 0.15 less than his row, and the
// tilt is 45 on the left and -45 on the right. A hero on row 0 is different: there is no tilt, and
// the rise ends at 2.85 on a phone but 3.85 on a tablet.
struct StrikeGeometry {
    const char* name;
    int heroRow;
    bool tablet;
    std::uint32_t r;
    float column;     // where it comes in, with its x offset
    float strikeRow;  // before the level's offset
    float tilt;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// StrikeGeometry; without it a failing case would be printed as raw bytes.
void PrintTo(const StrikeGeometry& g, std::ostream* os) { *os << g.name; }

class FireBossStrike : public SwimAndStrike, public ::testing::WithParamInterface<StrikeGeometry> {};

TEST_P(FireBossStrike, ComesInAtOneSideRisesToTheHerosRowAndTilts) {
    const StrikeGeometry& g = GetParam();
    if (g.tablet) {
        Device tablet;
        tablet.javaSaysTablet = true;
        onDevice(tablet);
    }
    SkeletonCharacter* fireBoss = boss("FireBoss");
    SkeletonCharacter* doze = hero("Doze", PointF(2, static_cast<float>(g.heroRow)));
    const float y0 = fireBoss->getPosition().y;
    // Set after boss, so that the one scripted number is left for the strike's choice of side.
    scriptRandom({g.r});
    powerOf(fireBoss)->attackOpponentWithEvent(
        context(doze, fireBoss), BaseEvent::createEvent(kAttackNow, nullptr, fireBoss, nullptr, nullptr, kNoEvent));
    EXPECT_EQ(flipped(fireBoss), g.r % 2 == 1);
    advance(1.02f);
    LandGrid* land = board_->getLandGrid();
    EXPECT_FLOAT_EQ(fireBoss->getPosition().x, land->grid2ContentPoint(g.column, 3).x) << "swum in";
    EXPECT_EQ(flipped(fireBoss), g.r % 2 == 0) << "turned towards the board";
    advance(1.0f);
    EXPECT_EQ(fireBoss->getPosition(), land->grid2ContentPoint(g.column, g.strikeRow));
    EXPECT_EQ(fireBoss->getRootNode()->getLocalZOrder(), 3);
    advance(2.0f);
    EXPECT_FLOAT_EQ(fireBoss->getRootNode()->getRotation(), g.tilt);
    EXPECT_EQ(soundsPlayed("whip.aac"), 1);
    // Brings the total to 1.02 + 1 + 2 + 3.1 = 7.12 s, just past the end. The boss goes back to
    // its old height but stays in the side column rather than returning to column 2.
    advance(3.1f);
    EXPECT_FLOAT_EQ(fireBoss->getRootNode()->getRotation(), 0.0f);
    EXPECT_EQ(fireBoss->getPosition(), PointF(land->grid2ContentPoint(g.column, 3).x, y0)) << "swum back";
    EXPECT_EQ(fireBoss->getRootNode()->getLocalZOrder(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FireBossStrike,
    ::testing::Values(StrikeGeometry{"HeroOnRow0Phone", 0, false, 42, -0.25f, 2.85f, 0.0f},
                      StrikeGeometry{"HeroOnRow0Tablet", 0, true, 42, -0.25f, 3.85f, 0.0f},
                      StrikeGeometry{"HeroOnRow3Left", 3, false, 42, -0.25f, 2.85f, 45.0f},
                      StrikeGeometry{"HeroOnRow3Right", 3, false, 43, 5.0f, 2.85f, -45.0f},
                      StrikeGeometry{"HeroOnRow1Right", 1, false, 43, 5.0f, 0.85f, -45.0f},
                      StrikeGeometry{"HeroOnRow0Right", 0, false, 43, 5.0f, 2.85f, 0.0f}),
    [](const ::testing::TestParamInfo<StrikeGeometry>& info) { return std::string(info.param.name); });

TEST_F(SwimAndStrike, AHeroOnTheStruckRowFallsIsDefeatedAndIsHomeThreeSecondsLater) {
    SkeletonCharacter* fireBoss = boss("FireBoss");
    SkeletonCharacter* doze = hero("Doze", PointF(3, 2));
    listenTo(doze);
    const PointF home = doze->getOriginPosition();
    Sprite* row = rowSprite(2);
    const PointF rowAt = row->getPosition();
    scriptRandom({42});
    const double t0 = now();
    powerOf(fireBoss)->attackOpponentWithEvent(
        context(doze, fireBoss), BaseEvent::createEvent(kAttackNow, nullptr, fireBoss, nullptr, nullptr, kNoEvent));
    // The checks at 4.7 and 4.8 s lie on either side of the fall test. The later steps reach 5.7,
    // 6.8 and 8.0 s, so the defeat shows 2 s after the fall began and the hero is home by 3.25 s
    // after it.
    advance(4.7f);
    EXPECT_TRUE(log.empty()) << "the fall test comes 0.75 s after the blow at 4.0 s";
    EXPECT_EQ(doze->getPosition(), home);
    advance(0.1f);
    ASSERT_EQ(heard("hero 16").size(), 1u);
    EXPECT_NEAR(heard("hero 16")[0] - t0, 4.75, 0.035);
    advance(0.9f);
    EXPECT_LT(doze->getPosition().y, home.y) << "falling";
    EXPECT_NE(doze->getRootNode()->getRotation(), 0.0f) << "spinning";
    EXPECT_LT(row->getPosition().y, rowAt.y) << "with its row";
    advance(1.1f);
    ASSERT_EQ(heard("hero 7").size(), 1u);
    EXPECT_NEAR(heard("hero 7")[0] - t0, 6.75, 0.035);
    advance(1.2f);  // 3.2 s after the fall started
    EXPECT_EQ(doze->getPosition(), home);
    EXPECT_FLOAT_EQ(doze->getRootNode()->getRotation(), 0.0f);
    EXPECT_EQ(row->getPosition(), rowAt) << "the row is back";
    EXPECT_EQ(row->getOpacity(), 255);
}

TEST_F(SwimAndStrike, AFallingHeroIsAVictimWhoWalksNowhereUntilHeIsBackHome) {
    for (const char* name : {"FireBoss", "Photozenic"}) {
        SCOPED_TRACE(name);
        // Both passes share the fixture's log, so it is emptied here; otherwise the first boss's
        // fall would be counted again in the second pass.
        forget();
        SkeletonCharacter* striker = boss(name);
        SkeletonCharacter* doze = hero("Doze", PointF(3, 2));
        listenTo(doze);
        const PointF home = doze->getOriginPosition();
        scriptRandom({42});
        powerOf(striker)->attackOpponentWithEvent(
            context(doze, striker), BaseEvent::createEvent(kAttackNow, nullptr, striker, nullptr, nullptr, kNoEvent));
        advance(4.8f);
        ASSERT_EQ(heard("hero 16").size(), 1u) << "the fall has started";
        EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
        moveTo(doze, PointF(0, 3), context(doze, striker));  // a tap while he falls
        advance(1.0f);
        EXPECT_TRUE(doze->getIsVictimOfOpponentsPower()) << "for the whole fall";
        advance(3.5f);
        EXPECT_EQ(doze->getPosition(), home) << "home, and he did not walk off";
        EXPECT_FALSE(doze->getIsVictimOfOpponentsPower()) << "back in the learner's hands";
        // Runs on to 14.3 s, past the 10 s of Photozenic's strike, so no strike is still going
        // when its characters are taken out for the next pass.
        advance(5.0f);
        striker->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

TEST_F(SwimAndStrike, AHeroWhoLeftTheRowIsSparedButTheRowStillFallsAndComesBack) {
    SkeletonCharacter* fireBoss = boss("FireBoss");
    SkeletonCharacter* doze = hero("Doze", PointF(3, 2));
    listenTo(doze);
    Sprite* row = rowSprite(2);
    const PointF rowAt = row->getPosition();
    scriptRandom({43});
    powerOf(fireBoss)->attackOpponentWithEvent(
        context(doze, fireBoss), BaseEvent::createEvent(kAttackNow, nullptr, fireBoss, nullptr, nullptr, kNoEvent));
    // At 4.2 s the blow of 4.0 s has landed but the fall test at 4.75 s has not run. The victim is
    // decided by where the hero stands at that test, not at the blow.
    advance(4.2f);
    doze->setPosition(at(PointF(3, 1)));
    advance(1.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(row->getPosition().y, rowAt.y);
    advance(2.0f);
    EXPECT_EQ(row->getPosition(), rowAt);
    EXPECT_EQ(doze->getPosition(), at(PointF(3, 1)));
}

TEST_F(SwimAndStrike, PhotozenicBlastsTheRowAndFlashesTheBackgroundOnlyOfADesignedLevel) {
    // On a plain board.
    SceneNode* plainBackground = SceneNode::create();
    // Carries the same tag as the level's background further down, so its unchanged opacity shows
    // that the tag alone does not make a node flash.
    scene_->addChild(plainBackground, -1, 90909081);
    SkeletonCharacter* photozenic = boss("Photozenic");
    SkeletonCharacter* doze = hero("Doze", PointF(3, 2));
    listenTo(doze);
    scriptRandom({42});
    const double t0 = now();
    BossSwimEventHandler* power = powerOf(photozenic);
    power->attackOpponentWithEvent(context(doze, photozenic), BaseEvent::createEvent(kAttackNow, nullptr, photozenic,
                                                                                    nullptr, nullptr, kNoEvent));
    advance(2.05f);
    EXPECT_EQ(photozenic->getPosition(), board_->getLandGrid()->grid2ContentPoint(-0.25f, 3.2f))
        << "above the hero's row";
    advance(1.8f);
    EXPECT_TRUE(isPlaying(photozenic, "attack3"));
    advance(1.0f);
    ASSERT_EQ(heard("hero 16").size(), 1u);
    EXPECT_NEAR(heard("hero 16")[0] - t0, 4.75, 0.035) << "the fall test at the blast";
    EXPECT_EQ(soundsPlayed("explosion.aac"), 1);
    // At 5.15 s, 0.4 s after the blast, a flash would be in its second fade at about 0.6 of full
    // opacity, some 153, so 255 means there was none.
    advance(0.3f);
    EXPECT_EQ(plainBackground->getOpacity(), 255) << "no flash on a plain board";
    advance(5.0f);
    EXPECT_FALSE(power->getIsAttacking()) << "over after 10 s";

    // In a designed level: the background layer is a child of the level's parent.
    RefPtr<TestLevel> level(TestLevel::create());
    SceneNode* holder = SceneNode::create();
    scene_->addChild(holder);
    holder->addChild(level.get());
    // The board moves under the level while boss, hero and power stay the same, so the new result
    // comes from the surroundings and not from the cast.
    board_->removeFromParent(false);
    level->addChild(board_);
    SceneNode* background = SceneNode::create();
    holder->addChild(background, -1, 90909081);
    scriptRandom({42});
    power->attackOpponentWithEvent(context(doze, photozenic), BaseEvent::createEvent(kAttackNow, nullptr, photozenic,
                                                                                    nullptr, nullptr, kNoEvent));
    advance(4.7f);
    EXPECT_EQ(background->getOpacity(), 255);
    // Four fades of 0.25 s from the blast at 4.75 s: out, in, out, in.
    advance(0.08f);
    // The samples come 0.28, 0.53 and 0.78 s after the blast, each 0.03 s into the next fade.
    // After a fade out, the way back has reached 0.03 / 0.25 of 255, about 31, hence below 40;
    // after a fade in, the opacity has dropped to about 224, hence above 215. Lengthening a step
    // by more than about 0.01 s would break these limits.
    for (bool dark : {true, false, true}) {
        advance(0.25f);
        if (dark) EXPECT_LT(background->getOpacity(), 40);
        else EXPECT_GT(background->getOpacity(), 215);
    }
    advance(0.4f);
    EXPECT_EQ(background->getOpacity(), 255);
    EXPECT_EQ(plainBackground->getOpacity(), 255);
}

}  // namespace
