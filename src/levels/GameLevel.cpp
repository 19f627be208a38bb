/*
 * Builds one level from its description, plays it and takes it down again. The level node holds a
 * chain of layers, walking scenes and boards, tagged by index, and scrolls by changing its own
 * position, while the background, dialogue and controls hang on its parent. Construction runs in
 * stages, each using what the earlier ones left: parent nodes, play strategy and layers, story
 * layers, controller and rules, then the first board. Afterwards the count-down, updates and taps
 * become events for the rule evaluators. Leaving the scene drops the shared state, so the methods
 * test their fields for null.
 */
#include "levels/GameLevel.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/CLSLOG.h"
#include "app/RefVec2.h"
#include "app/TessavonColor.h"
#include "app/TessavonEnum.h"
#include "app/TessavonJson.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/background/BackgroundLayer.h"
#include "board/controls/ControlsLayer.h"
#include "board/grid/LandGrid.h"
#include "board/pathfinding/PlayerDistancePair.h"
#include "board/records/CharacterDetail.h"
#include "board/records/LayerDetail.h"
#include "board/records/LayerSummary.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/strategies/SoloPlayerWithStoryPlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventType.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ColorLayer.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "engine/actions/Actions.h"
#include "levels/DecoratedGameController.h"
#include "levels/AsciiLetters.h"
#include "levels/LevelDetail.h"
#include "levels/ViewPortUtil.h"
#include "levels/evaluators/CannotProceedEvaluator.h"
#include "levels/layers/StoryLayer.h"
#include "levels/rules/ConditionActionPair.h"
#include "levels/rules/ConditionEvaluators.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"

