#pragma once
// What the character tests put characters on: a board layer of 6 x rows cells
// on a 1365 x 768 phone window (the shipped "monster" land rows), that
// answers the game-controller calls the powers make and records what they
// tell it; a health bar that records its updates; a monster of the test
// skeleton "monster"; and a power that writes down every event it hears.
#include <string>
#include <vector>

#include "board/GameController.h"
#include "board/GameLevelLayer.h"
#include "characters/BadCharacter.h"
#include "characters/CharacterHealthBar.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEventHandler.h"
#include "engine/Layer.h"

class BaseConsumable;
class LandGrid;

namespace charactertest {

class TestBoard : public Layer, public GameController, public GameLevelLayer {
public:
    static constexpr float kWidth = 1365.0f;
    static constexpr float kHeight = 768.0f;

    static TestBoard* create(int rows);

    // A candy of the given tag on the cell: identifier "%dx%d", placed at the
    // cell's point and added to the board at z 5.
    BaseConsumable* putCandy(const PointF& cell, int tag, bool selected = false);
    BaseConsumable* candyAt(const PointF& cell);

    struct Verdict {
        std::string kind;  // "correct", "correct with hint", "wrong", "neutral"
        Character* eater;
        BaseConsumable* candy;
    };
    std::vector<Verdict> verdicts;
    std::vector<std::string> sounds;
    std::vector<std::pair<Character*, int>> lifeReductions;
    std::vector<int> movesReported;  // onAfterMovePlayer event types
    std::vector<PointF> collectedAt;
    std::vector<std::pair<Character*, BaseConsumable*>> answerChanges;
    int totalCorrectAnswers = 0;
    // Where the board's cells lie in a level's strip; none on a lone board.
    PointF levelOffset;

    // ---- GameController
    PointF getPosition() override { return SceneNode::getPosition(); }
    void playSound(BoxedString* path) override;
    void playBackgroundMusic(BoxedString*) override {}
    void stopBackgroundMusic() override {}
    void onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy, bool withHint) override;
    void onEatNeutralAnswerFind(Character* character, BaseConsumable* candy) override;
    void onEatWrongAnswerFind(Character* character, BaseConsumable* candy) override;
    void onChangeAnswerFind(Character* character, BaseConsumable* candy) override;
    void onCandyCollected(BaseConsumable*) override {}
    BaseConsumable* canProcessTile(Character* character) override;
    BaseConsumable* findTileForLocation(int column, int row) override;
    BaseConsumable* findCurrentTileForPlayer(Character* character) override;
    RefArray* getAnswersPositions() override;
    int getTotalCorrectAnswers() override { return totalCorrectAnswers; }
    RefArray* getInCorrectAnswersPositions() override;
    LandGrid* getLand() override { return getLandGrid(); }
    SceneNode* getChildByTag(int tag) override { return SceneNode::getChildByTag(tag); }
    void onAfterMovePlayer(TessavonEvent* event) override;
    void addCharactersAndBeginGame(bool) override {}
    void addCharacterWithName(Character*, BoxedString*) override {}
    MessageGameBegin initializeGame() override;
    bool initializeGameWithData(const MessageGameBegin&) override { return false; }
    bool isGameOver() override { return false; }
    void flashWrongAnswerAndTagAndMode(Equation*, int, GameMode) override {}
    void onBeforeGameOver(EndReason) override {}
    void onAfterGameOver() override {}
    void showResultWith(BoxedString*) override {}
    void showImpactAt(const PointF&) override {}
    void stopTouchesAndWait() override {}
    void startTouchesAndCancelWait() override {}
    void refreshBoard() override {}
    void prepareToRevealBoard() override {}
    SceneNode* getParent() override { return SceneNode::getParent(); }
    float getRotation() override { return SceneNode::getRotation(); }
    void onBeforeActualStart() override {}
    void onCollectCandyByAt(Character* character, const PointF& cell) override;
    void setupHudWithMessage(BoxedString*) override {}
    void hideHud() override {}
    void refreshPlayerScoreOnBoard() override {}
    void refreshOpponentScoreOnBoard() override {}
    void stopTouchesAndCounter() override {}
    bool isTouchOnLand(const PointF& cell) override;
    bool handleFlashMessageTapped() override { return false; }
    void onInitializeLayerWithTopicResultSubType(Equation*, TopicResultSubTypeModel*) override {}
    void setupBackground() override {}
    void addControlsLayer() override {}
    void startGame() override {}
    void updateScore(bool) override {}
    using SceneNode::addChild;
    void addChild(SceneNode* node, int z) override { SceneNode::addChild(node, z); }
    void addChildZ(SceneNode* node, int z) override { SceneNode::addChild(node, z); }
    void addChildZTag(SceneNode* node, int z, int tag) override { SceneNode::addChild(node, z, tag); }
    void removeChildCleanup(SceneNode* node, bool cleanup) override { SceneNode::removeChild(node, cleanup); }
    ActionStep* runAction(ActionStep* action) override { return SceneNode::runAction(action); }
    void spawnNewCandies() override {}
    bool spawnNewPowerUp() override { return false; }
    void removePowerUp() override {}
    PointF getGridPtFromLayerToLevel(const PointF& cell) override { return cell + levelOffset; }
    PointF getGridPtFromLevelToLayer(const PointF& cell) override { return cell - levelOffset; }
    PointF getContentPtFromLayerToLevel(const PointF& point, int) override { return point; }
    PointF getContentPtFromLevelToLayer(const PointF& point, int) override { return point; }
    GameLevelLayer* getCurrentLayerForPosition(const PointF&) override { return this; }
    int getScreenIndexFromGridCoordinates(const PointF&) override { return 0; }
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& cell, int) override { return cell; }
    PointF gridToContentCoordinates(const PointF& cell) override;
    void endGameIfRequired() override {}
    void onRemoveBadCharacterWithName(Character*, BoxedString*) override {}
    void resetPlayStrategy() override {}
    void updateLifeIndicator() override {}
    void onReduceLifeOfWithImpact(Character* character, int impact) override;
    bool isGameStarted() override { return true; }
    SceneNode* promptLabel() override { return nullptr; }
    SceneNode* getNode() override { return this; }
    float getScale() override { return SceneNode::getScale(); }
    PointF getAnchorPoint() override { return SceneNode::getAnchorPoint(); }
    void addGameCandiesIfApplicableTopicResultSubType(Equation*, TopicResultSubTypeModel*) override {}
    void updateCandiesEatenLabel() override {}

    // ---- GameLevelLayer
    BasePlayStrategy* getPlayStrategy() override { return nullptr; }
    void setPlayStrategy(BasePlayStrategy*) override {}
    RefArray* getNonChildNodesToEnableDisableEffects() override { return nullptr; }
    void updatePosition(const PointF& position) override { setPosition(position); }
    Character* getCharacterByName(BoxedString*) override { return nullptr; }
    BaseConsumable* findTileForLocation(const PointF& cell) override;
    void onInitializeLayer() override {}
    void onRewindShouldRepositionCharacter(int, bool) override {}
    PointF getRewindPosition() override { return PointF(); }
    bool anyCharactersAlive() override { return false; }
    bool anyCandiesLeft() override { return false; }
    void updateEffectEnabled(bool) override {}

    ~TestBoard() override;

