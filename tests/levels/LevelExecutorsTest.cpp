// The executors of a level's rules on a running level: taps that walk the
// hero, dialogue lines, power-ups, stings, candies and layers, each driven by
// rules as a level file holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "app/TessavonUtil.h"
#include "board/GameLevelLayer.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayer.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/TessavonEvent.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "levels/GameLevel.h"
#include "levels/layers/StoryLayer.h"
#include "levels/rules/ConditionEvaluators.h"

namespace {

// Notes the name of each character stung.
class StingListener : public BaseEventHandler {
public:
    // The list is borrowed, not copied, so it has to outlive the power. Registering kFireSting is
    // what makes the power apply to a sting.
    static StingListener* create(const std::string& name, std::vector<std::string>* stung) {
        StingListener* power = makeAutoreleased<StingListener>();
        power->name_ = name;
        power->stung_ = stung;
        power->addApplicableEvent(kFireSting);
        return power;
    }
    // Ignores the event and its context, as the name given at creation already tells whose power
    // was applied.
    void applyOnEventWithContext(TessavonEvent*, EventContext*) override { stung_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* stung_ = nullptr;
};

class LevelExecutors : public LevelFixture {
protected:
    // The level's rules replaced by these (a JSON array), recording.
    void rules(const std::string& text) {
        // The recording is set up after the new evaluators are in place, so that it works on these
        // rules and not on the ones they replace.
        level_->setConditionEvaluators(ConditionEvaluators::create()->initWithConditionActionPairs(
            TessavonJson::buildConditionActionPairs(json::parse(text))));
        recordRules(level_);
    }

    // The view shows layer `index`.
    void showLayer(int index) {
        // The view's position is the negative of what it shows: a layer at x = 600 is brought into
        // view by moving the view to x = -600.
        const PointF layer = level_->getLayerPositionForIndex(index);
        level_->updatePositionAnimateForce(PointF(-layer.x, -layer.y), false, true);
    }

    // A tap on the screen where the level point shows.
    void tapLevelPoint(const PointF& point) {
        // Undoes the scrolling, then flips y, because a tap counts from the top of the screen and
        // the level from the bottom. With the view at (0, 0), a point at y = 100 is tapped at
        // kPhoneHeight - 100.
        const PointF view = level_->getCurrentPosition();
        tap(PointF(point.x + view.x, kPhoneHeight - (point.y + view.y)));
    }

    // The hero's cell in the grid of layer 0.
    PointF heroCell() {
        // Goes from the hero's position to a cell of the level's grid and from there to the cell
        // of layer 0, since the conversion to a layer starts from level cells.
        return level_->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(
            level_->getAnyGridCoordinatesFromAnyContentCoordinates(level_->getHero()->getPosition()), 0);
    }

    StoryLayer* walkingLayer(int index) {
        return dynamic_cast<StoryLayer*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + index));
    }

    // Candies are looked up by level cell, so the layer's cell is converted first. A bare cell
    // gives null.
    BaseConsumable* candyAt(int layer, const PointF& cell) {
        return level_->findTileForLocation(level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(cell, layer));
    }

    // The dialogue label hangs on the running scene and not on the level, so looking among the
    // level's children would miss it.
    TextLabel* dialogueLabel() {
        return director()->getRunningScene()->getChildByTagAs<TextLabel>(GameLevel::kDialogueLabelTag);
    }

    float musicVolume() {
        return AudioPlayer::getInstance()->getVolume(TessavonUtil::getSharedInstance()->getBackgroundAudioId());
    }

    // The cell given to enemy is just a starting place. The character is then moved by an offset
    // in points from the hero, which lets a test choose its distance and height exactly.
    SkeletonCharacter* stingable(const std::string& name, const PointF& offsetFromHero) {
        SkeletonCharacter* character = enemy(name, 0, PointF(5, 0));
        const PointF hero = level_->getHero()->getPosition();
        character->setPosition(PointF(hero.x + offsetFromHero.x, hero.y + offsetFromHero.y));
        character->addPower(StingListener::create(name, &stung));
        return character;
    }