namespace {
// The one layer type that gives a walking scene. A layer of another type, or with none, is built
// as a board.
constexpr const char* kStoryLayerType = "Story";
constexpr const char* kImpactPicture = "Assets/image/activities/math/pindromenu/impact-mask.png";
constexpr const char* kImpactSound = "Assets/audio/sounds/thud.aac";
constexpr float kBoardInitialisationDelay = 0.5f;
constexpr float kDialogueVolume = 0.25f;
constexpr std::uint8_t kDialogueBandOpacity = 100;
constexpr int kEnemiesInformed = 3;
// Added to a distance once for each layer index between two points. At index 3, a character 30
// points away on layer 4 counts as 130.
constexpr float kScreenIndexWeight = 100.0f;

float distance(const PointF& a, const PointF& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Null gives false, so a tag without a child reads as "not a board" and the loops that stop at a
// board carry on past it.
bool isBoard(SceneNode* node) { return dynamic_cast<PindroScene*>(node) != nullptr; }

// Every rule made by name now, so that a rule key of the wrong kind is found
// before the level is on screen.
bool rulesCanBeBuilt(LevelDetail* detail, const std::string& levelName) {
    // A level without a rule list is valid and simply has no rules.
    RefArray* rules = detail->getConditionActionPairs();
    if (rules == nullptr) return true;
    try {
        for (RefCounted* entry : *rules) {
            // A json::exception from one rule ends the loop and rejects the whole level. Entries
            // of another kind are passed over, and other exception types travel on to the caller.
            if (auto* rule = dynamic_cast<ConditionActionPair*>(entry)) rule->populateCorrectConditionAction();
        }
    } catch (const json::exception& error) {
        CLSLOG("Level %s: a rule cannot be read: %s", levelName.c_str(), error.what());
        return false;
    }
    return true;
}

// Each layer description is requested once and tested only for null. buildLayerForWithIndex asks
// for it again when it makes the board, so a layer that cannot be read stops the level here,
// before a node exists.
bool layerFilesCanBeRead(LevelDetail* detail) {
    RefArray* layers = detail->getLayers();
    if (layers == nullptr) return true;
    for (RefCounted* entry : *layers) {
        auto* summary = dynamic_cast<LayerSummary*>(entry);
        if (summary == nullptr) continue;
        if (TessavonJson::getSharedInstance()->buildLayerDetailFor(summary->getName()) == nullptr) return false;
    }
    return true;
}
}  // namespace

// ---- creation

GameLevel* GameLevel::create() { return makeAutoreleased<GameLevel>(); }

// The dialogue starts as an empty string rather than null. This is the one place that creates
// characters_, and onExit drops it, so a level that has exited has nowhere to put characters if it
// is entered again.
bool GameLevel::init() {
    if (!TessavonLayerBase::init()) return false;
    setUserInteractionEnabled(true);
    assignRetained(characters_, RefDictionary::create());
    isRewinding_ = false;
    setCurrentDialogue(BoxedString::create(""));
    return true;
}

// After onExit most of these are already null; the current dialogue is the one that onExit leaves
// for this place. runningViewMove_ is missing because it is held without a reference.
GameLevel::~GameLevel() {
    if (equationGeneratorResponse_) equationGeneratorResponse_->release();
    if (gameController_) gameController_->release();
    if (characters_) characters_->release();
    if (currentDialogue_) currentDialogue_->release();
    if (currentViewPortAction_) currentViewPortAction_->release();
    if (playStrategy_) playStrategy_->release();
    if (conditionEvaluators_) conditionEvaluators_->release();
    if (rewindCurtain_) rewindCurtain_->release();
    if (rewindLayer_) rewindLayer_->release();
}

// The description, rules and layers are checked before the node is created, so a failure returns
// null with nothing to undo. A null name becomes an empty string for the log. The result is
// autoreleased: the caller must add it to a parent or retain it.
GameLevel* GameLevel::buildLevelFor(BoxedString* levelName) {
    const std::string name = levelName != nullptr ? levelName->text() : std::string();
    LevelDetail* detail = TessavonJson::getSharedInstance()->buildSceneDetailForScene(levelName);
    if (detail == nullptr || !rulesCanBeBuilt(detail, name) || !layerFilesCanBeRead(detail)) {
        CLSLOG("Level %s cannot be played", name.c_str());
        return nullptr;
    }
    GameLevel* level = GameLevel::create();
    if (level == nullptr) return nullptr;
    level->setSceneDetail(detail);
    level->setName(name);
    level->setTag(kLevelTag);
    return level;
}

// The level joins the scene before addParentComponents runs, because that stage hangs its nodes on
// the parent and finds none earlier. Returns null when the level cannot be built.
Scene* GameLevel::scene(BoxedString* levelName) {
    GameLevel* level = buildLevelFor(levelName);
    if (level == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(level, kLevelZ);
    level->addParentComponents();
    return scene;
}

// The sequence runs on the host, so the level's own stopAllActions does not end it. Each step
// therefore asks whether the level is still running, and the captured RefPtr keeps the level alive
// until the sequence lets go of it.
void GameLevel::runStagesOn(SceneNode* host, std::function<void()> onStarted) {
    if (host == nullptr) return;
    RefPtr<GameLevel> level(this);
    // A level that has left its scene meanwhile is not built further.
    auto stage = [level](void (GameLevel::*step)()) {
        return CallStep::create([level, step] {
            if (level->isRunning()) (level.get()->*step)();
        });
    };
    // The order matters: the parent nodes come first, then the strategy and layers, then the
    // opening story layers, then the controller and rules that use the strategy, and last the
    // first board, which also starts the updates. The pauses spread the work over several frames.
    host->runAction(SequenceStep::create(
        {stage(&GameLevel::addParentComponents), DelayStep::create(kStageInterval), stage(&GameLevel::setupComponents),
         DelayStep::create(kStageInterval), stage(&GameLevel::setupComponents0_1), DelayStep::create(kStageInterval),
         stage(&GameLevel::setupComponents1), DelayStep::create(kStageInterval), stage(&GameLevel::setupComponents0_2),
         DelayStep::create(kStageInterval), CallStep::create([level, onStarted] {
             // When the level has left its scene, onStarted is not called either, so the host
             // cannot count on hearing back.
             if (!level->isRunning()) return;
             level->setUserInteractionEnabled(true);
             level->startLevel();
             if (onStarted) onStarted();
         })}));
}

// ---- fields

void GameLevel::setCurrentDialogue(BoxedString* dialogue) { assignRetained(currentDialogue_, dialogue); }

void GameLevel::setCurrentViewPortAction(ActionStep* action) { assignRetained(currentViewPortAction_, action); }

void GameLevel::setPlayStrategy(BasePlayStrategy* strategy) { assignRetained(playStrategy_, strategy); }

void GameLevel::setConditionEvaluators(ConditionEvaluators* evaluators) {
    assignRetained(conditionEvaluators_, evaluators);
}

// Counts the summaries in the description, not the nodes. The number stays the same after
// destroyLayerTillIndex, which keeps indices and tags valid for the layers that remain. It is 0
// when there is no description, as after onExit.
int GameLevel::layerCount() const {
    LevelDetail* detail = const_cast<GameLevel*>(this)->GameScene::getSceneDetail();
    RefArray* layers = detail != nullptr ? detail->getLayers() : nullptr;
    return layers != nullptr ? static_cast<int>(layers->count()) : 0;
}

// Negative indices are turned away before the cast, where -1 would become a huge unsigned number.
LayerSummary* GameLevel::summaryAt(int index) const {
    LevelDetail* detail = const_cast<GameLevel*>(this)->GameScene::getSceneDetail();
    RefArray* layers = detail != nullptr ? detail->getLayers() : nullptr;
    if (layers == nullptr || index < 0) return nullptr;
    return layers->atAs<LayerSummary>(static_cast<std::size_t>(index));
}

// Null when no child has the tag, as after destroyLayerTillIndex, and when the child is not a
// GameLevelLayer. Callers have to test the result.
GameLevelLayer* GameLevel::layerAt(int index) const {
    return dynamic_cast<GameLevelLayer*>(SceneNode::getChildByTag(kLayerTagBase + index));
}

// ---- the stages

void GameLevel::addParentComponents() {
    addBackgroundLayer();
    addDialogLabel();
    addDialogOverlay();
}

// The background is a child of the parent so that it does not move along with the level.
// setPosition finds it by its tag and shifts it at its own, slower pace.
void GameLevel::addBackgroundLayer() {
    SceneNode* parent = parentNode();
    LevelDetail* detail = getSceneDetail();
    if (parent == nullptr || detail == nullptr) return;
    BackgroundLayer* background = BackgroundLayer::create();
    if (background == nullptr) return;
    background->initForWorld(detail->getWorld(), window());
    background->setIsEffectEnabled(true);
    background->setIsEffectFlagDirty(true);
    parent->addChild(background, 0, kBackgroundTag);
}

// The label hangs on the parent and so keeps its place on screen while the level scrolls.
void GameLevel::addDialogLabel() {
    SceneNode* parent = parentNode();
    if (parent == nullptr) {
        CLSLOG("No parent so not adding DialogLabel");
        return;
    }
    const SizeF size = window();
    TextLabel* label = TextLabel::create("", FontUtil::headerFont()->text(), static_cast<float>(FontUtil::mediumFontSize()),
                                         SizeF(size.width * 0.9f, 0.0f), TextLabel::HAlign::CENTER);
    // At 5% of the height the label sits in the middle of the band from addDialogOverlay, which
    // covers the lowest 10%. With a window 800 high that is y = 40 in a band of 80.
    label->setPosition(PointF(size.width * 0.5f, size.height * 0.05f));
    label->setTextColor(TessavonColor::whiteColor()->getColor4B());
    label->enableOutline(TessavonColor::blackColor()->getColor4B(), 1);
    parent->addChild(label, kDialogueLabelZ, kDialogueLabelTag);
}

void GameLevel::addDialogOverlay() {
    SceneNode* parent = parentNode();
    if (parent == nullptr) {
        CLSLOG("No parent so not adding DialogOverlay");
        return;
    }
    const SizeF size = window();
    ColorLayer* band = ColorLayer::create(ColorRgba(0, 0, 0, 255), size.width, size.height * 0.1f);
    band->setPosition(PointF(0.0f, 0.0f));
    // Invisible until showCurrentDialogueOnScreen has a text to put over it.
    band->setOpacity(0);
    parent->addChild(band, kDialogueBandZ, kDialogueBandTag);
}

// The strategy has to exist before addSceneLayers, which hands it to each layer as it is built.
void GameLevel::setupComponents() {
    LevelDetail* detail = getSceneDetail();
    if (detail == nullptr) return;
    playBackgroundMusicImmediate(detail->getMusic(), false);
    setPlayStrategy(buildPlayStrategy());
    addSceneLayers();
}

// The result is autoreleased and lives on because setPlayStrategy retains it. The story mode is
// put on the board detail before the strategy is initialised with it.
BasePlayStrategy* GameLevel::buildPlayStrategy() {
    GameBoardDetail* detail = GameBoardDetail::create();
    detail->setMode(kGameModeStory);
    auto* strategy = makeAutoreleased<SoloPlayerWithStoryPlayStrategy>();
    if (strategy == nullptr) return nullptr;
    strategy->initWithGameBoardDetail(detail);
    return strategy;
}

// Places the layers from last to first. The last lies at the origin, and each earlier one is set
// off against the direction of the layer after it. With a width of 1000 and three layers entered
// to the right, indices 2, 1 and 0 lie at x = 0, -1000 and -2000.
void GameLevel::addSceneLayers() {
    const int count = layerCount();
    const SizeF size = window();
    // Layers above one another overlap by a twelfth of the height: with 1200 the step is 1100, so
    // 100 are shared. The grid test in isTouchOnLayerContentCoordinates helps decide which layer
    // owns a point there.
    const float verticalStep = size.height - size.height / 12.0f;
    PointF place(0.0f, 0.0f);
    for (int index = count - 1; index >= 0; --index) {
        LayerSummary* summary = summaryAt(index);
        // An entry without a summary takes no room: place stays where it is. A layer that fails to
        // build below still moves place on, so its neighbours keep their distances.
        if (summary == nullptr) continue;
        if (SceneNode* layer = buildLayerForWithIndex(summary, index)) {
            layer->setTag(kLayerTagBase + index);
            if (auto* levelLayer = dynamic_cast<GameLevelLayer*>(layer)) levelLayer->updatePosition(place);
            addChild(layer, kLayerZ);
        }
        // The direction tells how this layer is reached from the one before it. For a layer
        // reached by going down, the previous one lies above, hence the plus on y.
        switch (summary->getDirection()) {
            case kDirectionLeft:
                place.x += size.width;
                break;
            case kDirectionDown:
                place.y += verticalStep;
                break;
            case kDirectionUp:
                place.y -= verticalStep;
                break;
            // Right and every other value: the previous layer lies one window width to the left.
            default:
                place.x -= size.width;
                break;
        }
    }
}

// Both kinds get the strategy, which must already be set, and their index, which isLastLayer
// relies on. Returns null when the node cannot be made; addSceneLayers then leaves that tag
// without a child.
SceneNode* GameLevel::buildLayerForWithIndex(LayerSummary* summary, int index) {
    SceneNode* node = nullptr;
    BoxedString* type = summary->getType();
    if (type != nullptr && type->equals(kStoryLayerType)) {
        node = buildStorySceneFor(summary);
    } else {
        PindroScene* board = PindroScene::create();
        if (board != nullptr) {
            board->setLayerDetail(TessavonJson::getSharedInstance()->buildLayerDetailFor(summary->getName()));
            board->setPlayStrategy(playStrategy_);
            // The board carries the name of its layer, while its act is the name of the level.
            board->setName(summary->getName() != nullptr ? summary->getName()->text() : std::string());
            board->setAct(BoxedString::create(getName()));
        }
        node = board;
    }
    if (auto* layer = dynamic_cast<GameLevelLayer*>(node)) layer->setLayerIndex(index);
    return node;
}

SceneNode* GameLevel::buildStorySceneFor(LayerSummary* summary) {
    StoryLayer* layer = StoryLayer::create();
    if (layer == nullptr || !layer->initWithName(summary->getName())) return nullptr;
    layer->setPlayStrategy(playStrategy_);
    return layer;
}

// Initialises the story layers before the first board and leaves the later ones to
// initializeLayerFromIndex. For story, story, board, story that means indices 0 and 1. In design
// mode boards are stepped over and index 3 is initialised as well.
void GameLevel::setupComponents0_1() {
    LevelDetail* detail = getSceneDetail();
    const bool designMode = detail != nullptr && detail->isDesignMode();
    for (int index = 0; index < layerCount(); ++index) {
        SceneNode* node = SceneNode::getChildByTag(kLayerTagBase + index);
        if (isBoard(node)) {
            if (!designMode) break;
            continue;
        }
        if (auto* layer = dynamic_cast<StoryLayer*>(node)) layer->onInitializeLayer();
    }
}

// The controller is retained by the level before the strategy receives it. doPostInitialize comes
// last and needs a layer with a grid, so the layers must have been added by an earlier stage.
void GameLevel::setupComponents1() {
    addControlsLayer();
    addImpactSprite();
    DecoratedGameController* controller = DecoratedGameController::create();
    controller->initWithGameScene(this);
    controller->setName(BoxedString::create(getName()));
    controller->setAct(BoxedString::create(getName()));
    assignRetained(gameController_, controller);
    if (playStrategy_ != nullptr) playStrategy_->setController(gameController_);
    buildConditionEvaluator();
    doPostInitialize();
}

// On the parent, so the controls stay in place while the level scrolls. getControlsLayer finds
// them there by tag.
void GameLevel::addControlsLayer() {
    SceneNode* parent = parentNode();
    ControlsLayer* controls = ControlsLayer::create();
    if (parent == nullptr || controls == nullptr) return;
    controls->setName(ControlsLayer::kName);
    controls->setPlayStrategy(playStrategy_);
    controls->addControls(false);
    parent->addChild(controls, kControlsZ, kControlsTag);
}

// A child of the level itself, so showImpactAt can use level coordinates directly. It stays in
// place with opacity 0 between impacts; if the picture cannot be loaded, showImpactAt still plays
// the sound.
void GameLevel::addImpactSprite() {
    Sprite* impact = Sprite::create(kImpactPicture);
    if (impact == nullptr) return;
    impact->setOpacity(0);
    addChild(impact, kImpactZ, kImpactTag);
}

void GameLevel::buildConditionEvaluator() {
    LevelDetail* detail = getSceneDetail();
    ConditionEvaluators* evaluators = ConditionEvaluators::create();
    try {
        evaluators->initWithConditionActionPairs(detail != nullptr ? detail->getConditionActionPairs() : nullptr);
    } catch (const json::exception& error) {
        // The rules were read once before the level was built; a rule that
        // fails now leaves the level without rules rather than half of them.
        CLSLOG("Level %s: its rules cannot be built: %s", getName().c_str(), error.what());
        evaluators->initWithConditionActionPairs(nullptr);
    }
    setConditionEvaluators(evaluators);
}

// Works out once the four points that getDesiredCenterOfView chooses from. The x values come from
// grid columns. The height for a hero facing sideways is a share of the window: with 800 it is 400
// on a tablet and 200 otherwise. Without a grid the points keep their earlier values.
void GameLevel::doPostInitialize() {
    LandGrid* land = getLand();
    if (land == nullptr) return;
    const bool tablet = TessavonUtil::getSharedInstance()->isTablet();
    const float k = tablet ? 0.5f : 0.25f;
    const float height = window().height;
    auto cell = [land](float column, float row) { return land->grid2ContentPoint(column, row); };
    // Column 1 when facing right and column 3 when facing left.
    facingRight_ = PointF(cell(1, 3).x, height * k);
    facingLeft_ = PointF(cell(3, 3).x, height * k);
    nextLayerAbove_ = PointF(cell(1, 3).x, tablet ? cell(2, 3).y : cell(2, 2).y);
    nextLayerBelow_ = PointF(cell(1, 3).x, tablet ? cell(2, 1).y : cell(2, 0).y);
}

// Prepares the first board in layer order and brings the view to it. In design mode all boards are
// prepared and the view stays where it is. Story layers are passed over, as they were handled two
// stages earlier.
void GameLevel::setupComponents0_2() {
    LevelDetail* detail = getSceneDetail();
    const bool designMode = detail != nullptr && detail->isDesignMode();
    for (int index = 0; index < layerCount(); ++index) {
        SceneNode* node = SceneNode::getChildByTag(kLayerTagBase + index);
        auto* board = dynamic_cast<PindroScene*>(node);
        if (board == nullptr) continue;
        // The walking layers before it generated the level's equations; a
        // level that opens with a board generates them now.
        if (equationGeneratorResponse_ == nullptr) generateEquations(kMinimumEquations);
        if (!initializeBoardWithFirstEquation(board)) {
            CLSLOG("Level %s: no correct equation for the board %s", getName().c_str(), board->getName().c_str());
        }
        if (!designMode) {
            // The view is the negated layer position: a board at (-1000, 0) fills the window when
            // the level stands at (1000, 0). The move is made at once and is forced, so a running
            // view move cannot block it.
            const PointF position = board->getPosition();
            updatePositionAnimateForce(PointF(-position.x, -position.y), false, true);
            break;
        }
    }
    // update() does nothing until this is set. The first kScheduleUpdate goes out here with null
    // data, while those from update() carry the frame time, so a rule for this event has to cope
    // with both.
    isLevelStarted_ = true;
    raiseEventWithData(kScheduleUpdate, nullptr);
    scheduleUpdate();
}

// The rules see the start of the level first; the count-down begins kCountDownDelay later.
void GameLevel::startLevel() {
    raiseEventWithData(kOnLevelBegin, nullptr);
    performSelectorWithObjectAfterDelay(selector_void(GameLevel::setupCountDown), kCountDownDelay);
}

// An empty node, so the rewind shows nothing but the black curtain. rewindStep still needs it,
// because the fade sequence runs on this node.
SceneNode* GameLevel::getRewindLayer(bool /*up*/) { return SceneNode::create(); }

// Moves ten window heights in one second, upwards for true and downwards for false.
ActionStep* GameLevel::getRewindAnimation(bool up) {
    const float height = window().height * 10.0f;
    return MoveByStep::create(1.0f, PointF(0.0f, up ? height : -height));
}

// ---- count-down

void GameLevel::setupCountDown() { schedule(selector_float(GameLevel::onCountDown), 1.0f); }

// Must name the same selector as setupCountDown. It is called at the end of the level, when a
// board starts and on exit.
void GameLevel::stopCountDown() { unschedule(selector_float(GameLevel::onCountDown)); }

void GameLevel::endLevel() { stopCountDown(); }

// Resumes the ticks that startGameBoard stopped, so the count-down rests while a board is being
// played.
void GameLevel::endGameBoard() { setupCountDown(); }

// The fraction is cut off, not rounded: 1.9 is passed on as 1.
void GameLevel::onCountDown(float elapsed) { informCharactersAboutCountDown(static_cast<int>(elapsed)); }

// Tells at most kEnemiesInformed characters, taken from the front of the ordered list. Nothing
// happens without a hero, whose position the list is measured from.
void GameLevel::informCharactersAboutCountDown(int seconds) {
    SkeletonCharacter* hero = getHero();
    if (hero == nullptr || playStrategy_ == nullptr) return;
    RefPtr<RefArray> enemies(getEnemiesOrderByDistance(hero->getPosition()));
    // Raising an event can run code that makes the level leave its scene and drop playStrategy_.
    // The local reference keeps the strategy alive until the loop is done.
    RefPtr<BasePlayStrategy> strategy(playStrategy_);
    const std::size_t informed = std::min<std::size_t>(enemies->count(), kEnemiesInformed);
    for (std::size_t i = 0; i < informed; ++i) {
        auto* pair = enemies->atAs<PlayerDistancePair>(i);
        if (pair == nullptr) continue;
        strategy->raiseEventOnCharacterEventTypeData(pair->getPlayer(), kLevelCountDown, BoxedInteger::create(seconds));
    }
}

// ---- events and equations

void GameLevel::raiseEventWithData(GameEventType event, RefCounted* data) {
    // After onExit there are no evaluators, and late events are ignored.
    if (conditionEvaluators_ == nullptr) return;
    // An action of a rule may end the level, and onExit then releases the evaluators. This
    // reference keeps them alive until the call returns.
    RefPtr<ConditionEvaluators> rules(conditionEvaluators_);
    rules->executeActionsOnWithSceneWithData(event, this, data);
}

// Returns the response already held if it has at least count equations. Otherwise the response is
// regenerated with its first correct equation as reference: one holding 8 serves a request for 5,
// but a request for 10 generates again. The level owns the result, which is null if no attempt
// produced anything.
EquationGeneratorResponse* GameLevel::generateEquations(int count) {
    const int wanted = count > kMinimumEquations ? count : kMinimumEquations;
    BoxedInteger* studentId = playStrategy_ != nullptr ? playStrategy_->getStudentId() : nullptr;
    EquationGenerators* generators = EquationGenerators::getSharedInstance();
    for (int attempt = 0; attempt < kMaxGenerationAttempts; ++attempt) {
        if (equationGeneratorResponse_ == nullptr) {
            assignRetained(equationGeneratorResponse_, generators->generateForTotalEquations(studentId, wanted));
            if (equationGeneratorResponse_ == nullptr) continue;
        }
        RefArray* equations = equationGeneratorResponse_->getEquations();
        if (equations != nullptr && static_cast<int>(equations->count()) >= count) return equationGeneratorResponse_;
        RefArray* correct = equationGeneratorResponse_->getCorrectEquations();
        auto* reference = correct != nullptr ? correct->atAs<Equation>(0) : nullptr;
        // Without a correct equation there is no reference to extend from, so the response is
        // dropped and the next attempt starts afresh.
        if (reference == nullptr) {
            assignRetained(equationGeneratorResponse_, static_cast<EquationGeneratorResponse*>(nullptr));
            continue;
        }
        EquationGeneratorResponse* more =
            generators->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                studentId, wanted, reference, equationGeneratorResponse_->getTopicResultSubType(), true);
        // If the extension fails, the shorter response stays and is returned. An extended one is
        // returned without being counted again, so callers should not assume they received count
        // equations.
        if (more != nullptr) assignRetained(equationGeneratorResponse_, more);
        return equationGeneratorResponse_;
    }
    CLSLOG("Level %s: no correct equations after %d generations", getName().c_str(), kMaxGenerationAttempts);
    return equationGeneratorResponse_;
}

// Nothing flashes for the two tags tested here, before equations have been generated, or when the
// response has no message for this answer.
void GameLevel::flashWrongAnswerAndTagAndMode(Equation* equation, int tag, int mode) {
    if (tag == -8890 || tag == -8888 || equationGeneratorResponse_ == nullptr) return;
    if (SceneNode* message = equationGeneratorResponse_->getErrorMessageEquationAnswer(equation, tag)) {
        flashMsgAndMode(message, mode);
    }
}

// True only when a message was showing and has been removed, so the caller can tell whether the
// tap was used up.
bool GameLevel::handleFlashMessageTapped() {
    RefArray* flashes = getFlashSprites();
    if (flashes == nullptr || flashes->empty()) return false;
    removeFlashMessage();
    return true;
}

void GameLevel::removeFlashMessage() { TessavonLayerBase::removeFlashMessage(); }

void GameLevel::playBackgroundMusic(BoxedString* track) { TessavonUtil::getSharedInstance()->playBackgroundMusic(track); }

// ---- characters

SkeletonCharacter* GameLevel::getCharacterByNameIgnoreDead(BoxedString* name, bool ignoreDead) {
    // characters_ is null once the level has exited, so a late lookup finds nobody.
    if (name == nullptr || characters_ == nullptr) return nullptr;
    auto* character = characters_->getAs<SkeletonCharacter>(name->text());
    // With ignoreDead true a dead character is returned too; with false it counts as not found.
    if (character == nullptr || (!ignoreDead && character->getIsDead())) return nullptr;
    return character;
}

BoxedString* GameLevel::getHeroName() {
    LevelDetail* detail = getSceneDetail();
    return detail != nullptr ? detail->getHeroName() : nullptr;
}

// Also returns a dead hero. Null until the hero has been added and again after onExit.
SkeletonCharacter* GameLevel::getHero() { return getCharacterByNameIgnoreDead(getHeroName(), true); }

void GameLevel::addCharacterWithName(SkeletonCharacter* character, BoxedString* name) {
    if (character == nullptr || name == nullptr || characters_ == nullptr) return;
    BoxedString* hero = getHeroName();
    // The comparison ignores the case of ASCII letters, so "HERO" matches "hero". The key stored
    // below is the name exactly as given.
    if (hero != nullptr && lowerAsciiLetters(hero->text()) == lowerAsciiLetters(name->text())) character->setIsHero(true);
    characters_->set(name->text(), character);
}

// Copies the entries under their own keys, over the current entry where a key is already present.
// Unlike addCharacterWithName it marks nobody as hero.
void GameLevel::addAllCharacters(RefDictionary* characters) {
    if (characters == nullptr || characters_ == nullptr) return;
    characters->forEach([this](const std::string& key, RefCounted* value) { characters_->set(key, value); });
}

void GameLevel::onRemoveCharacterWithName(Character* character, BoxedString* name) {
    if (characters_ == nullptr) return;
    // A known name decides alone: its entry goes without being compared with the character passed
    // in. The search by pointer below serves a missing or unknown name.
    if (name != nullptr && characters_->has(name->text())) {
        characters_->remove(name->text());
        return;
    }
    for (const auto& entry : characters_->entries()) {
        if (character != nullptr && dynamic_cast<Character*>(entry.second) == character) {
            // The key is copied because entry refers into the dictionary, and removing the element
            // would leave that reference dangling. For the same reason the loop is left straight
            // after the removal.
            const std::string key = entry.first;
            characters_->remove(key);
            return;
        }
    }
}

// Sorts by screen index first and by distance within one screen: an entry on screen 1 at 90 comes
// before one on screen 2 at 40. The hero, the dead and characters whose data excludes them are
// left out. The array may be empty but is not null, and callers count on that.
RefArray* GameLevel::getEnemiesOrderByDistance(const PointF& point) {
    RefArray* ordered = RefArray::create();
    if (characters_ == nullptr || characters_->count() == 0) {
        CLSLOG("NO ENEMIES FOUND I wondter why would that be");
        return ordered;
    }
    const int screen = getScreenIndexForContentCoordinates(point);
    BoxedString* heroName = getHeroName();
    for (const auto& entry : characters_->entries()) {
        if (heroName != nullptr && entry.first == heroName->text()) continue;
        auto* character = dynamic_cast<SkeletonCharacter*>(entry.second);
        if (character == nullptr || character->getIsDead()) continue;
        CharacterDetail* detail = character->getData();
        if (detail != nullptr && detail->isEnemyExcluded()) continue;
        const PointF position = character->getPosition();
        const int characterScreen = getScreenIndexForContentCoordinates(position);
        // Straight distance plus 100 for each screen in between. Within one screen the extra is
        // equal for all, so it does not change their order there.
        const float d = distance(position, point) + static_cast<float>(std::abs(characterScreen - screen)) * kScreenIndexWeight;
        PlayerDistancePair* pair = PlayerDistancePair::create()->initWithPlayerWithGridPositionWithDistanceAndScreenIndex(
            character, position, d, characterScreen);
        // Insertion sort: the new pair goes before the first one that ranks strictly behind it,
        // otherwise at the end. With 10 and 40 on the same screen, 25 goes to index 1. Equal
        // distances keep the order in which they were met.
        std::size_t at = ordered->count();
        for (std::size_t i = 0; i < ordered->count(); ++i) {
            auto* other = ordered->atAs<PlayerDistancePair>(i);
            if (other->getScreenIndex() > characterScreen ||
                (other->getScreenIndex() == characterScreen && other->getDistance() > d)) {
                at = i;
                break;
            }
        }
        ordered->insert(pair, at);
    }
    return ordered;
}

// The strategy is told first, while the node is still in place. The node is removed only if it is
// a direct child of the level; one that hangs on a layer is left alone. The characters_ entry is
// not touched in this method.
void GameLevel::removePlayer(Character* character) {
    if (character == nullptr) return;
    if (playStrategy_ != nullptr) playStrategy_->removePlayer(character);
    SceneNode* root = character->getRootNode();
    if (root != nullptr && root->getParent() == this) removeChild(root, true);
}

// ---- boards and layers

GameController* GameLevel::getRealGameController() {
    const int count = layerCount();
    for (int index = 0; index < count; ++index) {
        auto* board = dynamic_cast<PindroScene*>(SceneNode::getChildByTag(kLayerTagBase + index));
        // The first board in layer order that is not over is the current one, so the answer moves
        // on as boards are finished.
        if (board != nullptr && !board->isGameOver()) return board;
    }
    // With no open board left the last layer is returned, or null if it is no GameController.
    return dynamic_cast<GameController*>(SceneNode::getChildByTag(kLayerTagBase + count - 1));
}

// The decorated controller built in setupComponents1, not the board; getRealGameController returns
// the board.
GameController* GameLevel::getGameController() { return gameController_; }

// Returns before anything has been prepared. The board is chosen when the delayed call runs, not
// now.
bool GameLevel::initializeGameBoard() {
    performSelectorWithObjectAfterDelay(selector_void(GameLevel::actualInitializeGameBoard), kBoardInitialisationDelay);
    return true;
}

void GameLevel::actualInitializeGameBoard() {
    if (GameController* board = getRealGameController()) initializeBoardWithFirstEquation(board);
}

// The board must not be null; both callers test it first. It gets a clone of the first correct
// equation, made with the answer of the response. False means there was no correct equation and
// the board was left as it was.
bool GameLevel::initializeBoardWithFirstEquation(GameController* board) {
    EquationGeneratorResponse* response = equationGeneratorResponse_;
    RefArray* correct = response != nullptr ? response->getCorrectEquations() : nullptr;
    auto* first = correct != nullptr ? correct->atAs<Equation>(0) : nullptr;
    if (first == nullptr) return false;
    board->onInitializeLayerWithTopicResultSubType(first->cloneWithAnswer(response->getAnswer()),
                                                   response->getTopicResultSubType());
    return true;
}

// The count-down stops even when there is no board to start; endGameBoard sets it going again.
void GameLevel::startGameBoard() {
    stopCountDown();
    if (GameController* board = getRealGameController()) board->startGame();
}

// Initialises the story layers after index up to the next board, spread over time so the work does
// not fall into one frame. An index of -1 begins with the first layer.
bool GameLevel::initializeLayerFromIndex(int index) {
    for (int c = 0; index + 1 + c < layerCount(); ++c) {
        SceneNode* node = SceneNode::getChildByTag(kLayerTagBase + index + 1 + c);
        if (isBoard(node)) break;
        if (dynamic_cast<StoryLayer*>(node) == nullptr) continue;
        // The delays are 0.025, 0.525 and 1.025 seconds for c = 0, 1 and 2. A missing layer is
        // skipped but still takes up its half second.
        TessavonLayerBase::performSelectorWithObjectAfterDelay(
            selector_object(GameLevel::actualInitializeLayer), BoxedInteger::create(index + 1 + c),
            (static_cast<float>(c + 1) - 0.95f) * 0.5f);
    }
    return true;
}

void GameLevel::actualInitializeLayer(RefCounted* index) {
    auto* number = dynamic_cast<BoxedInteger*>(index);
    if (number == nullptr) return;
    // The layer is looked up only now, because it may have been destroyed while the call was
    // waiting.
    if (GameLevelLayer* layer = layerAt(number->getValue())) layer->onInitializeLayer();
}

// The bound is exclusive: 2 removes layers 0 and 1 and keeps 2. The remaining tags are not
// renumbered.
void GameLevel::destroyLayerTillIndex(int count) {
    for (int index = 0; index < count; ++index) removeChildByTag(kLayerTagBase + index, true);
}

// A missing layer gives (0, 0), which is also where the last layer lies, so zero does not show
// that a layer is absent. Conversions that need to know ask layerAt first.
PointF GameLevel::getLayerPositionForIndex(int index) {
    SceneNode* layer = SceneNode::getChildByTag(kLayerTagBase + index);
    return layer != nullptr ? layer->getPosition() : PointF(0.0f, 0.0f);
}

bool GameLevel::isLastLayer(GameLevelLayer* layer) {
    return layer != nullptr && layer->getLayerIndex() == layerCount() - 1;
}

// ---- view

void GameLevel::setPosition(const PointF& position) {
    // The background follows at a quarter of the horizontal speed, which makes it look further
    // away: with the level at x = -400 it stands at -100. Its height is taken from the world
    // picture, so vertical scrolling leaves it alone.
    SceneNode::setPosition(position);
    SceneNode* parent = parentNode();
    auto* background = parent != nullptr ? parent->getChildByTagAs<BackgroundLayer>(kBackgroundTag) : nullptr;
    if (background == nullptr) return;
    SceneNode* picture = background->SceneNode::getChildByTag(BackgroundLayer::kWorldPictureTag);
    const float y = picture != nullptr ? picture->getPositionY() : 0.0f;
    background->updatePosition(PointF(position.x * 0.25f, y));
}

// While a view move runs, an unforced request is dropped, not queued. During a rewind the view
// jumps even if animation was asked for.
void GameLevel::updatePositionAnimateForce(const PointF& position, bool animate, bool force) {
    if (runningViewMove_ != nullptr && !force) return;
    if (animate && !isRewinding_) {
        animateUpdateViewPort(position);
    } else {
        setPosition(position);
    }
}

// The closing call has to know its own sequence, which does not exist yet when the lambda is
// written. The shared slot is captured empty and filled in afterwards.
void GameLevel::animateUpdateViewPort(const PointF& position) {
    // The move clears runningViewMove_ as it ends, unless a newer move took its place.
    auto self = std::make_shared<ActionStep*>(nullptr);
    SequenceStep* sequence = SequenceStep::create({MoveToStep::create(kViewMoveSeconds, position), CallStep::create([this, self] {
                                                       if (runningViewMove_ == *self) finishViewMove();
                                                   })});
    *self = sequence;
    // No reference is taken. The pointer serves for comparison and the null test, so it has to be
    // cleared when the move ends or is stopped.
    runningViewMove_ = sequence;
    runAction(sequence);
}

void GameLevel::finishViewMove() { runningViewMove_ = nullptr; }

// A coming layer below or above takes precedence, so the view opens towards it. Otherwise the
// facing decides, with a negative x scale meaning left. Without a hero the screen is -1 and the
// first layer's direction is looked at.
PointF GameLevel::getDesiredCenterOfView() {
    SkeletonCharacter* hero = getHero();
    const int screen = hero != nullptr ? getScreenIndexForContentCoordinates(hero->getPosition()) : -1;
    if (LayerSummary* next = summaryAt(screen + 1)) {
        if (next->getDirection() == kDirectionDown) return nextLayerBelow_;
        if (next->getDirection() == kDirectionUp) return nextLayerAbove_;
    }
    SceneNode* node = hero != nullptr ? hero->getCharacterNode() : nullptr;
    return node != nullptr && node->getScaleX() < 0.0f ? facingLeft_ : facingRight_;
}

// The action is stopped before the field is cleared, because clearing may release the very action
// that was passed in, as in touchMovedWithEvent.
void GameLevel::stopAction(ActionStep* action) {
    if (action != nullptr) SceneNode::stopAction(action);
    setCurrentViewPortAction(nullptr);
}

// Zero when no layer has a grid, so a caller that divides by it has to test first.
float GameLevel::getCellWidth() {
    LandGrid* land = getLand();
    return land != nullptr ? static_cast<float>(land->getCellWidth()) : 0.0f;
}

ControlsLayer* GameLevel::getControlsLayer() {
    SceneNode* parent = parentNode();
    return parent != nullptr ? parent->getChildByTagAs<ControlsLayer>(kControlsTag) : nullptr;
}

// ---- conversions

LandGrid* GameLevel::getLand() {
    // The grid under the hero is preferred, then that of the lowest layer that has one. The lookup
    // by position uses the layers' own grids; if it called getLand or a conversion built on it,
    // the two would call each other without end.
    if (SkeletonCharacter* hero = getHero()) {
        if (GameLevelLayer* layer = getCurrentLayerForPosition(hero->getPosition())) {
            if (LandGrid* land = layer->getLandGrid()) return land;
        }
    }
    for (int index = 0; index < layerCount(); ++index) {
        GameLevelLayer* layer = layerAt(index);
        if (layer != nullptr && layer->getLandGrid() != nullptr) return layer->getLandGrid();
    }
    return nullptr;
}

// Without a grid the point comes back unconverted, still in content units. With one, the cell
// depends on the layer the hero is on, because getLand chooses by the hero.
PointF GameLevel::getAnyGridCoordinatesFromAnyContentCoordinates(const PointF& point) {
    LandGrid* land = getLand();
    return land != nullptr ? land->content2GridCoordY(point.x, point.y) : point;
}

PointF GameLevel::getAnyContentCoordinatesFromAnyGridCoordinates(const PointF& point) {
    LandGrid* land = getLand();
    return land != nullptr ? land->grid2ContentPoint(point.x, point.y) : point;
}

// The view is the level's own position. With the level at (1000, 0) the screen point (200, 300) is
// (-800, 300) in the level, inside a layer placed at x = -1000.
PointF GameLevel::getLevelContentCoordinatesFromScreenContentCoordinates(const PointF& point) {
    const PointF view = getCurrentPosition();
    return PointF(point.x - view.x, point.y - view.y);
}

PointF GameLevel::getScreenContentCoordinatesFromLevelContentCoordinates(const PointF& point) {
    const PointF view = getCurrentPosition();
    return PointF(point.x + view.x, point.y + view.y);
}

PointF GameLevel::getLevelGridCoordinatesFromScreenContentCoordinates(const PointF& point) {
    return getAnyGridCoordinatesFromAnyContentCoordinates(getLevelContentCoordinatesFromScreenContentCoordinates(point));
}

// A layer's points are offset by its place in the level: (200, 300) on a layer at (-1000, 0)
// becomes (-800, 300).
PointF GameLevel::getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(const PointF& point, int layer) {
    const PointF position = getLayerPositionForIndex(layer);
    return PointF(point.x + position.x, point.y + position.y);
}

PointF GameLevel::getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(const PointF& point, int layer) {
    const PointF position = getLayerPositionForIndex(layer);
    return PointF(point.x - position.x, point.y - position.y);
}

// Subtracts the layer's position, so the point is treated as level content. Without the layer it
// comes back unchanged.
PointF GameLevel::getViewPortCoordinatesFromLayerContentCoordinatesForLayer(const PointF& point, int layer) {
    if (layerAt(layer) == nullptr) return point;
    return getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(point, layer);
}

// Goes from cell to content, adds the layer's offset and goes back to a cell. Both grid steps use
// the grid from getLand, not the layer's own.
PointF GameLevel::getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(const PointF& point, int layer) {
    if (layerAt(layer) == nullptr) return point;
    return getAnyGridCoordinatesFromAnyContentCoordinates(
        getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(getAnyContentCoordinatesFromAnyGridCoordinates(point), layer));
}

PointF GameLevel::getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(const PointF& point, int layer) {
    if (layerAt(layer) == nullptr) return point;
    return getAnyGridCoordinatesFromAnyContentCoordinates(
        getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(getAnyContentCoordinatesFromAnyGridCoordinates(point), layer));
}

// The first step uses the grid from getLand, the last one the target layer's own grid. A layer
// without a grid leaves the point as it was.
PointF GameLevel::getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF& point, int layer) {
    GameLevelLayer* target = layerAt(layer);
    LandGrid* own = target != nullptr ? target->getLandGrid() : nullptr;
    if (own == nullptr) return point;
    const PointF content =
        getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(getAnyContentCoordinatesFromAnyGridCoordinates(point), layer);
    return own->content2GridCoordY(content.x, content.y);
}

