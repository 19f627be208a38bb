/*
 * Gives level code one abstract type to call, so that it depends on neither the implementing class
 * nor the headers of the types passed through it. Apart from the scene detail and two flags, which
 * have bodies here, its calls are pure virtual and the implementing class must supply them. The
 * flags are only stored and handed back; nothing in this class acts on them. Positions travel as
 * PointF in several coordinate systems, with conversion calls between them.
 */
#pragma once
#include "app/TessavonEnum.h"
#include "engine/Geometry.h"

// Declarations are enough for pointers in signatures, and they keep these headers out of every
// file that includes this one. A source file that calls a member of one of these types must
// include its header itself, as GameScene.cpp includes LevelDetail.h to call release().
class ActionStep;
class BaseConsumable;
class BasePlayStrategy;
class BoxedString;
class Character;
class ControlsLayer;
class Equation;
class EquationGeneratorResponse;
class GameController;
class GameLevelLayer;
class LandGrid;
class LevelDetail;
class RefArray;
class RefCounted;
class RefDictionary;
class SceneNode;
class SkeletonCharacter;

// How level rules, executors, characters, candies and boards act on a
// designed level. The designed level is its one implementation; everything
// else that acts on a level holds it as a GameScene.
//
// The interface keeps the level file's content (retained, released by the
// destructor) and two flags: the cannot-proceed state has been reported
// (cleared at the end of each rewind); a walking layer has started a game
// play in the learner data store.
class GameScene {
public:
    GameScene() = default;
    // Copying is ruled out because sceneDetail_ is a raw counted pointer: a member-by-member copy
    // would share it without a second retain, and the two destructors would then release one
    // reference twice.
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Lends the pointer without adding a reference, and gives null until a detail has been set. A
    // caller that needs it beyond the next setSceneDetail or the scene's destruction must retain
    // it.
    virtual LevelDetail* getSceneDetail();
    virtual void setSceneDetail(LevelDetail* detail);
    virtual bool getIsCannotProceedFurtherApplied() { return isCannotProceedFurtherApplied_; }
    virtual void setIsCannotProceedFurtherApplied(bool applied) { isCannotProceedFurtherApplied_ = applied; }
    virtual bool getGamePlayStarted() { return gamePlayStarted_; }
    virtual void setGamePlayStarted(bool started) { gamePlayStarted_ = started; }

