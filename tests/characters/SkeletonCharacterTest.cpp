// The skeleton character: what `create` and the initialiser leave, sizes by
// context and device, health and its bar, power-ups, the victim state,
// placement and leaving the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "characters/CharacterLayer.h"
#include "characters/animation/AnimationCallbackData.h"
#include "characters/animation/AnimationData.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/heroes/Doze.h"
#include "characters/powerups/FireDoublePowerUp.h"
#include "characters/powerups/NoPowerUp.h"
#include "characters/shots/BaseShot.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Touch.h"
#include "levels/TessavonFactory.h"

using charactertest::TestBoard;
using charactertest::TestMonster;

namespace {

// The tests read animations by track. For the test monster, track 0 holds the idle "idle", called
// its breath here, track 1 the idle "eyes", and track 2 what is played on top, such as wounds,
// attacks and death.
class SkeletonCharacters : public CharacterFixture {
protected:
    // The names of the queued animations, the one playing first.
    static std::vector<std::string> queued(SkeletonCharacter* character) {
        // The names are copied out, so the result is a snapshot that stays as it was when the
        // queue moves on. The queue has to hold AnimationCallbackData entries alone, since the
        // cast is used unchecked.
        std::vector<std::string> names;
        for (RefCounted* entry : *character->getAnimationQueue()) {
            names.push_back(dynamic_cast<AnimationCallbackData*>(entry)->getAnimationData()->getName()->text());
        }
        return names;
    }
    // Seconds until the animation on the track ends its cycle.
    float untilCycleEnds(SkeletonCharacter* character, int track) {
        // Something must be playing on the track, or there is no entry to read; the caller asserts
        // "idle" on track 0 first. With a cycle of 2 s that stands at 0.3 s the result is 1.7 s.
        SkeletonTrackEntry* entry = character->getCharacterNode()->getCurrent(track);
        return entry->getAnimationDuration() - entry->getAnimationTime();
    }
};

TEST_F(SkeletonCharacters, CreateGivesAnEmptyFigureAndTheInitialiserBuildsTheSkeleton) {
    // A character is made in two stages. This part pins down what can be used before
    // initCharacter: a root node, an empty power list, one shot and a bar, but no skeleton.
    RefPtr<TestMonster> made(TestMonster::create());
    EXPECT_EQ(made->getCharacterNode(), nullptr) << "no skeleton before the initialiser";
    ASSERT_NE(made->getRootNode(), nullptr);
    EXPECT_EQ(made->getPowers()->count(), 0u);
    EXPECT_TRUE(made->getIsEventPropogationEnabled());
    EXPECT_EQ(made->getShotsCount(), 1);
    // Having no power-up is represented by a NoPowerUp object, not by null.
    ASSERT_NE(dynamic_cast<NoPowerUp*>(made->getCurrentPowerUp()), nullptr);
    EXPECT_EQ(made->getPosition(), PointF());
    EXPECT_NE(barOf(made.get()), nullptr) << "characters with health get a bar";

    made->initCharacter();
    SkeletonAnimator* node = made->getCharacterNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getJsonFile(), "monster/monster.json");
    EXPECT_EQ(node->getParent(), made->getRootNode());
    EXPECT_EQ(node->getLocalZOrder(), 10);
    EXPECT_EQ(node->getTag(), 100);
    EXPECT_EQ(node->getContentSize(), SizeF(60, 80)) << "loaded at scale 0.5";
    EXPECT_EQ(made->getOriginalBoundingBox(), node->getBoundingBox());
    EXPECT_EQ(made->getRootNode()->getContentSize(), SizeF(60, 80));
    // The idle animations take tracks 0 and 1, which leaves 2 as the first track above them.
    EXPECT_EQ(made->getTopTrack(), 2) << "two idle animations";
    EXPECT_EQ(made->getDirection(), kDirectionNone);

    RefPtr<SkeletonCharacter> hero(Doze::create());
    EXPECT_EQ(barOf(hero.get()), nullptr) << "heroes have no health bar";
}