// Turns a level cell into a cell of the layer's own grid by way of content coordinates.
// isTouchOnLand and findTileForLocation need this, because a layer is asked in its own cells.
PointF GameLevel::getRelativeLandPointScreenIndex(int index, const PointF& levelCell) {
    GameLevelLayer* target = layerAt(index);
    LandGrid* own = target != nullptr ? target->getLandGrid() : nullptr;
    if (own == nullptr) return levelCell;
    const PointF content = getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(
        getAnyContentCoordinatesFromAnyGridCoordinates(levelCell), index);
    return own->content2GridCoordY(content.x, content.y);
}

bool GameLevel::isTouchOnLayerContentCoordinates(GameLevelLayer* layer, const PointF& point) {
    LandGrid* land = layer != nullptr ? layer->getLandGrid() : nullptr;
    if (land == nullptr) return false;
    const PointF position = layer->getPosition();
    // Only the row is tested: a point under row 0 does not belong to the layer. This lets the
    // strip that two stacked layers share fall to the lower one. The width is checked by the
    // caller.
    return land->content2GridCoordY(point.x - position.x, point.y - position.y).y >= 0.0f;
}

// Finds the layer that holds a level point, trying the highest index first. -1 means that there
// are no summaries or no layer nodes.
int GameLevel::getScreenIndexForContentCoordinates(const PointF& point) {
    const int count = layerCount();
    if (count == 0) return -1;
    // A point equal to a layer's position is settled first, without the area and grid tests below.
    for (int index = count - 1; index >= 0; --index) {
        GameLevelLayer* layer = layerAt(index);
        if (layer != nullptr && layer->getPosition() == point) return index;
    }
    const SizeF size = window();
    int lowest = -1;
    for (int index = count - 1; index >= 0; --index) {
        GameLevelLayer* layer = layerAt(index);
        if (layer == nullptr) continue;
        lowest = index;
        const PointF position = layer->getPosition();
        // Tests the window-sized area from the layer's position. With a width of 1000 and a layer
        // at x = -1000, the point -800 is 300 from the middle at -500, within 500. Both edges
        // count, so a point on a shared border goes to the higher index.
        if (std::fabs(position.x + size.width / 2.0f - point.x) <= size.width / 2.0f &&
            std::fabs(position.y + size.height / 2.0f - point.y) <= size.height / 2.0f &&
            isTouchOnLayerContentCoordinates(layer, point)) {
            return index;
        }
    }
    // A point outside every layer is given to the lowest one still present, so the answer is a
    // usable index as long as one layer exists.
    return lowest >= 0 ? lowest : -1;
}