    virtual EquationGeneratorResponse* generateEquations(int count) = 0;
    virtual SceneNode* getParent() = 0;
    // With ignoreDead false a dead character gives null.
    virtual SkeletonCharacter* getCharacterByNameIgnoreDead(BoxedString* name, bool ignoreDead) = 0;
    virtual SkeletonCharacter* getHero() = 0;
    virtual BoxedString* getHeroName() = 0;
    virtual void addAllCharacters(RefDictionary* characters) = 0;
    virtual void onRemoveCharacterWithName(Character* character, BoxedString* name) = 0;
    virtual PointF getDesiredCenterOfView() = 0;
    virtual PointF getCurrentPosition() = 0;
    virtual void updatePositionAnimateForce(const PointF& position, bool animate, bool force) = 0;
    virtual ControlsLayer* getControlsLayer() = 0;
    // Screen content, level grid, layer grid, relative grid, layer content and viewport positions
    // all share the type PointF, so the compiler cannot catch a point handed over in the wrong
    // system. Match the parameter to the system before calling: isTouchOnLand takes a level cell,
    // so a screen point has to be converted by this method first.
    virtual PointF getLevelGridCoordinatesFromScreenContentCoordinates(const PointF& point) = 0;
    virtual PointF getAnyContentCoordinatesFromAnyGridCoordinates(const PointF& point) = 0;
    virtual PointF getAnyGridCoordinatesFromAnyContentCoordinates(const PointF& point) = 0;
    virtual PointF getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(const PointF& point, int layer) = 0;
    virtual PointF getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(const PointF& point, int layer) = 0;
    virtual PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& point, int layer) = 0;
    virtual PointF getViewPortCoordinatesFromLayerContentCoordinatesForLayer(const PointF& point, int layer) = 0;
    virtual PointF getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(const PointF& point, int layer) = 0;
    virtual PointF getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(const PointF& point, int layer) = 0;
    virtual GameLevelLayer* getCurrentLayerForPosition(const PointF& point) = 0;
    virtual bool isTouchOnLand(const PointF& levelCell) = 0;
    virtual BasePlayStrategy* getPlayStrategy() = 0;
    virtual BaseConsumable* findTileForLocation(const PointF& levelCell) = 0;
    virtual LandGrid* getLand() = 0;
    virtual bool canProcessTile(Character* character) = 0;
    virtual void playBackgroundMusic(BoxedString* track) = 0;
    virtual EquationGeneratorResponse* getEquationGeneratorResponse() = 0;
    virtual void raiseEventWithData(GameEventType event, RefCounted* data) = 0;
    virtual void showImpactAt(const PointF& point) = 0;
    virtual void removePlayer(Character* character) = 0;
    // A RefArray of PlayerDistancePair, nearest first.
    virtual RefArray* getEnemiesOrderByDistance(const PointF& point) = 0;
    virtual bool initializeGameBoard() = 0;
    virtual void startGameBoard() = 0;
    virtual GameController* getRealGameController() = 0;
    virtual GameController* getGameController() = 0;
    virtual BaseConsumable* findCurrentTileForPlayer(Character* character) = 0;
    virtual void addChildZ(SceneNode* node, int z) = 0;
    virtual void addChildZTag(SceneNode* node, int z, int tag) = 0;
    virtual void removeChildCleanup(SceneNode* node, bool cleanup) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;
    virtual bool initializeLayerAtIndex(int index) = 0;
    virtual bool initializeLayerFromIndex(int index) = 0;
    virtual void destroyLayerAtIndex(int index) = 0;
    virtual void destroyLayerTillIndex(int count) = 0;
    virtual void addCharacterWithName(SkeletonCharacter* character, BoxedString* name) = 0;
    virtual int getScreenIndexFromGridCoordinates(const PointF& levelCell) = 0;
    virtual int getScreenIndexForContentCoordinates(const PointF& point) = 0;
    virtual float getCellWidth() = 0;
    virtual void onRewind() = 0;
    virtual void highlightRewindButton() = 0;
    virtual SceneNode* getChildByTag(int tag) = 0;
    virtual bool isLastLayer(GameLevelLayer* layer) = 0;
    virtual int getScreenIndexForCharacter(BoxedString* name) = 0;
    // `mode` is a GameMode (0 solo story .. 4 two players on one device).
    virtual void flashWrongAnswerAndTagAndMode(Equation* equation, int tag, int mode) = 0;
    virtual void removeFlashMessage() = 0;
    virtual bool handleFlashMessageTapped() = 0;
    virtual void stopAction(ActionStep* action) = 0;
    virtual PointF getLayerPositionForIndex(int index) = 0;
    virtual void startLevel() = 0;
    virtual void endLevel() = 0;
    virtual void endGameBoard() = 0;
    virtual void applyGrayScale() = 0;
    virtual void removeGrayScale() = 0;
    virtual void onCannotProceedFurther() = 0;
    virtual int getTotalCorrectAnswers() = 0;
    virtual void showDialog(BoxedString* dialog) = 0;
    virtual void removeDialog(BoxedString* dialog) = 0;
    virtual void addTotalCorrectAnswersAndTotalWrongAnswers(int correct, int wrong) = 0;
    // A direct child of the level node with that name (the flag is not used).
    virtual SceneNode* getChildByNameRecursively(BoxedString* name, bool recursive) = 0;

    // Virtual so that deleting through a GameScene pointer runs the implementing class's
    // destructor. That one runs first and the detail is released afterwards, so the implementing
    // class can still use the detail while it is being torn down.
    virtual ~GameScene();

private:
    // Write it only through setSceneDetail, since a plain assignment would upset the count that
    // the destructor relies on. It starts as null, which the destructor skips.
    LevelDetail* sceneDetail_ = nullptr;  // retained
    bool isCannotProceedFurtherApplied_ = false;
    bool gamePlayStarted_ = false;
};
