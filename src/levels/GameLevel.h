#pragma once
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "levels/GameScene.h"
#include "ui/TessavonLayerBase.h"

class ActionStep;
class BasePlayStrategy;
class ColorLayer;
class ConditionEvaluators;
class DecoratedGameController;
class EquationGeneratorResponse;
class LayerSummary;
class RefDictionary;
class Scene;

// A designed level: a strip of screen-sized layers (walking layers and
// boards) read from the level file, moved as the view, and driven by the
// level's rules. It keeps the level's characters by name, its play
// strategy, the decorated controller that reaches the board in play and
// the rules engine, to which it hands every game event.
//
// Life: `buildLevelFor` (nothing on screen yet) -> added to the level scene
// -> the stages, 0.1 s apart: `addParentComponents`, `setupComponents`,
// `setupComponents0_1`, `setupComponents1`, `setupComponents0_2` -> user
// interaction on, `startLevel` (kOnLevelBegin, the count-down 5 s later) ->
// `onExit` reports "Level Played", stops every action and timer of the
// level and lets go of its objects; nothing of the level keeps it alive
// afterwards.
//
// Nodes: on the level scene the level (z 1, tag 8888, the level's name),
// the background (z 0, 90909081), the controls (z 2, 9999, "controlsLayer"),
// the dialogue band (z 100, 292925) and label (z 101, 292924), the rewind
// overlays (z 1000 and 100); on the level node layer i (z 2, 20000 + i),
// the impact sprite (z 100, 301), the walking layers' lights and the
// characters added to the parent (z 3).
//
// Coordinates: the view position is the level node's position; a layer at
// (px, py) fills the screen at (-px, -py). W and H are the window's width
// and height (landscape).
class GameLevel : public TessavonLayerBase, public GameScene {
public:
    static constexpr int kLevelTag = 8888;
    static constexpr int kLevelZ = 1;
    static constexpr int kControlsTag = 9999;
    static constexpr int kControlsZ = 2;
    static constexpr int kDialogueBandTag = 292925;
    static constexpr int kDialogueBandZ = 100;
    static constexpr int kDialogueLabelTag = 292924;
    static constexpr int kDialogueLabelZ = 101;
    static constexpr int kLayerTagBase = 20000;
    static constexpr int kLayerZ = 2;
    static constexpr int kImpactTag = 301;
    static constexpr int kImpactZ = 100;
    static constexpr int kRewindCurtainZ = 1000;
    static constexpr int kRewindLayerZ = 100;
    // Taps end within this many points of where they began.
    static constexpr float kTapDistance = 25.0f;
    static constexpr float kCountDownDelay = 5.0f;
    static constexpr float kViewMoveSeconds = 3.0f;
    // A rewind repeats while the hero is still stuck, at most this many passes.
    static constexpr int kMaxRewindPasses = 3;
    // Generations that give no correct equation are tried again at most this often.
    static constexpr int kMaxGenerationAttempts = 3;
    static constexpr int kMinimumEquations = 70;

    static GameLevel* create();
    // The level of that name with its level file and the common rules; null,
    // with one log line, when a level, layer or common rules file is missing
    // or malformed. Not in a scene yet.
    static GameLevel* buildLevelFor(BoxedString* levelName);
    // A new scene holding the level at z 1, after `addParentComponents`;
    // null when the level cannot be built.
    static Scene* scene(BoxedString* levelName);

    // How the loading screen starts a level that already stands in its
    // scene: the five stages 0.1 s apart, then user interaction on and
    // `startLevel`, then `onStarted`, all as actions of `host` (leaving
    // `host` early drops the stages still to come).
    static constexpr float kStageInterval = 0.1f;
    virtual void runStagesOn(SceneNode* host, std::function<void()> onStarted = nullptr);

    GameLevel() = default;
    ~GameLevel() override;