int GameLevel::getScreenIndexFromGridCoordinates(const PointF& levelCell) {
    return getScreenIndexForContentCoordinates(getAnyContentCoordinatesFromAnyGridCoordinates(levelCell));
}

// Dead characters are found as well. An unknown name gives -1.
int GameLevel::getScreenIndexForCharacter(BoxedString* name) {
    SkeletonCharacter* character = getCharacterByNameIgnoreDead(name, true);
    return character != nullptr ? getScreenIndexForContentCoordinates(character->getPosition()) : -1;
}

GameLevelLayer* GameLevel::getCurrentLayerForPosition(const PointF& point) {
    return layerAt(getScreenIndexForContentCoordinates(point));
}

// The level cell first selects the layer and is then converted to that layer's own cells before
// the layer is asked.
bool GameLevel::isTouchOnLand(const PointF& levelCell) {
    const int index = getScreenIndexFromGridCoordinates(levelCell);
    GameLevelLayer* layer = layerAt(index);
    return layer != nullptr && layer->isTouchOnLand(getRelativeLandPointScreenIndex(index, levelCell));
}

BaseConsumable* GameLevel::findTileForLocation(const PointF& levelCell) {
    const int index = getScreenIndexFromGridCoordinates(levelCell);
    GameLevelLayer* layer = layerAt(index);
    return layer != nullptr ? layer->findTileForLocation(getRelativeLandPointScreenIndex(index, levelCell)) : nullptr;
}

