// The close-range attacks: Rivuzidi's sting, Platos's tail sting, TikTok's
// shock, Gecko's zap, Rodaruv's strike, PartyFig's fart, Hypno's hypnosis
// and DarkFly's flying sting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttackFixture.h"
#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/FlyStingEventHandler.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"

namespace {

// Notes whether the hero can be seen when each sting lands.
class VisibilityProbe : public BaseEventHandler {
public:
    // The probe is added to the hero next to the usual listener, since the log holds events and
    // times but not how the hero looked.
    static VisibilityProbe* create(std::vector<bool>* seen) {
        VisibilityProbe* probe = makeAutoreleased<VisibilityProbe>();
        probe->seen_ = seen;
        probe->addApplicableEvent(kStung);
        return probe;
    }
    // Reads visibility while the sting is being handled. The hero is shown again right after it,
    // so a check made once the frame is over would always find it visible.
    void applyOnEventWithContext(TessavonEvent* event, EventContext*) override {
        seen_->push_back(event->getTarget()->isVisible());
    }

private:
    // Borrowed from the test, which must keep the vector alive while stings can still land.
    std::vector<bool>* seen_ = nullptr;
};

// The tests raise an event by hand and read what the hero heard. heard() gives the times of the
// matching entries, so its size counts them and its first element dates the first one.
class StingsShocksAndZaps : public AttackFixture {};

TEST_F(StingsShocksAndZaps, RivuzidiStingsOnlyAHeroInItsVeryCell) {
    struct Case {
        const char* name;
        PointF heroCell;
        EventType trigger;
        bool onHero;
        bool stung;
    };
    // After a move, by either side, the two must share a cell. kStingNow skips that condition,
    // which the last case shows from the cell where the third one failed.
    for (const Case& c : {Case{"same cell, its own move", {2, 1}, kAfterMove, false, true},
                          Case{"same cell, the hero's move", {2, 1}, kAfterMove, true, true},
                          Case{"next cell on the row", {3, 1}, kAfterMove, false, false},
                          Case{"next cell, asked to sting", {3, 1}, kStingNow, false, true}}) {
        SCOPED_TRACE(c.name);
        // The log and the sounds outlive a case, so both are emptied between cases; otherwise the
        // counts of one below would include earlier stings.
        forget();
        SkeletonCharacter* rivuzidi = castMember("Rivuzidi", PointF(2, 1));
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        listenTo(doze);
        const PointF start = rivuzidi->getPosition();
        raise(c.trigger, c.onHero ? doze : rivuzidi, context(doze, rivuzidi));
        if (c.stung) {
            // The sting is caught at three points: rising at 0.45 s, landed by 1.05 s and back
            // home by 2.05 s.
            advance(0.45f);
            EXPECT_GT(rivuzidi->getPosition().y, start.y) << "it rises over the hero";
            advance(0.6f);
            EXPECT_EQ(heard("hero 29").size(), 1u);
            EXPECT_EQ(soundsPlayed("zap.aac"), 1);
            advance(1.0f);
            EXPECT_EQ(rivuzidi->getPosition(), start) << "back where it started";
        } else {
            // Longer than the 1.05 s within which a real sting is heard, so an empty log means
            // that none was started.
            advance(1.1f);
            EXPECT_TRUE(log.empty());
        }
        // Lets whatever the sting started run out before the pair is removed, so that nothing of
        // it reaches the next case.
        advance(4.0f);
        board_->sounds.clear();
        rivuzidi->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

TEST_F(StingsShocksAndZaps, PlatosDartsToHalfACellFromTheHeroAndBackUnlessHidden) {
    SkeletonCharacter* platos = castMember("Platos", PointF(3, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    // Tried first with the hero in the very cell that gets it stung below, so only being hidden
    // can explain the silence.
    platos->setVisible(false);
    raise(kAfterMove, platos, context(doze, platos));
    advance(0.5f);
    EXPECT_TRUE(log.empty()) << "a hidden Platos does not sting";

    platos->setVisible(true);
    const PointF home = platos->getPosition();
    // This time the hero's move is the trigger: Platos reacts to either side's move, as long as it
    // can be seen.
    raise(kAfterMove, doze, context(doze, platos));
    EXPECT_FALSE(flipped(platos)) << "the hero is on its left";
    advance(0.25f);
    // With the hero in column 2 and Platos in column 3, the dart ends midway between them on the
    // hero's right. Only x changes; Platos keeps its own height.
    EXPECT_EQ(platos->getPosition(), PointF(doze->getPosition().x + 0.5f * cellWidth(), home.y));
    EXPECT_EQ(heard("hero 29").size(), 1u);
    advance(1.3f);
    EXPECT_EQ(platos->getPosition(), home);
}

TEST_F(StingsShocksAndZaps, TikTokShocksOnTargetInReachFromAnywhereButAfterAMoveOnlyClose) {
    struct Case {
        const char* name;
        PointF heroAt;  // cell, with a fraction of a cell to the right
        EventType trigger;
        bool shocked;
    };
    // The last two cases differ in the row alone: 0.7 of a cell is close enough on the same row
    // and not one row down. kTargetInReach asks for neither closeness nor a shared row.
    for (const Case& c : {Case{"in reach, across the board", {5.0f, 3}, kTargetInReach, true},
                          Case{"a move, across the board", {5.0f, 3}, kAfterMove, false},
                          Case{"a move, 0.7 cell away", {0.7f, 0}, kAfterMove, true},
                          Case{"a move, 0.7 cell away a row down", {0.7f, 1}, kAfterMove, false}}) {
        SCOPED_TRACE(c.name);
        forget();
        board_->sounds.clear();
        SkeletonCharacter* tiktok = castMember("TikTok", PointF(0, 0));
        // Starts half transparent so that the full opacity checked below must have been set by the
        // shock.
        tiktok->setOpacity(0.4f);
        SkeletonCharacter* doze = heroNamed("attackhero", PointF(0, c.heroAt.y));
        // A cell can't express 0.7 of a column, so the hero is placed in column 0 and then shifted
        // by that fraction of a cell's width.
        doze->setPosition(at(PointF(0, c.heroAt.y)) + PointF(c.heroAt.x * cellWidth(), 0));
        listenTo(doze);
        const double t0 = now();
        raise(c.trigger, tiktok, context(doze, tiktok));
        // The flag is set within raise, before any frame, so from that moment the hero counts as a
        // victim although the sting comes 0.5 s later.
        EXPECT_EQ(doze->getIsVictimOfOpponentsPower(), c.shocked);
        if (c.shocked) {
            EXPECT_FLOAT_EQ(tiktok->getOpacity(), 1.0f) << "fully seen while it shocks";
            EXPECT_EQ(heard("hero 16").size(), 1u);
            tick(2);
            EXPECT_TRUE(isPlaying(tiktok, "attack_4"));
            advance(0.5f);
            // Must stop the case when nothing was heard, because the next line reads the first
            // element.
            ASSERT_EQ(heard("hero 29").size(), 1u);
            EXPECT_NEAR(heard("hero 29")[0] - t0, 0.5, 0.035);
            EXPECT_EQ(soundsPlayed("zap.aac"), 1);
            tick();
            EXPECT_TRUE(isPlaying(doze, "shock"));
            // About 1.6 s after the trigger, just past the 1.5 s after which TikTok goes back to
            // idle.
            advance(1.1f);
            EXPECT_TRUE(isPlaying(tiktok, "idle")) << "idle again after 1.5 s";
        } else {
            // Twice the 0.5 s a shock needs to land.
            advance(1.0f);
            EXPECT_TRUE(log.empty());
        }
        advance(4.0f);
        tiktok->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

TEST_F(StingsShocksAndZaps, GeckoZapsLikeAShockButBurnsAndFacesTheHeroMeanwhile) {
    SkeletonCharacter* gecko = castMember("Gecko", PointF(3, 2));
    SkeletonCharacter* doze = hero("Doze", PointF(4, 2));
    listenTo(doze);
    raise(kAfterMove, gecko, context(doze, gecko));
    tick();
    EXPECT_TRUE(flipped(gecko));
    EXPECT_TRUE(flipped(doze));
    EXPECT_EQ(soundsPlayed("zap.aac"), 1);
    // Just past the half second at which the shock lands.
    advance(0.55f);
    EXPECT_EQ(heard("hero 31").size(), 1u) << "burnt, not stung";
    EXPECT_TRUE(heard("hero 29").empty());
    advance(1.0f);
    // Some 1.55 s after the trigger the turn is undone, so the flip lasts only for the attack.
    EXPECT_FALSE(flipped(gecko));

    // Asked from anywhere it zaps too.
    SkeletonCharacter* far = hero("Zodoz", PointF(0, 0));
    listenTo(far);
    // Drops the first hero's entries, so the single 31 counted below belongs to the second zap.
    forget();
    // The new hero is three columns and two rows away, and it is the context that makes it the
    // target; Doze still stands in the next cell.
    raise(kTargetInReach, gecko, context(far, gecko));
    advance(0.55f);
    EXPECT_EQ(heard("hero 31").size(), 1u);
}

TEST_F(StingsShocksAndZaps, RodaruvStingsAtOnceFacingTheHeroAndIsResetASecondLater) {
    SkeletonCharacter* rodaruv = castMember("Rodaruv", PointF(2, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(3, 1));
    listenTo(doze);
    raise(kAfterMove, rodaruv, context(doze, rodaruv));
    // No frame has run since raise, so the sting is part of handling the event and doesn't wait
    // for the animation.
    EXPECT_EQ(heard("hero 29").size(), 1u) << "stung at once";
    EXPECT_TRUE(flipped(rodaruv));
    tick();
    EXPECT_TRUE(isPlaying(rodaruv, "player_attack"));
    advance(1.05f);
    EXPECT_FALSE(flipped(rodaruv));
    EXPECT_TRUE(isPlaying(rodaruv, "idle"));
}

TEST_F(StingsShocksAndZaps, PartyFigTurnsItsBackAndTheHeroVanishesJustForTheSting) {
    struct Case {
        const char* name;
        PointF heroCell;
        bool figFlipped;
    };
    // The flip is the reverse of what Gecko and Rodaruv do: with the hero on the right they are
    // flipped and PartyFig is not, which is what turns its back. The hero gets the opposite flip.
    for (const Case& c : {Case{"hero on its left", {1, 1}, true}, Case{"hero on its right", {3, 1}, false}}) {
        SCOPED_TRACE(c.name);
        forget();
        SkeletonCharacter* fig = castMember("PartyFig", PointF(2, 1));
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        listenTo(doze);
        std::vector<bool> seen;
        doze->addPower(VisibilityProbe::create(&seen));
        raise(kAfterMove, fig, context(doze, fig));
        EXPECT_EQ(flipped(fig), c.figFlipped);
        EXPECT_EQ(flipped(doze), !c.figFlipped);
        // Stops just before the 2 s mark; the next 0.1 s runs over it. The sting and the short
        // vanishing both have to fall in that gap.
        advance(1.95f);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(doze->isVisible());
        advance(0.1f);
        // One entry, so the sting landed once, and its value is false, so the hero was hidden at
        // that moment.
        EXPECT_EQ(seen, std::vector<bool>{false}) << "hidden when the sting lands";
        EXPECT_TRUE(doze->isVisible()) << "and shown again right after";
        EXPECT_FALSE(flipped(fig));
        advance(4.0f);
        fig->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

TEST_F(StingsShocksAndZaps, AFartFromAPartyFigThatIsNotTheBoardsMonsterIsNotLetGo) {
    SkeletonCharacter* fig = castMember("PartyFig", PointF(2, 1));
    // The board's own PartyFig stands in reach: only the own-character check refuses.
    SkeletonCharacter* other = castMember("PartyFig", PointF(4, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(3, 1));
    listenTo(doze);
    // The event is about fig while the context names other as the monster; that mismatch is the
    // thing under test.
    raise(kAfterMove, fig, context(doze, other));
    // A fart that was let go would sting after about 2 s, so this wait would show it.
    advance(2.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());
}

TEST_F(StingsShocksAndZaps, HypnoHaltsAndWavesAndTheHeroIsHypnotisedAtOnce) {
    SkeletonCharacter* hypno = castMember("Hypno", PointF(1, 2));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 2));
    listenTo(doze);
    // It is the hero's step that sets Hypno off, and both events are heard before a frame has run.
    raise(kAfterStep, doze, context(doze, hypno));
    EXPECT_EQ(heard("hero 42").size(), 1u);
    EXPECT_EQ(heard("hero other 16").size(), 1u) << "Hypno halts";
    tick(2);
    // Two animations play side by side in place of idle, and both have to have started within
    // these two frames.
    EXPECT_TRUE(isPlaying(hypno, "player_attack_2"));
    EXPECT_TRUE(isPlaying(hypno, "hand_wave"));
    EXPECT_FALSE(isPlaying(hypno, "idle"));
    advance(4.0f);
    EXPECT_FALSE(isPlaying(hypno, "hand_wave")) << "the hero's reaction ends the spell";
    EXPECT_TRUE(isPlaying(hypno, "idle"));

    forget();
    raise(kAfterMove, doze, context(doze, hypno));
    // No time needs to pass here: the spell above was heard at once, so an empty log right after
    // raise already settles it.
    EXPECT_TRUE(log.empty()) << "the end of a walk does not hypnotise, a step does";
}

TEST_F(StingsShocksAndZaps, DarkFlyLaunchesItsStingOnlyAtAHeroOnALowerRow) {
    board_->getLandGrid()->setByPassValidations(true);
    SkeletonCharacter* fly = castMember("DarkFly", PointF(2, 1));
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    listenTo(doze);
    // A launched sting is one more child of the scene, so the count tells whether anything was
    // fired without knowing the node.
    const std::size_t before = scene_->getChildrenCount();
    // Rows are counted downwards: row 1 is the fly's own and row 0 is above it. Both triggers are
    // tried on each, and neither may fire.
    for (float row : {1.0f, 0.0f}) {
        doze->setPosition(at(PointF(4, row)));
        raise(kFireSting, fly, context(doze, fly));
        raise(kMoveEnded, fly, context(doze, fly));
        EXPECT_EQ(scene_->getChildrenCount(), before) << "hero on row " << row;
    }
    raise(kFireSting, doze, context(doze, fly));
    EXPECT_EQ(scene_->getChildrenCount(), before) << "it heeds only its own events";

    // Straight below: three draws in four aim anywhere; scripted, it aims at the hero's column.
    doze->setPosition(at(PointF(2, 3)));
    // The first draw, a multiple of four, chooses aiming at the hero. As the hero is in the fly's
    // own column, the sting goes straight down.
    scriptRandom({8, 2});
    raise(kMoveEnded, fly, context(doze, fly));
    // Needed before back(), which would otherwise pick a node that is not the sting.
    ASSERT_EQ(scene_->getChildrenCount(), before + 1);
    // Keeps the node alive after it takes itself off the scene, so its parent can still be asked
    // for at the end.
    RefPtr<SceneNode> stingRoot(scene_->getChildren().back());
    EXPECT_EQ(stingRoot->getLocalZOrder(), 10) << "in the board's parent, above the board";
    tick(2);
    EXPECT_TRUE(isPlaying(fly, "attack_wings fluttering"));
    advance(3.2f);  // the sting's pause, and its flight down to the hero
    EXPECT_EQ(heard("hero 29").size(), 1u) << "the sting shocked the hero on its way";
    advance(2.5f);
    EXPECT_EQ(stingRoot->getParent(), nullptr) << "and blew up";
}

// In these cases a first draw divisible by four aims at the hero, and the others use the second
// draw minus two as the column shift. The row is the fly's plus six either way.
TEST_F(StingsShocksAndZaps, TheStingAimsSixRowsDownAndSometimesTowardsTheHero) {
    struct Case {
        const char* name;
        // In the order they are drawn: r decides whether to aim, d gives the free shift and leaves
        // the aimed cases unchanged.
        std::uint32_t r, d;
        PointF fly, hero, target;
    };
    // First case: 8 is divisible by 4 and the hero is to the right, so column 1 becomes 3, two
    // columns over although the hero is three away; row 0 becomes 6. In the fourth, 1 is not
    // divisible, so d = 0 shifts column 2 by -2 to 0, away from the hero.
    for (const Case& c : {Case{"towards a hero three columns right", 8, 0, {1, 0}, {4, 2}, {3, 6}},
                          Case{"towards a hero two columns left", 4, 4, {3, 1}, {1, 3}, {1, 7}},
                          Case{"a hero in its column", 0, 4, {2, 0}, {2, 3}, {2, 6}},
                          Case{"anywhere: two left", 1, 0, {2, 0}, {5, 3}, {0, 6}},
                          Case{"anywhere: two right", 3, 4, {2, 0}, {0, 3}, {4, 6}},
                          Case{"anywhere: its column", 9999, 2, {2, 0}, {5, 3}, {2, 6}}}) {
        SCOPED_TRACE(c.name);
        RefPtr<FlyStingEventHandler> launcher(FlyStingEventHandler::create());
        scriptRandom({c.r, c.d});
        // The fly's cell goes first and the hero's second; swapped, the target would start from
        // the wrong row and column.
        RefPtr<RefVec2> target(launcher->computeFinalStingPositionWithBadPositionWithGoodPosition(c.fly, c.hero));
        EXPECT_EQ(target->getPosition(), c.target);
    }
}

}  // namespace