    // ---- fields
    virtual BoxedString* getCurrentDialogue() const { return currentDialogue_; }
    virtual void setCurrentDialogue(BoxedString* dialogue);
    virtual bool getIsDragging() const { return isDragging_; }
    virtual void setIsDragging(bool dragging) { isDragging_ = dragging; }
    virtual ActionStep* getCurrentViewPortAction() const { return currentViewPortAction_; }
    virtual void setCurrentViewPortAction(ActionStep* action);
    BasePlayStrategy* getPlayStrategy() override { return playStrategy_; }
    virtual void setPlayStrategy(BasePlayStrategy* strategy);
    virtual ConditionEvaluators* getConditionEvaluators() const { return conditionEvaluators_; }
    virtual void setConditionEvaluators(ConditionEvaluators* evaluators);
    virtual bool getIsRewinding() const { return isRewinding_; }
    virtual bool getIsLevelStarted() const { return isLevelStarted_; }
    virtual PointF getDragOrigin() const { return dragOrigin_; }
    virtual PointF getFacingRight() const { return facingRight_; }
    virtual PointF getFacingLeft() const { return facingLeft_; }
    virtual PointF getNextLayerAbove() const { return nextLayerAbove_; }
    virtual PointF getNextLayerBelow() const { return nextLayerBelow_; }
    virtual RefDictionary* getCharacters() const { return characters_; }

    // ---- the stages
    virtual void addParentComponents();
    virtual void addBackgroundLayer();
    virtual void addDialogLabel();
    virtual void addDialogOverlay();
    virtual void setupComponents();
    virtual void setupComponents0_1();
    virtual void setupComponents0_2();
    virtual void setupComponents1();
    virtual SceneNode* getRewindLayer(bool up);
    virtual ActionStep* getRewindAnimation(bool up);
    virtual bool hitTestWithWorldPos(const PointF& /*point*/) { return true; }
    virtual void addControlsLayer();
    GameLevelLayer* getCurrentLayerForPosition(const PointF& point) override;
    virtual void addSceneLayers();
    virtual BasePlayStrategy* buildPlayStrategy();
    virtual SceneNode* buildLayerForWithIndex(LayerSummary* summary, int index);
    virtual SceneNode* buildStorySceneFor(LayerSummary* summary);

    // ---- count-down and start
    virtual void onCountDown(float elapsed);
    virtual void informCharactersAboutCountDown(int seconds);
    void startLevel() override;
    void endLevel() override;
    virtual void stopCountDown();
    virtual void setupCountDown();
    virtual void doPostInitialize();
    virtual void buildConditionEvaluator();
    void flashWrongAnswerAndTagAndMode(Equation* equation, int tag, int mode) override;
    bool handleFlashMessageTapped() override;
    EquationGeneratorResponse* generateEquations(int count) override;
    EquationGeneratorResponse* getEquationGeneratorResponse() override { return equationGeneratorResponse_; }
    void raiseEventWithData(GameEventType event, RefCounted* data) override;

    // ---- characters
    SkeletonCharacter* getCharacterByNameIgnoreDead(BoxedString* name, bool ignoreDead) override;
    SkeletonCharacter* getHero() override;
    BoxedString* getHeroName() override;
    RefArray* getEnemiesOrderByDistance(const PointF& point) override;

    // ---- boards and layers
    bool initializeGameBoard() override;
    virtual void actualInitializeGameBoard();
    bool initializeLayerFromIndex(int index) override;
    virtual void actualInitializeLayer(RefCounted* index);
    bool initializeLayerAtIndex(int /*index*/) override { return true; }
    void addCharacterWithName(SkeletonCharacter* character, BoxedString* name) override;
    void addAllCharacters(RefDictionary* characters) override;
    void onRemoveCharacterWithName(Character* character, BoxedString* name) override;
    void destroyLayerAtIndex(int /*index*/) override {}
    PointF getLayerPositionForIndex(int index) override;
    void destroyLayerTillIndex(int count) override;
    void startGameBoard() override;
    void endGameBoard() override;
    GameController* getGameController() override;
    GameController* getRealGameController() override;

    // ---- view (the view position is the level node's position)
    PointF getDesiredCenterOfView() override;
    PointF getCurrentPosition() override { return SceneNode::getPosition(); }
    void updatePositionAnimateForce(const PointF& position, bool animate, bool force) override;
    virtual void animateUpdateViewPort(const PointF& position);
    float getCellWidth() override;
    ControlsLayer* getControlsLayer() override;