BaseConsumable* GameLevel::findCurrentTileForPlayer(Character* character) {
    LandGrid* land = getLand();
    if (character == nullptr || land == nullptr) return nullptr;
    // The tile is looked for at the ground position, not at the position used elsewhere to find
    // the character's screen.
    const PointF ground = character->getGroundPosition();
    return findTileForLocation(land->content2GridCoordY(ground.x, ground.y));
}

bool GameLevel::canProcessTile(Character* character) { return findCurrentTileForPlayer(character) != nullptr; }

// ---- totals, impact and dialogue

int GameLevel::getTotalCorrectAnswers() {
    // The totals live in the strategy's board detail, so they read 0 once the level has let go of
    // its strategy.
    GameBoardDetail* detail = playStrategy_ != nullptr ? playStrategy_->getGameBoardDetail() : nullptr;
    return detail != nullptr ? detail->getTotalCorrectAnswers() : 0;
}

void GameLevel::addTotalCorrectAnswersAndTotalWrongAnswers(int correct, int wrong) {
    GameBoardDetail* detail = playStrategy_ != nullptr ? playStrategy_->getGameBoardDetail() : nullptr;
    if (detail != nullptr) detail->addTotalCorrectAnswersAndTotalWrongAnswers(correct, wrong);
}

void GameLevel::showImpactAt(const PointF& point) {
    if (SceneNode* impact = SceneNode::getChildByTag(kImpactTag)) {
        impact->setPosition(point);
        // Appears almost at once, stays for a tenth of a second and vanishes again, about 0.102
        // seconds in all.
        impact->runAction(SequenceStep::create(
            {FadeInStep::create(0.001f), DelayStep::create(0.1f), FadeOutStep::create(0.001f)}));
    }
    playSound(BoxedString::create(kImpactSound));
}