    // The pictures of that many of the board's candies hidden, as eaten ones are.
    void hideBoardCandies(int count) {
        // Finds the board through the level's real game controller. The assertions stop this
        // helper but not the calling test, which carries on with a failure noted.
        auto* board = dynamic_cast<PindroScene*>(level_->getRealGameController());
        ASSERT_NE(board, nullptr);
        for (RefCounted* entry : *board->getFloatingSprites()) {
            auto* candy = dynamic_cast<BaseConsumable*>(entry);
            // Once count is down to 0 the remaining candies are skipped, so exactly as many are
            // hidden as were asked for. A count left above 0 means the board ran out of candies,
            // and the last assertion reports it.
            if (candy == nullptr || candy->getIconSprite() == nullptr || count == 0) continue;
            candy->getIconSprite()->setVisible(false);
            --count;
        }
        ASSERT_EQ(count, 0) << "the board has too few candies";
    }

    // Shared by all the listeners that stingable makes; names are added in the order of the
    // stings, so one list shows both who was stung and how often.
    std::vector<std::string> stung;
};

// ---- the rules of a fixture level

TEST_F(LevelExecutors, TouchWalksTheHeroToEachTappedCellWithoutACandy) {
    stage("Scripted");
    showLayer(0);
    ASSERT_EQ(heroCell(), PointF(0, 1));
    // Cells whose paths pass no candy: eating is not what this tests.
    for (const PointF& cell : {PointF(0, 3), PointF(1, 2), PointF(0, 0)}) {
        ASSERT_EQ(candyAt(0, cell), nullptr);
        tapLevelPoint(cellPoint(0, cell));
        // Four seconds let the walk finish, so each walk starts from the cell the one before ended
        // on.
        advance(4.0f);
        EXPECT_EQ(heroCell(), cell) << "cell " << cell.x << "," << cell.y;
    }
}

// Follows one candy through both taps. The first enlarges its picture by 1.2, and the second, on a
// bare cell, brings the noted scale back and also sends the hero to that cell.
TEST_F(LevelExecutors, ATapSelectsItsCandyAndTheNextTapClearsTheSelection) {
    stage("Scripted");
    showLayer(0);
    BaseConsumable* candy = candyAt(0, PointF(2, 0));
    ASSERT_NE(candy, nullptr);
    const float scale = candy->getIconSprite()->getScaleX();
    tapLevelPoint(cellPoint(0, PointF(2, 0)));
    EXPECT_TRUE(candy->getSelected());
    EXPECT_FLOAT_EQ(candy->getIconSprite()->getScaleX(), scale * 1.2f);
    tapLevelPoint(cellPoint(0, PointF(0, 3)));
    EXPECT_FALSE(candy->getSelected()) << "a tap on a bare cell clears the selection";
    EXPECT_FLOAT_EQ(candy->getIconSprite()->getScaleX(), scale);
    advance(4.0f);
    EXPECT_EQ(heroCell(), PointF(0, 3));
}

// Sets the respawn flag by hand and taps a candy. The selection is held back, but the walk is not:
// the hero still arrives at (3, 1).
TEST_F(LevelExecutors, WhileTheBoardRespawnsATapSelectsNothingButTheHeroStillWalks) {
    stage("Scripted");
    showLayer(0);
    auto* board = dynamic_cast<PindroScene*>(level_->getRealGameController());
    ASSERT_NE(board, nullptr);
    board->setIsReSpawning(true);
    BaseConsumable* candy = candyAt(0, PointF(3, 1));
    ASSERT_NE(candy, nullptr);
    tapLevelPoint(cellPoint(0, PointF(3, 1)));
    EXPECT_FALSE(candy->getSelected());
    advance(4.0f);
    EXPECT_EQ(heroCell(), PointF(3, 1));
}