TEST_F(SkeletonCharacters, AMissingSkeletonLeavesACharacterWithoutASkeletonNodeThatStillAnswers) {
    // The override of the one-argument initCharacter hides the base class's other overloads, so
    // the using declaration is needed for the call without arguments below.
    struct Nameless : SkeletonCharacter {
        using SkeletonCharacter::initCharacter;
        bool initCharacter(int) override {
            setName(BoxedString::create("nobody"));
            addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("idle", false, kIdleAnimation, kHealthy);
            onAfterInit(false);
            return true;
        }
    };
    // `new` starts with one reference and the RefPtr adds its own; the release drops the first,
    // which leaves the RefPtr as sole owner. init() is called by hand because this struct has no
    // create of its own.
    RefPtr<Nameless> made(new Nameless());
    made->release();
    ASSERT_TRUE(made->init());
    made->initCharacter();
    EXPECT_EQ(made->getCharacterNode(), nullptr);
    made->adjustScaleFor(kPlayContext);
    made->setFlipX(true);
    // The track number is returned even though there is no skeleton to play on. The calls around
    // it must likewise get by without a node.
    EXPECT_EQ(made->playAnimationLoop("run", true), 2);
    made->resetCharacter();
    made->onBeforeExit();
    EXPECT_EQ(made->getPosition(), PointF());
}

TEST_F(SkeletonCharacters, TheHeightForEachContextOnPhonesAndTablets) {
    struct Case {
        const char* name;
        Context context;
        bool tablet;
        float height;
    };
    // Turns design units, counted on a screen 768 high, into units of the test board.
    const float h = TestBoard::kHeight / 768.0f;
    // The factor 1.35 belongs to phones, and there to the board and the second player; a story
    // scene on a phone goes without it. On a board 768 high the first case gives 121 * 1.35 =
    // 163.35 and the tablet gives 121.
    for (const Case& c : {Case{"hero on a phone board", kPlayContext, false, 121 * 1.35f * h},
                          Case{"hero on a tablet board", kPlayContext, true, 121 * h},
                          Case{"hero in a story scene", kSceneContext, false, 121 * h},
                          Case{"hero as second player", kSecondPlayerContext, false, 121 * 1.35f * h}}) {
        SCOPED_TRACE(c.name);
        Device device;
        device.javaSaysTablet = c.tablet;
        // The device is set before the character is made and scaled, since the expected height
        // depends on whether it is a tablet.
        onDevice(device);
        RefPtr<SkeletonCharacter> doze(TessavonFactory::createCharacterInstance("Doze"));
        doze->initCharacter();
        doze->adjustScaleFor(c.context);
        EXPECT_NEAR(doze->getCharacterNode()->getBoundingBox().size.height, c.height, 0.01f);
        EXPECT_EQ(doze->getContext(), c.context);
        EXPECT_NEAR(doze->getRootNode()->getContentSize().height, c.height, 0.01f);
    }
}

TEST_F(SkeletonCharacters, MonstersSizeByTheirIconSizeAndHideTheBarAsSecondPlayer) {
    struct Case {
        Context context;
        float height;  // design units on a phone
        bool barVisible;
    };
    for (const Case& c : {Case{kPlayContext, 121 * 1.35f, true}, Case{kSceneContext, 121, true},
                          Case{kSecondPlayerContext, 165 * 1.35f, false}}) {
        // Each context gets a fresh monster, so no scale or hidden bar is carried over from the
        // case before.
        TestMonster* made = monster(PointF(1, 1), 4);
        made->adjustScaleFor(c.context);
        EXPECT_NEAR(made->getCharacterNode()->getBoundingBox().size.height, c.height, 0.01f) << c.context;
        // The bar stands 10 above the top of the figure, at about 173.35 for a height of 163.35.
        // The height is read back from the node because the position is compared exactly, while
        // the height itself is allowed a tolerance.
        const float height = made->getCharacterNode()->getBoundingBox().size.height;
        EXPECT_EQ(barOf(made)->node()->getPosition(), PointF(0, height + 10)) << c.context;
        EXPECT_EQ(barOf(made)->node()->isVisible(), c.barVisible) << c.context;
    }
    TestMonster* mirrored = monster(PointF(2, 2));
    // Mirroring is stored as a negative x scale, so adjustScaleFor has to keep that sign when it
    // writes the new size.
    mirrored->setFlipX(true);
    mirrored->adjustScaleFor(kPlayContext);
    EXPECT_LT(mirrored->getCharacterNode()->getScaleX(), 0.0f) << "a mirrored figure stays mirrored";
    EXPECT_GT(mirrored->getCharacterNode()->getScaleY(), 0.0f);
}