void GameLevel::showDialog(BoxedString* dialog) {
    // Null becomes an empty string, which clears the text and hides the band.
    setCurrentDialogue(dialog != nullptr ? dialog : BoxedString::create(""));
    showCurrentDialogueOnScreen();
}

void GameLevel::removeDialog(BoxedString* dialog) {
    // The text is cleared only if it is still the one being removed, so a late removal of an old
    // line does not wipe out a newer one.
    if (currentDialogue_ != nullptr && currentDialogue_->equals(dialog)) setCurrentDialogue(BoxedString::create(""));
    showCurrentDialogueOnScreen();
}

void GameLevel::showCurrentDialogueOnScreen() {
    SceneNode* parent = parentNode();
    if (parent == nullptr) return;
    auto* label = parent->getChildByTagAs<TextLabel>(kDialogueLabelTag);
    // Without the label the method ends here, before the music volume or the band is changed.
    if (label == nullptr) {
        CLSLOG("Dialogue Label not found");
        return;
    }
    const bool showing = currentDialogue_ != nullptr && !currentDialogue_->text().empty();
    label->setString(currentDialogue_ != nullptr ? currentDialogue_->text() : std::string());
    const int music = TessavonUtil::getSharedInstance()->getBackgroundAudioId();
    // The music drops to a quarter while a text is showing and returns to full volume with an
    // empty one. Nothing is set when no track is playing.
    if (music != AudioPlayer::INVALID_ID) AudioPlayer::getInstance()->setVolume(music, showing ? kDialogueVolume : 1.0f);
    if (SceneNode* band = parent->getChildByTag(kDialogueBandTag)) band->setOpacity(showing ? kDialogueBandOpacity : 0);
}