TEST_F(LevelExecutors, ATapOffTheLandWalksNobody) {
    stage("Scripted");
    showLayer(0);
    const PointF before = level_->getHero()->getPosition();
    const PointF top(kPhoneWidth / 2, 5);
    // Makes sure the point is off the land before tapping it. If the layout changed and the land
    // reached up there, the test would stop here and not fail later for an unclear reason.
    ASSERT_FALSE(level_->isTouchOnLand(level_->getLevelGridCoordinatesFromScreenContentCoordinates(glPoint(top))));
    tap(top);
    advance(2.0f);
    EXPECT_EQ(level_->getHero()->getPosition(), before);
}

TEST_F(LevelExecutors, TheDialogueLineShowsAtOnceWithTheMusicLoweredAndGoesSixSecondsLater) {
    // Stages without starting the level, so the label and the music can be checked before
    // startLevel raises the line.
    stage("Scripted", false);
    TextLabel* label = dialogueLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(TessavonUtil::getSharedInstance()->getBackgroundAudioId(), AudioPlayer::INVALID_ID);
    level_->startLevel();
    EXPECT_EQ(label->getString(), "Follow the path!");
    EXPECT_FLOAT_EQ(musicVolume(), 0.25f);
    // Stops just short of the six seconds, and the next 0.2 seconds pass them. The text and the
    // music's volume have to come back together.
    advance(5.9f);
    EXPECT_EQ(label->getString(), "Follow the path!");
    advance(0.2f);
    EXPECT_EQ(label->getString(), "");
    EXPECT_FLOAT_EQ(musicVolume(), 1.0f);
    // Raises the starting event by hand a second time. The rule has been used up, so the label
    // stays empty.
    level_->raiseEventWithData(kOnLevelBegin, nullptr);
    EXPECT_EQ(label->getString(), "") << "the rule holds once";
}

// The delay is cut to whole seconds, so 2.7 gives 2: nothing shows at 1.9 seconds and the line is
// there at 2.1. It then stays its usual six seconds, to second 8, so it still shows at 7.8 and is
// gone at 8.2.
TEST_F(LevelExecutors, ADialogueLineWithAnAfterDelayWaitsThatLongFirst) {
    stage("Scripted", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin"},
               "action": {"name": "Dialog", "text": "Wait for it", "afterDelay": 2.7}}])");
    TextLabel* label = dialogueLabel();
    level_->raiseEventWithData(kOnLevelBegin, nullptr);
    advance(1.9f);
    EXPECT_EQ(label->getString(), "") << "2.7 counts as 2 seconds";
    advance(0.2f);
    EXPECT_EQ(label->getString(), "Wait for it");
    advance(5.7f);
    EXPECT_EQ(label->getString(), "Wait for it");
    advance(0.4f);
    EXPECT_EQ(label->getString(), "");
}

// The cases share one level and build on each other, so their order counts. The third starts
// nothing itself: it finds the board still in play with the power-up that the second case placed.
TEST_F(LevelExecutors, SpawnPowerUpRaisesExactlyOneOfNotAddedAndAdded) {
    stage("Scripted");
    struct Case {
        const char* name;
        bool startBoard;
        GameEventType raised;
    };
    for (const Case& c : {Case{"before the board's game", false, kPowerUpNotAdded},
                          Case{"on a board in play", true, kPowerUpAdded},
                          Case{"while a power-up is shown", false, kPowerUpNotAdded}}) {
        if (c.startBoard) {
            level_->startGameBoard();
            // Three hidden candies give the board enough eaten cells to place a power-up on.
            hideBoardCandies(3);
        }
        records.clear();
        RefPtr<BoxedInteger> data(BoxedInteger::create(7));
        level_->raiseEventWithData(kPowerUpConsumed, data.get());
        ASSERT_EQ(recordedEvents(), std::vector<GameEventType>{c.raised}) << c.name;
        // Compares pointers and not values: the very object that came in has to be passed on, and
        // a copy holding 7 would fail.
        EXPECT_EQ(records[0].data.get(), data.get()) << c.name << ": the incoming data goes with it";
    }
}

