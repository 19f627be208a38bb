#pragma once
#include "app/TessavonEnum.h"
#include "board/NodeInterface.h"
#include "engine/Geometry.h"

class ActionStep;
class BaseConsumable;
class BoxedString;
class Character;
class Equation;
class GameLevelLayer;
class LandGrid;
class RefArray;
class SceneNode;
class TessavonEvent;
class TopicResultSubTypeModel;
struct MessageGameBegin;

// What play strategies, characters and their powers, level rules, tips and
// the two-player strategies call on the board being played. The board layer
// is the one implementer that owns a board; a designed level's controller
// forwards to the board in play and a story scene answers with little. The
// interface keeps two fields: the act whose scene strategy applies (retained,
// released by the destructor) and whether candies are being replaced.
class GameController : public NodeInterface {
public:
    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
    ~GameController() override;

    // Fields
    virtual BoxedString* getAct();
    virtual void setAct(BoxedString* act);
    virtual bool getIsReSpawning();
    virtual void setIsReSpawning(bool reSpawning);

    // Where the board is
    virtual PointF getPosition() = 0;
    // The position as turned with the board; getPosition unless overridden.
    virtual PointF getPositionWithRotation();

    // Sound
    virtual void playSound(BoxedString* path) = 0;
    virtual void playBackgroundMusic(BoxedString* path) = 0;
    virtual void stopBackgroundMusic() = 0;

    // Eating and candies
    virtual void onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy, bool withHint) = 0;
    virtual void onEatNeutralAnswerFind(Character* character, BaseConsumable* candy) = 0;
    virtual void onEatWrongAnswerFind(Character* character, BaseConsumable* candy) = 0;
    virtual void onChangeAnswerFind(Character* character, BaseConsumable* candy) = 0;
    virtual void onCandyCollected(BaseConsumable* candy) = 0;
    // The candy under the character, or null.
    virtual BaseConsumable* canProcessTile(Character* character) = 0;
    // The candy or power-up at the cell, or null.
    virtual BaseConsumable* findTileForLocation(int column, int row) = 0;
    // The candy under the character's ground position, or null.
    virtual BaseConsumable* findCurrentTileForPlayer(Character* character) = 0;
    // New RefArrays of RefVec2 cells: visible correct, and visible wrong candies.
    virtual RefArray* getAnswersPositions() = 0;
    virtual int getTotalCorrectAnswers() = 0;
    virtual RefArray* getInCorrectAnswersPositions() = 0;
    virtual LandGrid* getLand() = 0;
    virtual SceneNode* getChildByTag(int tag) = 0;
    virtual void onAfterMovePlayer(TessavonEvent* event) = 0;

    // Building and starting a game
    virtual void addCharactersAndBeginGame(bool begin) = 0;
    virtual void addCharacterWithName(Character* character, BoxedString* name) = 0;
    // The game-begin record of the board it has built.
    virtual MessageGameBegin initializeGame() = 0;
    virtual bool initializeGameWithData(const MessageGameBegin& message) = 0;
    virtual bool isGameOver() = 0;
    // `tag` is the candy's tag (the wrong answer's value).
    virtual void flashWrongAnswerAndTagAndMode(Equation* equation, int tag, GameMode mode) = 0;

    // End of a game
    virtual void onBeforeGameOver(EndReason reason) = 0;
    virtual void onAfterGameOver() = 0;
    virtual void showResultWith(BoxedString* resultLayerName) = 0;
    virtual void showImpactAt(const PointF& point) = 0;
    virtual void stopTouchesAndWait() = 0;
    virtual void startTouchesAndCancelWait() = 0;
    virtual void refreshBoard() = 0;
    virtual void prepareToRevealBoard() = 0;

    // The node
    virtual SceneNode* getParent() = 0;
    virtual float getRotation() = 0;

    // Play
    virtual void onBeforeActualStart() = 0;
    virtual void onCollectCandyByAt(Character* character, const PointF& cell) = 0;
    virtual void setupHudWithMessage(BoxedString* text) = 0;
    virtual void hideHud() = 0;
    virtual void refreshPlayerScoreOnBoard() = 0;
    virtual void refreshOpponentScoreOnBoard() = 0;
    virtual void stopTouchesAndCounter() = 0;
    virtual bool isTouchOnLand(const PointF& cell) = 0;
    virtual bool handleFlashMessageTapped() = 0;
    virtual void onInitializeLayerWithTopicResultSubType(Equation* equation,
                                                         TopicResultSubTypeModel* topicResultSubType) = 0;
    virtual void setupBackground() = 0;
    virtual void addControlsLayer() = 0;
    virtual void startGame() = 0;
    // With add true the score rises by the score multiplier; the score shown is refreshed always.
    virtual void updateScore(bool add) = 0;

    // Children and actions of the layer
    virtual void addChildZ(SceneNode* node, int z) = 0;
    virtual void addChildZTag(SceneNode* node, int z, int tag) = 0;
    virtual void removeChildCleanup(SceneNode* node, bool cleanup) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;

    // Refills
    virtual void spawnNewCandies() = 0;
    // True when a power-up was placed.
    virtual bool spawnNewPowerUp() = 0;
    virtual void removePowerUp() = 0;

    // Between a layer and the strip of layers of a designed level (a lone
    // board is its own level: its conversions give the point unchanged).
    virtual PointF getGridPtFromLayerToLevel(const PointF& cell) = 0;
    virtual PointF getGridPtFromLevelToLayer(const PointF& cell) = 0;
    virtual PointF getContentPtFromLayerToLevel(const PointF& point, int layerIndex) = 0;
    virtual PointF getContentPtFromLevelToLayer(const PointF& point, int layerIndex) = 0;
    virtual GameLevelLayer* getCurrentLayerForPosition(const PointF& point) = 0;
    virtual int getScreenIndexFromGridCoordinates(const PointF& cell) = 0;
    virtual PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& cell, int layerIndex) = 0;
    virtual PointF gridToContentCoordinates(const PointF& cell) = 0;

    // State of the game
    virtual void endGameIfRequired() = 0;
    virtual void onRemoveBadCharacterWithName(Character* character, BoxedString* name) = 0;
    // Lets the controller drop its play strategy.
    virtual void resetPlayStrategy() = 0;
    virtual void updateLifeIndicator() = 0;
    virtual void onReduceLifeOfWithImpact(Character* character, int impact) = 0;
    virtual bool isGameStarted() = 0;
    virtual SceneNode* promptLabel() = 0;
    virtual SceneNode* getNode() = 0;
    virtual float getScale() = 0;
    virtual PointF getAnchorPoint() = 0;
    virtual void addGameCandiesIfApplicableTopicResultSubType(Equation* equation,
                                                              TopicResultSubTypeModel* topicResultSubType) = 0;
    virtual void updateCandiesEatenLabel() = 0;

private:
    BoxedString* act_ = nullptr;  // retained
    bool isReSpawning_ = false;
};
