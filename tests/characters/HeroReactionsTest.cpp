// What the hero does when an attack lands, followed on the engine clock:
// stung, punched, burnt, hypnotised, shaken by an earthquake, hit by
// branches, and the reincarnation that ends most of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "app/RefVec2.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "engine/SkeletonAnimator.h"

using charactertest::RecordingPower;
using charactertest::TestMonster;

namespace {

// One hero on cell (2,1) and one log serve each test. The tests send the hero an event, move the
// clock on in uneven steps that land just before or after an expected change, and read the log,
// the position and the board's list of lost lives.
class HeroReactions : public CharacterFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, as hero() builds on what the fixture prepares.
        CharacterFixture::SetUp();
        doze = hero("Doze", PointF(2, 1));
        doze->addPower(
            RecordingPower::create("hero", {kHaltMove, kStung, kDied, kAfterReincarnate, kVictimStateReset}, &log));
    }
    // Delivers the event to the hero with the given opponent in the context. The data stays null
    // except for the earthquake, which carries the struck cell.
    void strike(EventType type, SkeletonCharacter* bad, RefCounted* data = nullptr) {
        doze->performActionsOnEventWithContext(BaseEvent::createEvent(type, data, doze, nullptr, nullptr, kNoEvent),
                                               context(doze, bad));
    }
    // Matches whole entries, so "hero other 16", logged for an event of the opposite character,
    // does not count as "hero 16".
    int count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : log) n += e == entry ? 1 : 0;
        return n;
    }
    SkeletonCharacter* doze = nullptr;
    std::vector<std::string> log;
};

// The direction comes from comparing columns. A monster in column 0 is left of column 2, so the
// hero lands in column 3; one in column 4 sends it to column 1, and an equal column counts as the
// right side. The checks fall at 0.55 s for the rolling eyes, 1.05 s for the landing, 2.05 s for
// the defeat and 4.15 s for the return.
TEST_F(HeroReactions, AStungHeroIsThrownAwayFromTheMonsterAndDefeatedTwoSecondsLater) {
    struct Case {
        const char* name;
        PointF badCell;
        PointF thrownTo;
    };
    for (const Case& c : {Case{"monster on the left", {0, 1}, {3, 1}}, Case{"monster on the right", {4, 1}, {1, 1}},
                          Case{"monster in the same column", {2, 3}, {1, 1}}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The board's list grows from case to case, so it is emptied to let the size of 1 below
        // speak for this case alone.
        board_->lifeReductions.clear();
        doze->setPosition(at(PointF(2, 1)));
        TestMonster* bad = monster(c.badCell);
        strike(kStung, bad);
        EXPECT_EQ(count("hero 16"), 1);
        EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
        EXPECT_EQ(doze->getCharacterNode()->getSlotAttachment("expressions"), "surprised");
        EXPECT_EQ(playing(doze, 0), "") << "idle animations off";
        advance(0.55f);
        EXPECT_TRUE(isPlaying(doze, "damaged_eye_rolling"));
        advance(0.5f);
        EXPECT_EQ(doze->getPosition(), at(c.thrownTo));
        advance(1.0f);
        EXPECT_EQ(count("hero 7"), 1) << "defeated 2 s after the sting";
        advance(2.1f);  // the reincarnation
        EXPECT_EQ(doze->getPosition(), at(PointF(2, 1)));
        EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());
        EXPECT_EQ(board_->lifeReductions.size(), 1u);
        bad->removeFromParentAndCleanup();
    }
}