// By distance alone the sting would go elsewhere: Below is about 72 points away and Level 90,
// while AboveNear is about 180 and AboveFar about 361. Dropping those not above the hero first
// leaves AboveNear as the nearest.
TEST_F(LevelExecutors, FireStingStingsOnlyTheNearestEnemyAboveTheHero) {
    stage("Scripted");
    stingable("Below", PointF(60, -40));
    stingable("Level", PointF(90, 0));
    stingable("AboveNear", PointF(150, 100));
    stingable("AboveFar", PointF(300, 200));
    level_->raiseEventWithData(kCandyHitEnemy, nullptr);
    EXPECT_EQ(stung, std::vector<std::string>{"AboveNear"});
}

// The character at the hero's own height is what this adds: an offset of 0 does not count as
// above, so no target is left and no sting falls.
TEST_F(LevelExecutors, FireStingWithEveryEnemyAtOrBelowTheHeroStingsNobody) {
    stage("Scripted");
    stingable("Below", PointF(60, -40));
    stingable("Level", PointF(90, 0));
    level_->raiseEventWithData(kCandyHitEnemy, nullptr);
    EXPECT_TRUE(stung.empty());
}

// ---- candies

TEST_F(LevelExecutors, ACollectedCandyIsEatenAndRaisesFireShotOrPowerUpAcquired) {
    stage("Scripted", false);
    // The second rule records two events, as gameEvents adds kPowerUpAcquired to the one in
    // eventName. Whichever of them the eaten candy raises is caught.
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kCollectConsumable"}, "action": {"name": "CollectConsumable"}},
              {"condition": {"name": "OnEvent", "eventName": "kFireShot", "gameEvents": ["kPowerUpAcquired"]},
               "action": {"name": "Record"}}])");
    BaseConsumable* candy = candyAt(0, PointF(3, 1));
    ASSERT_NE(candy, nullptr);
    // Asked before the candy is eaten, so the expected event rests on the candy as it was when
    // collected.
    const bool fires = candy->canFireShot();
    PlayerConsumablePair* pair = PlayerConsumablePair::create()->initWithPlayerWithConsumable(level_->getHero(), candy);
    level_->raiseEventWithData(kCollectConsumable, pair);
    ASSERT_EQ(recordedEvents(), std::vector<GameEventType>{fires ? kFireShot : kPowerUpAcquired});
    EXPECT_EQ(records[0].data.get(), pair);
}

// One event sets off three actions: one on a candy, one on a bare cell and one with no position. A
// single report must come out, carrying the candy itself, and the missing position is written to
// the log.
TEST_F(LevelExecutors, HighlightConsumableSwellsTheCandyOnItsPointAndReportsIt) {
    stage("Scripted", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kPromptVisible"},
               "action": {"name": "HighlightConsumable", "position": [3, 1], "layerIndex": 0, "raiseEvent": "kShowHelpingHand"}},
              {"condition": {"name": "OnEvent", "eventName": "kPromptVisible"},
               "action": {"name": "HighlightConsumable", "position": [1, 1], "layerIndex": 0, "raiseEvent": "kShowHelpingHand"}},
              {"condition": {"name": "OnEvent", "eventName": "kPromptVisible"},
               "action": {"name": "HighlightConsumable", "raiseEvent": "kShowHelpingHand"}},
              {"condition": {"name": "OnEvent", "eventName": "kShowHelpingHand"}, "action": {"name": "Record"}}])");
    clearLog();
    BaseConsumable* candy = candyAt(0, PointF(3, 1));
    ASSERT_NE(candy, nullptr);
    ASSERT_EQ(candyAt(0, PointF(1, 1)), nullptr);
    const float scale = candy->getIconSprite()->getScaleX();
    level_->raiseEventWithData(kPromptVisible, nullptr);
    ASSERT_EQ(recordedEvents(), std::vector<GameEventType>{kShowHelpingHand})
        << "a bare cell and an action without a position report nothing";
    EXPECT_TRUE(logged("HighlightConsumable: the action has no position of a candy"));
    EXPECT_EQ(records[0].data.get(), candy);
    advance(1.1f);
    EXPECT_GT(candy->getIconSprite()->getScaleX(), scale) << "it swells after a second";
    // The clock stands at 5.1 seconds, when the first swelling is over. The next 2.5 seconds bring
    // it to 7.6, past the second one, which starts at 1 + 6 = 7.
    advance(4.0f);
    EXPECT_FLOAT_EQ(candy->getIconSprite()->getScaleX(), scale);
    advance(2.5f);
    EXPECT_GT(candy->getIconSprite()->getScaleX(), scale) << "and again 6 s later";
}

