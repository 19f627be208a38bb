/*
 * Runs one board of the candy game, from building its scene to showing the result. A play strategy
 * supplies the rules, characters and game record, and calls back into the board as its controller.
 * Generated equations in response_ become candies in the floating sprite list, with a matching
 * record in gridCells_ that can be sent to a peer. gameStarted_ and gameOver_ gate tips, refills
 * and the ending, so both must change before the calls that test them. Methods that call out hold
 * a reference to the board, since a callback may drop it.
 */
#include "board/PindroScene.h"

#include <algorithm>
#include <cstring>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/RefVec2.h"
#include "app/Session.h"
#include "app/TessavonColor.h"
#include "app/TessavonConfiguration.h"
#include "app/TessavonRandom.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/SceneStrategy.h"
#include "board/background/BackgroundLayer.h"
#include "board/controls/ControlsLayer.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "board/counters/BaseCandyCounter.h"
#include "board/counters/ProgressBarCandyCounter.h"
#include "board/grid/LandGrid.h"
#include "board/records/GridEquationMapper.h"
#include "board/records/LayerDetail.h"
#include "board/records/LightSourceDetail.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/strategies/PlayStrategyFactory.h"
#include "characters/GoodCharacter.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/Candy.h"
#include "characters/consumables/ConsumableBuilder.h"
#include "characters/consumables/PowerConsumable.h"
#include "characters/figures/DiamondFire.h"
#include "characters/events/TessavonEvent.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/powers/moves/NotifySceneOnMoveEventHandler.h"
#include "characters/weather/Weather.h"
#include "data/FacadeFactory.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/InputEvent.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/TessavonFactory.h"
#include "levels/tips/TipExecutionStatus.h"
#include "levels/tips/TipExecutor.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "math/answers/Answer.h"
#include "math/patterns/PatternDetail.h"
#include "multiplayer/MessageGameBegin.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"
#include "multiplayer/transports/MultiplayerHelper.h"
#include "multiplayer/transports/MultiplayerHelperProvider.h"
#include "multiplayer/transports/SplitScreenMultiplayerHelper.h"
#include "screens/result/ResultLayer.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"
#include "ui/widgets/IconWithText.h"

namespace {
constexpr const char* kMusicMultiplayer = "Assets/audio/music/background/CandyCollection.aac";
constexpr const char* kImpactSpritePath = "Assets/image/activities/math/pindromenu/impact-mask.png";
constexpr const char* kSoundThud = "Assets/audio/sounds/thud.aac";
constexpr const char* kSoundPing = "Assets/audio/sounds/ping.aac";
constexpr const char* kSoundTimerEnd = "Assets/audio/sounds/timer-end.aac";
constexpr const char* kSoundWoosh = "Assets/audio/sounds/woosh.aac";
constexpr const char* kSoundWooshReverse = "Assets/audio/sounds/woosh-reverse.aac";
constexpr float kCountDownInterval = 1.0f;

SceneDirector* director() { return SceneDirector::getInstance(); }

// The window with its longer side as the width, as the board is laid out.
SizeF landscapeWindow() {
    SizeF window = director()->getWinSize();
    // A window reported as 768 by 1024 becomes 1024 by 768, so the layout sums further down can
    // rely on the width being the longer side.
    if (window.width < window.height) std::swap(window.width, window.height);
    return window;
}

// The run-time switch between the two editions. It selects the opening music and impact sprite,
// leaves out the weather and the progression events, and changes whose student id is used to
// generate equations.
bool isMultiplayerEdition() { return AppDetails::isMPPaidApp(); }

// Column first, then row: column 3, row 2 gives "3x2". Candies are built with this text and looked
// up by it, so both sides have to use the same helper.
BoxedString* cellIdentifier(int column, int row) { return BoxedString::format("%dx%d", column, row); }

// The candy's own flag is not enough: removePowerUp leaves a candy whose icon alone is hidden, and
// that cell must count as empty. A candy without an icon is judged by its own flag.
bool isPictureShown(BaseConsumable* candy) {
    Sprite* icon = candy->getIconSprite();
    return candy->isVisible() && (icon == nullptr || icon->isVisible());
}
}  // namespace

// ---- builders

Scene* PindroScene::scene(const std::string& name) {
    Scene* scene = sceneWithModeWithInstructions(name, kGameModeStory, true);
    // A story board outside a level plays the act of the story scene that names it.
    if (PindroScene* board = scene != nullptr ? scene->getChildByTagAs<PindroScene>(kLeftBoardTag) : nullptr) {
        // The land, the background and the tips look up their scene strategy by getAct(), so the
        // name has to be stored on the board as well as on the scene.
        board->setAct(BoxedString::create(name));
    }
    return scene;
}

// The shorter builders fill in a default, here instructions on, and pass the work along until it
// reaches sceneWithGameBoardDetailsWithInstructions.
Scene* PindroScene::sceneWithMode(const std::string& name, GameMode mode) {
    return sceneWithModeWithInstructions(name, mode, true);
}

Scene* PindroScene::sceneWithModeWithInstructions(const std::string& name, GameMode mode, bool instructions) {
    // Only the mode is set on this new record; scores, time and players keep the record's own
    // defaults until the strategy works with it.
    GameBoardDetail* detail = GameBoardDetail::create();
    detail->setMode(mode);
    return sceneWithGameBoardDetailsWithInstructions(name, detail, instructions);
}

Scene* PindroScene::sceneWithGameBoardDetails(const std::string& name, GameBoardDetail* detail) {
    return sceneWithGameBoardDetailsWithInstructions(name, detail, true);
}

// Builds a scene with one board, or with two for split screen. A null detail gives back the empty
// scene. In split screen the second board works on a swapped clone of the detail, so the two
// strategies do not write their scores into the same object.
Scene* PindroScene::sceneWithGameBoardDetailsWithInstructions(const std::string& name, GameBoardDetail* detail,
                                                              bool instructions) {
    Scene* scene = Scene::create();
    if (scene == nullptr || detail == nullptr) return scene;
    PindroScene* left = createLayerAndAddToAngleAndGameBoardDetailTag(name, scene, 90.0f, detail, kLeftBoardTag);
    if (left != nullptr) left->setInstructions(instructions);
    if (detail->getMode() != kGameModeSplitScreen) return scene;
    PindroScene* right = createLayerAndAddToAngleAndGameBoardDetailTag(
        name, scene, -90.0f, detail->cloneAndSwapPlayerInformation(), kRightBoardTag);
    // The two strategies are joined once both layers exist. One that is missing, or that is not a
    // MultiPlayerDelegate, is passed on as null by the casts.
    SplitScreenMultiplayerHelper::sharedInstance()->beginGameWithLeftAndRight(
        left != nullptr ? dynamic_cast<MultiPlayerDelegate*>(left->getPlayStrategy()) : nullptr,
        right != nullptr ? dynamic_cast<MultiPlayerDelegate*>(right->getPlayStrategy()) : nullptr);
    // Both boards sit on one device, so the voice is turned off for the right one and the left
    // keeps its setting.
    if (right != nullptr && right->getPlayStrategy() != nullptr) right->getPlayStrategy()->setIsVoiceEnabled(false);
    return scene;
}

// Makes a board and puts it into the scene. The strategy and tag are set before addChild because
// onEnter works from the strategy, and without one it would skip the whole start of the game.
PindroScene* PindroScene::createLayerAndAddToAngleAndGameBoardDetailTag(const std::string& name, Scene* scene,
                                                                        float angle, GameBoardDetail* detail,
                                                                        int tag) {
    PindroScene* layer = create();
    if (layer == nullptr || scene == nullptr) return nullptr;
    layer->setName(name);
    layer->setShowSkillFilterOnStart(false);
    layer->setPlayStrategy(PlayStrategyFactory::sharedInstance()->getPlayStrategyBy(detail));
    layer->setTag(tag);
    scene->setName(kSceneName);
    scene->addChild(layer, 1);
    // A split-screen board is turned a quarter, so its own width runs along the window's height.
    // In a 1024 by 768 window it becomes 729.6 wide and 512 high. This size must be set before
    // shrinkAndRotateAngle, which reads it back.
    if (detail != nullptr && detail->getMode() == kGameModeSplitScreen) {
        const SizeF window = layer->getSzWin();
        layer->setSzWin(SizeF(window.height * 0.95f, window.width * 0.5f));
        layer->setContentSize(layer->getSzWin());
        shrinkAndRotateAngle(layer, angle);
    }
    return layer;
}

PindroScene* PindroScene::create() { return makeAutoreleased<PindroScene>(); }

// Fits a turned layer into one half of the window: scale first, then the corner it hangs from,
// then the rotation that later code reads to tell the halves apart.
void PindroScene::shrinkAndRotateAngle(PindroScene* layer, float angle) {
    if (layer == nullptr) return;
    const SizeF size = layer->getSzWin();
    const SizeF window = landscapeWindow();
    const float w = size.width;
    const float h = size.height;
    // The height has to fit half the window's width and the width 95 percent of its height, so the
    // smaller ratio wins. For a board of 729.6 by 512 in a 1024 by 768 window both ratios are 1,
    // and nothing shrinks.
    const float scale = std::min((window.width / 2.0f) / h, (0.95f * window.height) / w);
    layer->setScale(scale);
    // What the scaled height leaves free in the half is split evenly on both sides; it is 0 when
    // the board fills the half exactly.
    const float x = ((window.width / 2.0f) - h * scale) / 2.0f;
    // A turn of 90 runs the board's width downwards, so its origin goes to the upper left; a turn
    // of -90 runs it upwards from the lower right. In the example above the origins are (0, 729.6)
    // and (1024, 0).
    if (angle >= 1.0f) {
        layer->SceneNode::setPosition(PointF(x, w * scale));
    } else {
        layer->SceneNode::setPosition(PointF(window.width - x, 0.0f));
    }
    layer->setRotation(angle);
}

// Gives back the references held in this class's own fields. The act and the land grid belong to
// the base classes, whose destructors release them, so releasing them here as well would be one
// release too many.
PindroScene::~PindroScene() {
    if (heroLifeCounter_ != nullptr) heroLifeCounter_->release();
    if (badCharacterLifeCounter_ != nullptr) badCharacterLifeCounter_->release();
    if (candies_ != nullptr) candies_->release();
    if (diamondFires_ != nullptr) diamondFires_->release();
    if (highlightedCandyWithText_ != nullptr) highlightedCandyWithText_->release();
    if (response_ != nullptr) response_->release();
    if (gameParameters_ != nullptr) gameParameters_->release();
    if (tipExecutor_ != nullptr) tipExecutor_->release();
    if (tipExecutionStatus_ != nullptr) tipExecutionStatus_->release();
    if (layerDetail_ != nullptr) layerDetail_->release();
    if (oldResponse_ != nullptr) oldResponse_->release();
    if (playStrategy_ != nullptr) playStrategy_->release();
}

// ---- fields

void PindroScene::setCandies(RefArray* candies) { assignRetained(candies_, candies); }
// These setters go through assignRetained, so passing nullptr drops the reference. The highlighted
// candy is retained because a refill can take it off the board while it is still highlighted.
void PindroScene::setHighlightedCandyWithText(BaseConsumable* candy) { assignRetained(highlightedCandyWithText_, candy); }
void PindroScene::setResponse(EquationGeneratorResponse* response) { assignRetained(response_, response); }
void PindroScene::setGameParameters(RefDictionary* parameters) { assignRetained(gameParameters_, parameters); }
void PindroScene::setTipExecutor(TipExecutor* executor) { assignRetained(tipExecutor_, executor); }
void PindroScene::setTipExecutionStatus(TipExecutionStatus* status) { assignRetained(tipExecutionStatus_, status); }
void PindroScene::setLayerDetail(LayerDetail* detail) { assignRetained(layerDetail_, detail); }
// Holds the previous round's response while the next one is generated, so that the two can be
// merged after a refill.
void PindroScene::setOldResponse(EquationGeneratorResponse* response) { assignRetained(oldResponse_, response); }
void PindroScene::setPlayStrategy(BasePlayStrategy* strategy) { assignRetained(playStrategy_, strategy); }

// Score, time, mode and end reason live in the strategy's record and not on the layer. The result
// is null without a strategy, and callers have to check for it.
GameBoardDetail* PindroScene::gameBoardDetail() const {
    return playStrategy_ != nullptr ? playStrategy_->getGameBoardDetail() : nullptr;
}

BoxedInteger* PindroScene::learnerId() const {
    return playStrategy_ != nullptr ? playStrategy_->getStudentId() : nullptr;
}

// Compares by identity with the strategy's good character. A null character is not the hero, so
// the eating methods treat it like the opponent.
bool PindroScene::isHero(Character* character) {
    return character != nullptr && playStrategy_ != nullptr && character == playStrategy_->getGoodCharacter();
}

// ---- node and layer base

bool PindroScene::init() {
    // If the base fails nothing else is set up. Otherwise the content size, the candy array and
    // the grid record are ready before a strategy can touch the board.
    if (!TessavonLayerBase::init()) return false;
    setContentSize(getSzWin());
    setCandies(RefArray::create());
    clearGridCells();
    return true;
}

void PindroScene::onEnter() {
    TessavonLayerBase::onEnter();
    // The strategy hooks below may take this board out of its scene, and the code after them still
    // uses its members.
    RefPtr<PindroScene> self(this);
    if (isMultiplayerEdition()) {
        playBackgroundMusicImmediate(BoxedString::create(kMusicMultiplayer), false);
        // The impact sprite is added in this edition alone; elsewhere showImpactAt finds no sprite
        // and just plays its sound.
        addImpactSprite();
    }
    if (playStrategy_ != nullptr) {
        // Kept in a local reference because a hook may replace playStrategy_ while the remaining
        // hooks still have to run on the old one.
        RefPtr<BasePlayStrategy> strategy(playStrategy_);
        // The controller comes first: the hooks that follow build the game by calling back into
        // this board.
        strategy->setController(this);
        strategy->onBeforeEnter();
        strategy->onAfterEnter();
        strategy->finishRefreshing();
    }
    // The field is tested again, since the hooks above may have cleared or changed it.
    if (!isMultiplayerEdition() && playStrategy_ != nullptr) {
        SceneStrategy* sceneStrategy = playStrategy_->getCurrentSceneStrategy();
        EventTracker::defaultTracker()->logProgressionStartWithWorldWithLevel(
            sceneStrategy != nullptr ? sceneStrategy->getWorld() : nullptr, getAct());
    }
}