private:
    bool initWithRows(int rows);
    BaseConsumable* candyUnder(Character* character);
    RefArray* candyCells(bool correct);

    std::vector<BaseConsumable*> candies_;  // retained
};

// A health bar that shows in the character's layer as a node of its own.
class TestHealthBar : public CharacterHealthBar {
public:
    static CharacterHealthBar* make();

    struct Update {
        int count;
        int total;
        bool visible;
    };
    std::vector<Update> updates;
    SceneNode* node() const { return node_; }

    bool init(int count, int total, float x, float y, BoxedString* imageName) override;
    void addToParentZ(SceneNode* parent, int z) override;
    void setScale(float scale) override;
    SceneNode* getProgressBackground() override { return background_; }
    void updateAndTotalCandiesToCollectAndTagAndIsVisible(int count, int total, int tag, bool visible) override;
    void setPosition(const PointF& position) override;
    void setVisible(bool visible) override;
    ActionStep* runAction(ActionStep* action) override;
    void onBeforeExit() override;

    TestHealthBar() = default;
    ~TestHealthBar() override;

private:
    SceneNode* node_ = nullptr;        // retained
    SceneNode* background_ = nullptr;  // a child of the node
};

// A monster on the test skeleton "monster": idle animations "idle" (track 0,
// 1 s) and "eyes" (can always play), the health changes "wounded",
// "badly_wounded" and "death", and the surprise "surprised".
class TestMonster : public SkeletonCharacter, public BadCharacter {
public:
    static TestMonster* create();

    using SkeletonCharacter::initCharacter;
    bool initCharacter(int) override;
    PointF getAttackRadius() override { return reach; }
    BoxedString* className() override;

    PointF reach;
};

// Writes "<who> <type>" (or "<who> other <type>" for events raised on the
// character opposite) into a shared log for each event type it answers, and
// the engine time in seconds of each into `times` when given.
class RecordingPower : public BaseEventHandler {
public:
    static RecordingPower* create(const std::string& who, std::vector<EventType> types, std::vector<std::string>* log,
                                  std::vector<double>* times = nullptr);

    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;

private:
    void note(const std::string& entry);

    std::string who_;
    std::vector<std::string>* log_ = nullptr;
    std::vector<double>* times_ = nullptr;
};

}  // namespace charactertest
