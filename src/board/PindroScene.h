#pragma once
#include <string>

#include "board/GameController.h"
#include "board/GameLevelLayer.h"
#include "board/records/GridCellInfo.h"
#include "ui/TessavonLayerBase.h"

class BackgroundLayer;
class BaseConsumable;
class BasePlayStrategy;
class BoxedInteger;
class CandyCounter;
class ControlsLayer;
class ProgressBarCandyCounter;
class EquationGeneratorResponse;
class GameBoardDetail;
class LayerDetail;
class PatternDetail;
class RefDictionary;
class Scene;
class SceneStrategy;
class TipExecutionStatus;
class TipExecutor;
class TopicResultSubTypeModel;

// The layer one number-eating board is played on: a land grid of rows x 6
// cells, candies carrying equations, the hero and the bad character, the
// controls overlay and the one-second count-down. The rules of each game
// mode live in the play strategy; the layer does the board work every mode
// shares and asks the strategy at each decision point.
//
// Life: a builder (or a designed level through `create`) makes the layer and
// gives it its strategy -> `onEnter` hands the layer to the strategy, which
// sets up the background and controls and calls `addCharactersAndBeginGame`
// -> `initializeGame` builds the grid, generates and places the candies and
// runs the "BeforeStart" tip -> the count-down starts once that tip has run
// -> touches walk the hero, eaten candies call back the layer -> the end
// (time out, all reachable correct candies eaten, all opponents defeated)
// writes the play at once and, 2 s later, shows the result layer, or a
// refresh builds a new scene on the same board detail -> `onExit` unties
// everything.
//
// Tags: the layer 1000 (or 1001, the right board of a split screen) in a
// scene named "PindroSceneParent"; on the layer the controls 9999 (z 10),
// the impact sprite 301 (z 100), the overlay 9189 (z 50), candies at z 5
// named by their cell; on the parent the background 90909081 (+1 for the
// second player), the lights 592920 + i, the skill filter 9823 and the
// refresh overlay 4545.
class PindroScene : public TessavonLayerBase, public GameController, public GameLevelLayer {
public:
    static constexpr int kLeftBoardTag = 1000;
    static constexpr int kRightBoardTag = 1001;
    static constexpr int kControlsTag = 9999;
    static constexpr int kControlsZ = 10;
    static constexpr int kImpactTag = 301;
    static constexpr int kImpactZ = 100;
    static constexpr int kCandyZ = 5;
    static constexpr int kFlyingCandyZ = 15;
    static constexpr int kLightTagBase = 592920;
    static constexpr int kSkillFilterTag = 9823;
    static constexpr int kSkillFilterZ = 1000;
    static constexpr int kRefreshOverlayTag = 4545;
    static constexpr int kRefreshOverlayZ = 9999;
    static constexpr int kResultZ = 1000;
    static constexpr int kRemovedAtEndTag = 200;
    static constexpr int kLevelLayerTagBase = 20000;
    static constexpr int kCols = 6;
    static constexpr int kCounterTag = 9108;
    static constexpr int kLastResults = 5;
    static constexpr int kScaffoldIdleLimit = 8;
    static constexpr float kHighlightFactor = 1.2f;
    // Empty generations are tried again at most this many times.
    static constexpr int kGenerationRetries = 3;
    static constexpr const char* kSceneName = "PindroSceneParent";
    static constexpr const char* kControlsName = "controlsLayer";

    // ---- builders
    static Scene* scene(const std::string& name);
    static Scene* sceneWithMode(const std::string& name, GameMode mode);
    static Scene* sceneWithModeWithInstructions(const std::string& name, GameMode mode, bool instructions);
    static Scene* sceneWithGameBoardDetails(const std::string& name, GameBoardDetail* detail);
    static Scene* sceneWithGameBoardDetailsWithInstructions(const std::string& name, GameBoardDetail* detail,
                                                            bool instructions);
    static PindroScene* createLayerAndAddToAngleAndGameBoardDetailTag(const std::string& name, Scene* scene,
                                                                      float angle, GameBoardDetail* detail, int tag);
    static PindroScene* create();
    static void shrinkAndRotateAngle(PindroScene* layer, float angle);

    PindroScene() = default;
    ~PindroScene() override;