// Winds the board down while its helpers still exist: timer and touches stop first, then the
// strategy, the tips, the fires, the land and the life bars are told to leave. The strategy and
// the tip runner stay retained until they are replaced or the board is destroyed.
void PindroScene::onExit() {
    RefPtr<PindroScene> self(this);
    TessavonLayerBase::onExit();
    stopCounter();
    setUserInteractionEnabled(false);
    if (playStrategy_ != nullptr) playStrategy_->onBeforeExit();
    if (tipExecutor_ != nullptr) tipExecutor_->onBeforeExit();
    removeDiamondFires();
    // With no status left, a tip that was blocking on the way out cannot swallow touches if the
    // board is entered again.
    setTipExecutionStatus(nullptr);
    hideHud();
    setGameParameters(nullptr);
    if (LandGrid* land = getLandGrid()) land->onBeforeExit();
    setHighlightedCandyWithText(nullptr);
    // The loop takes the addresses of the fields, so that each counter can be told to leave and
    // its field then set to null. A later update then finds no counter and skips it.
    for (ProgressBarCandyCounter** counter : {&badCharacterLifeCounter_, &heroLifeCounter_}) {
        if (*counter == nullptr) continue;
        (*counter)->onBeforeExit();
        assignRetained(*counter, static_cast<ProgressBarCandyCounter*>(nullptr));
    }
}

bool PindroScene::initGameSender(bool /*firstTime*/, SceneNode* /*sender*/) {
    if (playStrategy_ != nullptr) playStrategy_->onInitGame();
    if (showSkillFilterOnStart_) {
        // The flag is cleared before the filter opens, so another call to this method does not
        // open it again.
        setShowSkillFilterOnStart(false);
        showSkillFilter();
    }
    return true;
}

// The qualified call is needed: an unqualified one would come back to this override and recurse
// without end.
void PindroScene::addChild(SceneNode* node, int z) { SceneNode::addChild(node, z); }

// Collects the root nodes of the skeleton characters; others, and those without a root, are left
// out. Without characters the array is empty and not null, so callers can loop over it directly.
RefArray* PindroScene::getNonChildNodesToEnableDisableEffects() {
    RefArray* roots = RefArray::create();
    RefDictionary* characters = getAllCharacters();
    if (characters == nullptr) return roots;
    characters->forEach([roots](const std::string&, RefCounted* object) {
        auto* character = dynamic_cast<SkeletonCharacter*>(object);
        if (character != nullptr && character->getRootNode() != nullptr) roots->append(character->getRootNode());
    });
    return roots;
}

void PindroScene::removeUIViewControls() {
    TessavonLayerBase::removeUIViewControls();
    hideHud();
}

RefDictionary* PindroScene::getAllCharacters() {
    return playStrategy_ != nullptr ? playStrategy_->getAllCharacters() : nullptr;
}

// Anything that is not a RefVec2, null included, decodes to a default point.
PointF PindroScene::decodePositionFrom(RefCounted* position) {
    auto* point = dynamic_cast<RefVec2*>(position);
    return point != nullptr ? point->getPosition() : PointF();
}

// ---- building a board

void PindroScene::onInitializeLayerWithTopicResultSubType(Equation* equation,
                                                          TopicResultSubTypeModel* topicResultSubType) {
    // Puts the per-game state back to its beginning, so the same layer can be initialised for
    // another game. Clearing gameOver_ matters most, as eating, refills and the ending are refused
    // while it is set.
    setIsInitialized(true);
    scaffoldTime_ = 0;
    currentResultIndex_ = 0;
    gameOver_ = false;
    // The land comes first because candy positions are computed through it. The old candies go
    // before the new ones arrive, since the removal empties the whole floating sprite list.
    createGrid();
    removeExistingCandies();
    addGameCandiesIfApplicableTopicResultSubType(equation, topicResultSubType);
    resetLastNResult();
    SceneStrategy* sceneStrategy = playStrategy_ != nullptr ? playStrategy_->getSceneStrategyForName(getAct()) : nullptr;
    // The old tip runner is told to leave before its replacement is made for this act and learner.
    if (tipExecutor_ != nullptr) tipExecutor_->onBeforeExit();
    TipExecutor* tips = TipExecutor::create();
    setTipExecutor(tips != nullptr ? tips->initWithSceneAndSceneStrategyAndStudent(this, sceneStrategy, learnerId())
                                   : nullptr);
    // Multiplier and time are ready before the characters arrive, so the first candy eaten already
    // scores at the configured rate.
    initializeVariables(sceneStrategy);
    initializeGridAndCharacters();
}

void PindroScene::initializeVariables(SceneStrategy* sceneStrategy) {
    GameBoardDetail* detail = gameBoardDetail();
    // The detail decides whether it still needs a time; the scene strategy merely offers its
    // limit. Without either of them the configured values below are read all the same.
    if (detail != nullptr && sceneStrategy != nullptr) {
        detail->initializeCountTimeIfRequired(sceneStrategy->getTimeInSeconds());
    }
    scoreMultiplier_ = TessavonConfiguration::getSharedInstance()->scoreMultiplier();
    lastFewSeconds_ = TessavonConfiguration::getSharedInstance()->lastFewSeconds();
}

// The strategy makes the characters first, because the calls after it read back what was made. In
// a designed level they are also handed to the level. The hero gets the power through which its
// moves are reported.
void PindroScene::initializeGridAndCharacters() {
    if (playStrategy_ == nullptr) return;
    playStrategy_->addCharacters();
    if (auto* level = dynamic_cast<GameScene*>(SceneNode::getParent())) {
        level->addAllCharacters(playStrategy_->getAllCharacters());
    }
    if (auto* hero = dynamic_cast<SkeletonCharacter*>(playStrategy_->getGoodCharacter())) {
        hero->addPower(NotifySceneOnMoveEventHandler::create());
    }
}

// Builds the land for the current act. The row count comes from the strategy and the column count
// is fixed. Without a scene strategy the world falls back to "monster".
void PindroScene::createGrid() {
    if (playStrategy_ == nullptr) return;
    const int rows = playStrategy_->getMaxRows();
    SceneStrategy* sceneStrategy = playStrategy_->getSceneStrategyForName(getAct());
    BoxedString* world = sceneStrategy != nullptr ? sceneStrategy->getWorldPathPrefix() : BoxedString::create("monster");
    // The old land must leave before setLandGrid drops the reference to it.
    if (LandGrid* old = getLandGrid()) old->onBeforeExit();
    LandGrid* land = LandGrid::create()->initWithParams(rows, kCols, topOverhead(), bottomOverhead(), true, world, rows,
                                                       getSzWin());
    setLandGrid(land);
    // A land that failed to initialise is stored as null, and the code that places candies or
    // reads touches tests for that.
    if (land == nullptr) return;
    const bool magic = land->getWorld() != nullptr && land->getWorld()->text() == "magic";
    // The "magic" world uses variant 0; other worlds draw a random one from 0 to 5, so the land
    // can look different from game to game.
    const int variant = magic ? 0 : TessavonRandom::getSharedInstance()->randomBetweenAnd(0, 5);
    land->addToParentOffsetEndIndexRows(this, 0, variant, rows);
    if (!isMultiplayerEdition()) Weather::addWeather(this);
    addDiamondFireIfRequired(sceneStrategy);
}

void PindroScene::addDiamondFireIfRequired(SceneStrategy* sceneStrategy) {
    BoxedString* world = sceneStrategy != nullptr ? sceneStrategy->getWorldPathPrefix() : nullptr;
    if (world == nullptr || world->text() != "magic") return;
    // A board built again gets new fires in place of the old ones.
    removeDiamondFires();
    RefArray* fires = RefArray::create();
    // The field retains the array before it is filled, and the local pointer goes on adding to the
    // same array.
    assignRetained(diamondFires_, fires);
    const SizeF size = getSzWin();
    struct Place {
        PointF at;
        float rotation;
    };
    // Places are fractions of the board's size. On a 1024 by 768 board they come to about (614,
    // 0), (171, 215) and (878, 614).
    const Place places[] = {{PointF(size.width * 3.0f / 5.0f, 0.0f), 0.0f},
                            {PointF(size.width / 6.0f, size.height * 0.28f), 20.0f},
                            {PointF(size.width * 6.0f / 7.0f, size.height * 4.0f / 5.0f), 0.0f}};
    for (const Place& place : places) {
        DiamondFire* fire = DiamondFire::create();
        // A fire that cannot be made is left out of the array, so removeDiamondFires meets working
        // ones alone.
        if (fire == nullptr || !fire->initCharacter()) continue;
        fires->append(fire);
        if (SceneNode* root = fire->getRootNode()) {
            const float height = root->getBoundingBox().size.height;
            // Brings the figure to a fifteenth of the board's height. On a board 768 high that is
            // 51.2, so a root 128 high gets a factor of 0.4. A height of zero keeps the scale and
            // avoids a division by zero.
            const float factor = height > 0.0f ? size.height / 15.0f / height : 1.0f;
            // The factor multiplies the existing scales and does not replace them, which keeps the
            // figure's proportions and a mirrored axis.
            root->setScale(root->getScaleX() * factor, root->getScaleY() * factor);
            if (place.rotation != 0.0f) root->setRotation(place.rotation);
        }
        fire->setPosition(place.at);
        fire->addToParentZ(static_cast<SceneNode*>(this), 1);
    }
}

void PindroScene::removeDiamondFires() {
    if (diamondFires_ == nullptr) return;
    // The array moves to a local reference and the field is cleared before the loop. A call that
    // comes back here while a fire is leaving then finds nothing to do.
    RefPtr<RefArray> fires(diamondFires_);
    assignRetained(diamondFires_, static_cast<RefArray*>(nullptr));
    for (RefCounted* object : *fires) {
        if (auto* fire = dynamic_cast<DiamondFire*>(object)) fire->onBeforeExit();
    }
}

// Two split-screen boards share one parent, so their backgrounds need different tags, or one board
// would remove the other's. Player 1 takes the base tag; the other player, or a board without a
// detail, takes the next.
int PindroScene::backgroundTag() const {
    GameBoardDetail* detail = gameBoardDetail();
    return detail != nullptr && detail->getIsPlayer1() ? kBackgroundTag : kBackgroundTag + 1;
}

// Makes the background as a sibling of the board, under the same parent. It inherits nothing from
// the board for that reason, and position, rotation and anchor are copied over by hand.
void PindroScene::actualSetupBackground() {
    SceneStrategy* sceneStrategy = playStrategy_ != nullptr ? playStrategy_->getSceneStrategyForName(getAct()) : nullptr;
    BackgroundLayer* background = BackgroundLayer::create();
    if (background == nullptr || sceneStrategy == nullptr) return;
    const SizeF size = getSzWin();
    if (background->initForWorld(sceneStrategy->getWorldPathPrefix(), size) == nullptr) return;
    background->SceneNode::setPosition(getPositionWithRotation());
    background->setRotation(SceneNode::getRotation());
    // A shrunken board stretches its background to the turned half. With a board size of 729.6 by
    // 512 the scales are about 0.70 across and 0.71 up.
    if (SceneNode::getScale() < 1.0f && size.width > 0.0f && size.height > 0.0f) {
        background->setScale(size.height / size.width, (size.width / size.height) * 0.5f);
    }
    background->setAnchorPoint(SceneNode::getAnchorPoint());
    background->setShouldNotAddLoopingBackgrounds(true);
    const int tag = backgroundTag();
    // The tag is remembered because backgroundTag() is worked out from the detail each time, and
    // the look-up must use the value this background was added with.
    backgroundTagInUse_ = tag;
    if (SceneNode* parent = SceneNode::getParent()) parent->removeChildByTag(tag);
    // Holds the new background until the delayed step adds it to the parent; nothing else keeps it
    // during the 0.02 seconds.
    RefPtr<BackgroundLayer> kept(background);
    runAction(SequenceStep::create({DelayStep::create(0.02f), CallStep::create([this, kept, tag] {
                                        // The parent is fetched again inside the step, as the
                                        // board may have left it during the delay. The lights are
                                        // added after the background they belong with.
                                        SceneNode* parent = SceneNode::getParent();
                                        if (parent == nullptr) return;
                                        parent->addChild(kept.get(), 0, tag);
                                        addLights();
                                    })}));
}

// Searches by the tag actually used. Between the removal of the old background and the delayed
// adding of the new one this gives null, so callers fall back to the board's own transform.
BackgroundLayer* PindroScene::getBackgroundLayer() {
    SceneNode* parent = SceneNode::getParent();
    return parent != nullptr ? parent->getChildByTagAs<BackgroundLayer>(backgroundTagInUse_) : nullptr;
}

void PindroScene::addImpactSprite() {
    Sprite* impact = Sprite::create(kImpactSpritePath);
    if (impact == nullptr) return;
    // Added fully transparent and left in place; showImpactAt finds it by tag and makes it flash.
    impact->setOpacity(0);
    addChild(impact, kImpactZ, kImpactTag);
}

// Places the strategy's lights under the board's parent. Without a strategy that wants lights, a
// land or a parent, nothing changes, not even the lights already there.
void PindroScene::addLights() {
    LandGrid* land = getLandGrid();
    SceneNode* parent = SceneNode::getParent();
    if (playStrategy_ == nullptr || !playStrategy_->shouldAddLights() || land == nullptr || parent == nullptr) return;
    // This has to run before lightsCount_ is written, since the old count says how many tags to
    // clear.
    removeLights();
    RefPtr<RefArray> lights(playStrategy_->getLights());
    int placed = 0;
    if (lights) {
        for (RefCounted* object : *lights) {
            auto* detail = dynamic_cast<LightSourceDetail*>(object);
            BaseLightSource* light =
                detail != nullptr ? TessavonFactory::createLightSourceInstance(detail->getType()) : nullptr;
            // The index moves on even when no light could be made. Tags may then have gaps, but
            // the count still reaches past the last tag in use.
            const int i = placed++;
            if (light == nullptr) continue;
            light->initWithLightSourceDetail(detail);
            RefArray* cell = detail->getPosition();
            auto* x = cell != nullptr ? cell->atAs<BoxedFloat>(0) : nullptr;
            auto* y = cell != nullptr ? cell->atAs<BoxedFloat>(1) : nullptr;
            // A missing coordinate counts as 0, so an incomplete cell still gives a point on the
            // land.
            PointF point = land->grid2ContentPoint(x != nullptr ? x->getValue() : 0.0f, y != nullptr ? y->getValue() : 0.0f);
            // The land gives a point within the board, while the light hangs on the parent, so the
            // board's horizontal offset is added.
            point.x += SceneNode::getPosition().x;
            light->setPosition(point);
            light->setName(getName() + "_" + std::to_string(i));
            light->setAmbientIntensity(0.5f);
            light->setTag(kLightTagBase + i);
            parent->addChild(light, detail->getZIndex());
        }
    }
    lightsCount_ = placed;
}

