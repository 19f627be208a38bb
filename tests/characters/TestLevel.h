/*
 * Joins a real scene node to a stub of the level interface. Tree lookups and runAction go to
 * SceneNode, so code that walks up to the level and on to the level's parent works on the test's
 * real tree. Raised events are kept in a list and the controller is handed back as set; the other
 * overrides drop their input or give a fixed null, false, zero or default point. Code run against
 * it therefore has to cope with those answers.
 */
#pragma once
// A designed level that only listens: a scene node the characters can stand
// in, recording the level events raised on it. Everything else answers
// nothing; the level's game controller is whatever the test gives it.
#include <utility>
#include <vector>

#include "engine/SceneNode.h"
#include "levels/GameScene.h"

// Both bases are needed: SceneNode lets the level hang in the tree, and GameScene lets it be used
// as a level. The override marks make the compiler reject a signature that no longer matches.
class TestLevel : public SceneNode, public GameScene {
public:
    static TestLevel* create() { return makeAutoreleased<TestLevel>(); }

    // In the order of raising, with repeats kept. The data pointers are not retained, so a test
    // may read through them only while something else keeps the object alive.
    std::vector<std::pair<GameEventType, RefCounted*>> raised;
    GameController* controller = nullptr;  // not retained

    void raiseEventWithData(GameEventType event, RefCounted* data) override { raised.emplace_back(event, data); }
    GameController* getGameController() override { return controller; }
    // Naming SceneNode is what avoids endless recursion: a plain getParent() here would call this
    // same override.
    SceneNode* getParent() override { return SceneNode::getParent(); }
    SceneNode* getChildByTag(int tag) override { return SceneNode::getChildByTag(tag); }
    ActionStep* runAction(ActionStep* action) override { return SceneNode::runAction(action); }

    LevelDetail* getSceneDetail() override { return nullptr; }
    void setSceneDetail(LevelDetail*) override {}
    bool getIsCannotProceedFurtherApplied() override { return false; }
    // The setters forget their value: after setting true the getter still says false, so a test
    // cannot watch such state through the level.
    void setIsCannotProceedFurtherApplied(bool) override {}
    bool getGamePlayStarted() override { return false; }
    void setGamePlayStarted(bool) override {}
    EquationGeneratorResponse* generateEquations(int) override { return nullptr; }
    SkeletonCharacter* getCharacterByNameIgnoreDead(BoxedString*, bool) override { return nullptr; }
    SkeletonCharacter* getHero() override { return nullptr; }
    BoxedString* getHeroName() override { return nullptr; }
    void addAllCharacters(RefDictionary*) override {}
    void onRemoveCharacterWithName(Character*, BoxedString*) override {}
    PointF getDesiredCenterOfView() override { return {}; }
    PointF getCurrentPosition() override { return {}; }
    void updatePositionAnimateForce(const PointF&, bool, bool) override {}
    ControlsLayer* getControlsLayer() override { return nullptr; }
    // This and the conversions below ignore their argument, so two different points come back
    // equal and converting there and back does not restore a point. Tests have to take coordinates
    // from the board's land grid.
    PointF getLevelGridCoordinatesFromScreenContentCoordinates(const PointF&) override { return {}; }
    PointF getAnyContentCoordinatesFromAnyGridCoordinates(const PointF&) override { return {}; }
    PointF getAnyGridCoordinatesFromAnyContentCoordinates(const PointF&) override { return {}; }
    PointF getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(const PointF&, int) override { return {}; }
    PointF getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(const PointF&, int) override { return {}; }
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF&, int) override { return {}; }
    PointF getViewPortCoordinatesFromLayerContentCoordinatesForLayer(const PointF&, int) override { return {}; }
    PointF getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(const PointF&, int) override { return {}; }
    PointF getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(const PointF&, int) override { return {}; }
    GameLevelLayer* getCurrentLayerForPosition(const PointF&) override { return nullptr; }
    bool isTouchOnLand(const PointF&) override { return false; }
    BasePlayStrategy* getPlayStrategy() override { return nullptr; }
    BaseConsumable* findTileForLocation(const PointF&) override { return nullptr; }
    // Null even when a board is a child of the level; the grid has to be reached through the
    // board.
    LandGrid* getLand() override { return nullptr; }
    bool canProcessTile(Character*) override { return false; }
    void playBackgroundMusic(BoxedString*) override {}
    EquationGeneratorResponse* getEquationGeneratorResponse() override { return nullptr; }
    void showImpactAt(const PointF&) override {}
    void removePlayer(Character*) override {}
    RefArray* getEnemiesOrderByDistance(const PointF&) override { return nullptr; }
    bool initializeGameBoard() override { return false; }
    void startGameBoard() override {}
    // Stays null even when the test sets controller, unlike getGameController.
    GameController* getRealGameController() override { return nullptr; }
    BaseConsumable* findCurrentTileForPlayer(Character*) override { return nullptr; }
    // Attaches nothing. A test that wants a node in the tree uses addChild instead, as is done
    // with the board.
    void addChildZ(SceneNode*, int) override {}
    void addChildZTag(SceneNode*, int, int) override {}
    void removeChildCleanup(SceneNode*, bool) override {}
    bool initializeLayerAtIndex(int) override { return false; }
    bool initializeLayerFromIndex(int) override { return false; }
    void destroyLayerAtIndex(int) override {}
    void destroyLayerTillIndex(int) override {}
    void addCharacterWithName(SkeletonCharacter*, BoxedString*) override {}
    int getScreenIndexFromGridCoordinates(const PointF&) override { return 0; }
    int getScreenIndexForContentCoordinates(const PointF&) override { return 0; }
    float getCellWidth() override { return 0; }
    void onRewind() override {}
    void highlightRewindButton() override {}
    bool isLastLayer(GameLevelLayer*) override { return false; }
    int getScreenIndexForCharacter(BoxedString*) override { return 0; }
    void flashWrongAnswerAndTagAndMode(Equation*, int, int) override {}
    void removeFlashMessage() override {}
    bool handleFlashMessageTapped() override { return false; }
    // Does nothing although runAction reaches the real node, so an action started through the
    // level is not stopped here.
    void stopAction(ActionStep*) override {}
    PointF getLayerPositionForIndex(int) override { return {}; }
    void startLevel() override {}
    void endLevel() override {}
    void endGameBoard() override {}
    void applyGrayScale() override {}
    void removeGrayScale() override {}
    void onCannotProceedFurther() override {}
    int getTotalCorrectAnswers() override { return 0; }
    void showDialog(BoxedString*) override {}
    void removeDialog(BoxedString*) override {}
    void addTotalCorrectAnswersAndTotalWrongAnswers(int, int) override {}
    SceneNode* getChildByNameRecursively(BoxedString*, bool) override { return nullptr; }
};