    // ---- conversions
    PointF getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(const PointF& point, int layer) override;
    PointF getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(const PointF& point, int layer) override;
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& point, int layer) override;
    PointF getViewPortCoordinatesFromLayerContentCoordinatesForLayer(const PointF& point, int layer) override;
    PointF getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(const PointF& point, int layer) override;
    PointF getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(const PointF& point, int layer) override;
    PointF getAnyGridCoordinatesFromAnyContentCoordinates(const PointF& point) override;
    PointF getAnyContentCoordinatesFromAnyGridCoordinates(const PointF& point) override;
    PointF getLevelGridCoordinatesFromScreenContentCoordinates(const PointF& point) override;
    virtual PointF getLevelContentCoordinatesFromScreenContentCoordinates(const PointF& point);
    virtual PointF getScreenContentCoordinatesFromLevelContentCoordinates(const PointF& point);
    bool isTouchOnLand(const PointF& levelCell) override;
    virtual bool isLastLayer(GameLevelLayer* layer) override;
    BaseConsumable* findTileForLocation(const PointF& levelCell) override;
    void removePlayer(Character* character) override;
    void showImpactAt(const PointF& point) override;
    int getScreenIndexForContentCoordinates(const PointF& point) override;
    virtual bool isTouchOnLayerContentCoordinates(GameLevelLayer* layer, const PointF& point);
    int getScreenIndexFromGridCoordinates(const PointF& levelCell) override;
    int getScreenIndexForCharacter(BoxedString* name) override;
    virtual PointF getRelativeLandPointScreenIndex(int index, const PointF& levelCell);

    // ---- rewind
    void onCannotProceedFurther() override;
    void onRewind() override;
    virtual void resetToPreviousScreen();
    virtual bool cannotProceed();

    // ---- the rest of GameScene
    int getTotalCorrectAnswers() override;
    void addTotalCorrectAnswersAndTotalWrongAnswers(int correct, int wrong) override;
    LandGrid* getLand() override;
    bool canProcessTile(Character* character) override;
    BaseConsumable* findCurrentTileForPlayer(Character* character) override;
    virtual void addImpactSprite();
    void showDialog(BoxedString* dialog) override;
    void removeDialog(BoxedString* dialog) override;
    virtual void showCurrentDialogueOnScreen();
    void addChildZ(SceneNode* node, int z) override;
    void addChildZTag(SceneNode* node, int z, int tag) override;
    void removeChildCleanup(SceneNode* node, bool cleanup) override;
    void highlightRewindButton() override {}
    SceneNode* getChildByTag(int tag) override { return SceneNode::getChildByTag(tag); }
    void stopAction(ActionStep* action) override;
    void applyGrayScale() override {}
    void removeGrayScale() override {}
    SceneNode* getChildByNameRecursively(BoxedString* name, bool recursive) override;

    // ---- node and layer base
    void setPosition(const PointF& position) override;
    SceneNode* getParent() override { return SceneNode::getParent(); }
    void onEnter() override;
    void onExit() override;
    ActionStep* runAction(ActionStep* action) override { return SceneNode::runAction(action); }
    void update(float dt) override;
    bool init() override;
    void playBackgroundMusic(BoxedString* track) override;
    void removeFlashMessage() override;
    std::string className() const override { return "GameLevel"; }
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;
    void touchEndedWithEvent(Touch* touch, InputEvent* event) override;
    void touchMovedWithEvent(Touch* touch, InputEvent* event) override;

private:
    int layerCount() const;
    LayerSummary* summaryAt(int index) const;
    GameLevelLayer* layerAt(int index) const;
    // Sets the board up with the level's first correct equation; false when there is none.
    bool initializeBoardWithFirstEquation(GameController* board);
    SceneNode* parentNode() const { return SceneNode::getParent(); }
    void finishViewMove();
    void rewindStep();
    void finishRewind();
    SizeF window() const { return getSzWin(); }

    long startTime_ = 0;
    PointF dragOrigin_;
    PointF facingRight_;
    PointF facingLeft_;
    PointF nextLayerAbove_;
    PointF nextLayerBelow_;
    bool isRewinding_ = false;
    ActionStep* runningViewMove_ = nullptr;  // not retained: it clears itself as it ends
    EquationGeneratorResponse* equationGeneratorResponse_ = nullptr;  // retained
    DecoratedGameController* gameController_ = nullptr;               // retained
    RefDictionary* characters_ = nullptr;                             // retained
    bool isLevelStarted_ = false;
    BoxedString* currentDialogue_ = nullptr;      // retained
    bool isDragging_ = false;
    ActionStep* currentViewPortAction_ = nullptr;  // retained
    BasePlayStrategy* playStrategy_ = nullptr;      // retained
    ConditionEvaluators* conditionEvaluators_ = nullptr;  // retained
    ColorLayer* rewindCurtain_ = nullptr;  // retained during a rewind
    SceneNode* rewindLayer_ = nullptr;     // retained during a rewind
};
