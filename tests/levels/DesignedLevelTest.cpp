// A designed level on screen: its strip of layers, its stages, its start and
// count-down, what a tap and a drag do, the rewind, and leaving the level.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "board/strategies/BasePlayStrategy.h"
#include "app/RefVec2.h"
#include "board/PindroScene.h"
#include "board/background/BackgroundLayer.h"
#include "board/controls/ControlsLayer.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "levels/DecoratedGameController.h"
#include "levels/GameLevel.h"
#include "levels/LevelDetail.h"
#include "levels/layers/StoryLayer.h"
#include "levels/rules/ConditionEvaluators.h"
#include "board/pathfinding/PlayerDistancePair.h"
#include "board/records/CharacterDetail.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"

namespace {

// Stages designed levels in a phone-sized window and checks their layout, timing, touches, view
// moves, rewind and teardown. Layers are children of the level found by tag, and the last one lies
// at the level's origin, so scrolling the level by +w brings the layer one window to the left into
// view. Touches are given in view points, while characters are placed in level points through
// cellPoint. Several tests step through a timeline with advance, so each expectation depends on
// the sum of the waits before it.
class DesignedLevel : public LevelFixture {
protected:
    SceneNode* layer(int index) const { return level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + index); }
    // Gives null for a board, because the cast admits only walking layers.
    StoryLayer* walking(int index) const { return dynamic_cast<StoryLayer*>(layer(index)); }

    // The visible correct candies of a walking layer.
    int correctCandiesOn(int index) const {
        int count = 0;
        for (RefCounted* entry : *walking(index)->getFloatingSprites()) {
            auto* candy = dynamic_cast<BaseConsumable*>(entry);
            // An eaten candy stays in the list with its icon hidden, so visibility is what tells
            // the ones still left.
            if (candy != nullptr && candy->getTag() == BaseConsumable::kCorrectTag && candy->getIconSprite()->isVisible())
                ++count;
        }
        return count;
    }

    // Hides wrong candies as well as correct ones, unlike the count above, which looks at correct
    // ones only.
    void eatEverythingOn(int index) {
        for (RefCounted* entry : *walking(index)->getFloatingSprites()) {
            if (auto* candy = dynamic_cast<BaseConsumable*>(entry)) candy->getIconSprite()->setVisible(false);
        }
    }