// ---- node operations

void GameLevel::addChildZ(SceneNode* node, int z) { addChild(node, z); }

void GameLevel::addChildZTag(SceneNode* node, int z, int tag) { addChild(node, z, tag); }

void GameLevel::removeChildCleanup(SceneNode* node, bool cleanup) { removeChild(node, cleanup); }

// The flag has no effect; the search is whatever getChildByName does.
SceneNode* GameLevel::getChildByNameRecursively(BoxedString* name, bool /*recursive*/) {
    return name != nullptr ? getChildByName(name->text()) : nullptr;
}

void GameLevel::update(float dt) {
    // While hidden or not yet started, the level skips the base class update too. In design mode
    // the base update runs but the rules hear nothing.
    if (!isVisible() || !isLevelStarted_) return;
    TessavonLayerBase::update(dt);
    LevelDetail* detail = getSceneDetail();
    if (detail != nullptr && detail->isDesignMode()) return;
    raiseEventWithData(kScheduleUpdate, BoxedFloat::create(dt));
}

// ---- entering and leaving

void GameLevel::onEnter() {
    TessavonLayerBase::onEnter();
    // Kept for onExit, which reports the time played from it.
    startTime_ = static_cast<long>(EpochClock::nowEpochSeconds());
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logMoveToStageWithInfoWithParameters(BoxedString::create("StoryMode"), BoxedString::create(getName()),
                                                  nullptr);
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel("Game", "Level", getName());
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel("Game", "Layer", getName() + "_1");
}

void GameLevel::onExit() {
    // The calls below can give up the last outside reference to the level. This one keeps it alive
    // to the end of the method.
    RefPtr<GameLevel> self(this);
    TessavonLayerBase::onExit();

    // The report is put together before the clean-up, because the reason for the end is read from
    // the strategy released further down.
    RefDictionary* played = RefDictionary::create();
    played->set("EventName", BoxedString::create("Level Played"));
    played->set("Name", BoxedString::create(getName()));
    const long seconds = static_cast<long>(EpochClock::nowEpochSeconds()) - startTime_;
    played->set("Duration", BoxedString::format("%d", static_cast<int>(seconds)));
    GameBoardDetail* detail = playStrategy_ != nullptr ? playStrategy_->getGameBoardDetail() : nullptr;
    if (detail != nullptr) {
        played->set("End Reason",
                    TessavonEnum::getSharedInstance()->gameGameOverReasonToString(detail->getGameOverReason()));
    }
    NotificationHub::getInstance()->post("RaiseEvent", played);

    setUserInteractionEnabled(false);
    if (gameController_ != nullptr) {
        // The controller is told before the level lets go of it.
        gameController_->onExit();
        assignRetained(gameController_, static_cast<DecoratedGameController*>(nullptr));
    }
    assignRetained(equationGeneratorResponse_, static_cast<EquationGeneratorResponse*>(nullptr));
    assignRetained(characters_, static_cast<RefDictionary*>(nullptr));
    // Stopped while the field still holds it; the next line gives up the reference.
    if (currentViewPortAction_ != nullptr) currentViewPortAction_->stop();
    setCurrentViewPortAction(nullptr);
    if (playStrategy_ != nullptr) {
        // The local reference keeps the strategy alive through its own exit call. characters_ is
        // already null by now, so lookups by name on the level find nobody.
        RefPtr<BasePlayStrategy> strategy(playStrategy_);
        strategy->onBeforeExit();
    }
    setPlayStrategy(nullptr);
    setConditionEvaluators(nullptr);
    // From here on layerCount() gives 0, and the loops over layers do nothing.
    setSceneDetail(nullptr);
    stopCountDown();
    // What the level's own objects kept on it (delayed calls, rule waits,
    // view moves) goes with its actions and timers.
    stopAllActions();
    unscheduleAllCallbacks();
    // A stopped move does not reach its closing call, so the mark is cleared by hand. Left set, it
    // would block every later unforced view change.
    runningViewMove_ = nullptr;
    assignRetained(rewindCurtain_, static_cast<ColorLayer*>(nullptr));
    assignRetained(rewindLayer_, static_cast<SceneNode*>(nullptr));
    isLevelStarted_ = false;
}

// ---- touches

bool GameLevel::touchBeganWithEvent(Touch* /*touch*/, InputEvent* /*event*/) {
    // While the game is paused the touch is declined, but it still clears a flashing message.
    if (SceneDirector::getInstance()->isPaused()) {
        CLSLOG("Its paused returning false");
        removeFlashMessage();
        return false;
    }
    // A second finger during a drag must not reset the origin, or the view would jump.
    if (!isDragging_) dragOrigin_ = getCurrentPosition();
    return true;
}

