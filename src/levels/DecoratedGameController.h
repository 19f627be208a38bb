#pragma once
#include "board/GameController.h"
#include "engine/RefCounted.h"

class EventContext;
class GameScene;
class TessavonEvent;

// The game controller of a designed level's play strategy, characters and
// candies. Board work goes to the board in play (the level's first board
// whose game is not over: B below); level work goes to the level (L). On
// top it plays encouragement after every encouragementInterval-th correct
// answer of the level, raises kCollectConsumable / kCollectIncorrectConsumable
// for candies the hero eats, and hands a won board that is not the last
// layer back to the level (kOnGameEnd) or ends the level (kOnLevelEnd).
//
// With no board in play (every board over and a walking layer last) the
// calls that go to B do nothing and answer null, 0 or false. The level is
// not retained; `onExit` forgets it.
class DecoratedGameController : public RefCounted, public GameController {
public:
    static DecoratedGameController* create() { return makeAutoreleased<DecoratedGameController>(); }
    // A power's automatic rewind in a designed level: when the context's
    // controller is a level's and the level has reported its hero stuck,
    // the event's target leaves its victim state and is reset, and the level
    // rewinds. False, changing nothing, otherwise.
    static bool autoRewindIfRequired(TessavonEvent* event, EventContext* context);

    DecoratedGameController() = default;
    ~DecoratedGameController() override;

    virtual BoxedString* getName() const { return name_; }
    virtual void setName(BoxedString* name);
    virtual GameScene* getGameScene() const { return gameScene_; }
    virtual void setGameScene(GameScene* scene) { gameScene_ = scene; }
    virtual int getCorrectAnswerCount() const { return correctAnswerCount_; }
    virtual int getEncouragementInterval() const { return encouragementInterval_; }
    virtual void setEncouragementInterval(int interval) { encouragementInterval_ = interval; }
    // Draws the encouragement interval (5 to 10) and keeps the level.
    virtual bool initWithGameScene(GameScene* scene);
    virtual void onExit();
    virtual bool init() { return true; }

    // ---- GameController
    void showImpactAt(const PointF& point) override;
    void playSound(BoxedString* path) override;
    void playBackgroundMusic(BoxedString* path) override;
    PointF getPosition() override;
    void onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy, bool withHint) override;
    void onEatNeutralAnswerFind(Character* character, BaseConsumable* candy) override;
    void onEatWrongAnswerFind(Character* character, BaseConsumable* candy) override;
    void onChangeAnswerFind(Character* character, BaseConsumable* candy) override;
    void onCandyCollected(BaseConsumable* candy) override;
    BaseConsumable* canProcessTile(Character* character) override;
    BaseConsumable* findTileForLocation(int column, int row) override;
    BaseConsumable* findCurrentTileForPlayer(Character* character) override;
    RefArray* getAnswersPositions() override;
    int getTotalCorrectAnswers() override;
    RefArray* getInCorrectAnswersPositions() override;
    LandGrid* getLand() override;
    SceneNode* getChildByTag(int tag) override;
    void onAfterMovePlayer(TessavonEvent* event) override;
    void addCharactersAndBeginGame(bool begin) override;
    void addCharacterWithName(Character* character, BoxedString* name) override;
    MessageGameBegin initializeGame() override;
    bool initializeGameWithData(const MessageGameBegin& message) override;
    bool isGameOver() override;
    bool isGameStarted() override;
    SceneNode* promptLabel() override;
    SceneNode* getNode() override;
    void flashWrongAnswerAndTagAndMode(Equation* equation, int tag, GameMode mode) override;
    void onRemoveBadCharacterWithName(Character* character, BoxedString* name) override;
    void onBeforeGameOver(EndReason reason) override;
    void onAfterGameOver() override;
    void resetPlayStrategy() override {}
    void showResultWith(BoxedString* resultLayerName) override;
    void stopTouchesAndWait() override;
    void startTouchesAndCancelWait() override;
    void refreshBoard() override;
    void prepareToRevealBoard() override;
    SceneNode* getParent() override;
    float getRotation() override;
    void onBeforeActualStart() override;
    void onCollectCandyByAt(Character* character, const PointF& cell) override;
    void setupHudWithMessage(BoxedString* text) override;
    void hideHud() override;
    void refreshPlayerScoreOnBoard() override;
    void refreshOpponentScoreOnBoard() override;
    void stopTouchesAndCounter() override;
    // The level's board in play.
    virtual GameController* getRealGameController();
    void addChild(SceneNode* node, int z) override;
    void addChildZ(SceneNode* node, int z) override;
    bool isTouchOnLand(const PointF& cell) override;
    bool handleFlashMessageTapped() override;
    void startGame() override;
    void spawnNewCandies() override;
    bool spawnNewPowerUp() override;
    PointF getGridPtFromLayerToLevel(const PointF& cell) override;
    PointF getGridPtFromLevelToLayer(const PointF& cell) override;
    PointF getContentPtFromLayerToLevel(const PointF& point, int layerIndex) override;
    PointF getContentPtFromLevelToLayer(const PointF& point, int layerIndex) override;
    GameLevelLayer* getCurrentLayerForPosition(const PointF& point) override;
    int getScreenIndexFromGridCoordinates(const PointF& cell) override;
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& cell, int layerIndex) override;
    PointF gridToContentCoordinates(const PointF& cell) override;
    void updateLifeIndicator() override;
    void onReduceLifeOfWithImpact(Character* character, int impact) override;
    ActionStep* runAction(ActionStep* action) override;
    float getScale() override;
    PointF getAnchorPoint() override;
    void stopBackgroundMusic() override;
    void onInitializeLayerWithTopicResultSubType(Equation* equation,
                                                 TopicResultSubTypeModel* topicResultSubType) override;
    void setupBackground() override;
    void addControlsLayer() override;
    void updateScore(bool add) override;
    void addChildZTag(SceneNode* node, int z, int tag) override;
    void removeChildCleanup(SceneNode* node, bool cleanup) override;
    void removePowerUp() override;
    void endGameIfRequired() override;
    void addGameCandiesIfApplicableTopicResultSubType(Equation* equation,
                                                      TopicResultSubTypeModel* topicResultSubType) override;
    void updateCandiesEatenLabel() override;

private:
    // The board in play as a board layer, for the layer index.
    GameLevelLayer* boardLayer();
    bool isHero(Character* character);
    void raiseForEaten(GameEventType event, Character* character, BaseConsumable* candy);

    int correctAnswerCount_ = 0;
    int encouragementInterval_ = 5;
    BoxedString* name_ = nullptr;   // retained
    GameScene* gameScene_ = nullptr;  // not retained
};
