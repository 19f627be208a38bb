// The attacks that burn the hero: Pyromancer's fire storm, Snagon's
// fireball, FireFly's laser, DJBooth's laser show and Razurozad's explosion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttackFixture.h"
#include "characters/events/BaseEventContext.h"
#include "engine/SkeletonAnimator.h"

namespace {

class FireLaserAndExplosion : public AttackFixture {};

// Pyromancer takes up a place one cell width from the hero, on the side it came from, and only its
// x changes. From column 3 against a hero in column 2 it casts at the hero's x plus one cell, from
// column 1 at minus one cell and turned. With equal x it also goes to the left, but is not turned.
TEST_F(FireLaserAndExplosion, PyromancerCastsFromOneCellBesideTheHeroOnItsOwnSideAndGoesBack) {
    struct Case {
        const char* name;
        PointF pyroCell;
        PointF heroCell;
        float heroOffset;  // cell widths
        float castFrom;    // the hero's x plus this many cell widths
        bool turned;
    };
    for (const Case& c : {Case{"right of the hero", {3, 1}, {2, 1}, 0.0f, 1.0f, false},
                          Case{"left of the hero", {1, 1}, {2, 1}, 0.0f, -1.0f, true},
                          Case{"at the hero's very x", {2, 1}, {2, 1}, 0.0f, -1.0f, false}}) {
        SCOPED_TRACE(c.name);
        forget();
        SkeletonCharacter* pyro = castMember("Pyromancer", c.pyroCell);
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        listenTo(doze);
        const PointF home = pyro->getPosition();
        const float heroX = doze->getPosition().x;
        raise(kAfterMove, pyro, context(doze, pyro));
        EXPECT_EQ(flipped(pyro), c.turned);
        advance(0.25f);
        EXPECT_EQ(pyro->getPosition(), PointF(heroX + c.castFrom * cellWidth(), home.y));
        // The slide has ended; one more frame is stepped before the cast's animation and sound are
        // looked for.
        tick();
        EXPECT_TRUE(isPlaying(pyro, "robe_flowing_hands_moving"));
        EXPECT_EQ(soundsPlayed("fire_storm_short.aac"), 1);
        advance(1.0f);
        // heard gives the times at which the hero received the event, so a size of 1 means that it
        // reached him exactly once.
        EXPECT_EQ(heard("hero 31").size(), 1u);
        // Brings the time to about 2.45 s after the event, when Pyromancer must be home again and
        // facing as before.
        advance(1.2f);
        EXPECT_EQ(pyro->getPosition(), home);
        EXPECT_FALSE(flipped(pyro));
        EXPECT_EQ(flipped(doze), c.turned) << "the hero stays turned as the attack turned him";
        // Lets what is still running finish. The three cases share one board, so the sounds are
        // emptied and both characters removed before the next one starts.
        advance(3.0f);
        board_->sounds.clear();
        pyro->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

// The two flip flags are opposite in both cases: with the hero in column 1 Snagon is flipped and
// he is not, with the hero in column 3 it is the other way round.
TEST_F(FireLaserAndExplosion, SnagonTurnsAwayFromTheHeroToBreatheFireAndNeitherTurnsBack) {
    struct Case {
        const char* name;
        PointF heroCell;
        bool snagonFlipped;
    };
    for (const Case& c : {Case{"hero on its left", {1, 2}, true}, Case{"hero on its right", {3, 2}, false}}) {
        SCOPED_TRACE(c.name);
        forget();
        SkeletonCharacter* snagon = castMember("Snagon", PointF(2, 2));
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        listenTo(doze);
        // Raised on the hero, whereas the Pyromancer test raises the same event on the monster.
        raise(kAfterMove, doze, context(doze, snagon));
        EXPECT_EQ(flipped(snagon), c.snagonFlipped);
        EXPECT_EQ(flipped(doze), !c.snagonFlipped);
        advance(0.35f);
        EXPECT_TRUE(isPlaying(snagon, "attack"));
        // Compares the whole list, so the order counts and an extra sound fails. This is why each
        // case clears the list at its end.
        EXPECT_EQ(board_->sounds, (std::vector<std::string>{"Assets/audio/sounds/fireball.aac",
                                                            "Assets/audio/sounds/evil_laugh.aac"}));
        advance(0.7f);
        EXPECT_EQ(heard("hero 31").size(), 1u);
        // At 1.05 s, after the hit, the flip is still the one set at the start.
        EXPECT_EQ(flipped(snagon), c.snagonFlipped);
        advance(3.0f);
        board_->sounds.clear();
        snagon->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

TEST_F(FireLaserAndExplosion, AFireFlyPassingTheHeroFiresInTheMiddleOfItsWalk) {
    SkeletonCharacter* firefly = castMember("FireFly", PointF(0, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    BaseEventContext* ctx = context(doze, firefly);
    moveTo(firefly, PointF(5, 1), ctx);
    // Two steps of the monster's pause and hop, then the step onto the hero's cell.
    for (int i = 0; i < 600 && heard("hero 31").empty(); ++i) {
        // The loop is limited to 600 frames, so a walk that never sets off the attack ends in the
        // assertion below and does not hang. Testing after each tick stops it on the frame in
        // which the attack begins, before FireFly has moved away.
        tick();
        if (firefly->getIsAttacking()) break;
    }
    ASSERT_TRUE(firefly->getIsAttacking()) << "it fires on the step that reaches the hero";
    EXPECT_EQ(cellOf(firefly), PointF(2, 1));
    // The reference for the later checks: the rise and the retreat are measured from here, and
    // FireFly must return to this very point.
    const PointF fired = firefly->getPosition();
    advance(0.45f);
    EXPECT_GT(firefly->getPosition().y, fired.y) << "it rises";
    EXPECT_GT(firefly->getPosition().x, fired.x) << "level with the hero, it backs away to the right";
    advance(0.4f);
    EXPECT_EQ(heard("hero 31").size(), 1u);
    EXPECT_EQ(soundsPlayed("laser.aac"), 1);
    // At 2.05 s after firing the attack is over. FireFly stays in column 2 although its walk was
    // aimed at column 5.
    advance(1.2f);
    EXPECT_FALSE(firefly->getIsAttacking());
    EXPECT_EQ(firefly->getPosition(), fired);
    EXPECT_EQ(cellOf(firefly), PointF(2, 1)) << "the walk was halted";
}

TEST_F(FireLaserAndExplosion, DJBoothLoopsItsLasersUntilTheShowEnds) {
    SkeletonCharacter* booth = castMember("DJBooth", PointF(3, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    const PointF home = booth->getPosition();
    raise(kAfterMove, booth, context(doze, booth));
    // The steps of this test add up to 0.25, 0.85, 0.95, 1.10, 1.90, 2.00 and 3.50 s after the
    // event. They stand just before and just after each change, as 0.85 and 0.95 do around the
    // laser start at 0.9 s, so altering one step shifts all the checks that follow it.
    advance(0.25f);
    EXPECT_EQ(booth->getPosition().x, doze->getPosition().x + cellWidth()) << "it slides next to the hero";
    advance(0.6f);
    EXPECT_FALSE(isPlaying(booth, "attack"));
    advance(0.1f);
    // The booth is back home by the time its lasers loop, so it does not attack from beside the
    // hero.
    EXPECT_EQ(booth->getPosition(), home);
    EXPECT_TRUE(isPlaying(booth, "attack")) << "looping from 0.9 s";
    EXPECT_EQ(soundsPlayed("laser.aac"), 1);
    advance(0.15f);
    EXPECT_EQ(heard("hero 31").size(), 1u) << "burnt at 1.0 s";
    EXPECT_EQ(doze->getCharacterNode()->getSlotAttachment("expressions"), "surprised");
    advance(0.8f);
    EXPECT_TRUE(isPlaying(booth, "attack"));
    advance(0.1f);
    EXPECT_FALSE(isPlaying(booth, "attack")) << "stopped at 2.0 s";
    EXPECT_FALSE(doze->isVisible()) << "hidden until the burn is over";
    advance(1.5f);
    EXPECT_TRUE(doze->isVisible()) << "the burn, from 1.0 s to 3.5 s, shows him again";
}

TEST_F(FireLaserAndExplosion, RazurozadBurnsTheHeroAndDestroysItselfForItsReincarnationToBringItBack) {
    SkeletonCharacter* razurozad = castMember("Razurozad", PointF(3, 2));
    SkeletonCharacter* doze = hero("Doze", PointF(3, 2));
    listenTo(doze);
    std::vector<std::string> own;
    std::vector<double> ownTimes;
    // The power writes to the two local vectors in step: own[0] happened at ownTimes[0].
    razurozad->addPower(charactertest::RecordingPower::create("razurozad", {kSelfDestroyed, kAfterReincarnate},
                                                              &own, &ownTimes));
    // Taken before the event is raised, so the times below are delays from the event itself.
    const double t0 = now();
    raise(kAfterMove, razurozad, context(doze, razurozad));
    tick(2);
    EXPECT_TRUE(isPlaying(razurozad, "exploding"));
    advance(0.55f);
    ASSERT_EQ(heard("hero 31").size(), 1u);
    // The tolerance of 0.035 s is there because time advances in whole frames.
    EXPECT_NEAR(heard("hero 31")[0] - t0, 0.5, 0.035);
    EXPECT_EQ(soundsPlayed("explosion.aac"), 1);
    advance(0.2f);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0], "razurozad 6");
    EXPECT_NEAR(ownTimes[0] - t0, 0.7, 0.035);
    EXPECT_TRUE(razurozad->getIsDead());
    // The death seen above is not final: within these 2.1 s Razurozad must be alive again, with
    // the return as the last entry in its own record.
    advance(2.1f);
    EXPECT_FALSE(razurozad->getIsDead()) << "reincarnated";
    EXPECT_EQ(own.back(), "razurozad 9");
    advance(0.3f);
    ASSERT_EQ(board_->lifeReductions.size(), 1u) << "only the hero's burn costs a life";
    EXPECT_EQ(board_->lifeReductions[0].first, doze);
}

}  // namespace