// The punch leads into the sting at 0.5 s, and the sting's two seconds put the defeat at 2.5 s.
// The checks come at 0.45, 0.55, 2.55 and 4.65 s.
TEST_F(HeroReactions, APunchedHeroEndsAsAStungHeroWithOneDefeatAndOneLife) {
    TestMonster* bad = monster(PointF(1, 1));
    strike(kPunchedFromLeft, bad);
    advance(0.45f);
    EXPECT_EQ(count("hero 29"), 0);
    advance(0.1f);
    EXPECT_EQ(count("hero 29"), 1) << "stung half a second after the punch";
    EXPECT_EQ(count("hero 16"), 2) << "the punch and the sting each halt the hero";
    advance(2.0f);
    EXPECT_EQ(count("hero 7"), 1);
    advance(2.1f);
    // Counted again after the return, to show that the punch and the sting do not each bring their
    // own defeat.
    EXPECT_EQ(count("hero 7"), 1);
    ASSERT_EQ(board_->lifeReductions.size(), 1u);
    EXPECT_EQ(board_->lifeReductions[0].second, 1);
    EXPECT_EQ(count("hero 9"), 1);
    EXPECT_EQ(count("hero 53"), 1);
}

// The monster in column 0 is on the left, so the hero is thrown from column 2 to 3, as with a
// sting. It is then hidden and reappears on its origin with one life gone, and the victim state is
// reset although no defeat was raised.
TEST_F(HeroReactions, ABurntHeroComesBackAtItsOriginAndLosesItsLifeWithoutAReincarnation) {
    TestMonster* bad = monster(PointF(0, 1));
    strike(kBurnt, bad);
    tick(2);
    // Tracks 0 and 1 belong to breathing and blinking, so the burning plays on the next one, 2.
    EXPECT_EQ(playing(doze, 2), "burnt");
    advance(1.1f);
    EXPECT_EQ(doze->getPosition(), at(PointF(3, 1)));
    advance(0.9f);  // 2.03 s in
    EXPECT_FALSE(doze->isVisible());
    advance(0.5f);  // 2.53 s
    EXPECT_TRUE(doze->isVisible());
    EXPECT_EQ(doze->getPosition(), at(PointF(2, 1)));
    ASSERT_EQ(board_->lifeReductions.size(), 1u);
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());
    EXPECT_EQ(count("hero 7"), 0) << "no defeat";
    EXPECT_EQ(count("hero 53"), 1);
    EXPECT_EQ(playing(doze, 0), "idle_breathing");
}

TEST_F(HeroReactions, AHypnotisedHeroRisesShakesAndSinksAndTheHypnotistIsResetAtTheEnd) {
    TestMonster* hypnotist = monster(PointF(4, 1));
    // Read before the two loops start: the attack takes this track and the hand wave the one above
    // it, which is why both numbers are checked at the end.
    const int waveTrack = hypnotist->getTopTrack();
    hypnotist->playAnimationLoop("player_attack_2", true);
    hypnotist->playAnimationLoop("hand_wave", true);
    strike(kHypnotised, hypnotist);
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    advance(0.15f);
    EXPECT_EQ(doze->getCharacterNode()->getSlotAttachment("expressions"), "surprised");
    advance(0.7f);  // 0.85 s: risen
    EXPECT_GT(doze->getPosition().y, at(PointF(2, 1)).y);
    advance(3.1f);  // 3.95 s
    EXPECT_EQ(count("hero 7"), 1);
    EXPECT_EQ(doze->getPosition().y, at(PointF(2, 1)).y) << "sunk back";
    // By 3.95 s both of the hypnotist's loops are gone and its idle animation is back on track 0.
    EXPECT_EQ(posedBy(hypnotist, waveTrack), "");
    EXPECT_EQ(posedBy(hypnotist, waveTrack + 1), "");
    EXPECT_EQ(playing(hypnotist, 0), "idle");
}

// The row comes from the event's data, not from the monster, which stands on the hero's row 1 in
// both strikes. Cell (0,2) leaves the hero alone; cell (0,1) hits it although its column is 2, so
// the column does not matter.
TEST_F(HeroReactions, AnEarthquakeShakesOnlyAHeroOnTheStruckRow) {
    TestMonster* bad = monster(PointF(5, 1));
    strike(kEarthquake, bad, RefVec2::create(PointF(0, 2)));
    advance(3.0f);
    EXPECT_TRUE(log.empty()) << "another row: nothing";
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());

    strike(kEarthquake, bad, RefVec2::create(PointF(0, 1)));
    // Straight after the strike the halt is the sole entry; the sting follows once the wobble is
    // over, and the defeat two seconds after that, at about 2.8 s.
    EXPECT_EQ(log, std::vector<std::string>{"hero 16"});
    advance(0.45f);
    EXPECT_NE(doze->getRootNode()->getRotation(), 0.0f) << "wobbling";
    advance(0.4f);
    EXPECT_EQ(doze->getRootNode()->getRotation(), 0.0f) << "upright after 0.8 s";
    EXPECT_EQ(count("hero 29"), 1);
    advance(2.0f);
    EXPECT_EQ(count("hero 7"), 1);
}