void PindroScene::removeLights() {
    SceneNode* parent = SceneNode::getParent();
    if (parent == nullptr) return;
    // Goes through the tag range recorded by addLights, which is why that method counts entries
    // and not lights.
    for (int i = 0; i < lightsCount_; ++i) parent->removeChildByTag(kLightTagBase + i);
}

bool PindroScene::isSkillSummaryFilterViewShown() {
    SceneNode* parent = SceneNode::getParent();
    return parent != nullptr && parent->getChildByTag(kSkillFilterTag) != nullptr;
}

void PindroScene::showSkillFilter() {
    if (playStrategy_ != nullptr && playStrategy_->isSettingsButtonToBeAdded()) showSummarySkillFilter();
}

void PindroScene::showSummarySkillFilter() {
    // Does nothing while the director is paused or touches are off, so the filter does not open
    // over a pause or a blocking tip that has just begun.
    if (director()->isPaused() || !getUserInteractionEnabled()) return;
    TessavonUtil::getSharedInstance()->playBleep();
    director()->pause();
    SceneNode* parent = SceneNode::getParent();
    if (parent == nullptr || isSkillSummaryFilterViewShown()) return;
    SceneNode* view = ControlsLayerNeighbours::buildSkillFilterView();
    if (view == nullptr) return;
    parent->addChild(view, kSkillFilterZ, kSkillFilterTag);
    hideHud();
    ControlsLayerNeighbours::animateSkillFilterViewIn(view);
}

void PindroScene::addControlsLayer() {
    // Removing by tag first means that a second call replaces the controls instead of stacking
    // another set on top.
    removeChildByTag(kControlsTag);
    const SizeF size = getSzWin();
    ControlsLayer* controls = ControlsLayer::create(size.width, size.height);
    if (controls == nullptr) return;
    controls->setName(kControlsName);
    controls->setPlayStrategy(playStrategy_);
    controls->addControls(true);
    SceneNode::addChild(controls, kControlsZ, kControlsTag);
}

// The common way to the prompt, the timer and the candy counters. The result may be null, for
// instance before the controls are added, and callers then skip their display work.
ControlsLayer* PindroScene::getControlLayer() {
    GameBoardDetail* detail = gameBoardDetail();
    SceneNode* parent = SceneNode::getParent();
    // A story board in a designed level shares the level's controls; one on its own has its own.
    if (detail != nullptr && detail->getMode() == kGameModeStory && dynamic_cast<GameScene*>(parent) != nullptr) {
        // The shared controls hang one step higher up: the board's parent is the level, and the
        // level's parent holds them.
        SceneNode* holder = parent->getParent();
        return holder != nullptr ? holder->getChildByTagAs<ControlsLayer>(kControlsTag) : nullptr;
    }
    return getChildByTagAs<ControlsLayer>(kControlsTag);
}

SceneNode* PindroScene::promptLabel() {
    ControlsLayer* controls = getControlLayer();
    return controls != nullptr ? controls->getPromptLabel() : nullptr;
}

// With false nothing happens, not even the loading message.
void PindroScene::addCharactersAndBeginGame(bool begin) {
    if (!begin) return;
    setupHudWithMessage(NSLocalizedString2("Loading Candies!"));
    __callGameInit4FirstTime();
}

// Adds nothing by itself and ignores its arguments; it marks the effect state as out of date
// because the set of characters has changed.
void PindroScene::addCharacterWithName(Character* /*character*/, BoxedString* /*name*/) { setIsEffectFlagDirty(true); }

// Brings the display in line with response_ and turns touches on, so the equations have to be in
// place before it is called. The texts shown fall back to empty ones when there is no response.
void PindroScene::showPromptAndCounters() {
    TopicResultSubTypeModel* shown = response_ != nullptr ? response_->getTopicResultSubType() : nullptr;
    if (ControlsLayer* controls = getControlLayer()) {
        BoxedString* prefix = shown != nullptr ? shown->getPromptPrefix() : nullptr;
        controls->updatePrompt(prefix != nullptr ? NSLocalizedString2(prefix) : BoxedString::create(""),
                               response_ != nullptr ? response_->getAnswer() : nullptr, false);
    }
    // With false both calls redraw the counters and add nothing to the scores.
    updateScore(false);
    updateOpponentScore(false);
    setUserInteractionEnabled(true);
    TopicResultSubTypeModel* topic = response_ != nullptr ? response_->getTopicResultSubType() : nullptr;
    // These values are passed to the tip runner with each event, so they have to be stored before
    // the first tip event. Both keys are set even when their text is empty.
    RefDictionary* parameters = RefDictionary::create();
    BoxedString* answers = response_ != nullptr ? response_->getAllCombinedAnswers() : nullptr;
    parameters->set("#answer#", answers != nullptr ? answers : BoxedString::create(""));
    BoxedString* prefix = topic != nullptr ? topic->getPromptPrefix() : nullptr;
    parameters->set("#resultType#", prefix != nullptr ? prefix : BoxedString::create(""));
    setGameParameters(parameters);
}

// Builds and starts a board from its own equations and returns the record from which a peer can
// build a matching one.
MessageGameBegin PindroScene::initializeGame() {
    RefPtr<PindroScene> self(this);
    if (playStrategy_ != nullptr) playStrategy_->addOverlay();
    // Two nulls mean that no earlier equation or topic is given as a reference.
    onInitializeLayerWithTopicResultSubType(nullptr, nullptr);
    showPromptAndCounters();
    hideHud();
    // Set first: an empty or non-blocking tip list reports at once, and a
    // report before the start would be dropped.
    gameStarted_ = true;
    onExecuteTipEventFor("BeforeStart");
    // Built last, so that the copied cells, time and topic are those of the finished board.
    return buildBeginMessage(response_ != nullptr ? response_->getAllCombinedAnswers() : nullptr);
}

void PindroScene::startGame() {
    // Set before the event for the same reason as in initializeGame: the report of a tip list that
    // finishes at once is ignored until the game counts as started.
    gameStarted_ = true;
    onExecuteTipEventFor("BeforeStart");
    addLifeIndicators();
}

// Adds the life bar of the bad character at the height of the prompt, at three quarters of the
// board's width: 768 on a board 1024 wide. Without a prompt or a bad character there is no bar.
void PindroScene::addLifeIndicators() {
    SceneNode* prompt = promptLabel();
    Character* bad = playStrategy_ != nullptr ? playStrategy_->getBadCharacter() : nullptr;
    if (prompt == nullptr || bad == nullptr) return;
    const PointF position(getSzWin().width * 7.5f / 10.0f, prompt->getPositionY());
    ProgressBarCandyCounter* counter = addLifeForWithIconWithPosition(bad, "bar_enemy", position);
    // The bar of an earlier start leaves the screen before the field takes the new one.
    if (badCharacterLifeCounter_ != nullptr) badCharacterLifeCounter_->onBeforeExit();
    assignRetained(badCharacterLifeCounter_, counter);
}

// Builds a life bar above its final place and lets it slide down. It returns null when the counter
// cannot be set up, and nothing has been added to the board in that case.
ProgressBarCandyCounter* PindroScene::addLifeForWithIconWithPosition(Character* character, const std::string& icon,
                                                                     const PointF& position) {
    if (character == nullptr) return nullptr;
    ProgressBarCandyCounter* counter = ProgressBarCandyCounter::create();
    // The starting height is a fifth of the board above the target, 153.6 on a board 768 high.
    const float lift = getSzWin().height / 5.0f;
    if (counter == nullptr || counter->init(character->getShotsCount(), character->getTotalShotsCount(), position.x,
                                            position.y + lift, BoxedString::create(icon)) == nullptr) {
        return nullptr;
    }
    const float width = counter->getWidth();
    // The bar is scaled to a fifth of the board's width. On a board 1024 wide that is 204.8, so a
    // counter 256 wide gets a scale of 0.8.
    if (width > 0.0f) counter->setScale(getSzWin().width / 5.0f / width);
    // A progress-bar counter sits at z 1 whatever it is given.
    counter->addToParentZ(static_cast<SceneNode*>(this), 2);
    counter->fadeToDuration(0.5f, 0.0f);
    const bool hero = isHero(character);
    // After a wait of one second the hero's bar glides for 2 seconds, while the other bar takes 5
    // seconds with an elastic finish.
    IntervalStep* move = MoveToStep::create(hero ? 2.0f : 5.0f, position);
    counter->runAction(SequenceStep::create(
        {DelayStep::create(1.0f), hero ? static_cast<ActionStep*>(EaseStep::sineOut(move))
                                       : static_cast<ActionStep*>(EaseStep::elasticOut(move, 0.3f))}));
    if (hero) {
        addLifeHeaderProgressBarColorText(position, counter, ColorRgb(43, 151, 49), NSLocalizedString2("LIFE"), 2.0f);
    } else {
        addLifeHeaderProgressBarColorText(position, counter, ColorRgb(162, 89, 75), NSLocalizedString2("ENEMY"), 5.0f);
    }
    return counter;
}

// Puts the heading over the bar. It starts with the same lift and waits the same second as the
// bar, and it is given the same duration, so the two come down together.
void PindroScene::addLifeHeaderProgressBarColorText(const PointF& position, ProgressBarCandyCounter* counter,
                                                    const ColorRgb& color, BoxedString* text, float duration) {
    TextLabel* label = TextLabel::create(text != nullptr ? text->text() : std::string(), FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::candyFontSize()) / 1.4f);
    if (label == nullptr) return;
    const PointF place = getTextPositionFromProgressBarForNode(position, counter);
    label->setPosition(PointF(place.x, place.y + getSzWin().height / 5.0f));
    label->setColor(color);
    label->enableOutline(ColorRgba::BLACK, 2);
    label->setOpacity(127);
    label->setAnchorPoint(PointF(0.0f, 0.0f));
    SceneNode::addChild(label);
    label->runAction(SequenceStep::create(
        {DelayStep::create(1.0f), EaseStep::elasticOut(MoveToStep::create(duration, place), 0.3f)}));
}

// Finds the upper left corner of the bar's background, taking position as its centre. With a
// centre of (768, 700), a background of 200 by 40 and a scale of 0.5 the corner is (718, 710).
// Without a background the centre itself is used.
PointF PindroScene::getTextPositionFromProgressBarForNode(const PointF& position, ProgressBarCandyCounter* counter) {
    Sprite* background = counter != nullptr ? counter->getProgressBackground() : nullptr;
    if (background == nullptr) return position;
    const float scale = counter->getPowerBar() != nullptr ? counter->getPowerBar()->getScale() : 1.0f;
    const SizeF size = background->getContentSize();
    return PointF(position.x - scale * size.width * 0.5f, position.y + scale * size.height * 0.5f);
}

// Redraws the life bars and then checks for the end, so a call made after a hit can finish the
// game. Before the start it does nothing, since the life counts do not decide anything yet.
void PindroScene::updateLifeIndicator() {
    if (!gameStarted_) return;
    Character* bad = playStrategy_ != nullptr ? playStrategy_->getBadCharacter() : nullptr;
    Character* hero = playStrategy_ != nullptr ? playStrategy_->getGoodCharacter() : nullptr;
    updateLifeIndicatorWithCharacter(badCharacterLifeCounter_, bad);
    updateLifeIndicatorWithCharacter(heroLifeCounter_, hero);
    endGameIfRequired();
}

void PindroScene::updateLifeIndicatorWithCharacter(ProgressBarCandyCounter* counter, Character* character) {
    // Either bar may be missing, and a missing one is skipped without affecting the other.
    if (counter == nullptr || character == nullptr) return;
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(
        character->getShotsCount(), character->getTotalShotsCount(), 0, true, 0.5f);
}

// ---- play

bool PindroScene::touchBeganWithEvent(Touch* touch, InputEvent* event) {
    // A touch is offered in a fixed order: the open skill filter, a blocking tip, a paused game, a
    // strategy that refuses touches, an open flash message, and last the cell. Moving the hero
    // comes at the end, so whatever takes the touch earlier keeps him still.
    if (isSkillSummaryFilterViewShown()) return TessavonLayerBase::touchBeganWithEvent(touch, event);
    // While a tip blocks, the touch goes to the tip runner alone. The tip itself moves on when the
    // touch ends, in updateTipExecutionStatusEvent.
    if (tipExecutionStatus_ != nullptr && tipExecutionStatus_->isBlocked()) {
        if (tipExecutor_ != nullptr) tipExecutor_->onTouchesBeganWithEventWithStatus(touch, event, tipExecutionStatus_);
        return true;
    }
    if (touch == nullptr) return false;
    PointF point = director()->convertToGL(touch->getLocationInView());
    // In a paused game a tap can close a flash message but does not reach the cells.
    if (director()->isPaused()) {
        handleFlashMessageTapped(point);
        return TessavonLayerBase::touchBeganWithEvent(touch, event);
    }
    if (playStrategy_ == nullptr || playStrategy_->touchNotToBehandled() || getLandGrid() == nullptr) {
        return TessavonLayerBase::touchBeganWithEvent(touch, event);
    }
    // Must come before the cell is looked up, because a turned board has its axes along the other
    // sides of the window.
    point = translatePointAsNeeded(point);
    LandGrid* land = getLandGrid();
    const PointF cell = land->content2GridCoordY(point.x, point.y);
    if (land->isInvalidTouch(point)) return TessavonLayerBase::touchBeganWithEvent(touch, event);
    // The tap that closes a message is used up by it, so the hero does not also set off for the
    // cell underneath.
    if (handleFlashMessageTapped(point)) return true;
    const int column = static_cast<int>(cell.x);
    // A point slightly below the first row counts as row 0: a value of -0.4 is raised to 0. The
    // casts then cut off fractions, so (3.7, 2.2) means column 3, row 2.
    const int row = static_cast<int>(std::max(cell.y, 0.0f));
    BaseConsumable* candy = findTileForLocation(column, row);
    if (highlightedCandyWithText_ != nullptr) {
        // Shrinks by the same factor as the candy was enlarged, so repeated taps do not change its
        // size.
        highlightedCandyWithText_->scaleDownBy(kHighlightFactor);
        highlightedCandyWithText_->setSelected(false);
    }
    // During a refill candies are leaving or fading in, so none is highlighted. The hero may still
    // be sent to the cell.
    if (candy != nullptr && !getIsReSpawning()) {
        candy->scaleUpBy(kHighlightFactor);
        setHighlightedCandyWithText(candy);
        candy->setSelected(true);
    } else {
        setHighlightedCandyWithText(nullptr);
    }
    // Kept for the duration of the call, as the move may lead to code that replaces the board's
    // strategy.
    RefPtr<BasePlayStrategy> strategy(playStrategy_);
    strategy->moveGoodCharacterToY(column, row);
    return true;
}

