// What all attacks share, and the two pushing attacks: Dozorevu's punch and
// DarkFly's push, the gate that keeps a second attack off a victim, and the
// impact icon beside the hero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AttackFixture.h"
#include "board/grid/LandGrid.h"
#include "characters/events/BaseEventContext.h"
#include "characters/powers/attacks/FlyPushEventHandler.h"
#include "engine/SceneNode.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"

using charactertest::RecordingPower;
using charactertest::TestMonster;

namespace {

class AttackPowers : public AttackFixture {
protected:
    // The hero `cells` cell widths right of the point, the float just at or beyond it.
    PointF beside(const PointF& point, float cells) const {
        const float wanted = cells * cellWidth();
        // The sum is rounded to a float, so x - point.x can come out a hair below the wanted
        // distance. The loop below moves x up one representable value at a time until it no longer
        // does. Without that, a hero meant to stand at exactly 0.8 cells could count as nearer and
        // be punched.
        float x = point.x + wanted;
        while (x - point.x < wanted) x = std::nextafter(x, INFINITY);
        return PointF(x, point.y);
    }
    // The board's impact icon, 40 points wide.
    SceneNode* addImpactIcon() {
        // The icon starts invisible, so a flash shows as a rise in opacity. It is given to the
        // board and not to a power, which has to find it there by itself.
        SceneNode* icon = SceneNode::create();
        icon->setContentSize(SizeF(40, 40));
        icon->setOpacity(0);
        board_->addChild(icon, 20, 301);
        return icon;
    }
};

// The limit is strict: 0.79 of a cell is in reach and 0.8 is not. The third case keeps 0.79 but
// puts the hero one row lower, so a missing punch there can only come from the row.
TEST_F(AttackPowers, DozorevuPunchesAHeroLessThanEightTenthsOfACellAwayOnItsRow) {
    struct Case {
        const char* name;
        float cells;
        PointF heroCell;
        bool punched;
    };
    for (const Case& c : {Case{"0.79 cell right", 0.79f, PointF(0, 1), true},
                          Case{"0.8 cell right", 0.8f, PointF(0, 1), false},
                          Case{"0.79 cell right on the row below", 0.79f, PointF(0, 2), false}}) {
        SCOPED_TRACE(c.name);
        forget();
        SkeletonCharacter* dozorevu = castMember("Dozorevu", PointF(0, 1));
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        doze->setPosition(beside(at(c.heroCell), c.cells));
        const float apart = doze->getGroundPosition().x - dozorevu->getGroundPosition().x;
        // Proves that the rounding left the gap where the case wants it, at most a thousandth of a
        // point too wide. Otherwise the 0.8 case would say nothing about the limit.
        ASSERT_GE(apart, c.cells * cellWidth());
        ASSERT_LT(apart, c.cells * cellWidth() + 0.001f);
        listenTo(doze);
        raise(kAfterMove, dozorevu, context(doze, dozorevu));
        EXPECT_EQ(doze->getIsVictimOfOpponentsPower(), c.punched);
        advance(1.1f);
        EXPECT_EQ(heard("hero 27").size(), c.punched ? 1u : 0u);
        // Together with the 1.1 s above this outlasts the whole course of a punch, which ends with
        // the reincarnation at about 5.5 s. Only then are both characters taken off, so that the
        // next case starts on a clear board.
        advance(5.0f);
        dozorevu->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

// Walks through one punch from the trigger to the return of the hero. Times are measured from t0,
// and each advance ends shortly after the step it checks: about 1.0 s, 1.55 s, 3.55 s and 5.55 s.
TEST_F(AttackPowers, APunchedHeroIsKnockedAwayThenStungDefeatedAndBackHomeOnTime) {
    SkeletonCharacter* dozorevu = castMember("Dozorevu", PointF(2, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(3, 1));
    const PointF home = doze->getOriginPosition();
    // Half a cell to the right of the monster is within reach. Setting the position also moves the
    // hero's origin, so origin is read after this line and home before it, and the two differ.
    doze->setPosition(at(PointF(2, 1)) + PointF(0.5f * cellWidth(), 0));
    const PointF start = doze->getPosition();
    const PointF origin = doze->getOriginPosition();
    listenTo(doze);
    const double t0 = now();
    // The event is raised on the hero, yet the monster acts, because the context names both of
    // them.
    raise(kAfterMove, doze, context(doze, dozorevu));  // the hero's own arrival next to it
    EXPECT_EQ(heard("hero 16").size(), 1u) << "the hero halts";
    EXPECT_TRUE(flipped(dozorevu)) << "it turns to the hero on its right";
    tick(2);
    EXPECT_TRUE(isPlaying(dozorevu, "attack"));
    EXPECT_EQ(soundsPlayed("thud.aac"), 1);
    advance(0.3f);
    EXPECT_GT(doze->getPosition().x, start.x) << "knocked to the right";
    EXPECT_GT(doze->getPosition().y, start.y) << "and up";

    advance(0.7f);
    ASSERT_EQ(heard("hero 27").size(), 1u);
    EXPECT_NEAR(heard("hero 27")[0] - t0, 1.0, 0.035) << "punched from the left at 1.0 s";
    advance(0.55f);
    ASSERT_EQ(heard("hero 29").size(), 1u);
    EXPECT_NEAR(heard("hero 29")[0] - t0, 1.5, 0.035) << "stung half a second later";
    // At about 1.55 s it still faces the hero, since turning back is a separate step that comes
    // after the sting.
    EXPECT_TRUE(flipped(dozorevu));
    advance(2.0f);
    EXPECT_FALSE(flipped(dozorevu)) << "turned back at 1.75 s";
    ASSERT_EQ(heard("hero 7").size(), 1u);
    EXPECT_NEAR(heard("hero 7")[0] - t0, 3.5, 0.035) << "defeated";
    advance(2.0f);
    ASSERT_EQ(heard("hero 9").size(), 1u);
    EXPECT_NEAR(heard("hero 9")[0] - t0, 5.5, 0.05) << "reincarnated";
    // The hero returns to the place he was last set down on, half a cell off the grid cell, and
    // not to the cell he was first given.
    EXPECT_EQ(doze->getPosition(), origin);
    EXPECT_NE(origin, home);
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());
    // Punch, sting and defeat are three events of one attack and cost a single life.
    ASSERT_EQ(board_->lifeReductions.size(), 1u);
    EXPECT_EQ(board_->lifeReductions[0].first, doze);
}

// The mirror image of the case above. The unmirrored skeleton already faces left, so the monster
// does not turn, and the hero receives event 26 where a hero on the right receives 27.
TEST_F(AttackPowers, AHeroLeftOfDozorevuIsKnockedLeftAndPunched) {
    SkeletonCharacter* dozorevu = castMember("Dozorevu", PointF(3, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(3, 1));
    doze->setPosition(at(PointF(3, 1)) - PointF(0.5f * cellWidth(), 0));
    const PointF start = doze->getPosition();
    listenTo(doze);
    raise(kAfterMove, dozorevu, context(doze, dozorevu));
    EXPECT_FALSE(flipped(dozorevu));
    advance(0.3f);
    EXPECT_LT(doze->getPosition().x, start.x);
    advance(0.75f);
    EXPECT_EQ(heard("hero 26").size(), 1u);
    EXPECT_TRUE(heard("hero 27").empty());
}

TEST_F(AttackPowers, APunchRequestPunchesOnlyWhenRaisedOnDozorevuWithTheHeroInReach) {
    SkeletonCharacter* dozorevu = castMember("Dozorevu", PointF(2, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    // The hero shares the monster's cell here, so distance cannot be the reason that nothing
    // happens. The wait of 1.2 s is longer than the 1.0 s a punch takes to land.
    raise(kPunchRequested, doze, context(doze, dozorevu));
    advance(1.2f);
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower()) << "asked of the hero: ignored";
    EXPECT_TRUE(log.empty());

    // Two cells away, well past the 0.8 limit. The victim flag is set as soon as an attack starts,
    // so it can be read without letting time pass.
    doze->setPosition(at(PointF(4, 1)));
    raise(kPunchRequested, dozorevu, context(doze, dozorevu));
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower()) << "out of reach";

    // The gap is now zero. Event 27 needs the hero to be to the right of the monster, so an equal
    // position falls to the other side and gives 26.
    doze->setPosition(at(PointF(2, 1)));
    raise(kPunchRequested, dozorevu, context(doze, dozorevu));
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    advance(1.1f);
    EXPECT_EQ(heard("hero 26").size(), 1u) << "same cell, not right of it: punched";
}

// Every attacker of the cast, where it stands and the trigger that would start it.
struct Attacker {
    const char* monster;
    PointF cell;
    EventType trigger;
};
// The victim below stands on (2, 1). Attackers with that cell share it with him, and those on (1,
// 1) stand one cell to his left. Each trigger is one the monster would answer with an attack if
// nothing held it back.
const Attacker kAttackers[] = {
    {"Dozorevu", {2, 1}, kAfterMove},  {"DarkFly", {2, 1}, kAfterMove},       {"Rivuzidi", {2, 1}, kStingNow},
    {"Platos", {1, 1}, kAfterMove},    {"TikTok", {2, 1}, kTargetInReach},    {"Gecko", {1, 1}, kTargetInReach},
    {"Rodaruv", {1, 1}, kRodaruvAttackNow}, {"PartyFig", {1, 1}, kAfterMove}, {"Hypno", {1, 1}, kHypnotiseNow},
    {"Pyromancer", {1, 1}, kPyroAttackNow}, {"Snagon", {1, 1}, kAfterMove},  {"FireFly", {2, 1}, kAfterStep},
    {"DJBooth", {1, 1}, kAfterMove},   {"Razurozad", {2, 1}, kExplodeNow},    {"DarkBlob", {1, 1}, kAfterMove},
    {"Darkagon", {1, 1}, kAfterMove}};

// Runs every attacker twice, once against a hero who is already a victim and once with the monster
// dead. Either condition alone has to keep the attack from starting, so neither an event nor a
// sound may appear.
TEST_F(AttackPowers, NoAttackStartsOnAVictimNorFromADeadMonster) {
    for (const Attacker& c : kAttackers) {
        for (bool deadMonster : {false, true}) {
            SCOPED_TRACE(std::string(c.monster) + (deadMonster ? ", dead" : ", hero a victim"));
            forget();
            // The board collects sounds for the whole test, so what an earlier round left behind
            // has to go before this one is judged.
            board_->sounds.clear();
            SkeletonCharacter* attacker = castMember(c.monster, c.cell);
            // A stand-in hero that keeps whatever flag it is given.
            TestMonster* victim = monster(PointF(2, 1));
            listenTo(victim);
            if (deadMonster) attacker->setIsDead(true);
            else victim->setIsVictimOfOpponentsPower(true);
            raise(c.trigger, attacker, context(victim, attacker));
            // Longer than the slowest attack of the cast, DarkBlob's, which needs 4.5 s to land.
            advance(5.0f);
            // The message is built only when the check fails, and then log has an entry, so
            // front() is not called on an empty vector.
            EXPECT_TRUE(log.empty()) << log.front();
            EXPECT_TRUE(board_->sounds.empty());
            attacker->removeFromParentAndCleanup();
            victim->removeFromParentAndCleanup();
        }
    }
}

TEST_F(AttackPowers, AnAttackerThatIsNotTheBoardsMonsterLeavesTheHeroAloneWhileTheMonsterIsInReach) {
    // The powers that strike only for the board's own monster. Its monster of
    // the same kind shares the hero's cell, so reach and row let everyone in.
    for (const Attacker& c : {Attacker{"PartyFig", {0, 3}, kAfterMove}, Attacker{"Snagon", {0, 3}, kAfterMove},
                              Attacker{"FireFly", {0, 3}, kAfterStep}, Attacker{"DarkBlob", {0, 3}, kAfterMove}}) {
        SCOPED_TRACE(c.monster);
        forget();
        board_->sounds.clear();
        SkeletonCharacter* attacker = castMember(c.monster, c.cell);
        SkeletonCharacter* boards = castMember(c.monster, PointF(2, 1));
        SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
        listenTo(doze);
        // The event goes to the attacker on (0, 3), while the context names the other monster, the
        // one beside the hero. A power that looked only at the context would find its monster in
        // reach and strike.
        raise(c.trigger, attacker, context(doze, boards));
        advance(3.0f);
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());
        EXPECT_TRUE(board_->sounds.empty());
        for (SkeletonCharacter* one : {attacker, boards, doze}) one->removeFromParentAndCleanup();
    }
}

TEST_F(AttackPowers, AMonsterRemovedBeforeItsBlowLandsIsFreedAndGivesTheHeroBack) {
    // The attacks whose victim event comes from the monster's own script, the
    // monster removed with cleanup (as a rewind or a last shot removes it)
    // 0.1 s in, before any of them lands.
    const Attacker removed[] = {{"Dozorevu", {2, 1}, kAfterMove},   {"Rivuzidi", {2, 1}, kStingNow},
                                {"Platos", {1, 1}, kAfterMove},     {"TikTok", {2, 1}, kTargetInReach},
                                {"Gecko", {1, 1}, kTargetInReach},  {"FireFly", {2, 1}, kAfterStep},
                                {"Pyromancer", {1, 1}, kPyroAttackNow}, {"Razurozad", {2, 1}, kExplodeNow},
                                {"DarkBlob", {1, 1}, kAfterMove},   {"Vidavir", {2, 2}, kFlipLandNow}};
    for (const Attacker& c : removed) {
        SCOPED_TRACE(c.monster);
        forget();
        // Made by hand and not with castMember(), whose cast_ would hold another reference until
        // the end of the test and spoil the count of one checked below.
        RefPtr<SkeletonCharacter> attacker(TessavonFactory::createCharacterInstance(c.monster));
        attacker->initCharacter();
        attacker->adjustScaleFor(kPlayContext);
        attacker->setPosition(at(c.cell));
        attacker->addToParentZ(static_cast<SceneNode*>(board_), 10);
        SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
        listenTo(doze);
        {
            // Only the attack holds the context (and through it the monster).
            RefPtr<BaseEventContext> ctx(BaseEventContext::createContext(board_->getLandGrid(), doze,
                                                                         attacker.get(), board_));
            // The context's RefPtr ends with this block. From here on the attack alone decides how
            // long the context, and the monster in it, stay alive.
            raise(c.trigger, attacker.get(), ctx.get());
        }
        advance(0.1f);
        // Stops the test if the attack never began, since every check after the removal would then
        // pass without proving anything.
        ASSERT_TRUE(doze->getIsVictimOfOpponentsPower()) << "the attack is under way";
        attacker->removeFromParentAndCleanup();
        advance(3.0f);
        drain();
        EXPECT_FALSE(doze->getIsVictimOfOpponentsPower()) << "back in the learner's hands";
        // What the hero heard before the removal stays in the log, so it cannot be expected to be
        // empty. Events 16 and 17 belong to the start of an attack, and any other entry would be a
        // blow that came without its monster.
        for (const std::string& heard : log) {
            // Only the halts at the start of the attack.
            EXPECT_TRUE(heard == "hero 16" || heard == "hero other 16" || heard == "hero other 17")
                << "no blow landed: " << heard;
        }
        EXPECT_EQ(attacker->getReferenceCount(), 1u) << "nothing of the attack holds the monster";
        // The victim flag alone does not show that the hero is free. A halt or a movement left
        // over from the attack would keep him from reaching (5, 3). The context has no monster, so
        // nothing can attack him on the way.
        moveTo(doze, PointF(5, 3), context(doze, nullptr));
        advance(3.0f);
        EXPECT_EQ(cellOf(doze), PointF(5, 3)) << "he walks where he is sent";
        doze->removeFromParentAndCleanup();
    }
}

// The context carries a null hero, and each attacker has to cope with it: no sound, no step from
// its place and no attacking state, even five seconds after its trigger.
TEST_F(AttackPowers, AContextWithoutAHeroLeavesEveryAttackerIdle) {
    for (const Attacker& c : kAttackers) {
        SCOPED_TRACE(c.monster);
        board_->sounds.clear();
        SkeletonCharacter* attacker = castMember(c.monster, c.cell);
        const PointF stood = attacker->getPosition();
        raise(c.trigger, attacker, context(nullptr, attacker));
        advance(5.0f);
        EXPECT_TRUE(board_->sounds.empty());
        EXPECT_EQ(attacker->getPosition(), stood);
        EXPECT_FALSE(attacker->getIsAttacking());
        attacker->removeFromParentAndCleanup();
    }
}

TEST_F(AttackPowers, DarkFlysPushDoesNotMakeAVictimSoItCanPushTwiceAndFlashesTheImpact) {
    SceneNode* icon = addImpactIcon();
    SkeletonCharacter* fly = castMember("DarkFly", PointF(2, 1));
    // A pushed character without reactions: nothing else makes it a victim.
    TestMonster* pushed = monster(PointF(2, 1));
    pushed->addPower(RecordingPower::create("pushed", {kHaltMove, kPunched, kPunchedFromLeft}, &log));
    // Three tenths of a cell to the right, so the push comes from the left and is recorded as 27.
    pushed->setPosition(at(PointF(2, 1)) + PointF(0.3f * cellWidth(), 0));
    raise(kAfterMove, fly, context(pushed, fly));
    EXPECT_FALSE(pushed->getIsVictimOfOpponentsPower());
    // Checked before any frame has passed, since the push lands while the event is being raised.
    // The victim flag stays down, and that is what lets the second push below go through.
    EXPECT_EQ(log, (std::vector<std::string>{"pushed 16", "pushed 27"}));
    // One push plays the sound twice, so two pushes make four.
    EXPECT_EQ(soundsPlayed("thud.aac"), 2);
    tick();
    EXPECT_EQ(icon->getOpacity(), 255) << "the icon flashes";
    advance(0.2f);
    EXPECT_EQ(icon->getOpacity(), 0);
    // The icon is scaled to a tenth of the board's width, whatever its own size. On a board 800
    // points wide that would be 80 points, and 80 / 40 gives a scale of 2.
    EXPECT_FLOAT_EQ(icon->getScale(), charactertest::TestBoard::kWidth / 10.0f / 40.0f);

    // DarkFly answers single steps only when they are its own. The same event raised on the fly
    // two lines further down adds a halt and a push, which takes the log from two entries to four.
    raise(kAfterStep, pushed, context(pushed, fly));
    EXPECT_EQ(log.size(), 2u) << "the pushed one's single steps do not trigger it";
    raise(kAfterStep, fly, context(pushed, fly));
    EXPECT_EQ(log.size(), 4u) << "a second push";
    EXPECT_EQ(soundsPlayed("thud.aac"), 4);
}

TEST_F(AttackPowers, TheImpactIconStandsBesideTheOpponentAndNeverHigherThanItsHeightAllows) {
    SceneNode* icon = addImpactIcon();
    auto* power = FlyPushEventHandler::create();
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    SkeletonCharacter* fly = castMember("DarkFly", PointF(4, 1));
    const RectF original = doze->getOriginalBoundingBox();
    const PointF ground = doze->getGroundPosition();

    // Its own actor: the icon goes to the left, the height of the built box.
    const float rootHeight = doze->getRootNode()->getBoundingBox().size.height;
    // Makes sure the first branch is the one tested. The built box counts as long as it is less
    // than one and a half times as high as the root node: with 90 and 80, 90 is below 120, so the
    // icon stands 90 / 1.4, about 64 points, above the ground.
    ASSERT_LT(original.size.height, 1.5f * rootHeight);
    PointF placed = power->positionImpactIconForOpponent(board_, doze);
    EXPECT_EQ(placed, icon->getPosition());
    // The hero passed as his own actor is not to the right of himself, so the icon goes left by
    // the box width divided by 3.5.
    EXPECT_FLOAT_EQ(placed.x, ground.x - original.size.width / 3.5f);
    EXPECT_FLOAT_EQ(placed.y, ground.y + original.size.height / 1.4f);

    // An actor on the right sends it right.
    placed = power->positionImpactIconForOpponentAndActorAndGroundPositionShouldUseOriginalBoundingBox(
        board_, doze, fly, ground, true);
    // The fly stands two cells to the right, so only the sign changes and the distance stays the
    // same.
    EXPECT_FLOAT_EQ(placed.x, ground.x + original.size.width / 3.5f);

    // A hero shrunk below two thirds of its built box: its root node's height.
    doze->getRootNode()->setScale(0.3f);
    const float shrunk = doze->getRootNode()->getBoundingBox().size.height;
    // The other branch: with a built height of 90 and a root node shrunk to 24, 90 is above 36,
    // and the icon is placed by the 24. Otherwise it would hang far above a shrunken hero.
    ASSERT_GT(original.size.height, 1.5f * shrunk);
    placed = power->positionImpactIconForOpponent(board_, doze);
    EXPECT_FLOAT_EQ(placed.y, ground.y + shrunk / 1.4f);

    // Here the caller chooses the place, and the power returns it as it was given.
    EXPECT_EQ(power->setImpactIconPositionAtPosition(board_, PointF(7, 8)), PointF(7, 8));
}

}  // namespace
