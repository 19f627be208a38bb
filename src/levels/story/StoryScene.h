#pragma once
#include <string>

#include "board/GameController.h"
#include "ui/TessavonLayerBase.h"

class BaseSceneData;
class FrameData;
class LandGrid;
class RefArray;
class Scene;
class SceneData;
class SceneFrameExecutor;
class SceneStrategy;

// A cut-scene between boards: the world background, one strip of land, the
// scene's characters and the frames of its file
// "Assets/json/storyScenes/<name>.json", played in order. A frame runs
// through the executor of its type; a blocking frame holds the list until
// its executor reports its end, the others follow one another at once (so
// their animations overlap). When the list is empty the scene ends through
// the story controller, once per stay on screen; the controls layer's
// forward button ends it the same way.
//
// A file that cannot be read plays no frame and waits for the forward
// button; a frame whose type has no executor, or whose keys are wrong, is
// skipped with one log line.
//
// The layer is the scene's GameController so that board characters can
// live in it; apart from its land, node operations and sounds the
// interface answers nothing here.
//
// Nodes: in the scene the story layer (z 1, tag 8888, the scene's name),
// the background (z 0, 90909081) and the controls layer (z 1, 9999) with its
// forward button; on the story layer the land row and the characters (z 3).
class StoryScene : public TessavonLayerBase, public GameController {
public:
    static constexpr int kStoryLayerTag = 8888;
    static constexpr int kStoryLayerZ = 1;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kControlsLayerTag = 9999;
    static constexpr int kControlsLayerZ = 1;

    static StoryScene* create();
    // A new scene: the story layer named after the scene, its background
    // and its controls.
    static Scene* scene(const std::string& sceneName);
    ~StoryScene() override;

    // ---- own
    virtual RefArray* getFrames() const { return frames_; }
    virtual void setFrames(RefArray* frames);
    virtual BaseSceneData* getSceneData() const { return sceneData_; }
    virtual void setSceneData(BaseSceneData* sceneData);
    virtual SceneFrameExecutor* getCurrentExecutor() const { return currentExecutor_; }
    virtual void setCurrentExecutor(SceneFrameExecutor* executor);
    // A blocking frame's end report; one from an executor that is not the
    // current one is ignored.
    virtual void endCurrentFrameAndContinueWithSceneDataExecutor(FrameData* frame, SceneData* sceneData,
                                                                 SceneFrameExecutor* executor);
    virtual void onEndScene();
    virtual void continueFrameExecution();
    virtual void onBlocked();
    virtual void pauseSceneIfRequired();
    virtual void endCurrentFrame();
    virtual void addLand(SceneStrategy* strategy);
    LandGrid* getLand() override { return land_; }

    bool getIsPaused() const { return isPaused_; }
    bool getIsBlocked() const { return isBlocked_; }

    // ---- layer base
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Stops the list before its next frame; freezes at once during a blocking frame.
    bool shouldPauseImmediately() override;
    void onResumeClicked(RefCounted* sender) override;
    std::string className() const override { return "StoryScene"; }
    // The layer base's sound and music: a PlaySound frame is heard, the
    // music command "none" stops the music.
    void playSound(BoxedString* path) override;
    void playBackgroundMusic(BoxedString* path) override;
    void stopBackgroundMusic() override;

    // ---- GameController: the node's own operations
    using SceneNode::addChild;
    void addChild(SceneNode* node, int z) override;
    SceneNode* getChildByTag(int tag) override { return SceneNode::getChildByTag(tag); }
    void addChildZ(SceneNode* node, int z) override;
    void addChildZTag(SceneNode* node, int z, int tag) override;
    void removeChildCleanup(SceneNode* node, bool cleanup) override;
    ActionStep* runAction(ActionStep* action) override { return SceneNode::runAction(action); }
    SceneNode* getParent() override { return SceneNode::getParent(); }