void PindroScene::touchEndedWithEvent(Touch* touch, InputEvent* event) { updateTipExecutionStatusEvent(touch, event); }

// Turns a window point into a point on a turned board; an unturned board gets it back unchanged.
// For a turn of 90, a 1024 by 768 window and a board size of 729.6 by 512, the point (100, 668)
// becomes (95, 100).
PointF PindroScene::translatePointAsNeeded(PointF& point) {
    const float rotation = SceneNode::getRotation();
    if (rotation == 0.0f) return point;
    const SizeF window = landscapeWindow();
    const SizeF size = getSzWin();
    // The other half is the same picture turned by 180 degrees, so the point is mirrored first and
    // then shares the formula. In the example (924, 100) becomes (100, 668). The argument itself
    // is changed here.
    if (rotation == -90.0f) point = PointF(window.width - point.x, window.height - point.y);
    return PointF((window.height - point.y) * size.width / window.height, point.x * size.height / (window.width / 2.0f));
}

// The result tells the caller whether a message was there to close; touchBeganWithEvent uses it to
// decide whether the tap is used up.
bool PindroScene::handleFlashMessageTapped() {
    RefArray* flashes = getFlashSprites();
    if (flashes == nullptr || flashes->empty()) return false;
    removeFlashMessage();
    return true;
}

// The point is not looked at: a tap anywhere closes the message.
bool PindroScene::handleFlashMessageTapped(const PointF& /*point*/) { return handleFlashMessageTapped(); }

bool PindroScene::isTouchOnLand(const PointF& cell) {
    LandGrid* land = getLandGrid();
    return land != nullptr && land->isTouchOnLand(cell);
}

void PindroScene::onAfterMovePlayer(TessavonEvent* event) {
    // A move counts as activity, so the idle time that leads to scaffold() starts again.
    scaffoldTime_ = 0;
    // This event also ends the highlight: the candy gets its normal size back before the reference
    // is dropped.
    if (event != nullptr && event->getType() == kVictimStateReset && highlightedCandyWithText_ != nullptr) {
        highlightedCandyWithText_->scaleDownBy(kHighlightFactor);
        setHighlightedCandyWithText(nullptr);
    }
}

// Books a correct candy: first it is marked as eaten, then it is scored for the hero or the
// opponent, and then the board checks whether the game is over.
void PindroScene::onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy, bool withHint) {
    // A walk that ends after the game would score an answer that is never written.
    if (candy == nullptr || gameOver_) return;
    RefPtr<PindroScene> self(this);
    // The candy is used up to the last step, while the calls between may clear the list that holds
    // it.
    RefPtr<BaseConsumable> kept(candy);
    // The candy stays in the list, blank and hidden. The tag has to change before
    // endGameIfRequired, which counts the correct candies still shown; otherwise the last candy
    // would not end the game.
    candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false);
    if (isHero(character)) {
        if (tipExecutor_ != nullptr) onExecuteTipEventFor("EatCorrectAnswer");
        // An answer found with a hint still scores, but no game log is written for it.
        if (!withHint) createGameLogForWithResult(candy, 1);
        updateScore(true);
        onCandyCollected(candy);
    } else {
        updateOpponentScore(true);
    }
    endGameIfRequired();
}

void PindroScene::onEatNeutralAnswerFind(Character* character, BaseConsumable* /*candy*/) {
    // Stepping on an empty cell neither scores nor counts as an answer; it just shows that the
    // hero is active.
    if (isHero(character)) scaffoldTime_ = 0;
}

void PindroScene::onEatWrongAnswerFind(Character* character, BaseConsumable* candy) {
    // After the end an explanation would hold the result screen behind a pause.
    if (candy == nullptr || gameOver_) return;
    RefPtr<PindroScene> self(this);
    RefPtr<BaseConsumable> kept(candy);
    // The strategy handles the wrong answer while the candy still carries its own tag, which holds
    // the wrong value. The candy is blanked at the very end for this reason.
    if (playStrategy_ != nullptr) playStrategy_->eatWrongAnswerByAndSprite(character, candy);
    if (isHero(character)) {
        if (tipExecutor_ != nullptr) onExecuteTipEventFor("EatWrongAnswer");
        createGameLogForWithResult(candy, 0);
        scaffoldTime_ = 0;
        // Records a miss, which may bring help a few seconds later when misses have piled up.
        setLastAnswer(-1);
    }
    candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false);
}

// Shows the collected candy and notes a right answer. The 0 takes the place of an older result, so
// right answers gradually push earlier misses out of the window.
void PindroScene::onCandyCollected(BaseConsumable* candy) {
    showCandyCollected(candy);
    scaffoldTime_ = 0;
    setLastAnswer(0);
}

// Sends a copy of the picture to the counter, since the real candy is already hidden at this
// point. It is display alone: without a counter or a picture nothing is shown and the score is
// unaffected.
void PindroScene::showCandyCollected(BaseConsumable* candy) {
    ControlsLayer* controls = getControlLayer();
    BaseCandyCounter* counter = controls != nullptr ? controls->getCandiesEatenLabel() : nullptr;
    if (counter == nullptr || candy == nullptr) return;
    BoxedString* type = candy->getConsumableType();
    const std::string picture = type != nullptr ? type->text() : std::string();
    // A type holding a "/" is a file, any other a sprite frame.
    Sprite* flying = picture.find('/') != std::string::npos ? Sprite::create(picture)
                                                            : Sprite::createWithSpriteFrameName(picture);
    if (flying == nullptr) return;
    flying->setPosition(candy->getIconPosition());
    // Takes over the candy's scale, so that the copy starts out looking like the picture it
    // replaces.
    if (Sprite* icon = candy->getIconSprite()) flying->setScale(icon->getScaleX(), icon->getScaleY());
    SceneNode::addChild(flying, kFlyingCandyZ);
    // Moving and shrinking run together for 0.7 seconds; the copy then removes itself, so no
    // sprites pile up over a long game.
    flying->runAction(SequenceStep::create(
        {ParallelStep::create({MoveToStep::create(0.7f, counter->getIconPosition()), ScaleToStep::create(0.7f, 0.0f)}),
         RemoveSelfStep::create()}));
}

void PindroScene::onCollectCandyByAt(Character* character, const PointF& cell) {
    if (playStrategy_ != nullptr) playStrategy_->onCollectCandyByAt(character, cell);
}

// A result of 1 stands for a right answer and 0 for a wrong one. Candies without an equation or
// without a correct answer leave no log.
void PindroScene::createGameLogForWithResult(BaseConsumable* candy, int result) {
    CLSLOG("entered createGameLogForWithResult");
    Equation* equation = candy != nullptr ? candy->getEquation() : nullptr;
    if (equation == nullptr || equation->getCorrectAnswer() == nullptr || playStrategy_ == nullptr) return;
    playStrategy_->createGameLogWithResult(equation, result);
    CLSLOG("Log created returning");
}

// With true it counts one more candy and adds the multiplier to the score; with a multiplier of
// 10, three candies add 3 and 30. In both cases the counter is redrawn.
void PindroScene::updateScore(bool add) {
    GameBoardDetail* detail = gameBoardDetail();
    if (add && detail != nullptr) {
        detail->setCandiesEaten(detail->getCandiesEaten() + 1);
        detail->setScore(detail->getScore() + scoreMultiplier_);
    }
    refreshPlayerScoreOnBoard();
}

// Works as updateScore does, on the opponent's fields of the same record, so one detail knows both
// sides of the game.
void PindroScene::updateOpponentScore(bool add) {
    GameBoardDetail* detail = gameBoardDetail();
    if (add && detail != nullptr) {
        detail->setCandiesEatenByOpponent(detail->getCandiesEatenByOpponent() + 1);
        detail->setScoreOfOpponent(detail->getScoreOfOpponent() + scoreMultiplier_);
    }
    refreshOpponentScoreOnBoard();
}

void PindroScene::refreshPlayerScoreOnBoard() {
    ControlsLayer* controls = getControlLayer();
    BaseCandyCounter* counter = controls != nullptr ? controls->getCandiesEatenLabel() : nullptr;
    GameBoardDetail* detail = gameBoardDetail();
    if (counter == nullptr || detail == nullptr) return;
    // The strategy needs no null check here, because a detail that is not null came from it. The
    // number shown includes earlier rounds as the strategy counts them.
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(
        playStrategy_->getTotalCandiesWithPlayerIncludingCurrentRound(), detail->getTotalCandiesToCollect(),
        kCounterTag, true);
}

void PindroScene::refreshOpponentScoreOnBoard() {
    ControlsLayer* controls = getControlLayer();
    BaseCandyCounter* counter = controls != nullptr ? controls->getOpponentCandiesEatenLabel() : nullptr;
    GameBoardDetail* detail = gameBoardDetail();
    if (counter == nullptr || detail == nullptr) return;
    // The opponent's figure is taken straight from the record, unlike the player's own, which goes
    // through the strategy.
    counter->updateAndTotalCandiesToCollectAndTagAndIsVisible(detail->getCandiesEatenByOpponent(),
                                                              detail->getTotalCandiesToCollect(), kCounterTag, true);
}

void PindroScene::updateCandiesEatenLabel() {
    if (ControlsLayer* controls = getControlLayer()) controls->updateCandiesEatenLabel();
}

// lastResults_ works as a ring: the newest result overwrites the oldest, and the index wraps back
// to 0 at kLastResults. Wrong answers are stored as -1 and right ones as 0.
void PindroScene::setLastAnswer(int value) {
    lastResults_[currentResultIndex_] = value;
    currentResultIndex_ = (currentResultIndex_ + 1) % kLastResults;
    // Help comes 3 seconds after the answer. The check follows each stored result, so a right
    // answer can bring it too while enough misses remain in the ring.
    if (hasMoreThanMWrongAnswers()) performSelectorWithObjectAfterDelay(selector_void(PindroScene::scaffold), 3.0f);
}

bool PindroScene::hasMoreThanMWrongAnswers() {
    // Three misses are needed, in any order: -1, 0, -1, -1 qualifies, while -1, 0, -1 does not.
    return std::count_if(std::begin(lastResults_), std::end(lastResults_), [](int r) { return r < 0; }) > 2;
}

// Zero reads as no miss, so a new game starts without old mistakes counting towards help.
void PindroScene::resetLastNResult() { std::fill(std::begin(lastResults_), std::end(lastResults_), 0); }

void PindroScene::flashWrongAnswerAndTagAndMode(Equation* equation, int tag, GameMode mode) {
    // A correct tag leaves nothing to explain, and without a response there is nothing that could
    // build the explanation.
    if (tag == BaseConsumable::kCorrectWithHintTag || tag == BaseConsumable::kCorrectTag || response_ == nullptr) {
        return;
    }
    SceneNode* explanation = response_->getErrorMessageEquationAnswer(equation, tag);
    if (explanation != nullptr) flashMsgAndMode(explanation, mode);
}

// Fits a flash message to the board it belongs to. The picture and the text hang on the parent, so
// the background's scale, rotation and place are copied onto them; without a background the
// board's own rotation and place serve, with a scale of 1.
void PindroScene::scaleFlashMessageAndTapToContinue(IconWithText* box, TextLabel* line) {
    if (box == nullptr) return;
    const SizeF window = landscapeWindow();
    BackgroundLayer* background = getBackgroundLayer();
    const float scaleX = background != nullptr ? background->getScaleX() : 1.0f;
    const float scaleY = background != nullptr ? background->getScaleY() : 1.0f;
    const float rotation = background != nullptr ? background->getRotation() : SceneNode::getRotation();
    const PointF place = background != nullptr ? background->getPosition() : getPositionWithRotation();
    if (Sprite* icon = box->getIconSprite()) {
        const float height = icon->getContentSize().height;
        // Stretches the picture to the board's height: a picture 1536 high on a board 768 high
        // gets a factor of 0.5. A height of zero leaves it at 1.
        const float fit = height > 0.0f ? getSzWin().height / height : 1.0f;
        icon->setScale(fit * scaleX, fit * scaleY);
        icon->setRotation(rotation);
        icon->setPosition(place);
        icon->setAnchorPoint(PointF(0.0f, 0.0f));
    }
    SceneNode* message = box->getChildByTag(kFlashMessageTag);
    if (message != nullptr) {
        // In languages other than English the message is drawn at four fifths of the size.
        const float language = LocalizationSystem::sharedLocalSystem()->isEnglishCurrentLanguage() ? 1.0f : 0.8f;
        message->setScale(scaleX * language, scaleY * language);
        message->setRotation(rotation);
        // Puts the text in the middle of a half. In a window 1024 wide that is 256 for the board
        // turned by 90 and 768 for the one turned by -90.
        message->setPosition(PointF((rotation > 0.0f ? window.width : 3.0f * window.width) * 0.25f,
                                    window.height * 0.5f));
    }
    SceneNode* parent = SceneNode::getParent();
    // A box that already has a parent is left where it is, so the method can be called again to
    // adjust the same message.
    if (parent != nullptr && box->getParent() == nullptr) box->addToParentZ(parent, 100);
    if (line != nullptr && message != nullptr) {
        line->setScale(message->getScaleX(), message->getScaleY());
        line->setRotation(message->getRotation());
        // On a turned board the line under the text lies sideways from it. With a window height of
        // 768 the shift is about 110, to the left for a turn of 90 and to the right for -90; both
        // are below the message as that player sees it.
        line->setPosition(PointF(message->getPositionX() + (window.height / -7.0f) * rotation / 90.0f,
                                 message->getPositionY()));
    }
}