// Needs both rules: the first puts up the hand, and the Touch rule lets the tap on the candy take
// it away.
TEST_F(LevelExecutors, TheHelpingHandBlinksUnderTheCandyUntilTheCandyIsTapped) {
    stage("Scripted", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kShowHelpingHand"}, "action": {"name": "HelpingHand"}},
              {"condition": {"name": "Touch"}, "action": {"name": "Touch"}}])");
    showLayer(0);
    BaseConsumable* candy = candyAt(0, PointF(3, 1));
    ASSERT_NE(candy, nullptr);
    level_->raiseEventWithData(kShowHelpingHand, candy);
    // The hand is looked up by name under the candy's parent, so it is a sibling of the candy and
    // not its child.
    SceneNode* hand = candy->getParent()->getChildByName(BaseConsumable::kHelpingHandName);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getTag(), 3929293);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_NEAR(hand->getBoundingBox().size.width, kPhoneWidth / 20, 0.5f);
    EXPECT_FLOAT_EQ(hand->getPositionX(), candy->getActualPosition().x);
    EXPECT_LT(hand->getPositionY(), candy->getActualPosition().y);
    advance(4.1f);
    int shown = 0;
    // Counts the frames in which the hand is visible, with tick moving the game on by one frame
    // each time. Blinking means some of the 240 frames but not all: 0 would be a hidden hand and
    // 240 a steady one.
    for (int frame = 0; frame < 240; ++frame, tick()) shown += hand->isVisible() ? 1 : 0;
    EXPECT_GT(shown, 0) << "it blinks after 4 s";
    EXPECT_LT(shown, 240);
    tapLevelPoint(cellPoint(0, PointF(3, 1)));
    EXPECT_EQ(candy->getParent()->getChildByName(BaseConsumable::kHelpingHandName), nullptr);
}

// ---- the board and the layers

TEST_F(LevelExecutors, InitializeGameAndStartGameStartTheBoardAndSaySo) {
    // The two actions hang on different events, so each step can be checked alone. Initialising
    // reports itself but leaves the game not started, and StartGame then adds its own report after
    // it.
    stage("Scripted", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kOnGameBoardBegin"}, "action": {"name": "InitializeGame"}},
              {"condition": {"name": "OnEvent", "eventName": "kPromptVisible"}, "action": {"name": "StartGame"}},
              {"condition": {"name": "OnEvent", "eventName": "kGameInitialized", "gameEvents": ["kGameStarted"]},
               "action": {"name": "Record"}}])");
    auto* board = dynamic_cast<PindroScene*>(level_->getRealGameController());
    ASSERT_NE(board, nullptr);
    level_->raiseEventWithData(kOnGameBoardBegin, nullptr);
    EXPECT_EQ(recordedEvents(), std::vector<GameEventType>{kGameInitialized});
    EXPECT_FALSE(board->isGameStarted());
    level_->raiseEventWithData(kPromptVisible, nullptr);
    EXPECT_EQ(recordedEvents(), (std::vector<GameEventType>{kGameInitialized, kGameStarted}));
    EXPECT_TRUE(board->isGameStarted());
}