    // ---- fields
    virtual bool getShowSkillFilterOnStart() const { return showSkillFilterOnStart_; }
    virtual void setShowSkillFilterOnStart(bool show) { showSkillFilterOnStart_ = show; }
    virtual int getScoreMultiplier() const { return scoreMultiplier_; }
    virtual void setScoreMultiplier(int points) { scoreMultiplier_ = points; }
    virtual int getLastFewSeconds() const { return lastFewSeconds_; }
    virtual void setLastFewSeconds(int seconds) { lastFewSeconds_ = seconds; }
    virtual int getScaffoldTime() const { return scaffoldTime_; }
    virtual void setScaffoldTime(int ticks) { scaffoldTime_ = ticks; }
    virtual RefArray* getCandies() const { return candies_; }
    virtual void setCandies(RefArray* candies);
    virtual BaseConsumable* getHighlightedCandyWithText() const { return highlightedCandyWithText_; }
    virtual void setHighlightedCandyWithText(BaseConsumable* candy);
    virtual EquationGeneratorResponse* getResponse() const { return response_; }
    virtual void setResponse(EquationGeneratorResponse* response);
    virtual TipExecutor* getTipExecutor() const { return tipExecutor_; }
    virtual void setTipExecutor(TipExecutor* executor);
    virtual TipExecutionStatus* getTipExecutionStatus() const { return tipExecutionStatus_; }
    virtual void setTipExecutionStatus(TipExecutionStatus* status);
    virtual RefDictionary* getGameParameters() const { return gameParameters_; }
    virtual void setGameParameters(RefDictionary* parameters);
    virtual bool getGameOver() const { return gameOver_; }
    virtual void setGameOver(bool over) { gameOver_ = over; }
    virtual int getCurrentResultIndex() const { return currentResultIndex_; }
    virtual void setCurrentResultIndex(int index) { currentResultIndex_ = index; }
    virtual int getInitialTotalCorrectAnswers() const { return initialTotalCorrectAnswers_; }
    virtual void setInitialTotalCorrectAnswers(int count) { initialTotalCorrectAnswers_ = count; }
    virtual bool getInstructions() const { return instructions_; }
    virtual void setInstructions(bool instructions) { instructions_ = instructions; }
    virtual bool getGameStarted() const { return gameStarted_; }
    virtual void setGameStarted(bool started) { gameStarted_ = started; }
    virtual bool getGameEnded() const { return gameEnded_; }
    virtual void setGameEnded(bool ended) { gameEnded_ = ended; }
    virtual LayerDetail* getLayerDetail() const { return layerDetail_; }
    virtual void setLayerDetail(LayerDetail* detail);
    virtual EquationGeneratorResponse* getOldResponse() const { return oldResponse_; }
    virtual void setOldResponse(EquationGeneratorResponse* response);
    // The hero's last five answers: 0 correct, -1 wrong.
    const int* getLastResults() const { return lastResults_; }
    // [column][row].
    const GridCellInfo (&getGridCells() const)[6][6] { return gridCells_; }
    int getLightsCount() const { return lightsCount_; }
    // The magic world's decorative fires, or null.
    RefArray* getDiamondFires() const { return diamondFires_; }