void PindroScene::showImpactAt(const PointF& point) {
    if (SceneNode* impact = SceneNode::getChildByTag(kImpactTag)) {
        impact->SceneNode::setPosition(point);
        // The mask appears and disappears almost at once and stays up for a tenth of a second
        // between.
        impact->runAction(SequenceStep::create(
            {FadeInStep::create(0.001f), DelayStep::create(0.1f), FadeOutStep::create(0.001f)}));
    }
    playSound(BoxedString::create(kSoundThud));
}

void PindroScene::updateTipExecutionStatusEvent(Touch* touch, InputEvent* event) {
    // Does nothing unless a tip is blocking, so ordinary taps leave the tip state alone.
    if (tipExecutor_ == nullptr || tipExecutionStatus_ == nullptr || !tipExecutionStatus_->isBlocked()) return;
    RefPtr<PindroScene> self(this);
    RefPtr<TipExecutor> tips(tipExecutor_);
    // The runner answers with the state that follows, and storing it is what lets the board take
    // touches again once the tip no longer blocks.
    setTipExecutionStatus(tips->onTouchesEndedWithEventWithStatusForStudent(
        touch, event, tipExecutionStatus_, learnerId()));
}

// A null touch and event stand for a tip that has finished without a tap.
void PindroScene::onDynamicTipExecuted() { updateTipExecutionStatusEvent(nullptr, nullptr); }

// ---- tips and the count-down

void PindroScene::onExecuteTipEventFor(const std::string& event) {
    if (tipExecutor_ == nullptr) {
        // Without a tip runner an event has run at once, as an empty tip list reports it.
        onTipForEventExecuted(event);
        return;
    }
    RefPtr<PindroScene> self(this);
    // A tip may lead to the board being set up again, which replaces tipExecutor_; the local
    // reference keeps the running one alive.
    RefPtr<TipExecutor> tips(tipExecutor_);
    // The state is stored because touchBeganWithEvent asks it whether a tip is blocking.
    setTipExecutionStatus(tips->executeTipOnEventAndGameParametersForStudent(
        BoxedString::create(event), gameParameters_, learnerId()));
}

// Moves the game on after a tip event. Reports before the start or after the end are dropped, so
// the closing tips cannot start the count-down again.
void PindroScene::onTipForEventExecuted(const std::string& event) {
    if (!gameStarted_ || gameOver_) return;
    GameBoardDetail* detail = gameBoardDetail();
    const GameMode mode = detail != nullptr ? detail->getMode() : kGameModeStory;
    // In these modes the strategy decides what follows the opening tips, so neither the count-down
    // nor the next event is started here. The two solo modes go straight on.
    if (event == "BeforeStart" && mode != kGameModeStory && mode != kGameModeSoloWithoutStory) {
        if (playStrategy_ != nullptr) playStrategy_->onTipEventExecuted();
        return;
    }
    // The parent's touches are given back just when this board took them; a parent that had them
    // off for its own reasons stays as it was.
    if (parentTouchesStopped_) {
        parentTouchesStopped_ = false;
        if (auto* parent = dynamic_cast<TessavonLayerBase*>(SceneNode::getParent())) parent->setUserInteractionEnabled(true);
    }
    scheduleCountDown();
    // The opening tips lead to the "AfterStart" ones. Their report comes back here under another
    // name, so the chain ends after that step.
    if (event == "BeforeStart") onExecuteTipEventFor("AfterStart");
}

// Marks the tip as blocking and freezes the game. After half a second the board's own touches
// return, so that the tip can be tapped away. The count-down and the parent's touches stay off
// until onTipForEventExecuted.
void PindroScene::onBlockingTipExecuting() {
    if (tipExecutionStatus_ == nullptr) return;
    tipExecutionStatus_->setStatus(kTipBlocked);
    stopTouchesAndCounter();
    runAction(SequenceStep::create(
        {DelayStep::create(0.5f), CallStep::create(this, selector_void(PindroScene::enableTouches))}));
}

// Lets a tip that was waiting go on when the game really starts. Without a stored state there is
// nothing to continue.
void PindroScene::onBeforeActualStart() {
    if (tipExecutor_ == nullptr || tipExecutionStatus_ == nullptr || playStrategy_ == nullptr) return;
    RefPtr<TipExecutor> tips(tipExecutor_);
    setTipExecutionStatus(tips->onContinueExecutionForStudent(tipExecutionStatus_, playStrategy_->getStudentId()));
}

// The selector is the key to this timer: stopCounter and isCountDownRunning find it by the same
// one.
void PindroScene::scheduleCountDown() { schedule(selector_float(PindroScene::countDown), kCountDownInterval); }

bool PindroScene::isCountDownRunning() const { return isScheduled(selector_float(PindroScene::countDown)); }

void PindroScene::countDown(float /*dt*/) {
    RefPtr<PindroScene> self(this);
    // The time is brought up to date before it is read below, so the end is noticed on the tick in
    // which the time runs out.
    updateCounter();
    if (playStrategy_ == nullptr) return;
    RefPtr<BasePlayStrategy> strategy(playStrategy_);
    GameBoardDetail* detail = strategy->getGameBoardDetail();
    // Without a detail the time counts as 0, which ends the game if the strategy lets time run
    // out.
    const int secondsLeft = detail != nullptr ? detail->getCountTime() : 0;
    if (secondsLeft < 1 && strategy->canTimeRunOut()) {
        // Running out of time is reported with the aborted reason. Returning here keeps the
        // strategy from getting a further count-down call in the same tick.
        strategy->gameOver(kEndReasonAborted);
        return;
    }
    strategy->onCountDown(secondsLeft);
    // Eating and moving set this counter back to 0, so help comes after a stretch in which neither
    // has happened.
    if (scaffoldTime_ > kScaffoldIdleLimit) scaffold();
    ++scaffoldTime_;
}

// The strategy changes the time first and the label is written afterwards, so the screen shows the
// new value.
void PindroScene::updateCounter() {
    if (playStrategy_ != nullptr) playStrategy_->updateCounter();
    ++scaffoldTime_;
    updateCounterOnUI();
}

void PindroScene::updateCounterOnUI() {
    ControlsLayer* controls = getControlLayer();
    TextLabel* timer = controls != nullptr ? controls->getTimerLabel() : nullptr;
    GameBoardDetail* detail = gameBoardDetail();
    if (timer == nullptr || detail == nullptr) return;
    const int secondsLeft = detail->getCountTime();
    timer->setString(TessavonUtil::getSharedInstance()->timeLeftInMinutes(secondsLeft)->text());
    // Tests for equality and not for less, so the warning is given on reaching that second and is
    // not repeated on the ticks after it.
    if (secondsLeft == lastFewSeconds_ && playStrategy_->canTimeRunOut()) {
        timer->setColor(TessavonColor::redColor()->getColor());
        if (playStrategy_->shouldAddLights()) playSound(BoxedString::create(kSoundTimerEnd));
    }
}

void PindroScene::stopCounter() { unschedule(selector_float(PindroScene::countDown)); }

// Turns touches off for the board and for a parent that takes touches itself.
void PindroScene::stopTouches() {
    setUserInteractionEnabled(false);
    if (auto* parent = dynamic_cast<TessavonLayerBase*>(SceneNode::getParent())) {
        // The parent's state is noted before it is switched off. A second call finds it already
        // off and leaves the note standing, so the touches can still be given back later.
        if (parent->getUserInteractionEnabled()) parentTouchesStopped_ = true;
        parent->setUserInteractionEnabled(false);
    }
}

void PindroScene::stopTouchesAndCounter() {
    stopTouches();
    stopCounter();
}

// Affects this layer alone: the parent's touches and the count-down go on as they were.
void PindroScene::stopTouchesAndWait() { setUserInteractionEnabled(false); }

void PindroScene::enableTouches() { setUserInteractionEnabled(true); }

void PindroScene::startTouchesAndCancelWait() {
    // The work is queued as an action on the layer and not done inside the caller's own call.
    // Touches and the count-down come back together.
    runAction(CallStep::create([this] {
        hideHud();
        setUserInteractionEnabled(true);
        scheduleCountDown();
    }));
}

// ---- end of the game

void PindroScene::endGameIfRequired() {
    // Called after answers and life changes, so it must be cheap to refuse. Once onBeforeGameOver
    // has set gameOver_, later calls stop here and the game cannot end twice.
    if (!gameStarted_ || gameOver_ || playStrategy_ == nullptr) return;
    RefPtr<PindroScene> self(this);
    RefPtr<BasePlayStrategy> strategy(playStrategy_);
    removeFlashMessage();
    bool ended = false;
    // Defeat of the other players is tested first, so a candy that does both at once counts as a
    // win and not merely as an empty board.
    if (strategy->allPlayersDefeated()) {
        strategy->gameOver(kEndReasonWin);
        ended = true;
    } else if (noCorrectAnswerOnTheBoard() && strategy->shouldEndGameOnAllAnswersEaten()) {
        playSound(BoxedString::create(kSoundPing));
        strategy->gameOver(kEndReasonAllAnswersEaten);
        ended = true;
    }
    if (ended) {
        // The remaining candies go a second later, which leaves the final board on view for a
        // moment.
        runAction(SequenceStep::create({DelayStep::create(1.0f), CallStep::create([this] { removeExistingCandies(); })}));
    }
}

void PindroScene::onBeforeGameOver(EndReason reason) {
    // The first reason given stands; a later call changes neither the reason nor the logs.
    if (gameOver_) return;
    gameOver_ = true;
    GameBoardDetail* detail = gameBoardDetail();
    // The reason is recorded at once because showResultWith reads it later, when this call is long
    // over.
    if (detail != nullptr) detail->setGameOverReason(reason);
    if (playStrategy_ != nullptr) playStrategy_->saveGameLogs();
    // A level goes on to its next layer after a won board that is not its last.
    auto* level = dynamic_cast<GameScene*>(SceneNode::getParent());
    // In that case the count-down alone stops. Touches and music go on, and no result screen is
    // scheduled.
    if (level != nullptr && reason == kEndReasonWin && !level->isLastLayer(this)) {
        stopCounter();
        return;
    }
    stopTouchesAndCounter();
    stopBackgroundMusic();
    // The play is kept at once: the result waits 2 s, and an app closed or
    // killed meanwhile must not lose a game the child saw end.
    if (playStrategy_ != nullptr) {
        RefPtr<BasePlayStrategy> strategy(playStrategy_);
        strategy->writeEndOfPlay();
    }
    performSelectorWithObjectAfterDelay(selector_void(PindroScene::__onAfterGameOver), 2.0f);
}

void PindroScene::__onAfterGameOver() {
    RefPtr<PindroScene> self(this);
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Game", "End", getName());
    // In a level the flash is the level's.
    if (auto* level = dynamic_cast<GameScene*>(SceneNode::getParent())) {
        level->removeFlashMessage();
    } else {
        removeFlashMessage();
    }
    // gameOver_ is set by now, so the report of these tips is dropped and the game does not start
    // up again.
    onExecuteTipEventFor("AfterEnd");
    removeChildByTag(kRemovedAtEndTag);
    if (playStrategy_ != nullptr) {
        // The closing work may replace or release the board's strategy, and the local reference
        // keeps it alive until the call returns.
        RefPtr<BasePlayStrategy> strategy(playStrategy_);
        strategy->doPostGameOverActivities();
    }
}