TEST_F(LevelExecutors, PromptVisibleShowsTheLevelsPromptASecondLaterAndThenReports) {
    stage("Scripted", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kGameStarted"},
               "action": {"name": "PromptVisible", "raiseEvent": "kPromptVisible"}},
              {"condition": {"name": "OnEvent", "eventName": "kPromptVisible"}, "action": {"name": "Record"}}])");
    TextLabel* prompt = level_->getControlsLayer()->getPromptLabel();
    ASSERT_NE(prompt, nullptr);
    // Empties the label first, so that any text found later was put there by the action.
    prompt->setString("");
    level_->raiseEventWithData(kGameStarted, nullptr);
    advance(0.9f);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(prompt->getString(), "");
    advance(0.2f);
    // The text and the report come together, between 0.9 and 1.1 seconds, so a rule that listens
    // for kPromptVisible finds the prompt already filled.
    EXPECT_EQ(recordedEvents(), std::vector<GameEventType>{kPromptVisible});
    EXPECT_NE(prompt->getString(), "");
}

// The hero's place decides what goes: he stands on layer 2, so layers 0 and 1 are removed and his
// own stays. At 0.9 seconds layer 0 must still be there.
TEST_F(LevelExecutors, DestroyPreviousLayersRemovesTheLayersBehindTheHeroASecondLater) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kOnGameEnd"}, "action": {"name": "DestroyPreviousLayers"}}])");
    level_->getHero()->setPosition(cellPoint(2, PointF(1, 1)));
    level_->raiseEventWithData(kOnGameEnd, nullptr);
    advance(0.9f);
    EXPECT_NE(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 0), nullptr);
    advance(0.2f);
    EXPECT_EQ(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 0), nullptr);
    EXPECT_EQ(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 1), nullptr);
    EXPECT_NE(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 2), nullptr);
}

TEST_F(LevelExecutors, UpdateLightingLightsABoardOnlyWhileItOrItsNeighbourIsInView) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kPositionChanged"}, "action": {"name": "UpdateLighting"}}])");
    auto* board = dynamic_cast<PindroScene*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 2));
    ASSERT_NE(board, nullptr);
    struct Case {
        int shown;
        bool lit;
    };
    // The board is on layer 2, so it is lit with layer 1 or 2 in view and not with layer 0. The
    // return to layer 0 at the end shows that the light is also switched off again and not just
    // left off from the start.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{0, false}}) {
        showLayer(c.shown);
        level_->raiseEventWithData(kPositionChanged, nullptr);
        EXPECT_EQ(board->getIsEffectEnabled(), c.lit) << "layer " << c.shown << " in view";
    }
}

// Moves the hero through his root node and raises kPositionChanged by hand, so the rule is asked
// without any walking.
TEST_F(LevelExecutors, UpdateOriginMovesTheOriginOnlyOnceTheHeroReachesALaterLayer) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kPositionChanged"}, "action": {"name": "UpdateOrigin"}}])");
    SkeletonCharacter* hero = level_->getHero();
    const PointF origin = hero->getOriginPosition();
    // A step within the first layer keeps the origin.
    hero->getRootNode()->setPosition(cellPoint(0, PointF(3, 1)));
    clearLog();
    level_->raiseEventWithData(kPositionChanged, nullptr);
    EXPECT_EQ(hero->getOriginPosition(), origin);
    struct Case {
        int layer;
        PointF cell;
        PointF originCell;  // in the layer's own grid
    };
    // Where the origin lands depends on the kind of layer. On walking layer 1 it is the hero's own
    // cell, (2, 3). On the board of layer 2 it is the first cell, (0, 0), although the hero stands
    // on (4, 2).
    for (const Case& c : {Case{1, PointF(2, 3), PointF(2, 3)}, Case{2, PointF(4, 2), PointF(0, 0)}}) {
        hero->getRootNode()->setPosition(cellPoint(c.layer, c.cell));
        level_->raiseEventWithData(kPositionChanged, nullptr);
        const PointF originCell = level_->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(
            level_->getAnyGridCoordinatesFromAnyContentCoordinates(hero->getOriginPosition()), c.layer);
        EXPECT_EQ(originCell, c.originCell) << "layer " << c.layer << (c.layer == 2 ? ", a board: its first cell" : "");
    }
}

