// The two attacks that defeat the hero outright: DarkBlob swallows him and
// Darkagon squashes him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttackFixture.h"
#include "board/grid/LandGrid.h"
#include "engine/BoxedValues.h"

namespace {

// Checks two attacks by raising an after-move event on hand-placed characters and then stepping
// time past the moments at which something should happen. The fixture supplies the cast, the clock
// and a log; listenTo makes the hero's events show up in that log, and heard returns the times of
// one entry, so listenTo has to come before raise. The advances within a test add up, so changing
// one shifts the later checks too.
class SwallowAndSquash : public AttackFixture {};

TEST_F(SwallowAndSquash, DarkBlobSwallowsTheHeroWhoIsDefeatedFourAndAHalfSecondsLater) {
    SkeletonCharacter* blob = castMember("DarkBlob", PointF(1, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    const double t0 = now();
    raise(kAfterMove, blob, context(doze, blob));
    EXPECT_TRUE(blob->getIsAttacking());
    EXPECT_TRUE(flipped(blob)) << "it faces the hero on its right";
    EXPECT_EQ(soundsPlayed("suction.aac"), 1);
    tick(2);
    EXPECT_TRUE(isPlaying(blob, "attack2"));
    // Together with the two ticks this stops just short of 4.5 s, and the 0.1 s step below crosses
    // it, so the defeat is pinned from both sides.
    advance(4.45f);
    EXPECT_TRUE(heard("hero 7").empty());
    advance(0.1f);
    ASSERT_EQ(heard("hero 7").size(), 1u);
    EXPECT_NEAR(heard("hero 7")[0] - t0, 4.5, 0.035);
    EXPECT_TRUE(blob->getIsAttacking()) << "for the whole swallow";
    advance(1.0f);
    EXPECT_FALSE(blob->getIsAttacking());
    EXPECT_FALSE(flipped(blob));
    EXPECT_TRUE(isPlaying(blob, "squish"));
}

TEST_F(SwallowAndSquash, DarkBlobWalksAgainAfterASwallowDuringWhichItsChooserAskedForAWalk) {
    SkeletonCharacter* blob = castMember("DarkBlob", PointF(1, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    std::vector<std::string> asked;
    // The recording power notes each kMoveTo raised on the blob, which shows that a walk was asked
    // for even when the blob stays put. It writes through the pointer, so the vector has to
    // outlive the events.
    blob->addPower(charactertest::RecordingPower::create("blob", {kMoveTo}, &asked));
    BaseEventContext* ctx = context(doze, blob);
    raise(kAfterMove, blob, ctx);
    ASSERT_TRUE(blob->getIsAttacking());
    // Without correct candies on the board the chooser waits one to three
    // ticks, so it asks for its walk while the swallow still runs.
    const PointF swallowedAt = blob->getPosition();
    for (int second = 0; second < 5; ++second) {
        raise(kCountDown, blob, ctx, BoxedInteger::create(60 - second));
        advance(1.0f);
    }
    ASSERT_FALSE(asked.empty()) << "the chooser asked during the swallow";
    advance(0.6f);
    ASSERT_FALSE(blob->getIsAttacking()) << "the swallow is over";
    EXPECT_EQ(blob->getPosition(), swallowedAt);
    // Gives the number of the tick after which the blob first left its place, or -1 if 20 ticks
    // pass without a move. Several ticks are allowed because the chooser waits before it asks.
    const float walked = [&] {
        for (int second = 0; second < 20; ++second) {
            raise(kCountDown, blob, ctx, BoxedInteger::create(50 - second));
            advance(1.0f);
            if (blob->getPosition() != swallowedAt) return static_cast<float>(second);
        }
        return -1.0f;
    }();
    EXPECT_GE(walked, 0.0f) << "the monster walks again";
}

TEST_F(SwallowAndSquash, AHiddenDarkBlobOrOneThatIsNotTheBoardsMonsterNeverSwallows) {
    SkeletonCharacter* blob = castMember("DarkBlob", PointF(1, 1));
    // The board's monster stands in reach too: only the own-character check refuses.
    SkeletonCharacter* other = castMember("DarkBlob", PointF(3, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    raise(kAfterMove, blob, context(doze, other));
    EXPECT_FALSE(other->getIsAttacking());
    EXPECT_FALSE(blob->getIsAttacking());
    blob->setVisible(false);
    raise(kAfterMove, blob, context(doze, blob));
    // Longer than the 4.5 s to a defeat, so an attack that had started would have reached the log.
    advance(5.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(blob->getIsAttacking());
}

TEST_F(SwallowAndSquash, DarkBlobsRowIsWhereItWouldStandNotWhereItIsDrawn) {
    SkeletonCharacter* blob = castMember("DarkBlob", PointF(1, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    // Drawn most of a row lower than the cell it stands on.
    blob->setPositionAdjustment(PointF(0, 0.7f * board_->getLandGrid()->getCellHeight()));
    blob->setPosition(at(PointF(1, 1)));
    // Guards the setup: 0.7 of a row below row 1 counts as row 2, while the hero is on row 1. If
    // the two rows agreed, the attack below would prove nothing.
    ASSERT_EQ(cellOf(blob).y, 2.0f);
    raise(kAfterMove, doze, context(doze, blob));
    EXPECT_TRUE(blob->getIsAttacking());
}

TEST_F(SwallowAndSquash, DarkagonLandsWhereTheHeroStoodAndJumpsBackToItsCellsPoint) {
    SkeletonCharacter* darkagon = castMember("Darkagon", PointF(1, 2));
    darkagon->setPosition(at(PointF(1, 2)) + PointF(30, 0));  // off the middle of its cell
    SkeletonCharacter* doze = heroNamed("attackhero", PointF(2, 2));
    listenTo(doze);
    const PointF stood = doze->getGroundPosition();
    const double t0 = now();
    raise(kAfterMove, darkagon, context(doze, darkagon));
    EXPECT_TRUE(flipped(darkagon));
    advance(0.35f);
    EXPECT_TRUE(isPlaying(darkagon, "player_attack2"));
    doze->setPosition(at(PointF(4, 0)));  // knocked elsewhere meanwhile
    advance(0.3f);
    EXPECT_TRUE(isPlaying(doze, "squashed"));
    advance(0.2f);
    EXPECT_EQ(darkagon->getPosition(), stood) << "landed at 0.8 s where the hero stood";
    advance(0.55f);
    EXPECT_EQ(darkagon->getPosition(), at(PointF(1, 2))) << "home at 1.4 s, in the middle of its cell";
    // 1.4 + 1.15 = 2.55 s is still before the defeat at 2.6 s, and the next step ends at 2.65 s.
    advance(1.15f);
    EXPECT_TRUE(heard("hero 7").empty());
    advance(0.1f);
    ASSERT_EQ(heard("hero 7").size(), 1u);
    EXPECT_NEAR(heard("hero 7")[0] - t0, 2.6, 0.035);
    EXPECT_FALSE(flipped(darkagon));
}

}  // namespace