// Ends the display of the game: it places the result over the level or over this board, reports
// the outcome, and finally tells the strategy that the result is up.
void PindroScene::showResultWith(BoxedString* resultLayerName) {
    RefPtr<PindroScene> self(this);
    hideHomeButton();
    if (isMultiplayerEdition()) {
        prepareToRevealBoard();
        // Nothing more reaches the finished board from its peer.
        if (GameBoardDetail* finished = gameBoardDetail()) {
            if (MultiplayerHelper* transport = MultiplayerHelperProvider::sharedInstance()->multiplayerHelperForDelegate(
                    finished->getMode(), dynamic_cast<MultiPlayerDelegate*>(playStrategy_))) {
                transport->clearDelegate();
            }
        }
    }
    ResultLayer* result = TessavonFactory::createResultLayer(resultLayerName);
    auto* resultNode = dynamic_cast<SceneNode*>(result);
    // The controls stay visible under the result but no longer take touches.
    if (ControlsLayer* controls = getControlLayer()) controls->setUserInteractionEnabled(false);
    GameBoardDetail* detail = gameBoardDetail();
    SceneNode* parent = SceneNode::getParent();
    // The title is the board's name in the multiplayer edition and the act otherwise.
    BoxedString* title = isMultiplayerEdition() ? BoxedString::create(getName()) : getAct();
    auto* level = dynamic_cast<GameScene*>(parent);
    if (resultNode != nullptr && level != nullptr && level->getParent() != nullptr) {
        // Over the whole level, on the screen of the layer the hero stands on.
        SkeletonCharacter* hero = level->getHero();
        LandGrid* land = level->getLand();
        // The hero's position is turned into a cell and the cell into a screen number. Without a
        // hero or a land the index of this layer stands in.
        const int screen = hero != nullptr && land != nullptr
                               ? level->getScreenIndexFromGridCoordinates(land->content2GridCoord(hero->getPosition()))
                               : getLayerIndex();
        SceneNode* layer = level->getChildByTag(kLevelLayerTagBase + screen);
        // The layer's place in the level, seen from the level's parent through the view.
        const PointF at = (layer != nullptr ? layer->getPosition() : PointF()) + level->getCurrentPosition();
        resultNode->SceneNode::setPosition(at);
        resultNode->setRotation(SceneNode::getRotation());
        level->getParent()->addChild(resultNode, kResultZ);
        // The result is filled after it has joined the tree and has its final place; the same
        // order is used in the branch below.
        result->setupWithAndGameBoardDetail(title, detail);
    } else if (resultNode != nullptr && parent != nullptr) {
        const SizeF window = landscapeWindow();
        resultNode->SceneNode::setPosition(getPositionWithRotation());
        resultNode->setRotation(SceneNode::getRotation());
        resultNode->setAnchorPoint(SceneNode::getAnchorPoint());
        if (detail != nullptr && detail->getMode() == kGameModeSplitScreen && window.width > 0.0f) {
            // A split-screen result is shrunk to suit its turned half, and the larger ratio is
            // taken so that the half is covered. A 1024 by 768 window gives 0.75, a 1280 by 720
            // one about 0.89.
            const float scale = std::max(window.height / window.width, 0.5f * window.width / window.height);
            resultNode->setScale(scale);
            // Centres what sticks out beyond the window's height. At 1280 by 720 the scaled width
            // is about 1138, so each end extends by 209; at 1024 by 768 the shift is 0. The two
            // halves shift in opposite directions because they are turned opposite ways.
            const float shift = (window.width * scale - window.height) / 2.0f;
            const PointF at = resultNode->getPosition();
            resultNode->SceneNode::setPosition(
                PointF(at.x, SceneNode::getRotation() > 0.0f ? at.y + shift : at.y - shift));
        }
        parent->addChild(resultNode, kResultZ);
        result->setupWithAndGameBoardDetail(title, detail);
    }
    if (!isMultiplayerEdition() && playStrategy_ != nullptr) {
        SceneStrategy* sceneStrategy = playStrategy_->getCurrentSceneStrategy();
        BoxedString* world = sceneStrategy != nullptr ? sceneStrategy->getWorld() : nullptr;
        // Only the win reason is reported as a completed level; the other reasons, time running
        // out among them, are reported as failed.
        if (detail != nullptr && detail->getGameOverReason() == kEndReasonWin) {
            EventTracker::defaultTracker()->logProgressionCompleteWithWorldWithLevel(world, getAct());
        } else {
            EventTracker::defaultTracker()->logProgressionFailedWithWorldWithLevel(world, getAct());
        }
    }
    if (playStrategy_ != nullptr) playStrategy_->onResultShown();
}

// Replaces this board by a fresh one for the next round: an overlay fades in, the wait passes, a
// new scene is built from the same detail, and the overlay moves over to hide the change.
void PindroScene::refreshBoard() {
    RefPtr<PindroScene> self(this);
    setupHudWithMessage(NSLocalizedString2("More candies on the way..."));
    Sprite* overlay = TessavonUtil::getSharedInstance()->getFrostedBackgroundSprite();
    const SizeF window = landscapeWindow();
    if (overlay != nullptr) {
        overlay->setPosition(PointF(window.width / 2.0f, window.height / 2.0f));
        // Starts transparent, as the first step below fades it in after adding it to the parent.
        overlay->setOpacity(0);
        overlay->setTag(kRefreshOverlayTag);
    }
    CLSLOG("About to refresh the candies!");
    if (playStrategy_ == nullptr) return;
    playStrategy_->onRefresBoard();
    RefPtr<Sprite> keptOverlay(overlay);
    // The detail is held on its own because it carries the scores and the mode into the next scene
    // after this board has gone.
    RefPtr<GameBoardDetail> detail(playStrategy_->getGameBoardDetail());
    // The strategy's factor counts in half seconds: 4 gives a wait of 2 seconds.
    const float wait = static_cast<float>(playStrategy_->getRefreshDelayMultiplicationFactor()) * 0.5f;
    std::vector<ActionStep*> steps;
    steps.push_back(CallStep::create([this, keptOverlay] {
        SceneNode* parent = SceneNode::getParent();
        // Added just when it has no parent yet, as a node can hang in one place at a time.
        if (keptOverlay && parent != nullptr && keptOverlay->getParent() == nullptr) {
            parent->addChild(keptOverlay.get(), kRefreshOverlayZ);
            keptOverlay->runAction(FadeInStep::create(0.5f));
        }
    }));
    steps.push_back(DelayStep::create(wait));
    steps.push_back(CallStep::create([this, keptOverlay, detail] {
        // The board takes itself out of its parent below, which may drop the last other reference
        // while the step is still running.
        RefPtr<PindroScene> layer(this);
        CLSLOG("falsew will pusha  new refresh screen!");
        hideHud();
        SceneNode* parent = SceneNode::getParent();
        // Removed without cleanup, because the same overlay is added to the new scene right after.
        // It has to leave the old parent first.
        if (parent != nullptr) parent->removeChildByTag(kRefreshOverlayTag, false);
        Scene* next = sceneWithGameBoardDetailsWithInstructions(getName(), detail.get(), true);
        if (keptOverlay && next != nullptr) next->addChild(keptOverlay.get(), kRefreshOverlayZ);
        removeFromParent(true);
        // The ended board's scene goes, with whatever still runs in it; kept
        // under the next one it would come back to a board that is gone.
        if (next != nullptr) {
            director()->replaceScene(next);
        } else if (director()->getSceneCount() > 1) {
            director()->popScene();
        }
    }));
    runAction(SequenceStep::create(steps));
}

// Fades out the overlay that refreshBoard carried over and lets it remove itself after a second. A
// board that did not come from a refresh has none, and nothing happens.
void PindroScene::prepareToRevealBoard() {
    SceneNode* parent = SceneNode::getParent();
    SceneNode* overlay = parent != nullptr ? parent->getChildByTag(kRefreshOverlayTag) : nullptr;
    if (overlay == nullptr) return;
    overlay->runAction(SequenceStep::create({FadeOutStep::create(1.0f), RemoveSelfStep::create()}));
}

// ---- candies and equations

void PindroScene::clearGridCells() {
    // Brings the whole 6 by 6 record to its empty state. A tag of -1 stands for a cell without an
    // equation, and ending the skill code at its first character makes it an empty text.
    GridEquationMapper::initializeGrid(gridCells_);
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 6; ++row) {
            GridCellInfo& cell = gridCells_[column][row];
            cell.i = column;
            cell.j = row;
            cell.tag = -1;
            cell.skillCode[0] = '\0';
        }
    }
}

// Fills response_ and returns the pattern that says where its equations go. When there is no
// pattern or no equation it returns null, and both stored responses are still those of the
// previous round.
PatternDetail* PindroScene::generateEquationsWithTopicResultSubType(Equation* equation,
                                                                    TopicResultSubTypeModel* topicResultSubType) {
    if (playStrategy_ == nullptr) return nullptr;
    RefPtr<PindroScene> self(this);
    // The multiplayer edition asks the strategy for the student, since a board there need not
    // belong to the one who is logged in.
    BoxedInteger* studentId =
        isMultiplayerEdition() ? playStrategy_->getStudentId() : Session::getSharedInstance()->getLoggedInStudentId();
    GameBoardDetail* detail = playStrategy_->getGameBoardDetail();
    PatternDetail* pattern = playStrategy_->generateBoardPatternFor(detail != nullptr ? detail->getMode()
                                                                                      : kGameModeStory);
    if (pattern == nullptr) {
        CLSLOG("No board pattern for this board: no candies");
        return nullptr;
    }
    RefPtr<PatternDetail> keptPattern(pattern);
    EquationGeneratorResponse* generated = nullptr;
    // The first attempt is not counted as a retry: with kGenerationRetries at 2 the generator
    // would be asked three times.
    for (int attempt = 0; attempt <= kGenerationRetries; ++attempt) {
        generated = EquationGenerators::getSharedInstance()
                        ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                            studentId, pattern->getTotalEquations(), equation, topicResultSubType, false);
        const std::size_t count =
            generated != nullptr && generated->getEquations() != nullptr ? generated->getEquations()->count() : 0;
        CLSLOG("Generated %zu equations for %d candy cells", count, pattern->getTotalEquations());
        if (count > 0) break;
        CLSLOG("The generation gave no equation (attempt %d)", attempt + 1);
        // An empty response is thrown away, so the test after the loop needs to look for null
        // alone.
        generated = nullptr;
    }
    if (generated == nullptr) {
        CLSLOG("No equations after %d attempts: nothing is placed", kGenerationRetries + 1);
        return nullptr;
    }
    // The order matters: the current response has to be saved before the new one takes its place.
    setOldResponse(response_);
    setResponse(generated);
    GamePlayFacade* plays = FacadeFactory::getSharedGamePlayFacadeInstance();
    auto* level = dynamic_cast<GameScene*>(SceneNode::getParent());
    // An earlier response means this is a refill, so the equations join the play already recorded.
    // The same goes for a later board of a level that has begun. Otherwise a new play is started.
    if (oldResponse_ != nullptr) {
        plays->addNewEquationsDuringGamePlayForStudent(response_, studentId);
    } else if (level != nullptr && level->getGamePlayStarted()) {
        plays->addNewEquationsDuringGamePlayForStudent(response_, studentId);
    } else {
        // The level remembers that its play has begun, so its next board adds to that play instead
        // of starting another.
        if (level != nullptr) level->setGamePlayStarted(true);
        plays->startGamePlayForEquationsForStudent(response_, studentId);
    }
    return pattern;
}

// Generates a given number of equations without a pattern and without a play record.
// initializeGameWithData uses it, since there the peer's cells say where the candies go.
void PindroScene::generateEquations(int count) {
    BoxedInteger* studentId = learnerId();
    setResponse(EquationGenerators::getSharedInstance()
                    ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                        studentId, count, nullptr, nullptr, false));
}

void PindroScene::addGameCandiesWithTopicResultSubType(Equation* equation,
                                                       TopicResultSubTypeModel* topicResultSubType) {
    PatternDetail* pattern = generateEquationsWithTopicResultSubType(equation, topicResultSubType);
    // Without a pattern no equations were produced either, so the board gets no new candies and
    // nothing is merged.
    if (pattern == nullptr) return;
    addCandiesForEquations(pattern);
    // The step holds the two responses themselves and does not read the fields, so another refill
    // within that second cannot change which two are merged. Merging comes after the placing,
    // which therefore sees the new equations alone.
    RefPtr<EquationGeneratorResponse> older(oldResponse_);
    RefPtr<EquationGeneratorResponse> newer(response_);
    runAction(SequenceStep::create({DelayStep::create(1.0f), CallStep::create([older, newer] {
                                        if (newer && older) newer->mergeFrom(older.get());
                                    })}));
}

// The strategy can refuse candies at this point; the grid and the characters are then set up
// without them.
void PindroScene::addGameCandiesIfApplicableTopicResultSubType(Equation* equation,
                                                               TopicResultSubTypeModel* topicResultSubType) {
    if (playStrategy_ != nullptr && playStrategy_->shouldAddCandiesViaInitialize()) {
        addGameCandiesWithTopicResultSubType(equation, topicResultSubType);
    }
}

// Goes through the land row by row and gives the next equation to each cell that the pattern
// fills. Equations are used in order: with 5 equations and 7 such cells the last 2 stay empty.
void PindroScene::addCandiesForEquations(PatternDetail* pattern) {
    clearGridCells();
    LandGrid* land = getLandGrid();
    if (land == nullptr || pattern == nullptr || response_ == nullptr) return;
    RefPtr<RefArray> equations(response_->getEquations());
    std::size_t next = 0;
    // The cell record is 6 by 6, so a larger land is filled no further than that.
    const int rows = std::min(land->getRows(), 6);
    const int cols = std::min(land->getCols(), 6);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < cols; ++column) {
            Equation* equation = nullptr;
            // The pattern is asked with the row first, while the cell methods here take the column
            // first. The equation counter moves on just for cells that take one.
            if (equations && next < equations->count() && pattern->hasEquationAtY(row, column)) {
                equation = equations->atAs<Equation>(next++);
            }
            if (equation != nullptr) {
                const int tag = getCandyTagFor(equation);
                // The record is written before the candy is built, because the next call reads the
                // cell and adds the picture index to it.
                addToGridYTagEquation(column, row, tag, equation);
                addEquationYTagEquation(column, row, tag, equation);
            } else {
                // Empty cells are written as well, so that a record sent to a peer describes the
                // whole land.
                addToGridYTagEquation(column, row, -1, nullptr);
            }
        }
    }
}

void PindroScene::addToGridYTagEquation(int column, int row, int tag, Equation* equation) {
    if (column < 0 || column >= 6 || row < 0 || row >= 6) return;
    GridCellInfo& cell = gridCells_[column][row];
    // Without an equation the cell gets the defaults and no skill code.
    GridEquationMapper::mapToGridCellInfoFromInto(equation, cell);
    // Written after the mapping, so these values stand whatever the mapping put there. The picture
    // index stays -1 until a candy is chosen.
    cell.i = column;
    cell.j = row;
    cell.tag = tag;
    cell.candyIndex = -1;
}

void PindroScene::addEquationYTagEquation(int column, int row, int tag, Equation* equation) {
    if (equation == nullptr || column < 0 || column >= 6 || row < 0 || row >= 6) return;
    GridCellInfo& cell = gridCells_[column][row];
    // Chosen while the neighbours to the left and in the row below already have theirs, which is
    // what the row-by-row order provides.
    cell.candyIndex = getCandyIndexForY(column, row);
    addEquationAtYTagEquationInfoAndEquation(column, row, tag, equation->description(), cell, equation);
}

// Turns a cell record into a candy on the board. The picture index is taken from the record handed
// in, so a board built from a peer's message can show the peer's pictures.
void PindroScene::addEquationAtYTagEquationInfoAndEquation(int column, int row, int tag, BoxedString* text,
                                                           const GridCellInfo& cell, Equation* equation) {
    LandGrid* land = getLandGrid();
    // An equation without a text gets no candy, and it is not counted in the totals either.
    if (text == nullptr || text->text().empty() || land == nullptr) return;
    const PointF position = land->grid2ContentPoint(static_cast<float>(column), static_cast<float>(row));
    BaseConsumable* candy = ConsumableBuilder::getSharedInstance()->buildConsumableWithEquationAndIndex(
        tag, equation, cellIdentifier(column, row), position, cell.candyIndex);
    if (candy == nullptr) {
        CLSLOG("No candy for the cell %dx%d", column, row);
        return;
    }
    // Size and place are set before the candy joins the board, and it starts out invisible so that
    // it can fade in.
    standOnCell(candy, position);
    candy->setEquation(equation);
    addConsumable(candy);
    // From here on the candy can be found by its cell and is counted among the answers left.
    if (RefArray* list = getFloatingSprites()) list->append(candy);
    GameBoardDetail* detail = gameBoardDetail();
    if (detail != nullptr) {
        const bool correct = equation != nullptr && equation->getIsCorrect();
        detail->addTotalCorrectAnswersAndTotalWrongAnswers(correct ? 1 : 0, correct ? 0 : 1);
    }
}