// Starts Buddy in two opposite corners of the layer, where a step in one fixed direction would
// leave the grid. The step has to turn inwards: from (5, 3) to (4, 2), and from (0, 0) to (1, 1).
TEST_F(LevelExecutors, RunAwayStepsDiagonallyIntoItsLayerThenRunsToThePoint) {
    stage("Friends", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kPromptVisible"},
               "action": {"name": "RunAway", "character": "Buddy", "position": [1, 0], "layerIndex": 1}}])");
    struct Case {
        const char* name;
        PointF cell;
        PointF aside;
    };
    for (const Case& c : {Case{"the last column and row", PointF(5, 3), PointF(4, 2)},
                          Case{"the first column and row", PointF(0, 0), PointF(1, 1)}}) {
        SkeletonCharacter* buddy = level_->getCharacterByNameIgnoreDead(BoxedString::create("Buddy"), true);
        ASSERT_NE(buddy, nullptr);
        // Clears what is left of earlier movement before Buddy is placed, so that it cannot pull
        // him off the corner this case starts from.
        buddy->stopAllActions();
        buddy->getRootNode()->setPosition(cellPoint(0, c.cell));
        level_->raiseEventWithData(kPromptVisible, nullptr);
        // Just over a second, which is enough for the diagonal step to end and not yet for a
        // cell's worth of the run. The 1.6 seconds after it cover the whole run to layer 1.
        advance(1.05f);
        EXPECT_EQ(level_->getAnyGridCoordinatesFromAnyContentCoordinates(buddy->getPosition()),
                  level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(c.aside, 0))
            << c.name;
        advance(1.6f);
        EXPECT_EQ(buddy->getPosition(), cellPoint(1, PointF(1, 0))) << c.name;
    }
}

TEST_F(LevelExecutors, LavaSendsTheBadCharacterAwayForEightSeconds) {
    stage("Scripted", false);
    rules(R"([{"condition": {"name": "OnEvent", "eventName": "kPromptVisible"}, "action": {"name": "AddLava"}},
              {"condition": {"name": "OnEvent", "eventName": "kShowHelpingHand"}, "action": {"name": "RemoveLava"}}])");
    // The board is started before the strategy is asked for its bad character, whom the lava is to
    // send away.
    level_->startGameBoard();
    Character* bad = level_->getPlayStrategy()->getBadCharacter();
    ASSERT_NE(bad, nullptr);
    ASSERT_TRUE(bad->isVisible());
    // The lava picture comes with the fire world's sheet.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/fire/backgrounds/world-1.plist");
    level_->raiseEventWithData(kPromptVisible, nullptr);
    EXPECT_FALSE(bad->isVisible());
    EXPECT_EQ(bad->getRootNode()->getLocalZOrder(), 0);
    EXPECT_NE(level_->SceneNode::getChildByTag(3027), nullptr) << "the lava lies on the level";
    // Brackets the eight seconds: still hidden at 7.9 and back at 8.2, without any event to bring
    // him back.
    advance(7.9f);
    EXPECT_FALSE(bad->isVisible());
    advance(0.3f);
    EXPECT_TRUE(bad->isVisible());
    // The lava itself does not go with the character's return. It lies there until RemoveLava is
    // raised, and the check allows two seconds for it to leave the level.
    level_->raiseEventWithData(kShowHelpingHand, nullptr);
    advance(2.0f);
    EXPECT_EQ(level_->SceneNode::getChildByTag(3027), nullptr);
}

}  // namespace