TEST_F(SkeletonCharacters, ATenShotMonsterHitThreeThreeFourPlaysEachHealthChangeOnTheNextBreath) {
    TestMonster* made = monster(PointF(3, 1), 10);
    tick(10);
    struct Hit {
        int impact;
        const char* animation;
        int percentage;
    };
    // The percentage is what is left of ten shots: 7 gives 70, 4 gives 40, 0 gives 0. Health drops
    // at once, but the animation joins a queue and starts when the current breath ends.
    for (const Hit& hit : {Hit{3, "wounded", 70}, Hit{3, "badly_wounded", 40}, Hit{4, "death", 0}}) {
        SCOPED_TRACE(hit.animation);
        ASSERT_EQ(playing(made, 0), "idle");
        advance(0.3f);  // somewhere inside a breath
        made->onShotHitWithImpact(hit.impact);
        EXPECT_EQ(made->getPercentageHealth(), hit.percentage);
        EXPECT_EQ(queued(made), std::vector<std::string>{hit.animation});
        EXPECT_EQ(playing(made, 2), "") << "waits for the breath on track 0";
        // Stops 0.05 s short of the end of the breath, and the 0.1 s below then goes 0.05 s past
        // it. The two checks thus enclose the moment of the switch.
        advance(untilCycleEnds(made, 0) - 0.05f);
        EXPECT_EQ(playing(made, 2), "");
        advance(0.1f);
        EXPECT_EQ(playing(made, 2), hit.animation);
        EXPECT_EQ(playing(made, 0), "") << "idle animations stop";
        EXPECT_EQ(playing(made, 1), "eyes") << "one that can always play goes on";
        // Death is the last case and brings no breath back, so the checks for the return to idle
        // do not apply to it.
        if (std::string(hit.animation) == "death") break;
        advance(0.5f);  // the animation plays once
        EXPECT_TRUE(queued(made).empty());
        EXPECT_EQ(playing(made, 0), "idle") << "the breath comes back";
    }
    EXPECT_TRUE(made->getIsDead());
    advance(2.0f);
    EXPECT_EQ(posedBy(made, 2), "death") << "the death holds its last pose";
    EXPECT_EQ(playing(made, 0), "") << "the death ends the queue: no breathing again";
    // Asks directly for a wound on the dead monster. The three seconds that follow give the
    // request ample time to start if the death did not block the queue.
    made->enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(kHealthChangeAnimation, kWounded,
                                                                             nullptr, nullptr, nullptr);
    advance(3.0f);
    EXPECT_NE(playing(made, 2), "wounded") << "nothing plays after the death";
}

TEST_F(SkeletonCharacters, TheBarFollowsEveryHitAndFadesHalfASecondAfterTheKill) {
    TestMonster* made = monster(PointF(3, 1), 10);
    charactertest::TestHealthBar* bar = barOf(made);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getProgressBackground()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bar->node()->getScale(), 0.5f) << "phones show a half-size bar";
    // Hits of 3, 3 and 4 leave 7, 4 and 0 of ten shots, so the last two updates must carry 4 and
    // 0. The list may hold further updates from before the hits, which is why its size is checked
    // with "at least".
    for (int impact : {3, 3}) made->onShotHitWithImpact(impact);
    made->onShotHitWithImpact(4);
    ASSERT_GE(bar->updates.size(), 3u);
    const auto& last = bar->updates.back();
    EXPECT_EQ(last.count, 0);
    EXPECT_EQ(last.total, 10);
    EXPECT_EQ(bar->updates[bar->updates.size() - 2].count, 4);
    // 0.45 s after the kill the bar is still fully opaque, and at 0.55 s it is gone, which places
    // the change around half a second.
    advance(0.45f);
    EXPECT_EQ(bar->node()->getOpacity(), 255);
    advance(0.1f);
    EXPECT_EQ(bar->node()->getOpacity(), 0);
}