    // A touch from `from` to `to` (view points), moved in `steps` events.
    void drag(const PointF& from, const PointF& to, int steps) {
        touchBegan(1, from);
        for (int i = 1; i <= steps; ++i) {
            // `f` runs from 1/steps to 1, so the last move lands exactly on `to`. From 300 to 1000
            // in 20 steps, each event moves 35 points.
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            touchMoved(1, PointF(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
        }
        touchEnded(1, to);
    }
};

TEST_F(DesignedLevel, ThreeLayersToTheRightLieOneWindowApartWithTheLastAtTheOrigin) {
    GameLevel* level = stage("ThreeLayers");
    ASSERT_NE(level, nullptr);
    const float w = kPhoneWidth;
    struct Expected {
        int index;
        PointF position;
        bool board;
    };
    // Laid out back from the last layer: the board at 0, then -w, then -2w.
    for (const Expected& e : {Expected{0, PointF(-2 * w, 0), false}, Expected{1, PointF(-w, 0), false},
                              Expected{2, PointF(0, 0), true}}) {
        ASSERT_NE(layer(e.index), nullptr) << "layer " << e.index;
        EXPECT_EQ(layer(e.index)->getPosition(), e.position) << "layer " << e.index;
        EXPECT_EQ(layer(e.index)->getLocalZOrder(), 2);
        EXPECT_EQ(dynamic_cast<PindroScene*>(layer(e.index)) != nullptr, e.board) << "layer " << e.index;
    }
    EXPECT_EQ(layer(2)->getName(), "BoardC");
    EXPECT_EQ(layer(0)->getName(), "WalkA");
    EXPECT_EQ(level->getTag(), 8888);
    EXPECT_EQ(level->getName(), "ThreeLayers");
    // Out of design mode the view jumps onto the first board at once.
    EXPECT_EQ(level->getCurrentPosition(), PointF(0, 0));
    EXPECT_TRUE(dynamic_cast<PindroScene*>(layer(2))->getIsInitialized());
}

TEST_F(DesignedLevel, TheLevelSceneHoldsTheLevelBackgroundControlsAndDialogueLine) {
    GameLevel* level = stage("ThreeLayers");
    Scene* scene = director()->getRunningScene();
    struct Node {
        const char* what;
        int tag;
        int z;
        const char* name;
    };
    // The z values give the stacking from back to front: background 0, level 1, controls 2, then
    // the dialogue band with its label on top.
    for (const Node& n : {Node{"level", 8888, 1, "ThreeLayers"}, Node{"background", 90909081, 0, ""},
                          Node{"controls", 9999, 2, "controlsLayer"}, Node{"dialogue band", 292925, 100, ""},
                          Node{"dialogue label", 292924, 101, ""}}) {
        SceneNode* node = scene->getChildByTag(n.tag);
        ASSERT_NE(node, nullptr) << n.what;
        EXPECT_EQ(node->getLocalZOrder(), n.z) << n.what;
        EXPECT_EQ(node->getName(), n.name) << n.what;
    }
    ASSERT_NE(level->getControlsLayer(), nullptr);
    // Both getters have to give the same label object, or the controller's prompts would go
    // somewhere other than the controls.
    EXPECT_EQ(level->getGameController()->promptLabel(), level->getControlsLayer()->getPromptLabel());
}

TEST_F(DesignedLevel, DirectionsPlaceEachLayerBesideTheOneBeforeIt) {
    GameLevel* level = stage("Directions");
    ASSERT_NE(level, nullptr);
    const float w = kPhoneWidth;
    // A vertical neighbour is eleven twelfths of the window away, not a whole one: with a height
    // of 720 the step would be 660, leaving an overlap of 60.
    const float step = kPhoneHeight - kPhoneHeight / 12.0f;
    // Positions follow from the last layer at the origin, so each expectation builds on the one
    // before it: layer 2 one step down, layer 1 a window further left, layer 0 back up by one
    // step.
    EXPECT_EQ(layer(3)->getPosition(), PointF(0, 0));
    EXPECT_EQ(layer(2)->getPosition(), PointF(0, -step)) << "layer 3 (Up) lies above it";
    EXPECT_EQ(layer(1)->getPosition(), PointF(-w, -step)) << "layer 2 (Sideways, read as Right) lies to its right";
    EXPECT_EQ(layer(0)->getPosition(), PointF(-w, 0)) << "layer 1 (Down) lies below it";
    EXPECT_NE(dynamic_cast<PindroScene*>(layer(2)), nullptr) << "a layer without a type is a board";
}

TEST_F(DesignedLevel, TheLoadingScreensStagesRunATenthOfASecondApart) {
    // Builds the level by hand, without stage(), so that the test can look between the loading
    // stages.
    GameLevel* level = GameLevel::buildLevelFor(BoxedString::create("ThreeLayers"));
    ASSERT_NE(level, nullptr);
    // layer() and walking() read this member, which stage() would otherwise have set.
    level_ = level;
    Scene* scene = Scene::create();
    scene->addChild(level, GameLevel::kLevelZ);
    runScene(scene);
    bool started = false;
    level->runStagesOn(scene, [&started] { started = true; });
    struct Step {
        const char* stage;
        // Each check reads the live scene and level by reference, so the same one can say "not
        // yet" in early rounds and "done" later.
        std::function<bool()> done;
    };
    const std::vector<Step> steps = {
        {"addParentComponents", [&] { return scene->getChildByTag(GameLevel::kDialogueLabelTag) != nullptr; }},
        {"setupComponents", [&] { return layer(0) != nullptr && level->getPlayStrategy() != nullptr; }},
        {"setupComponents0_1", [&] { return walking(1) != nullptr && walking(1)->getIsInitialized(); }},
        {"setupComponents1",
         [&] { return level->getConditionEvaluators() != nullptr && level->getControlsLayer() != nullptr; }},
        {"setupComponents0_2", [&] { return level->getIsLevelStarted(); }},
        {"startLevel", [&] { return started && level->getUserInteractionEnabled(); }},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Neither the stage about to run nor a later one may be complete yet, so a stage that runs
        // early fails here.
        for (std::size_t later = i; later < steps.size(); ++later) {
            EXPECT_FALSE(steps[later].done()) << steps[later].stage << " before its turn";
        }
        // The first stage needs one frame, the others six, a tenth of a second at 60 frames a
        // second.
        tick(i == 0 ? 1 : 6);
        EXPECT_TRUE(steps[i].done()) << steps[i].stage;
        // The rules exist only after the fourth stage, and the level begins in the fifth.
        // Recording from here on is what catches kOnLevelBegin.
        if (i == 3) recordRules(level);
    }
    // The level's own rule first, then the common rules file's.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].rule, 0);
    EXPECT_EQ(records[1].rule, 1);
    EXPECT_EQ(records[0].event, kOnLevelBegin);
    EXPECT_EQ(records[1].event, kOnLevelBegin);
}

TEST_F(DesignedLevel, TheCountDownFromFiveSecondsInformsTheThreeNearestEnemiesEverySecond) {
    GameLevel* level = stage("ThreeLayers");
    SkeletonCharacter* hero = level->getHero();
    ASSERT_NE(hero, nullptr);
    hero->setPosition(cellPoint(0, PointF(0, 1)));
    enemy("FarOnTheFirst", 0, PointF(5, 1));
    enemy("NearOnTheFirst", 0, PointF(1, 1));
    enemy("OnTheSecond", 1, PointF(0, 1));
    enemy("FurtherOnTheSecond", 1, PointF(4, 3));
    enemy("Dead", 0, PointF(2, 1))->setIsDead(true);
    SkeletonCharacter* excluded = enemy("Excluded", 0, PointF(0, 2));
    // Alive and near, but marked by its data as no enemy to count.
    excluded->setData(makeAutoreleased<CharacterDetail>()->initWithStringError(json::parse(R"({"isExcludedEnemy": 1})")));

    advance(4.9f);
    EXPECT_TRUE(countDowns.empty()) << "the count-down starts 5 s after the level";
    // 6.1 s in all: the count-down starts at 5 s and its first tick comes a second later.
    advance(1.2f);
    // Four of the enemies placed here are eligible and three are told, so the further one on layer
    // 1 is left out. Those on the hero's layer come first, nearer before farther.
    EXPECT_EQ(countDowns, (std::vector<std::string>{"NearOnTheFirst 1", "FarOnTheFirst 1", "OnTheSecond 1"}));
    countDowns.clear();
    advance(1.0f);
    EXPECT_EQ(countDowns.size(), 3u) << "one tick a second";

    // Starting a board is what ends the count-down; the 2.5 s that follow would otherwise hold at
    // least two ticks.
    level->startGameBoard();
    countDowns.clear();
    advance(2.5f);
    EXPECT_TRUE(countDowns.empty()) << "a board in play stops it";
}

TEST_F(DesignedLevel, EnemiesAreOrderedByScreenThenDistanceAndAnEmptyRegistryIsLogged) {
    GameLevel* level = stage("ThreeLayers", false);
    // The board layer's own monster leaves: the order is shown on three of ours.
    for (const std::string& name : level->getCharacters()->keys()) {
        if (level->getCharacters()->get(name) != level->getHero()) {
            level->onRemoveCharacterWithName(nullptr, BoxedString::create(name));
        }
    }
    // Added in an order that is neither by name nor by distance, so the expected result cannot
    // come from the order of insertion.
    enemy("B", 1, PointF(1, 1));
    enemy("A", 0, PointF(5, 0));
    enemy("C", 0, PointF(3, 0));
    RefArray* enemies = level->getEnemiesOrderByDistance(cellPoint(0, PointF(0, 0)));
    std::vector<std::string> names;
    std::vector<int> screens;
    for (RefCounted* entry : *enemies) {
        auto* pair = static_cast<PlayerDistancePair*>(entry);
        names.push_back(pair->getPlayer()->getName()->text());
        screens.push_back(pair->getScreenIndex());
    }
    // C is three columns away and A five, both on layer 0; B is on the next screen.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(screens, (std::vector<int>{0, 0, 1}));

    level->onRemoveCharacterWithName(level->getHero(), BoxedString::create("not a name"));
    for (const char* name : {"A", "B", "C"}) level->onRemoveCharacterWithName(nullptr, BoxedString::create(name));
    EXPECT_EQ(level->getEnemiesOrderByDistance(PointF())->count(), 0u) << "the hero is never an enemy";
    // Takes the hero's entry out as well. The log is cleared after that, so the line found below
    // belongs to the last call.
    level->getCharacters()->clear();
    clearLog();
    EXPECT_EQ(level->getEnemiesOrderByDistance(PointF())->count(), 0u);
    EXPECT_TRUE(logged("NO ENEMIES FOUND I wondter why would that be"));
}

TEST_F(DesignedLevel, AnEnemyOnAnEarlierScreenComesBeforeANearerOneOnALaterScreen) {
    struct Case {
        const char* name;
        int layer;
        PointF cell;
    };
    // "Near" stands just over the border on layer 1, "Far" in layer 0's far corner.
    for (const Case& c : {Case{"from layer 0's right edge", 0, PointF(5, 0)}, Case{"from beside Near on layer 1", 1, PointF(0, 1)}}) {
        SCOPED_TRACE(c.name);
        GameLevel* level = stage("ThreeLayers", false);
        for (const std::string& name : level->getCharacters()->keys()) {
            if (level->getCharacters()->get(name) != level->getHero()) {
                level->onRemoveCharacterWithName(nullptr, BoxedString::create(name));
            }
        }
        enemy("Near", 1, PointF(0, 0));
        enemy("Far", 0, PointF(0, 3));
        const PointF from = cellPoint(c.layer, c.cell);
        auto distanceTo = [&](const std::string& name) {
            const PointF at = level->getCharacterByNameIgnoreDead(BoxedString::create(name), true)->getPosition();
            return std::hypot(at.x - from.x, at.y - from.y);
        };
        // Makes sure the case is worth testing: by distance alone Near would win by more than 100
        // points.
        ASSERT_LT(distanceTo("Near") + 100.0f, distanceTo("Far")) << "Near is the nearer, screen weight included";
        std::vector<std::string> names;
        for (RefCounted* entry : *level->getEnemiesOrderByDistance(from)) {
            names.push_back(static_cast<PlayerDistancePair*>(entry)->getPlayer()->getName()->text());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Far", "Near"})) << "the screen index decides first";
    }
}

TEST_F(DesignedLevel, TheHerosNameInAnotherLetterCaseStillMarksTheHero) {
    GameLevel* level = stage("ThreeLayers", false);
    EXPECT_TRUE(level->getHero()->getIsHero());
    SkeletonCharacter* other = enemy("doze", 0, PointF(2, 2));
    EXPECT_TRUE(other->getIsHero());
    // The whole name is compared, so one that only begins with the hero's does not count.
    EXPECT_FALSE(enemy("Dozer", 0, PointF(3, 2))->getIsHero());
}

TEST_F(DesignedLevel, ATapWithin25PointsRaisesTouchBeganWithItsStartPoint) {
    stage("ThreeLayers");
    records.clear();
    struct Case {
        float moved;
        bool tap;
    };
    // The finger moves by the same amount on both axes. With 24 on each it ends about 33.9 points
    // away and is still a tap, so each axis is compared by itself, and 25 is already too far.
    for (const Case& c : {Case{24.0f, true}, Case{25.0f, false}, Case{0.0f, true}}) {
        records.clear();
        touchBegan(1, PointF(400, 300));
        touchEnded(1, PointF(400 + c.moved, 300 - c.moved));
        std::vector<GameEventType> events = recordedEvents();
        if (!c.tap) {
            EXPECT_TRUE(events.empty()) << "moved " << c.moved;
            continue;
        }
        ASSERT_EQ(events, std::vector<GameEventType>{kTouchBegan}) << "moved " << c.moved;
        auto* point = dynamic_cast<RefVec2*>(records[0].data.get());
        ASSERT_NE(point, nullptr);
        // The event carries the point where the touch began, turned from view to GL coordinates,
        // and not the point where it ended.
        EXPECT_EQ(point->getPosition(), glPoint(PointF(400, 300)));
    }
}

TEST_F(DesignedLevel, ATouchWhileTheEngineIsPausedIsRefused) {
    stage("ThreeLayers");
    records.clear();
    clearLog();
    director()->pause();
    touchBegan(1, PointF(400, 300));
    touchEnded(1, PointF(400, 300));
    // Resumed before the checks, so a failing one does not leave the engine paused.
    director()->resume();
    EXPECT_TRUE(logged("Its paused returning false"));
    EXPECT_TRUE(records.empty());
}

TEST_F(DesignedLevel, AFastDragMovesTheViewATenthOfTheWindowHeightPerEvent) {
    GameLevel* level = stage("ThreeLayers");
    level->setPosition(PointF(kPhoneWidth, 0));  // the middle walking layer in view
    // The hero goes to the layer in view, because with the hero on a board a drag does not move
    // the view.
    level->getHero()->setPosition(cellPoint(1, PointF(1, 1)));
    touchBegan(1, PointF(300, 400));
    const float step = kPhoneHeight / 10.0f;
    for (int i = 1; i <= 3; ++i) {
        // Each event moves the finger 400 points, far more than a tenth of the height, so the view
        // moves by the capped step: after three events it has gone three steps, not 1200 points.
        touchMoved(1, PointF(300 - 400.0f * i, 400));
        EXPECT_FLOAT_EQ(level->getCurrentPosition().x, kPhoneWidth - step * i) << "event " << i;
        EXPECT_FLOAT_EQ(level->getCurrentPosition().y, 0.0f) << "no layer above or below";
    }
    EXPECT_TRUE(level->getIsDragging());
    touchEnded(1, PointF(0, 400));
    EXPECT_FALSE(level->getIsDragging());
    EXPECT_TRUE(records.empty() || recordedEvents() != std::vector<GameEventType>{kTouchBegan}) << "a drag is no tap";
}

TEST_F(DesignedLevel, ADragCannotPassTheFirstLayersLeftEdge) {
    GameLevel* level = stage("ThreeLayers");
    // The first layer lies at -2w, so this offset already shows it in full and is the furthest the
    // view may go that way.
    level->setPosition(PointF(2 * kPhoneWidth, 0));
    level->getHero()->setPosition(cellPoint(0, PointF(1, 1)));
    // Steps of 35 points to the right would bring in empty space left of the first layer.
    drag(PointF(300, 400), PointF(1000, 400), 20);
    EXPECT_FLOAT_EQ(level->getCurrentPosition().x, 2 * kPhoneWidth);
}

TEST_F(DesignedLevel, DraggingWhileTheHeroStandsOnABoardDoesNotMoveTheView) {
    GameLevel* level = stage("ThreeLayers");
    level->getHero()->setPosition(cellPoint(2, PointF(2, 2)));
    drag(PointF(300, 400), PointF(900, 400), 10);
    EXPECT_EQ(level->getCurrentPosition(), PointF(0, 0));
}

TEST_F(DesignedLevel, ATimedViewMoveIgnoresFurtherMovesUnlessForcedAndARewindMovesAtOnce) {
    GameLevel* level = stage("ThreeLayers");
    level->updatePositionAnimateForce(PointF(100, 0), true, false);
    // Asked for while the first move runs and without force, so it is dropped and not queued.
    level->updatePositionAnimateForce(PointF(900, 0), true, false);
    advance(3.1f);
    EXPECT_FLOAT_EQ(level->getCurrentPosition().x, 100.0f) << "the second move did nothing while the first ran";
    level->updatePositionAnimateForce(PointF(500, 0), true, false);
    advance(1.0f);
    // The forced jump does not cancel the timed move, which goes on and still ends at 500.
    level->updatePositionAnimateForce(PointF(200, 0), false, true);
    EXPECT_FLOAT_EQ(level->getCurrentPosition().x, 200.0f) << "forced: at once";
    advance(2.5f);
    EXPECT_FLOAT_EQ(level->getCurrentPosition().x, 500.0f) << "the running move went on";
    level->onRewind();
    // Asks for a timed move, but during a rewind it takes effect without any wait.
    level->updatePositionAnimateForce(PointF(-300, 0), true, false);
    EXPECT_FLOAT_EQ(level->getCurrentPosition().x, -300.0f) << "during a rewind";
}

TEST_F(DesignedLevel, AReplacedTimedViewMoveEndingDoesNotFreeTheViewForAnotherMove) {
    GameLevel* level = stage("ThreeLayers");
    level->updatePositionAnimateForce(PointF(100, 0), true, false);
    advance(1.0f);
    level->updatePositionAnimateForce(PointF(900, 0), true, true);
    // 3.1 s after the first move began: its own end has passed, while the forced one, started a
    // second later, still runs.
    advance(2.1f);
    level->updatePositionAnimateForce(PointF(-500, 0), true, false);
    // Long enough for a third move to have finished, so a view still at 900 shows that it was not
    // accepted.
    advance(4.0f);
    EXPECT_FLOAT_EQ(level->getCurrentPosition().x, 900.0f)
        << "the first move's end left the forced move running, so the third was ignored";
}

TEST_F(DesignedLevel, TheBackgroundFollowsAQuarterOfTheHorizontalView) {
    GameLevel* level = stage("ThreeLayers");
    auto* background = director()->getRunningScene()->getChildByTagAs<BackgroundLayer>(90909081);
    ASSERT_NE(background, nullptr);
    SceneNode* picture = background->SceneNode::getChildByTag(BackgroundLayer::kWorldPictureTag);
    if (picture == nullptr) GTEST_SKIP() << "no world picture in this build";
    const float y = picture->getPositionY();
    level->setPosition(PointF(-2 * kPhoneWidth, 300));
    // A quarter of -2w is -w/2. The vertical 300 has no effect on the picture.
    EXPECT_FLOAT_EQ(picture->getPositionX(), -kPhoneWidth / 2.0f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), y);
}

TEST_F(DesignedLevel, WithTheNextLayerBelowTheViewCentreIsBelowWhateverTheHeroFaces) {
    GameLevel* level = stage("Directions", false);
    level->getHero()->setPosition(cellPoint(0, PointF(1, 1)));
    // Facing left would choose another centre beside a side neighbour, so the flip shows that the
    // layer below wins.
    level->getHero()->setFlipX(true);
    EXPECT_EQ(level->getDesiredCenterOfView(), level->getNextLayerBelow()) << "the next layer lies below";
    // Without this the check above could pass with both centres the same.
    EXPECT_NE(level->getNextLayerBelow(), level->getFacingLeft());
}

TEST_F(DesignedLevel, BesideASideNeighbourTheViewCentreFollowsTheHerosFacing) {
    stage("ThreeLayers", false);
    SkeletonCharacter* hero = level_->getHero();
    hero->setPosition(cellPoint(0, PointF(1, 1)));
    hero->setFlipX(false);
    EXPECT_EQ(level_->getDesiredCenterOfView(), level_->getFacingRight());
    hero->setFlipX(true);
    EXPECT_EQ(level_->getDesiredCenterOfView(), level_->getFacingLeft());
    // The centre takes its x from the land's column 1 and its y from a quarter of the window
    // height.
    const PointF expectedRight(level_->getLand()->grid2ContentPoint(1, 3).x, kPhoneHeight * 0.25f);
    EXPECT_EQ(level_->getFacingRight(), expectedRight);
}

TEST_F(DesignedLevel, APointOnNoLayersLandBelongsToLayerZero) {
    GameLevel* level = stage("ThreeLayers", false);
    // A point far off every layer gives 0, so a caller cannot tell it from a real hit on the first
    // layer.
    EXPECT_EQ(level->getScreenIndexForContentCoordinates(PointF(50000, 50000)), 0);
    EXPECT_EQ(level->getScreenIndexForContentCoordinates(cellPoint(1, PointF(2, 1))), 1);
    // The left edge belongs to the layer that starts there, not to the one that ends there.
    EXPECT_EQ(level->getScreenIndexForContentCoordinates(PointF(-kPhoneWidth, 0)), 1) << "exactly a layer's position";
}

TEST_F(DesignedLevel, LayersAfterABoardWaitAndAreBuiltHalfASecondApartLater) {
    GameLevel* level = stage("BoardInTheMiddle");
    EXPECT_TRUE(walking(0)->getIsInitialized());
    EXPECT_FALSE(walking(2)->getIsInitialized());
    EXPECT_FALSE(walking(3)->getIsInitialized());
    // Index 1 is the board, and the walking layers behind it are the ones that get built: the
    // first within three frames, the next half a second later.
    EXPECT_TRUE(level->initializeLayerFromIndex(1));
    tick(3);  // 0.05 s
    EXPECT_TRUE(walking(2)->getIsInitialized());
    EXPECT_FALSE(walking(3)->getIsInitialized());
    advance(0.5f);
    EXPECT_TRUE(walking(3)->getIsInitialized());
}

TEST_F(DesignedLevel, ALevelOpeningWithABoardGeneratesItsEquationsForItAndConvertsWithItsGrid) {
    GameLevel* level = stage("BoardFirst");
    auto* board = dynamic_cast<PindroScene*>(layer(0));
    ASSERT_NE(board, nullptr);
    // Normally a walking layer brings the equations; here the board comes first and needs them to
    // be initialised.
    ASSERT_NE(level->getEquationGeneratorResponse(), nullptr) << "no walking layer generated them before the board";
    EXPECT_TRUE(board->getIsInitialized());
    EXPECT_EQ(level->getHero(), nullptr) << "the walking layer after the board waits";
    ASSERT_NE(board->getLandGrid(), nullptr);
    // Land conversions usually go by the hero's layer, so without a hero another grid has to
    // serve.
    EXPECT_EQ(level->getLand(), board->getLandGrid()) << "without a hero the first layer with a grid";
}

TEST_F(DesignedLevel, TheRewindRefillsTheCandiesAndPutsTheHeroBackBehindACurtain) {
    GameLevel* level = stage("ThreeLayers");
    SkeletonCharacter* hero = level->getHero();
    // Moved off the rewind cell, so that the check for (0, 1) further down proves the hero was put
    // back.
    hero->setPosition(cellPoint(0, PointF(4, 3)));
    eatEverythingOn(0);
    ASSERT_EQ(correctCandiesOn(0), 0);
    Scene* scene = director()->getRunningScene();
    // Taken before the rewind, so that the curtain shows as one extra child and its removal as a
    // return to this count.
    const std::size_t before = scene->getChildrenCount();
    level->onRewind();
    EXPECT_TRUE(level->getIsRewinding());
    EXPECT_EQ(scene->getChildrenCount(), before + 1) << "the curtain";
    advance(0.1f);
    EXPECT_FALSE(level->getControlsLayer()->isVisible());
    advance(0.9f);
    EXPECT_EQ(correctCandiesOn(0), 0) << "the screen is still going black";
    // 1.4 s into the rewind: the refill and the hero's move happen once the screen is black, so
    // the learner does not see them.
    advance(0.4f);
    EXPECT_EQ(correctCandiesOn(0), 2);
    // The hero's position is in level points while the layer's grid works in its own, so the
    // layer's offset is taken off first.
    const PointF onLayer(hero->getPosition().x - layer(0)->getPositionX(), hero->getPosition().y - layer(0)->getPositionY());
    EXPECT_EQ(walking(0)->getLandGrid()->content2GridCoordY(onLayer.x, onLayer.y), PointF(0, 1))
        << "the hero stands on the layer's rewind cell";
    advance(1.0f);
    EXPECT_FALSE(level->getIsRewinding());
    EXPECT_TRUE(level->getControlsLayer()->isVisible());
    EXPECT_EQ(scene->getChildrenCount(), before);
    EXPECT_FALSE(level->getIsCannotProceedFurtherApplied());
}

TEST_F(DesignedLevel, ARewindGivesUpWithALogLineAfterThreePassesThatLeaveTheHeroStuck) {
    GameLevel* level = stage("Stuck");
    ASSERT_TRUE(level->cannotProceed()) << "no correct candy and a character in the way";
    clearLog();
    // This level has no correct candy to refill, so each pass leaves the hero stuck and the limit
    // of three ends the loop.
    level->resetToPreviousScreen();
    EXPECT_TRUE(logged("Level Stuck: the hero is still stuck after 3 rewind passes"));

    // Replaces the level on stage, so from here on the test uses level_ and no longer the pointer
    // from the first one.
    stage("Friends");
    eatEverythingOn(0);
    ASSERT_TRUE(level_->cannotProceed());
    clearLog();
    level_->resetToPreviousScreen();
    EXPECT_FALSE(level_->cannotProceed());
    EXPECT_FALSE(logged("still stuck")) << "a pass that refills the candies frees the hero";
}

TEST_F(DesignedLevel, TheDialogueLineShowsTheCurrentTextAndAnotherTextDoesNotRemoveIt) {
    GameLevel* level = stage("ThreeLayers", false);
    Scene* scene = director()->getRunningScene();
    auto* label = scene->getChildByTagAs<TextLabel>(GameLevel::kDialogueLabelTag);
    SceneNode* band = scene->getChildByTag(GameLevel::kDialogueBandTag);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(band, nullptr);
    // With no line to show the band is transparent; showDialog raises it to 100 and the matching
    // removeDialog takes it back to 0.
    EXPECT_EQ(band->getOpacity(), 0);
    level->showDialog(BoxedString::create("Find the candies!"));
    EXPECT_EQ(label->getString(), "Find the candies!");
    EXPECT_EQ(band->getOpacity(), 100);
    level->removeDialog(BoxedString::create("Another line"));
    EXPECT_EQ(label->getString(), "Find the candies!");
    // A new string object with the same text removes the line, so the comparison is by content and
    // not by object.
    level->removeDialog(BoxedString::create("Find the candies!"));
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(band->getOpacity(), 0);
}

TEST_F(DesignedLevel, CorrectCandiesFlashNothingAndAWrongOneItsExplanation) {
    GameLevel* level = stage("ThreeLayers", false);
    RefArray* wrong = level->getEquationGeneratorResponse()->getWrongEquations();
    ASSERT_FALSE(wrong->empty());
    auto* equation = wrong->atAs<Equation>(0);
    // Both tags stand for a correct candy, so there is no mistake to explain and no flash sprite
    // is made.
    for (int tag : {-8888, -8890}) {
        level->flashWrongAnswerAndTagAndMode(equation, tag, kGameModeStory);
        EXPECT_TRUE(level->getFlashSprites()->empty()) << "tag " << tag;
    }
    // The tag is now the wrong equation's own answer, which makes it a wrong candy with an
    // explanation to show.
    level->flashWrongAnswerAndTagAndMode(equation, equation->intAnswer(), kGameModeStory);
    EXPECT_FALSE(level->getFlashSprites()->empty());
    EXPECT_TRUE(level->handleFlashMessageTapped());
    // The first tap took the message away, so the second finds none and is not handled.
    EXPECT_FALSE(level->handleFlashMessageTapped());
}

TEST_F(DesignedLevel, LeavingReportsLevelPlayedAndNothingOfTheLevelKeepsItAlive) {
    double now = 1700000000.0;
    // The clock reads `now` by reference, so adding to it lets wall time pass without running any
    // frames.
    EpochClock::setSource([&now] { return now; });
    // Holds a reference of its own, so the level can still be examined after its scene is gone.
    RefPtr<GameLevel> level(stage("ThreeLayers"));
    // Past the 5 s mark, so leaving also has to stop a running count-down.
    advance(6.5f);  // the count-down runs
    now += 42.7;
    RefPtr<RefDictionary> played;
    RefPtr<SceneNode> listener(SceneNode::create());
    NotificationHub::getInstance()->addObserver(listener.get(), [&played](RefCounted* object) {
        auto* fields = dynamic_cast<RefDictionary*>(object);
        // Other events come through the same notification and are passed over; the RefPtr keeps
        // the fields beyond the call.
        if (fields != nullptr && fields->getAs<BoxedString>("EventName")->equals("Level Played")) played.reset(fields);
    }, "RaiseEvent");
    // Replacing the scene is what makes the level leave; the ticks and the drain after it let the
    // switch and the queued work finish.
    director()->replaceScene(Scene::create());
    tick(2);
    drain();
    // The observer writes to a local of this test, so it has to go before the test ends.
    NotificationHub::getInstance()->removeAllObservers(listener.get());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->getAs<BoxedString>("Name")->text(), "ThreeLayers");
    // 42.7 s of clock time lose their fraction. The 6.5 s of engine time do not count, as the
    // duration comes from the clock.
    EXPECT_EQ(played->getAs<BoxedString>("Duration")->text(), "42");
    EXPECT_EQ(played->getAs<BoxedString>("End Reason")->text(), "Aborted");

    // A count above 1 would mean that an action, a rule, the strategy or an observer still holds
    // the level; the checks below look at the likely holders.
    EXPECT_EQ(level->getReferenceCount(), 1u) << "only this test holds the level";
    EXPECT_EQ(level->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->getConditionEvaluators(), nullptr);
    EXPECT_EQ(level->getPlayStrategy(), nullptr);
    EXPECT_EQ(level->getSceneDetail(), nullptr);
}

}  // namespace