    // ---- GameController: the point (0, 0), 0, null, false or nothing
    PointF getPosition() override { return PointF(); }
    PointF getGridPtFromLayerToLevel(const PointF&) override { return PointF(); }
    PointF getGridPtFromLevelToLayer(const PointF&) override { return PointF(); }
    PointF getContentPtFromLayerToLevel(const PointF&, int) override { return PointF(); }
    PointF getContentPtFromLevelToLayer(const PointF&, int) override { return PointF(); }
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF&, int) override { return PointF(); }
    PointF gridToContentCoordinates(const PointF&) override { return PointF(); }
    PointF getAnchorPoint() override { return PointF(); }
    float getRotation() override { return 0.0f; }
    float getScale() override { return 0.0f; }
    BaseConsumable* canProcessTile(Character*) override { return nullptr; }
    BaseConsumable* findTileForLocation(int, int) override { return nullptr; }
    BaseConsumable* findCurrentTileForPlayer(Character*) override { return nullptr; }
    RefArray* getAnswersPositions() override { return nullptr; }
    RefArray* getInCorrectAnswersPositions() override { return nullptr; }
    SceneNode* promptLabel() override { return nullptr; }
    SceneNode* getNode() override { return nullptr; }
    GameLevelLayer* getCurrentLayerForPosition(const PointF&) override { return nullptr; }
    int getTotalCorrectAnswers() override { return 0; }
    int getScreenIndexFromGridCoordinates(const PointF&) override { return 0; }
    bool initializeGameWithData(const MessageGameBegin&) override { return false; }
    bool isGameOver() override { return false; }
    bool isTouchOnLand(const PointF&) override { return false; }
    bool handleFlashMessageTapped() override { return false; }
    bool spawnNewPowerUp() override { return false; }
    bool isGameStarted() override { return false; }
    MessageGameBegin initializeGame() override;
    void onEatCorrectAnswerFindWithHint(Character*, BaseConsumable*, bool) override {}
    void onEatNeutralAnswerFind(Character*, BaseConsumable*) override {}
    void onEatWrongAnswerFind(Character*, BaseConsumable*) override {}
    void onChangeAnswerFind(Character*, BaseConsumable*) override {}
    void onCandyCollected(BaseConsumable*) override {}
    void onAfterMovePlayer(TessavonEvent*) override {}
    void addCharactersAndBeginGame(bool) override {}
    void addCharacterWithName(Character*, BoxedString*) override {}
    void flashWrongAnswerAndTagAndMode(Equation*, int, GameMode) override {}
    void onBeforeGameOver(EndReason) override {}
    void onAfterGameOver() override {}
    void showResultWith(BoxedString*) override {}
    void showImpactAt(const PointF&) override {}
    void stopTouchesAndWait() override {}
    void startTouchesAndCancelWait() override {}
    void refreshBoard() override {}
    void prepareToRevealBoard() override {}
    void onBeforeActualStart() override {}
    void onCollectCandyByAt(Character*, const PointF&) override {}
    void setupHudWithMessage(BoxedString*) override {}
    void hideHud() override {}
    void refreshPlayerScoreOnBoard() override {}
    void refreshOpponentScoreOnBoard() override {}
    void stopTouchesAndCounter() override {}
    void onInitializeLayerWithTopicResultSubType(Equation*, TopicResultSubTypeModel*) override {}
    void setupBackground() override {}
    void addControlsLayer() override {}
    void startGame() override {}
    void updateScore(bool) override {}
    void spawnNewCandies() override {}
    void removePowerUp() override {}
    void endGameIfRequired() override {}
    void onRemoveBadCharacterWithName(Character*, BoxedString*) override {}
    void resetPlayStrategy() override {}
    void updateLifeIndicator() override {}
    void onReduceLifeOfWithImpact(Character*, int) override {}
    void addGameCandiesIfApplicableTopicResultSubType(Equation*, TopicResultSubTypeModel*) override {}
    void updateCandiesEatenLabel() override {}

    StoryScene() = default;

private:
    void setLand(LandGrid* land);

    RefArray* frames_ = nullptr;                    // retained
    BaseSceneData* sceneData_ = nullptr;            // retained
    SceneFrameExecutor* currentExecutor_ = nullptr;  // retained
    LandGrid* land_ = nullptr;                      // retained
    bool isPaused_ = false;
    bool isBlocked_ = false;
    bool hasEnded_ = false;
};