TEST_F(SkeletonCharacters, TheLifeStatusOfAHitDependsOnTheThresholdsItCrosses) {
    struct Case {
        const char* name;
        int shots;
        std::vector<int> hits;
        std::vector<std::string> queuedAfterEach;  // the newest queued animation, "" for none
    };
    // Scratches to 90 and 80 percent queue nothing, and 70 percent counts as wounded. With three
    // shots the steps are about 67, 33 and 0 percent. A single hit of 7 out of ten goes straight
    // to 30 percent, and the newest entry is then the bad wound.
    for (const Case& c : std::vector<Case>{
             {"three shots, one by one", 3, {1, 1, 1}, {"wounded", "badly_wounded", "death"}},
             {"ten shots to thirty percent at once", 10, {7}, {"badly_wounded"}},
             {"ten shots killed at once", 10, {10}, {"death"}},
             {"scratches down to seventy percent", 10, {1, 1, 1}, {"", "", "wounded"}},
         }) {
        SCOPED_TRACE(c.name);
        TestMonster* made = monster(PointF(2, 2), c.shots);
        std::size_t before = 0;
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            made->onShotHitWithImpact(c.hits[i]);
            const std::vector<std::string> names = queued(made);
            // A grown queue is the sign of a new animation. This works because no time passes
            // between the hits, so nothing leaves the queue in the meantime.
            const std::string newest = names.size() > before ? names.back() : "";
            before = names.size();
            EXPECT_EQ(newest, c.queuedAfterEach[i]) << "hit " << i;
        }
    }
}

TEST_F(SkeletonCharacters, ShotsNeededIgnoresNullAndNegativeAndRevivesWithMore) {
    TestMonster* made = monster(PointF(2, 2), 2);
    made->onShotHitWithImpact(2);
    ASSERT_TRUE(made->getIsDead());
    // Null and negative values leave the count at 0 and the monster dead. A positive number sets
    // both the remaining and the total count and brings it back to life.
    made->setShotsNeeded(nullptr);
    made->setShotsNeeded(BoxedInteger::create(-1));
    EXPECT_EQ(made->getShotsCount(), 0);
    EXPECT_TRUE(made->getIsDead());
    made->setShotsNeeded(BoxedInteger::create(5));
    EXPECT_EQ(made->getShotsCount(), 5);
    EXPECT_EQ(made->getTotalShotsCount(), 5);
    EXPECT_FALSE(made->getIsDead());
    EXPECT_FALSE(made->hasNoLifeLeft());
    // With a total of 0 a percentage would mean dividing by zero, so 0 is the agreed answer.
    made->setShotsNeeded(BoxedInteger::create(0));
    EXPECT_EQ(made->getPercentageHealth(), 0) << "no total: no percentage";
}