void GameLevel::touchMovedWithEvent(Touch* touch, InputEvent* /*event*/) {
    SkeletonCharacter* hero = getHero();
    if (touch == nullptr || hero == nullptr) return;
    // On a board the board takes the touches itself.
    if (dynamic_cast<PindroScene*>(getCurrentLayerForPosition(hero->getPosition())) != nullptr) return;
    SceneDirector* director = SceneDirector::getInstance();
    const PointF at = touch->getLocationInView();
    const PointF levelPoint = getLevelContentCoordinatesFromScreenContentCoordinates(director->convertToGL(at));
    if (!isDragging_) {
        // A touch becomes a drag with its first movement, and the view position at that moment is
        // the origin for all that follow.
        isDragging_ = true;
        dragOrigin_ = getCurrentPosition();
    }
    // The player's finger takes over from an automatic view move.
    if (currentViewPortAction_ != nullptr) stopAction(currentViewPortAction_);
    // The target comes from the whole way since the touch began, not from the last step. With
    // origin (1000, 0), start (300, 400) and finger at (250, 420) it is (950, -20).
    const PointF start = touch->getStartLocationInView();
    // View coordinates grow downwards.
    const PointF desired(dragOrigin_.x + (at.x - start.x), dragOrigin_.y - (at.y - start.y));
    PointF view = ViewPortUtil::getViewPortWithinBoundariesActualPositionDesiredViewPortDirectionForAutoUpdate(
        this, levelPoint, desired, kDirectionNone, false);
    const PointF current = getCurrentPosition();
    // One event moves the view by at most a tenth of the window height on either axis: with 800, a
    // wish for 200 moves it by 80. As the target is measured from the origin, later events catch
    // up.
    const float step = window().height / 10.0f;
    if (std::fabs(view.x - current.x) > step) view.x = current.x + std::copysign(step, view.x - current.x);
    if (std::fabs(view.y - current.y) > step) view.y = current.y + std::copysign(step, view.y - current.y);
    setPosition(view);
}

void GameLevel::touchEndedWithEvent(Touch* touch, InputEvent* /*event*/) {
    // Comes before the null test, so the drag ends even when no touch is passed.
    if (isDragging_) isDragging_ = false;
    if (touch == nullptr) return;
    const PointF end = touch->getLocationInView();
    const PointF start = touch->getStartLocationInView();
    // Only a touch that ends close to its start on both axes counts as a tap; a longer one was a
    // drag and raises no event.
    if (std::fabs(end.x - start.x) < kTapDistance && std::fabs(end.y - start.y) < kTapDistance &&
        conditionEvaluators_ != nullptr) {
        // The start point is passed on, in screen coordinates. A rule that compares it with
        // something in the level has to convert it first.
        raiseEventWithData(kTouchBegan, RefVec2::create(SceneDirector::getInstance()->convertToGL(start)));
    }
}

// ---- rewind

bool GameLevel::cannotProceed() { return CannotProceedEvaluator::create()->actualCannotProceed(this); }

void GameLevel::onCannotProceedFurther() {
    // The flag lets this be logged once per dead end; finishRewind clears it for the next.
    if (getIsCannotProceedFurtherApplied()) return;
    setIsCannotProceedFurtherApplied(true);
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Game", "Rewind",
                                                                                    "CannotProceedFurther");
}

void GameLevel::onRewind() {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        "Game", "Rewind",
        getIsCannotProceedFurtherApplied() ? "RewindClickedWhenCannotProceedFurther" : "RewindClicked");
    // Set before anything moves, so view changes during the rewind jump rather than glide.
    isRewinding_ = true;
    isDragging_ = false;
    if (playStrategy_ != nullptr) playStrategy_->raiseEventOnGoodCharacterWithData(kHaltMove, nullptr);
    SceneNode* parent = parentNode();
    // Without a parent there is nowhere to put the curtain, and the reset is done at once without
    // a fade.
    if (parent == nullptr) {
        resetToPreviousScreen();
        finishRewind();
        return;
    }
    const SizeF size = window();
    ColorLayer* curtain = ColorLayer::create(ColorRgba(0, 0, 0, 255), size.width, size.height);
    curtain->setOpacity(0);
    parent->addChild(curtain, kRewindCurtainZ);
    assignRetained(rewindCurtain_, curtain);
    // The controls disappear first, and the fade starts a moment later.
    runAction(SequenceStep::create({CallStep::create([this] {
                                        if (ControlsLayer* controls = getControlsLayer()) controls->setVisible(false);
                                    }),
                                    DelayStep::create(0.05f), CallStep::create(this, selector_void(GameLevel::rewindStep))}));
}

void GameLevel::rewindStep() {
    SceneNode* parent = parentNode();
    // The curtain is null if the level has exited since the rewind was requested, and then nothing
    // is shown.
    if (parent == nullptr || rewindCurtain_ == nullptr) return;
    SceneNode* layer = getRewindLayer(true);
    assignRetained(rewindLayer_, layer);
    layer->setOpacity(0);
    parent->addChild(layer, kRewindLayerZ);
    // The lambda below captures this as a plain pointer. The parent keeps the curtain until
    // finishRewind, the last step of the sequence, removes it.
    ColorLayer* curtain = rewindCurtain_;
    // The reset has to happen behind a fully black curtain. The fade ends at 1.1 seconds and the
    // reset follows at 1.2; the curtain is hidden at 1.7 and finishRewind comes at 1.75.
    layer->runAction(SequenceStep::create(
        {DelayStep::create(0.1f),
         ParallelStep::create({FadeInStep::create(1.0f), TargetedStep::create(curtain, FadeInStep::create(1.0f))}),
         DelayStep::create(0.1f), CallStep::create(this, selector_void(GameLevel::resetToPreviousScreen)),
         DelayStep::create(0.5f), CallStep::create([curtain] { curtain->setVisible(false); }),
         DelayStep::create(0.05f), CallStep::create(this, selector_void(GameLevel::finishRewind))}));
}

void GameLevel::finishRewind() {
    RefPtr<GameLevel> self(this);
    if (ControlsLayer* controls = getControlsLayer()) controls->setVisible(true);
    // The rewind layer is running the very sequence that called this method. The local references
    // keep both nodes alive until they have left the parent, while the fields are already clear.
    RefPtr<SceneNode> layer(rewindLayer_);
    RefPtr<ColorLayer> curtain(rewindCurtain_);
    assignRetained(rewindLayer_, static_cast<SceneNode*>(nullptr));
    assignRetained(rewindCurtain_, static_cast<ColorLayer*>(nullptr));
    if (layer) layer->removeFromParent(true);
    if (curtain) curtain->removeFromParent(true);
    isRewinding_ = false;
    // Lets onCannotProceedFurther report again.
    setIsCannotProceedFurtherApplied(false);
    setUserInteractionEnabled(true);
}

// Puts the characters back from the hero's layer up to the next board and then resets the hero.
// This is repeated while the hero still cannot proceed, and each pass looks up hero and screen
// anew because the last one may have moved them.
void GameLevel::resetToPreviousScreen() {
    RefPtr<GameLevel> self(this);
    // The limit keeps a level with no way out from looping for ever.
    for (int pass = 0; pass < kMaxRewindPasses; ++pass) {
        SkeletonCharacter* hero = getHero();
        if (hero == nullptr) return;
        // Repositioning may take the hero out of characters_, so a reference is held until the
        // reset below.
        RefPtr<SkeletonCharacter> keptHero(hero);
        const int screen = getScreenIndexForContentCoordinates(hero->getPosition());
        // Only the hero's own layer, k = 0, gets true as the second argument. With a screen of -1
        // the loop is skipped, but the hero is still reset.
        for (int k = 0; screen >= 0 && screen + k < layerCount(); ++k) {
            SceneNode* node = SceneNode::getChildByTag(kLayerTagBase + screen + k);
            if (isBoard(node)) break;
            if (auto* layer = dynamic_cast<GameLevelLayer*>(node)) layer->onRewindShouldRepositionCharacter(screen + k, k == 0);
        }
        hero->fullResetCharacter();
        if (!cannotProceed()) return;
    }
    CLSLOG("Level %s: the hero is still stuck after %d rewind passes", getName().c_str(), kMaxRewindPasses);
}