// Places an item so that its picture stands on the cell's point instead of being centred on it.
// Used for candies and power-ups alike.
void PindroScene::standOnCell(BaseConsumable* item, const PointF& position) {
    LandGrid* land = getLandGrid();
    if (item == nullptr || land == nullptr) return;
    // The scale must come first, as the lift is worked out from the scaled height.
    item->computeAndUpdateIconAndLabelScale(static_cast<float>(land->getCellWidth()));
    Sprite* icon = item->getIconSprite();
    // Half the drawn height: a picture 80 high at scale 0.5 is lifted by 20, so a cell point of
    // (200, 100) gives (200, 120).
    const float lift = icon != nullptr ? icon->getContentSize().height * icon->getScaleY() * 0.5f : 0.0f;
    const PointF placed(position.x, position.y + lift);
    item->updateIconPositionAndLabelPosition(placed, placed);
    // Fully transparent until appearRandomly brings the item in.
    item->updateIconOpacityAndLabelOpacity(0.0f, 0.0f);
}

void PindroScene::addConsumable(BaseConsumable* candy) {
    if (candy == nullptr) return;
    candy->addToParentZ(static_cast<SceneNode*>(this), kCandyZ);
    candy->appearRandomly();
    setIsEffectFlagDirty(true);
}

// A correct equation gets the common correct tag, while a wrong one is tagged with its own answer,
// for instance 12. That value is what flashWrongAnswerAndTagAndMode later uses to explain the
// mistake. -1 means no equation.
int PindroScene::getCandyTagFor(Equation* equation) {
    if (equation == nullptr) return -1;
    return equation->getIsCorrect() ? BaseConsumable::kCorrectTag : equation->intAnswer();
}

// Lists the pictures of the neighbours filled earlier: the cell to the left and the three in the
// row below. For column 2, row 1 these are (1, 1), (2, 0), (1, 0) and (3, 0); the first cell of
// the board has none.
std::vector<int> PindroScene::buildAdjacentJellyIndicesY(int column, int row) {
    std::vector<int> excluded;
    auto take = [&](int c, int r) {
        if (c < 0 || c >= 6 || r < 0 || r >= 6) return;
        // An empty neighbour contributes -1, which rules out no real picture.
        excluded.push_back(gridCells_[c][r].candyIndex);
    };
    if (column >= 1) take(column - 1, row);
    if (row >= 1) {
        take(column, row - 1);
        if (column >= 1) take(column - 1, row - 1);
        if (column <= 4) take(column + 1, row - 1);
    }
    return excluded;
}

int PindroScene::getCandyIndexForY(int column, int row) {
    const std::vector<int> excluded = buildAdjacentJellyIndicesY(column, row);
    // Four neighbours leave at least three of the seven kinds.
    for (;;) {
        const int index = BaseConsumable::getRandomCandyIndex();
        // Drawing goes on until a picture differs from those neighbours, so equal pictures do not
        // touch, not even at a corner.
        if (index != -1 && std::find(excluded.begin(), excluded.end(), index) == excluded.end()) return index;
    }
}

// Finds an item by its cell text. Power-ups and the hidden candies that replace them are built
// with the identifier of the item whose place they take, so a cell stays findable through such
// changes.
BaseConsumable* PindroScene::findTileForLocation(int column, int row) {
    RefArray* list = getFloatingSprites();
    if (list == nullptr) return nullptr;
    // Eaten candies stay in the list, hidden: they are found too, so that a
    // walk onto an eaten cell is told as a neutral answer.
    BoxedString* identifier = cellIdentifier(column, row);
    for (RefCounted* object : *list) {
        if (object == nullptr) break;
        auto* candy = dynamic_cast<BaseConsumable*>(object);
        BoxedString* own = candy != nullptr ? candy->getIdentifier() : nullptr;
        if (own != nullptr && own->text() == identifier->text()) return candy;
    }
    return nullptr;
}

BaseConsumable* PindroScene::findTileForLocation(const PointF& cell) {
    BaseConsumable* found = findTileForLocation(static_cast<int>(cell.x), static_cast<int>(cell.y));
    // This form answers for Candy objects alone; another kind of item on the cell gives null.
    return dynamic_cast<Candy*>(found) != nullptr ? found : nullptr;
}

BaseConsumable* PindroScene::findCurrentTileForPlayer(Character* character) {
    LandGrid* land = getLandGrid();
    if (character == nullptr || land == nullptr) return nullptr;
    // The ground position is used because the cell that matters is the one the figure stands on.
    const PointF cell = land->content2GridCoord(character->getGroundPosition());
    return findTileForLocation(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

BaseConsumable* PindroScene::canProcessTile(Character* character) { return findCurrentTileForPlayer(character); }

// Collects the cells of the candies still shown. The array is built anew at each call from the
// list as it is, so the counts taken from it need no bookkeeping when a candy is eaten.
RefArray* PindroScene::positionsOfVisibleCandies(bool correct) {
    RefArray* positions = RefArray::create();
    RefArray* list = getFloatingSprites();
    if (list == nullptr) return positions;
    for (RefCounted* object : *list) {
        auto* candy = dynamic_cast<BaseConsumable*>(object);
        if (candy == nullptr || !isPictureShown(candy)) continue;
        const int tag = candy->getTag();
        const bool isCorrectTag = tag == BaseConsumable::kCorrectTag || tag == BaseConsumable::kCorrectWithHintTag;
        // Power-ups are built with the correct tag, so they have to be kept out of the correct
        // answers, or one lying on the board would stop the game from ending. Eaten candies are
        // kept out of the wrong ones.
        const bool keep = correct ? isCorrectTag && candy->isNotPowerUp()
                                  : !isCorrectTag && tag != BaseConsumable::kEatenTag;
        if (keep) positions->append(RefVec2::create(candy->getGridPosition()));
    }
    return positions;
}

RefArray* PindroScene::getAnswersPositions() { return positionsOfVisibleCandies(true); }

RefArray* PindroScene::getInCorrectAnswersPositions() { return positionsOfVisibleCandies(false); }

int PindroScene::getTotalAnswersLeft() { return static_cast<int>(getAnswersPositions()->count()); }

int PindroScene::getTotalInCorrectAnswersLeft() { return static_cast<int>(getInCorrectAnswersPositions()->count()); }

int PindroScene::getTotalCorrectAnswers() {
    // Without a response the number counted while placing a peer's candies is used.
    if (response_ == nullptr) return initialTotalCorrectAnswers_;
    RefArray* correct = response_->getCorrectEquations();
    return correct != nullptr ? static_cast<int>(correct->count()) : 0;
}

bool PindroScene::anyCandiesLeft() {
    RefArray* list = getFloatingSprites();
    if (list == nullptr) return false;
    for (RefCounted* object : *list) {
        auto* candy = dynamic_cast<Candy*>(object);
        // Despite its name this asks for correct candies that are still shown; wrong ones, and
        // those tagged with a hint, do not count.
        if (candy != nullptr && candy->getTag() == BaseConsumable::kCorrectTag && isPictureShown(candy)) return true;
    }
    return false;
}

// Looks at the bad character alone. A board without one has nobody alive in this sense.
bool PindroScene::anyCharactersAlive() {
    Character* bad = playStrategy_ != nullptr ? playStrategy_->getBadCharacter() : nullptr;
    return bad != nullptr && !bad->getIsDead();
}

// Tells whether a correct candy remains that can be reached. Three or more end the question at
// once, none means true, and for one or two the monster's reach decides.
bool PindroScene::noCorrectAnswerOnTheBoard() {
    RefArray* answers = getAnswersPositions();
    const std::size_t left = answers->count();
    if (left > 2) return false;
    if (left == 0) return true;
    Character* bad = playStrategy_ != nullptr ? playStrategy_->getBadCharacter() : nullptr;
    LandGrid* land = getLandGrid();
    // Without a monster nothing guards the last candies, so they still count as left.
    if (bad == nullptr || land == nullptr) return false;
    // The board's own position is taken off, because the land works in the board's coordinates.
    const PointF badCell = land->content2GridCoord(bad->getPosition() - getPosition());
    const PointF radius = bad->getAttackRadius();
    for (RefCounted* object : *answers) {
        auto* cell = dynamic_cast<RefVec2*>(object);
        if (cell == nullptr) continue;
        // A correct candy outside the monster's reach can still be eaten.
        if (!TessavonUtil::getSharedInstance()->isPointWithinAttackRadius(badCell, radius, cell->getPosition())) {
            return false;
        }
    }
    // Reached when each candy left lies within the attack radius. With two left and one of them
    // outside, the loop has already answered false.
    return true;
}

bool PindroScene::canSpawnNewCandies() {
    // The list is emptied as soon as a refill begins, so the board then looks as if no answer were
    // left. The respawning flag keeps that from starting a second refill.
    return !getIsReSpawning() && gameStarted_ && !gameOver_ && noCorrectAnswerOnTheBoard();
}

void PindroScene::spawnNewCandies() {
    if (!canSpawnNewCandies()) return;
    // Set before the removal, so that a call coming in meanwhile is refused.
    setIsReSpawning(true);
    removeExistingCandies(1.0f);
    // The old candies take at most 1 second of waiting and 0.25 seconds of fading, so they are
    // gone when the new ones arrive at 1.5 seconds.
    performSelectorWithObjectAfterDelay(selector_void(PindroScene::addNewGameCandies), 1.5f);
}

void PindroScene::addNewGameCandies() {
    // The game may have ended during the delay, and no candies are added to a finished board.
    if (gameOver_ || response_ == nullptr) return;
    RefPtr<PindroScene> self(this);
    RefArray* correct = response_->getCorrectEquations();
    Equation* first = correct != nullptr ? correct->atAs<Equation>(0) : nullptr;
    // Without a correct equation to follow, the next board is generated without a reference.
    Equation* reference = first != nullptr ? first->cloneWithAnswer(response_->getAnswer()) : nullptr;
    // Held because the generation replaces response_, which may have been the last to keep this
    // topic.
    RefPtr<TopicResultSubTypeModel> topic(response_->getTopicResultSubType());
    addGameCandiesWithTopicResultSubType(reference, topic.get());
    // The refill counts as finished 1.3 seconds after the new candies are placed. Until then they
    // cannot be highlighted and no further refill or power-up can start.
    runAction(SequenceStep::create({DelayStep::create(0.3f), CallStep::create([this] {
                                        playSound(BoxedString::create(kSoundWooshReverse));
                                    }),
                                    DelayStep::create(1.0f), CallStep::create([this] { setIsReSpawning(false); })}));
}

// The plain form uses a factor of 1, which makes a candy wait between half a second and a second.
void PindroScene::removeExistingCandies() { removeExistingCandies(1.0f); }

// Lets the candies shrink and fade one after another, then empties the list at once. The nodes
// live on until their fading is done, but look-ups and counts already see an empty board.
void PindroScene::removeExistingCandies(float factor) {
    RefArray* list = getFloatingSprites();
    if (list == nullptr) return;
    // Works on a copy, because removePowerUp exchanges entries of the real list while this loop is
    // running.
    RefPtr<RefArray> items(list->clone());
    for (RefCounted* object : *items) {
        auto* candy = dynamic_cast<BaseConsumable*>(object);
        if (candy == nullptr) continue;
        // A power-up goes through removePowerUp, so that the level hears of it. That puts a hidden
        // candy in its place, which is cleared away further down.
        if (!candy->isNotPowerUp()) {
            removePowerUp();
            continue;
        }
        // The random part lies between 50 and 100: with a factor of 1, a draw of 73 waits 0.73
        // seconds. The spread keeps the candies from vanishing all at once.
        const float wait = static_cast<float>(TessavonRandom::getSharedInstance()->randomBetweenAnd(50, 100)) *
                           factor / 100.0f;
        candy->runActionOnChildren(SequenceStep::create(
            {DelayStep::create(wait), ParallelStep::create({ScaleToStep::create(0.25f, 0.0f), FadeOutStep::create(0.25f)})}));
        // Once faded the node goes, or every refill would leave a board's worth behind.
        candy->runAction(SequenceStep::create(
            {DelayStep::create(wait + 0.25f), CallStep::create([candy] { candy->removeFromParentAndCleanup(true); })}));
    }
    runAction(SequenceStep::create(
        {DelayStep::create(0.5f), CallStep::create([this] { playSound(BoxedString::create(kSoundWoosh)); })}));
    if (RefArray* current = getFloatingSprites()) {
        // The hidden candies that took the power-ups' places have nothing to fade.
        for (RefCounted* object : *current) {
            auto* left = dynamic_cast<BaseConsumable*>(object);
            if (left != nullptr && items->indexOf(left) < 0) left->removeFromParentAndCleanup(true);
        }
        // Must come last, since the loop above needs the list to find the items that were not in
        // the copy.
        current->clear();
    }
}

// Unlike a refill this does not ask how many answers are left; the free cells are checked in
// spawnNewPowerUp.
bool PindroScene::canSpawnNewPowerUps() { return gameStarted_ && !gameOver_ && !getIsReSpawning(); }

// Puts one power-up on a cell whose candy has been eaten. It returns false without changing the
// board when a power-up is already shown, when too few cells are free, or when none can be built.
bool PindroScene::spawnNewPowerUp() {
    if (!canSpawnNewPowerUps() || layerDetail_ == nullptr) return false;
    RefArray* types = layerDetail_->getPowerUpTypes();
    RefArray* list = getFloatingSprites();
    LandGrid* land = getLandGrid();
    Character* hero = playStrategy_ != nullptr ? playStrategy_->getGoodCharacter() : nullptr;
    if (types == nullptr || types->empty() || list == nullptr || land == nullptr) return false;
    // A level's hero stands in the level's coordinates; the cell is this layer's.
    PointF heroPoint = hero != nullptr ? hero->getPosition() : PointF();
    if (auto* level = dynamic_cast<GameScene*>(SceneNode::getParent())) {
        heroPoint = level->getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(heroPoint, getLayerIndex());
    }
    // Without a hero the cell is (-1, -1), which matches no cell of the board.
    const PointF heroCell = hero != nullptr ? land->content2GridCoord(heroPoint) : PointF(-1.0f, -1.0f);
    std::vector<BaseConsumable*> candidates;
    for (RefCounted* object : *list) {
        auto* candy = dynamic_cast<BaseConsumable*>(object);
        if (candy == nullptr) continue;
        // One power-up at a time: the first one found on show ends the search.
        if (!candy->isNotPowerUp() && isPictureShown(candy)) return false;
        Sprite* icon = candy->getIconSprite();
        // Hidden items mark the free cells. The hero's own cell is left out, so that he does not
        // collect the power-up without moving.
        const bool hidden = icon == nullptr || !icon->isVisible();
        const PointF cell = candy->getGridPosition();
        const bool onHero = static_cast<int>(cell.x) == static_cast<int>(heroCell.x) &&
                            static_cast<int>(cell.y) == static_cast<int>(heroCell.y);
        if (hidden && !onHero) candidates.push_back(candy);
    }
    // At least three free cells are needed, so a power-up does not appear right after the first
    // candies are eaten.
    if (candidates.size() <= 2) return false;
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    BaseConsumable* candidate =
        candidates[static_cast<std::size_t>(random->randomBetweenAnd(0, static_cast<int>(candidates.size()) - 1))];
    // Held because the candidate's identifier and place are still needed while power-ups are
    // built, and it leaves the list when it is replaced.
    RefPtr<BaseConsumable> keptCandidate(candidate);
    const PointF cell = candidate->getGridPosition();
    RefArray* excluded = RefArray::create();
    // The draw starts from 0, so the -1 excludes no real type; it merely gives the list a first
    // entry.
    excluded->append(BoxedInteger::create(-1));
    BaseConsumable* powerUp = nullptr;
    // Tries the types in random order. One that cannot be built, or that does not suit the hero,
    // is excluded from the next draw, so the loop needs no more rounds than there are types.
    for (std::size_t tried = 0; tried < types->count(); ++tried) {
        BoxedInteger* drawn = random->randomBetweenAndExcludingNumbers(
            BoxedInteger::create(0), BoxedInteger::create(static_cast<int>(types->count()) - 1), excluded);
        const int index = drawn != nullptr ? drawn->getValue() : 0;
        // It takes over the candidate's identifier, so it is found under the same cell. The
        // correct tag with a blank equation is why the answer count has to filter power-ups out.
        BaseConsumable* built = ConsumableBuilder::getSharedInstance()->buildConsumableWithTypeAndIndex(
            types->atAs<BoxedString>(static_cast<std::size_t>(index)), BaseConsumable::kCorrectTag,
            Equation::createBlank(), candidate->getIdentifier(), land->grid2ContentPoint(cell.x, cell.y), 0);
        if (built == nullptr) {
            excluded->append(BoxedInteger::create(index));
            continue;
        }
        powerUp = built;
        auto* power = dynamic_cast<PowerConsumable*>(built);
        if (power == nullptr || power->isValidForCharacter(dynamic_cast<GoodCharacter*>(hero))) break;
        excluded->append(BoxedInteger::create(index));
    }
    if (powerUp == nullptr) return false;
    // Placed and faded in as a candy is.
    standOnCell(powerUp, land->grid2ContentPoint(cell.x, cell.y));
    replacefloatingSpriteWith(candidate, powerUp);
    powerUp->appearRandomly();
    setIsEffectFlagDirty(true);
    return true;
}

// Exchanges an item in the list and on the board. It keeps the old item's index; one that is not
// in the list has its replacement added at the end.
void PindroScene::replacefloatingSpriteWith(BaseConsumable* old, BaseConsumable* replacement) {
    RefArray* list = getFloatingSprites();
    if (list == nullptr || old == nullptr || replacement == nullptr) return;
    // The list gives up its reference when the entry is replaced, while the old item still has to
    // be taken off the board afterwards.
    RefPtr<BaseConsumable> keptOld(old);
    const int index = list->indexOf(old);
    if (index >= 0) {
        list->replaceAt(static_cast<std::size_t>(index), replacement);
    } else {
        list->append(replacement);
    }
    replacement->addToParentZ(static_cast<SceneNode*>(this), kCandyZ);
    old->removeFromParentAndCleanup(true);
}

// Takes the power-up off the board and leaves a hidden, eaten candy in its cell, so the cell is
// still found and can be used again.
void PindroScene::removePowerUp() {
    RefArray* list = getFloatingSprites();
    LandGrid* land = getLandGrid();
    if (list == nullptr || land == nullptr) return;
    for (RefCounted* object : *list) {
        auto* powerUp = dynamic_cast<BaseConsumable*>(object);
        if (powerUp == nullptr || powerUp->isNotPowerUp()) continue;
        const PointF cell = powerUp->getGridPosition();
        BaseConsumable* eaten = ConsumableBuilder::getSharedInstance()->buildConsumableWithTypeAndIndex(
            BoxedString::create(ConsumableBuilder::kCandyType), BaseConsumable::kEatenTag, Equation::createBlank(),
            powerUp->getIdentifier(), land->grid2ContentPoint(cell.x, cell.y), 0);
        if (eaten != nullptr) {
            // Hiding the icon is what makes the cell count as free for the next power-up.
            if (Sprite* icon = eaten->getIconSprite()) icon->setVisible(false);
            replacefloatingSpriteWith(powerUp, eaten);
        }
        if (auto* level = dynamic_cast<GameScene*>(SceneNode::getParent())) {
            level->raiseEventWithData(kPowerUpRemoved, nullptr);
        }
        // Leaves after the first one. The list has just been changed, so the loop must not go on
        // over it, and spawnNewPowerUp puts out a single power-up at a time.
        return;
    }
}

// Describes the finished board for a peer. Whatever is missing, such as the student, grade or
// topic, is sent as 0 or left at the message's default.
MessageGameBegin PindroScene::buildBeginMessage(BoxedString* answerText) {
    MessageGameBegin message;
    GameBoardDetail* detail = gameBoardDetail();
    message.timeout = detail != nullptr ? detail->getCountTime() : 0;
    // The answer travels as a number: the text "12" becomes 12.
    message.prompt = answerText != nullptr ? answerText->intValue() : 0;
    BoxedInteger* studentId = learnerId();
    auto* student = studentId != nullptr ? dynamic_cast<StudentModel*>(
                                               FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(studentId))
                                         : nullptr;
    GradeModel* grade = student != nullptr ? student->getGrade() : nullptr;
    message.studentGrade = grade != nullptr && grade->getEntityId() != nullptr ? grade->getEntityId()->getValue() : 0;
    // The copied cells carry the picture indices as well, so the peer can show the same candies in
    // the same places.
    TessavonUtil::getSharedInstance()->copyGridDestination(gridCells_, message.grid);
    TopicResultSubTypeModel* topic = response_ != nullptr ? response_->getTopicResultSubType() : nullptr;
    ResultSubTypeModel* subType = topic != nullptr ? topic->getResultSubType() : nullptr;
    message.resultSubTypeEnum =
        subType != nullptr && subType->getSubTypeEnumValue() != nullptr ? subType->getSubTypeEnumValue()->getValue() : 0;
    TopicModel* topicRecord = topic != nullptr ? topic->getTopic() : nullptr;
    BoxedString* code = topicRecord != nullptr ? topicRecord->getCode() : nullptr;
    // The size of the target field is passed along, because the code has to fit a fixed space in
    // the message.
    if (code != nullptr) GridEquationMapper::copyCode(code->text(), message.topicCode, sizeof message.topicCode);
    return message;
}

// Returns two numbers, the correct cells first and the filled cells second. Cells whose op is 'Z'
// are not counted as filled. With 20 filled cells of which 8 are correct the result is 8 and 20.
RefArray* PindroScene::getTotalEquationsCount(const GridCellInfo (&cells)[6][6]) {
    int correct = 0;
    int filled = 0;
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 6; ++row) {
            if (cells[column][row].op == 'Z') continue;
            ++filled;
            if (cells[column][row].isCorrect) ++correct;
        }
    }
    return RefArray::createWith({BoxedInteger::create(correct), BoxedInteger::create(filled)});
}