TEST_F(SkeletonCharacters, ASecondFirePowerUpReloadsTheHeldOneAndTheThirdShotConsumesIt) {
    SkeletonCharacter* doze = hero("Doze", PointF(1, 1));
    FireDoublePowerUp* first = FireDoublePowerUp::create();
    doze->addPowerUp(first);
    ASSERT_EQ(doze->getCurrentPowerUp(), first);
    EXPECT_EQ(doze->onAfterShotFired(), kIgnoreGameEvent) << "shots left: the power-up stays";
    EXPECT_EQ(first->getShotsLeft(), 2);
    // One of three shots has been used, so reloading takes the held object from 2 back to 3. The
    // new object serves just as a sign of its kind and is not kept as the current power-up.
    doze->addPowerUp(FireDoublePowerUp::create());
    EXPECT_EQ(doze->getCurrentPowerUp(), first) << "same kind: reloaded, not replaced";
    EXPECT_EQ(first->getShotsLeft(), 3);
    std::vector<int> impacts;
    std::vector<GameEventType> results;
    for (int shot = 0; shot < 4; ++shot) {
        // The shot is built before onAfterShotFired because that call may remove the power-up. The
        // third shot therefore still has impact 2 although it reports kPowerUpConsumed, and the
        // fourth has the plain impact 1. A result that is no BaseShot is recorded as -1 and fails
        // the comparison.
        RefPtr<BaseShot> fired(dynamic_cast<BaseShot*>(doze->buildShotToFire(nullptr)));
        impacts.push_back(fired ? fired->getImpactCaused() : -1);
        results.push_back(doze->onAfterShotFired());
    }
    EXPECT_EQ(impacts, (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(results, (std::vector<GameEventType>{kIgnoreGameEvent, kIgnoreGameEvent, kPowerUpConsumed,
                                                   kIgnoreGameEvent}));
    EXPECT_NE(dynamic_cast<NoPowerUp*>(doze->getCurrentPowerUp()), nullptr);

    doze->addPowerUp(FireDoublePowerUp::create());
    doze->removeAllPowerUps();
    EXPECT_NE(dynamic_cast<NoPowerUp*>(doze->getCurrentPowerUp()), nullptr);
}

TEST_F(SkeletonCharacters, BecomingAVictimStopsTheIdleAnimationsUntilAReset) {
    TestMonster* made = monster(PointF(2, 2));
    made->playAnimationLoop("attack", true);
    // "attack" is not an idle animation, so it has to be listed to be stopped when the monster
    // becomes a victim. "eyes" keeps playing because it is one that can always play.
    made->addAnimationsToStopOnVictim("attack");
    made->setVelocity(300);
    made->setDirection(kDirectionUp);
    tick();
    made->setIsVictimOfOpponentsPower(true);
    EXPECT_TRUE(made->getIsVictimOfOpponentsPower());
    EXPECT_EQ(playing(made, 0), "");
    EXPECT_EQ(playing(made, 1), "eyes");
    EXPECT_EQ(playing(made, 2), "") << "the listed animation is stopped";
    EXPECT_EQ(made->getVelocity(), 0.0);
    EXPECT_EQ(made->getDirection(), kDirectionNone);

    // Clearing the flag and restarting the idle animations are two separate steps: the breath
    // returns with the reset that follows.
    made->setIsVictimOfOpponentsPower(false);
    EXPECT_EQ(playing(made, 0), "") << "clearing the flag restarts nothing";
    made->resetCharacter();
    EXPECT_EQ(playing(made, 0), "idle");

    // While the flag is set, resetCharacter does not bring the breath back; fullResetCharacter
    // also clears the flag.
    made->setIsVictimOfOpponentsPower(true);
    made->resetCharacter();
    EXPECT_EQ(playing(made, 0), "") << "a victim's reset keeps the idle animations off";
    made->fullResetCharacter();
    EXPECT_FALSE(made->getIsVictimOfOpponentsPower());
}

TEST_F(SkeletonCharacters, PlacementUsesThePositionAdjustmentAndTheOpacityReachesBothNodes) {
    TestMonster* made = monster(PointF(0, 0));
    // The adjustment is subtracted when placing: 400 - 17 = 383 and 300 - 13 = 287.
    // reverseAdjustPosition adds it again, so code that needs the unadjusted point must go through
    // it.
    made->setPositionAdjustment(PointF(17, 13));
    made->setPosition(PointF(400, 300));
    EXPECT_EQ(made->getPosition(), PointF(383, 287));
    EXPECT_EQ(made->getOriginPosition(), PointF(383, 287));
    EXPECT_EQ(made->reverseAdjustPosition(made->getPosition()), PointF(400, 300));
    // Opacity is kept as a whole number up to 255. 0.5 * 255 = 127.5 is cut to 127, so reading it
    // back gives about 0.498 instead of 0.5.
    made->setOpacity(0.5f);
    EXPECT_EQ(made->getRootNode()->getOpacity(), 127);
    EXPECT_EQ(made->getCharacterNode()->getOpacity(), 127);
    EXPECT_NEAR(made->getOpacity(), 127 / 255.0f, 1e-6);
    made->setFlipX(true);
    // The second identical call must change nothing: setFlipX sets a state and does not toggle it.
    made->setFlipX(true);
    EXPECT_LT(made->getCharacterNode()->getScaleX(), 0.0f);
    made->setFlipX(false);
    EXPECT_GT(made->getCharacterNode()->getScaleX(), 0.0f);
}

TEST_F(SkeletonCharacters, ReplacingACharacterTakesItsPlaceAndLeavesItWithoutASkeleton) {
    TestMonster* old = monster(PointF(4, 1));
    old->getRootNode()->setScale(1.5f);
    old->setIsSoundEffectDisabled(true);
    // Read before the replacement, which takes the old root node off the board. The newcomer has
    // to take over this order along with the parent, position, scale and sound setting.
    const int z = old->getRootNode()->getLocalZOrder();
    RefPtr<TestMonster> next(TestMonster::create());
    next->initCharacter();
    next->replaceThisIconSizeContext(old, 2, kPlayContext);
    EXPECT_EQ(next->getRootNode()->getParent(), board_);
    EXPECT_EQ(next->getRootNode()->getLocalZOrder(), z);
    EXPECT_EQ(next->getPosition(), at(PointF(4, 1)));
    EXPECT_FLOAT_EQ(next->getRootNode()->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(next->getOriginalScale(), 1.5f);
    EXPECT_TRUE(next->getIsSoundEffectDisabled());
    EXPECT_EQ(old->getRootNode()->getParent(), nullptr);
    EXPECT_EQ(old->getCharacterNode(), nullptr);
}

TEST_F(SkeletonCharacters, LeavingTheSceneHidesAndDetachesTheCharacter) {
    TestMonster* made = monster(PointF(1, 2), 3);
    // The bar's node and the root are fetched first, because after onBeforeExit the character no
    // longer gives out its health indicator. The RefPtr keeps the root alive once it has been
    // detached from its parent.
    SceneNode* barNode = barOf(made)->node();
    RefPtr<SceneNode> root(made->getRootNode());
    made->onBeforeExit();
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(made->getCharacterNode(), nullptr);
    EXPECT_EQ(made->getHealthIndicator(), nullptr);
    EXPECT_EQ(barNode->getParent(), nullptr);
    made->onBeforeExit();  // twice is harmless
    tick(2);
}

TEST_F(SkeletonCharacters, TheLayerTakesTouchesInAnAreaTwiceItsSizeAroundItsOrigin) {
    TestMonster* made = monster(PointF(0, 0));
    made->setPosition(PointF(400, 300));
    const SizeF size = made->getRootNode()->getContentSize();
    // A touch carries its point twice, with y counted down from the top and with y counted up from
    // the bottom. For a y of 300 from the bottom the first is the board height minus 300.
    auto touchAt = [](const PointF& gl) { return Touch::create(1, PointF(gl.x, TestBoard::kHeight - gl.y), gl); };
    auto* layer = dynamic_cast<CharacterLayer*>(made->getRootNode());
    ASSERT_NE(layer, nullptr);
    // The area reaches one full width and height to either side of the origin. For a size of 60 by
    // 80 it runs from 340 to 460 in x and from 220 to 380 in y, so (341, 221) and (459, 379) are
    // taken, while (462, 300) and (400, 218) are not.
    EXPECT_TRUE(layer->touchBeganWithEvent(touchAt(PointF(400 - size.width + 1, 300 - size.height + 1)), nullptr));
    EXPECT_TRUE(layer->touchBeganWithEvent(touchAt(PointF(400 + size.width - 1, 300 + size.height - 1)), nullptr));
    EXPECT_FALSE(layer->touchBeganWithEvent(touchAt(PointF(400 + size.width + 2, 300)), nullptr));
    EXPECT_FALSE(layer->touchBeganWithEvent(touchAt(PointF(400, 300 - size.height - 2)), nullptr));
    // The point tried here is the centre of the area, so the refusal can come only from the pause.
    // Resuming afterwards keeps the paused state from outlasting the check.
    director()->pause();
    EXPECT_FALSE(layer->touchBeganWithEvent(touchAt(PointF(400, 300)), nullptr)) << "not while paused";
    director()->resume();
}

}  // namespace