// The event goes to the thrower, so strike() does not fit here. The halt is the thrower's own: its
// recorder logs "thrower 16", while the hero's logs the same event as one of the other character.
TEST_F(HeroReactions, BranchesThrownByTheMonsterHaltItAndFreezeTheHero) {
    TestMonster* thrower = monster(PointF(4, 1));
    thrower->addPower(RecordingPower::create("thrower", {kHaltMove}, &log));
    thrower->performActionsOnEventWithContext(
        BaseEvent::createEvent(kBranchesThrown, nullptr, thrower, nullptr, nullptr, kNoEvent), context(doze, thrower));
    EXPECT_EQ(log, (std::vector<std::string>{"hero other 16", "thrower 16"}));
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    advance(5.0f);
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower()) << "nothing frees it";
}

// Moving the root node leaves the monster's origin at (3,3), and that is where it returns. It is
// dead at once and alive again by 2.1 s, with the return reported before the victim reset and
// nothing added to the lost lives.
TEST_F(HeroReactions, AMonsterThatDestroyedItselfComesBackWithoutLosingALife) {
    TestMonster* razurozad = monster(PointF(3, 3));
    razurozad->addPower(ReincarnationEventHandler::create());
    razurozad->addPower(RecordingPower::create("monster", {kAfterReincarnate, kVictimStateReset}, &log));
    razurozad->getRootNode()->setPosition(at(PointF(5, 3)));  // where it blew up
    razurozad->performActionsOnEventWithContext(
        BaseEvent::createEvent(kSelfDestroyed, nullptr, razurozad, nullptr, nullptr, kNoEvent),
        context(doze, razurozad));
    EXPECT_TRUE(razurozad->getIsDead());
    advance(2.1f);
    EXPECT_FALSE(razurozad->getIsDead());
    EXPECT_EQ(razurozad->getPosition(), at(PointF(3, 3)));
    EXPECT_TRUE(board_->lifeReductions.empty());
    // The hero's recorder listens for the same two events in the same log, so the monster's
    // entries are picked out by their label.
    std::vector<std::string> own;
    for (const std::string& e : log) {
        if (e.rfind("monster", 0) == 0) own.push_back(e);
    }
    EXPECT_EQ(own, (std::vector<std::string>{"monster 9", "monster 53"}));
}

// The opacity is set as a fraction and read from the node on a scale to 255: 0.5 * 255 = 127.5,
// cut to 127. The other edition brings the hero back fully opaque at 255.
TEST_F(HeroReactions, InTheMultiplayerEditionAHalfTransparentHeroComesBackHalfTransparent) {
    struct Case {
        const char* name;
        const char* package;
        int opacity;
    };
    for (const Case& c : {Case{"story edition", "com.tessavon.quazzle2", 255},
                          Case{"multiplayer edition", "com.tessavon.quazzle_2_mp", 127}}) {
        SCOPED_TRACE(c.name);
        Device device;
        device.packageId = c.package;
        onDevice(device);
        SkeletonCharacter* ghost = hero("Zodoz", PointF(0, 0));
        ghost->setOpacity(0.5f);
        // The defeat is sent directly and without an opponent, so the reincarnation has to cope
        // with a null one in the context.
        ghost->performActionsOnEventWithContext(
            BaseEvent::createEvent(kDied, nullptr, ghost, nullptr, nullptr, kNoEvent), context(ghost, nullptr));
        advance(2.1f);
        EXPECT_EQ(ghost->getRootNode()->getOpacity(), c.opacity);
    }
}

}  // namespace