    // ---- node and layer-base overrides
    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "PindroScene"; }
    bool initGameSender(bool firstTime, SceneNode* sender) override;
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;
    void touchEndedWithEvent(Touch* touch, InputEvent* event) override;
    RefArray* getNonChildNodesToEnableDisableEffects() override;
    void removeUIViewControls() override;
    void addChild(SceneNode* node, int z) override;
    using TessavonLayerBase::addChild;

    // ---- building a board
    virtual void initializeVariables(SceneStrategy* sceneStrategy);
    virtual void createGrid();
    virtual void initializeGridAndCharacters();
    virtual void actualSetupBackground();
    // The parent's background of this side (tag 90909081, + 1 for the second player).
    virtual BackgroundLayer* getBackgroundLayer();
    virtual void addLifeIndicators();
    virtual ProgressBarCandyCounter* addLifeForWithIconWithPosition(Character* character, const std::string& icon,
                                                                    const PointF& position);
    virtual void addLifeHeaderProgressBarColorText(const PointF& position, ProgressBarCandyCounter* counter,
                                                   const ColorRgb& color, BoxedString* text, float duration);
    virtual PointF getTextPositionFromProgressBarForNode(const PointF& position, ProgressBarCandyCounter* counter);
    virtual void updateLifeIndicatorWithCharacter(ProgressBarCandyCounter* counter, Character* character);
    virtual ProgressBarCandyCounter* getBadCharacterLifeCounter() const { return badCharacterLifeCounter_; }
    virtual void addImpactSprite();
    virtual void addLights();
    // Three burning diamonds on a board of the world "magic".
    virtual void addDiamondFireIfRequired(SceneStrategy* sceneStrategy);
    virtual void removeLights();
    virtual bool isSkillSummaryFilterViewShown();
    // The learner's skill filter over this board, when the strategy has a
    // settings button: the game pauses and the view (tag 9823, z 1000) goes
    // on this layer's parent, once.
    virtual void showSkillFilter();
    virtual void showSummarySkillFilter();
    // The controls overlay: a designed level's (mode 0, on the level's holder)
    // or the board's own; null when there is none.
    virtual ControlsLayer* getControlLayer();
    virtual RefDictionary* getAllCharacters();
    virtual PointF decodePositionFrom(RefCounted* position);

    // ---- play
    virtual PointF translatePointAsNeeded(PointF& point);
    virtual bool handleFlashMessageTapped(const PointF& point);
    virtual void createGameLogForWithResult(BaseConsumable* candy, int result);
    virtual void updateOpponentScore(bool add);
    virtual void setLastAnswer(int value);
    virtual bool hasMoreThanMWrongAnswers();
    virtual void resetLastNResult();
    // Help for a learner who is stuck; nothing on this board.
    virtual void scaffold() {}
    virtual void showCandyCollected(BaseConsumable* candy);
    // Lays a flash message over this half of a split screen (mode 4).
    void scaleFlashMessageAndTapToContinue(IconWithText* box, TextLabel* line) override;
    virtual void updateTipExecutionStatusEvent(Touch* touch, InputEvent* event);
    virtual void onDynamicTipExecuted();

    // ---- tips, count-down and end
    virtual void onExecuteTipEventFor(const std::string& event);
    virtual void onTipForEventExecuted(const std::string& event);
    virtual void onBlockingTipExecuting();
    virtual void countDown(float dt);
    virtual void updateCounter();
    virtual void updateCounterOnUI();
    virtual void stopCounter();
    virtual void stopTouches();
    virtual void enableTouches();
    virtual void __onAfterGameOver();
    virtual void actualHideHud() {}
    virtual bool isCountDownRunning() const;

    // ---- candies and equations
    virtual PatternDetail* generateEquationsWithTopicResultSubType(Equation* equation,
                                                                   TopicResultSubTypeModel* topicResultSubType);
    virtual void generateEquations(int count);
    virtual void addGameCandiesWithTopicResultSubType(Equation* equation, TopicResultSubTypeModel* topicResultSubType);
    virtual void addCandiesForEquations(PatternDetail* pattern);
    virtual void addToGridYTagEquation(int column, int row, int tag, Equation* equation);
    virtual void addEquationYTagEquation(int column, int row, int tag, Equation* equation);
    virtual void addEquationAtYTagEquationInfoAndEquation(int column, int row, int tag, BoxedString* text,
                                                          const GridCellInfo& cell, Equation* equation);
    virtual void addConsumable(BaseConsumable* candy);
    virtual int getCandyTagFor(Equation* equation);
    virtual int getCandyIndexForY(int column, int row);
    // Candy indices of the filled neighbours a new candy must not match.
    virtual std::vector<int> buildAdjacentJellyIndicesY(int column, int row);
    virtual int getTotalAnswersLeft();
    virtual int getTotalInCorrectAnswersLeft();
    virtual bool noCorrectAnswerOnTheBoard();
    virtual bool canSpawnNewCandies();
    virtual void addNewGameCandies();
    virtual void removeExistingCandies(float factor);
    virtual void removeExistingCandies();
    virtual bool canSpawnNewPowerUps();
    virtual void replacefloatingSpriteWith(BaseConsumable* old, BaseConsumable* replacement);
    virtual MessageGameBegin buildBeginMessage(BoxedString* answerText);
    // [correct, filled] cells of a 6 x 6 table.
    virtual RefArray* getTotalEquationsCount(const GridCellInfo (&cells)[6][6]);

    // ---- GameController
    PointF getPosition() override;
    PointF getPositionWithRotation() override;
    void playSound(BoxedString* path) override;
    void playBackgroundMusic(BoxedString* path) override;
    void stopBackgroundMusic() override;
    void onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy, bool withHint) override;
    void onEatNeutralAnswerFind(Character* character, BaseConsumable* candy) override;
    void onEatWrongAnswerFind(Character* character, BaseConsumable* candy) override;
    void onChangeAnswerFind(Character* /*character*/, BaseConsumable* /*candy*/) override {}
    void onCandyCollected(BaseConsumable* candy) override;
    BaseConsumable* canProcessTile(Character* character) override;
    BaseConsumable* findTileForLocation(int column, int row) override;
    BaseConsumable* findCurrentTileForPlayer(Character* character) override;
    RefArray* getAnswersPositions() override;
    int getTotalCorrectAnswers() override;
    RefArray* getInCorrectAnswersPositions() override;
    LandGrid* getLand() override { return getLandGrid(); }
    SceneNode* getChildByTag(int tag) override { return SceneNode::getChildByTag(tag); }
    void onAfterMovePlayer(TessavonEvent* event) override;
    void addCharactersAndBeginGame(bool begin) override;
    void addCharacterWithName(Character* character, BoxedString* name) override;
    MessageGameBegin initializeGame() override;
    bool initializeGameWithData(const MessageGameBegin& message) override;
    bool isGameOver() override { return gameOver_; }
    void flashWrongAnswerAndTagAndMode(Equation* equation, int tag, GameMode mode) override;
    void onBeforeGameOver(EndReason reason) override;
    void onAfterGameOver() override {}
    void showResultWith(BoxedString* resultLayerName) override;
    void showImpactAt(const PointF& point) override;
    void stopTouchesAndWait() override;
    void startTouchesAndCancelWait() override;
    void refreshBoard() override;
    void prepareToRevealBoard() override;
    SceneNode* getParent() override { return SceneNode::getParent(); }
    float getRotation() override { return SceneNode::getRotation(); }
    void onBeforeActualStart() override;
    void onCollectCandyByAt(Character* character, const PointF& cell) override;
    void setupHudWithMessage(BoxedString* /*text*/) override {}
    void hideHud() override { actualHideHud(); }
    void refreshPlayerScoreOnBoard() override;
    void refreshOpponentScoreOnBoard() override;
    void stopTouchesAndCounter() override;
    bool isTouchOnLand(const PointF& cell) override;
    bool handleFlashMessageTapped() override;
    void onInitializeLayerWithTopicResultSubType(Equation* equation,
                                                 TopicResultSubTypeModel* topicResultSubType) override;
    void setupBackground() override { actualSetupBackground(); }
    void addControlsLayer() override;
    void startGame() override;
    void updateScore(bool add) override;
    void addChildZ(SceneNode* node, int z) override;
    void addChildZTag(SceneNode* node, int z, int tag) override;
    void removeChildCleanup(SceneNode* node, bool cleanup) override;
    ActionStep* runAction(ActionStep* action) override { return SceneNode::runAction(action); }
    void spawnNewCandies() override;
    bool spawnNewPowerUp() override;
    void removePowerUp() override;
    PointF getGridPtFromLayerToLevel(const PointF& cell) override { return cell; }
    PointF getGridPtFromLevelToLayer(const PointF& cell) override { return cell; }
    PointF getContentPtFromLayerToLevel(const PointF& point, int /*layerIndex*/) override { return point; }
    PointF getContentPtFromLevelToLayer(const PointF& point, int /*layerIndex*/) override { return point; }
    GameLevelLayer* getCurrentLayerForPosition(const PointF& /*point*/) override { return this; }
    int getScreenIndexFromGridCoordinates(const PointF& /*cell*/) override { return 0; }
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& cell, int /*layer*/) override {
        return cell;
    }
    PointF gridToContentCoordinates(const PointF& cell) override;
    void endGameIfRequired() override;
    void onRemoveBadCharacterWithName(Character* /*character*/, BoxedString* /*name*/) override {}
    void resetPlayStrategy() override { setPlayStrategy(nullptr); }
    void updateLifeIndicator() override;
    void onReduceLifeOfWithImpact(Character* /*character*/, int /*impact*/) override {}
    bool isGameStarted() override { return gameStarted_; }
    SceneNode* promptLabel() override;
    SceneNode* getNode() override { return this; }
    float getScale() override { return SceneNode::getScale(); }
    PointF getAnchorPoint() override { return SceneNode::getAnchorPoint(); }
    void addGameCandiesIfApplicableTopicResultSubType(Equation* equation,
                                                      TopicResultSubTypeModel* topicResultSubType) override;
    void updateCandiesEatenLabel() override;

    // ---- GameLevelLayer
    BasePlayStrategy* getPlayStrategy() override { return playStrategy_; }
    void setPlayStrategy(BasePlayStrategy* strategy) override;
    void updatePosition(const PointF& position) override { SceneNode::setPosition(position); }
    Character* getCharacterByName(BoxedString* /*name*/) override { return nullptr; }
    BaseConsumable* findTileForLocation(const PointF& cell) override;
    void onInitializeLayer() override { setIsInitialized(true); }
    void onRewindShouldRepositionCharacter(int /*layerIndex*/, bool /*reposition*/) override {}
    PointF getRewindPosition() override { return PointF(0.0f, 0.0f); }
    bool anyCharactersAlive() override;
    bool anyCandiesLeft() override;
    void updateEffectEnabled(bool enabled) override { TessavonLayerBase::updateEffectEnabled(enabled); }