// Builds the second player's board from the first one's message. The layout of right and wrong
// cells and the pictures come from the message, while the equations are generated here for this
// learner.
bool PindroScene::initializeGameWithData(const MessageGameBegin& message) {
    RefPtr<PindroScene> self(this);
    CLSLOG("#####Initializing for the player2###");
    if (playStrategy_ != nullptr) playStrategy_->addOverlay();
    onInitializeLayerWithTopicResultSubType(nullptr, nullptr);
    GameBoardDetail* detail = gameBoardDetail();
    // The time is taken from the message after the set-up, which may have put in a time of its
    // own, so both boards count down from the same value.
    if (detail != nullptr) detail->setCountTime(message.timeout);
    updateCounterOnUI();
    RefArray* counts = getTotalEquationsCount(message.grid);
    const int correct = counts->atAs<BoxedInteger>(0)->getValue();
    const int filled = counts->atAs<BoxedInteger>(1)->getValue();
    generateEquations(filled);
    if (response_ == nullptr) return true;
    // The numbers of right and wrong equations are matched to the message; otherwise the placing
    // below could run out of one kind early.
    response_->adjustCorrectAndWrongEquations(correct);
    BoxedInteger* studentId = learnerId();
    FacadeFactory::getSharedGamePlayFacadeInstance()->startGamePlayForEquationsForStudent(response_, studentId);
    // The set-up above may have placed candies of its own, and they must go before the message's
    // layout is applied.
    removeExistingCandies();
    initialTotalCorrectAnswers_ = 0;
    RefPtr<RefArray> rights(response_->getCorrectEquations());
    RefPtr<RefArray> wrongs(response_->getWrongEquations());
    std::size_t nextRight = 0;
    std::size_t nextWrong = 0;
    RefArray* placed = RefArray::create();
    // Clears what that set-up wrote, so that cells not filled below stay marked as empty.
    clearGridCells();
    // Only cells of this board's land take a candy; a peer's cells beyond it
    // are dropped.
    LandGrid* land = getLandGrid();
    const int rows = land != nullptr ? land->getRows() : 0;
    bool placing = true;
    for (int row = 0; row < rows && placing; ++row) {
        for (int column = 0; column < 6; ++column) {
            const GridCellInfo& peer = message.grid[column][row];
            // A cell without a picture holds no candy on the other board and stays empty here too.
            if (peer.candyIndex == -1) continue;
            Equation* equation = nullptr;
            // The peer's cell decides whether a right or a wrong equation is taken, and the two
            // lists are used up independently.
            if (peer.isCorrect && rights && nextRight < rights->count()) equation = rights->atAs<Equation>(nextRight++);
            if (!peer.isCorrect && wrongs && nextWrong < wrongs->count()) equation = wrongs->atAs<Equation>(nextWrong++);
            // Placing stops when the equations run out.
            if (equation == nullptr) {
                // The break leaves the inner loop alone; clearing the flag also ends the loop over
                // the rows.
                placing = false;
                break;
            }
            const int tag = getCandyTagFor(equation);
            addToGridYTagEquation(column, row, tag, equation);
            // addToGridYTagEquation has just reset the index to -1, so the peer's picture is
            // written after it.
            gridCells_[column][row].candyIndex = peer.candyIndex;
            addEquationAtYTagEquationInfoAndEquation(column, row, tag, equation->description(), peer, equation);
            placed->append(equation);
            if (equation->getIsCorrect()) ++initialTotalCorrectAnswers_;
        }
    }
    // The response is cut down to the equations that got a candy, so what is read from it later
    // matches the board.
    response_->setEquations(placed);
    showPromptAndCounters();
    // As in initializeGame, the flag goes up before the opening tips so that their report is
    // accepted.
    gameStarted_ = true;
    onExecuteTipEventFor("BeforeStart");
    if (playStrategy_ != nullptr) playStrategy_->onAfterInitFromData();
    return true;
}

// ---- GameController's node side

PointF PindroScene::getPosition() { return SceneNode::getPosition(); }

// Gives the corner of the window at which something of full size has to hang to match this board's
// turn: (0, 768) for 90 and (1024, 0) for -90 in a 1024 by 768 window. An unturned board gives its
// own position.
PointF PindroScene::getPositionWithRotation() {
    const float rotation = SceneNode::getRotation();
    if (rotation == 0.0f) return SceneNode::getPosition();
    const SizeF window = landscapeWindow();
    return rotation > 0.0f ? PointF(0.0f, window.height) : PointF(window.width, 0.0f);
}

// The base is named in these forwards because the controller interface declares the same methods;
// a plain call would come back here.
void PindroScene::playSound(BoxedString* path) { TessavonLayerBase::playSound(path); }

void PindroScene::playBackgroundMusic(BoxedString* path) { TessavonLayerBase::playBackgroundMusic(path); }

void PindroScene::stopBackgroundMusic() { TessavonLayerBase::stopBackgroundMusic(); }

// A null node is ignored in these three methods, so callers can pass on the result of a failed
// creation without checking it.
void PindroScene::addChildZ(SceneNode* node, int z) {
    if (node != nullptr) SceneNode::addChild(node, z);
}

void PindroScene::addChildZTag(SceneNode* node, int z, int tag) {
    if (node != nullptr) SceneNode::addChild(node, z, tag);
}

void PindroScene::removeChildCleanup(SceneNode* node, bool cleanup) {
    if (node != nullptr) SceneNode::removeChild(node, cleanup);
}

// Without a land there is nothing to convert with, and the cell comes back unchanged.
PointF PindroScene::gridToContentCoordinates(const PointF& cell) {
    LandGrid* land = getLandGrid();
    return land != nullptr ? land->grid2ContentCoord(cell) : cell;
}