private:
    // The strategy's, or null without one.
    GameBoardDetail* gameBoardDetail() const;
    BoxedInteger* learnerId() const;
    // The visible candies whose tag passes the test, as RefVec2 cells.
    RefArray* positionsOfVisibleCandies(bool correct);
    bool isHero(Character* character);
    void clearGridCells();
    // Each fire's onBeforeExit (which takes it off the board), then the list goes.
    void removeDiamondFires();
    // Scaled for a cell, icon and label standing on the cell's point, both
    // transparent until the item appears.
    void standOnCell(BaseConsumable* item, const PointF& position);
    void showPromptAndCounters();
    void scheduleCountDown();

    int backgroundTag() const;

    int backgroundTagInUse_ = kBackgroundTag;
    int lastResults_[kLastResults] = {0, 0, 0, 0, 0};
    // The hero's is never made on this board; both are released on leaving.
    ProgressBarCandyCounter* heroLifeCounter_ = nullptr;         // retained
    ProgressBarCandyCounter* badCharacterLifeCounter_ = nullptr;  // retained
    int lightsCount_ = 0;
    RefArray* diamondFires_ = nullptr;                     // retained
    GridCellInfo gridCells_[6][6] = {};
    bool showSkillFilterOnStart_ = false;
    int scoreMultiplier_ = 25;
    int lastFewSeconds_ = 3;
    int scaffoldTime_ = 0;
    RefArray* candies_ = nullptr;                          // retained
    BaseConsumable* highlightedCandyWithText_ = nullptr;   // retained
    EquationGeneratorResponse* response_ = nullptr;        // retained
    TipExecutor* tipExecutor_ = nullptr;                   // retained
    TipExecutionStatus* tipExecutionStatus_ = nullptr;     // retained
    RefDictionary* gameParameters_ = nullptr;              // retained
    bool gameOver_ = false;
    int currentResultIndex_ = 0;
    int initialTotalCorrectAnswers_ = 0;
    bool instructions_ = true;
    bool gameStarted_ = false;
    bool gameEnded_ = false;
    // The parent layer (a designed level) whose touches `stopTouches` switched
    // off; its taps walk the hero on this board, so they come back when the
    // tips let the game go on.
    bool parentTouchesStopped_ = false;
    LayerDetail* layerDetail_ = nullptr;                   // retained
    EquationGeneratorResponse* oldResponse_ = nullptr;     // retained
    BasePlayStrategy* playStrategy_ = nullptr;             // retained
};
