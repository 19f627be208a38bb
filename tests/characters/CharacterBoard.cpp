/*
 * Test doubles that let characters run on a land grid while a test reads back what they did. The
 * board keeps the candies placed by putCandy in candies_; tile lookups and answer lists read that
 * list, while controller callbacks such as verdicts, sounds and life losses append to public
 * vectors in call order. The health bar likewise records its updates and forwards display calls to
 * a scene node, which init must create first. The monster registers its animations and then
 * finishes its set-up, and the recording power turns the events it hears into lines of a log that
 * the caller owns.
 */
#include "CharacterBoard.h"

#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "characters/consumables/Candy.h"
#include "characters/events/TessavonEvent.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"

// The board's peer message record is not used by characters.
struct MessageGameBegin {};

namespace charactertest {

// ---- the board

TestBoard* TestBoard::create(int rows) {
    // A board whose init fails is deleted directly, because it has not been handed to the
    // autorelease pool yet. A good one comes back autoreleased, so a caller that keeps it must
    // retain it or add it to a parent.
    auto* board = new TestBoard();
    if (!board->initWithRows(rows)) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool TestBoard::initWithRows(int rows) {
    if (!Layer::init()) return false;
    // Six columns by the given number of rows. The computed integers are 768 / 12 = 64 and 768 * 4
    // / 768 = 4.
    LandGrid* grid = LandGrid::create()->initWithParams(rows, 6, static_cast<int>(kHeight / 12),
                                                        static_cast<int>(kHeight * 4 / 768), false,
                                                        BoxedString::create("monster"), rows, SizeF(kWidth, kHeight));
    if (grid == nullptr) return false;
    // Coordinate lookups and the destructor reach the grid through getLandGrid, so it has to be
    // stored here.
    setLandGrid(grid);
    grid->addToParentOffsetEndIndexRows(this, 0, 0, rows);
    return true;
}

TestBoard::~TestBoard() {
    // Gives back the reference that putCandy took on each candy.
    for (BaseConsumable* candy : candies_) candy->release();
    // The rows hold the grid back.
    if (getLandGrid() != nullptr) getLandGrid()->onBeforeExit();
}

BaseConsumable* TestBoard::putCandy(const PointF& cell, int tag, bool selected) {
    Candy* candy = Candy::create();
    // candyAt builds the same text to find the candy again, so the two formats must stay alike.
    // The casts drop fractions: (2, 3) and (2.7, 3.2) both give "2x3".
    BoxedString* identifier = BoxedString::format("%dx%d", static_cast<int>(cell.x), static_cast<int>(cell.y));
    candy->initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTagAndIndex(
        nullptr, BoxedString::create("BubblegumSans-Regular.ttf"), 20, getLandGrid()->grid2ContentPoint(cell.x, cell.y),
        identifier, tag, 0);
    candy->setTag(tag);
    candy->setSelected(selected);
    SceneNode::addChild(candy, 5);
    // The board's own reference, besides the scene tree's, keeps the pointers in candies_ valid
    // after a candy leaves its parent.
    candy->retain();
    candies_.push_back(candy);
    return candy;
}

// Matches on the identifier, not on where the candy is drawn. Hidden candies are passed over, and
// if several visible ones share a cell, the one put there first wins.
BaseConsumable* TestBoard::candyAt(const PointF& cell) {
    BoxedString* identifier = BoxedString::format("%dx%d", static_cast<int>(cell.x), static_cast<int>(cell.y));
    for (BaseConsumable* candy : candies_) {
        if (candy->getIdentifier() != nullptr && candy->getIdentifier()->equals(identifier) && candy->isVisible())
            return candy;
    }
    return nullptr;
}

// Goes from the character's ground position to a grid cell and then to the candy there; a null
// character gives null.
BaseConsumable* TestBoard::candyUnder(Character* character) {
    if (character == nullptr) return nullptr;
    return candyAt(getLandGrid()->content2GridCoord(character->getGroundPosition()));
}

RefArray* TestBoard::candyCells(bool correct) {
    RefArray* cells = RefArray::create();
    for (BaseConsumable* candy : candies_) {
        if (!candy->isVisible()) continue;
        const int tag = candy->getTag();
        // Both correct tags count as correct. Whatever is neither correct nor eaten counts as
        // wrong, so an eaten candy lands in neither list.
        const bool isCorrect = tag == BaseConsumable::kCorrectTag || tag == BaseConsumable::kCorrectWithHintTag;
        const bool isWrong = !isCorrect && tag != BaseConsumable::kEatenTag;
        if ((correct && isCorrect) || (!correct && isWrong)) cells->append(RefVec2::create(candy->getGridPosition()));
    }
    return cells;
}

// A null path is recorded as an empty string, so the number of entries still equals the number of
// calls.
void TestBoard::playSound(BoxedString* path) { sounds.push_back(path != nullptr ? path->text() : ""); }

void TestBoard::onEatCorrectAnswerFindWithHint(Character* character, BaseConsumable* candy, bool withHint) {
    verdicts.push_back({withHint ? "correct with hint" : "correct", character, candy});
}

void TestBoard::onEatNeutralAnswerFind(Character* character, BaseConsumable* candy) {
    verdicts.push_back({"neutral", character, candy});
}

void TestBoard::onEatWrongAnswerFind(Character* character, BaseConsumable* candy) {
    verdicts.push_back({"wrong", character, candy});
}

void TestBoard::onChangeAnswerFind(Character* character, BaseConsumable* candy) {
    answerChanges.emplace_back(character, candy);
}

// Both queries give the same answer, the visible candy under the character, and change nothing on
// the board.
BaseConsumable* TestBoard::canProcessTile(Character* character) { return candyUnder(character); }
BaseConsumable* TestBoard::findCurrentTileForPlayer(Character* character) { return candyUnder(character); }

BaseConsumable* TestBoard::findTileForLocation(int column, int row) {
    return candyAt(PointF(static_cast<float>(column), static_cast<float>(row)));
}

BaseConsumable* TestBoard::findTileForLocation(const PointF& cell) { return candyAt(cell); }

RefArray* TestBoard::getAnswersPositions() { return candyCells(true); }
RefArray* TestBoard::getInCorrectAnswersPositions() { return candyCells(false); }

// A null event is recorded as 0, so the call still shows up in the list.
void TestBoard::onAfterMovePlayer(TessavonEvent* event) {
    movesReported.push_back(event != nullptr ? static_cast<int>(event->getType()) : 0);
}

MessageGameBegin TestBoard::initializeGame() { return MessageGameBegin{}; }

void TestBoard::onCollectCandyByAt(Character*, const PointF& cell) { collectedAt.push_back(cell); }

bool TestBoard::isTouchOnLand(const PointF& cell) { return getLandGrid()->isTouchOnLand(cell); }

PointF TestBoard::gridToContentCoordinates(const PointF& cell) { return getLandGrid()->grid2ContentCoord(cell); }

void TestBoard::onReduceLifeOfWithImpact(Character* character, int impact) {
    lifeReductions.emplace_back(character, impact);
}

// ---- the health bar

CharacterHealthBar* TestHealthBar::make() {
    auto* bar = new TestHealthBar();
    bar->autorelease();
    return bar;
}

// The null test covers a bar that was made but never initialised. The background needs no release
// of its own, as the node holds it.
TestHealthBar::~TestHealthBar() {
    if (node_) node_->release();
}

// The starting values go in as the first update, marked visible, so a later call to the update
// method is entry 1 and not entry 0.
bool TestHealthBar::init(int count, int total, float x, float y, BoxedString*) {
    assignRetained(node_, SceneNode::create());
    background_ = SceneNode::create();
    background_->setOpacity(0);
    node_->addChild(background_);
    node_->setPosition(PointF(x, y));
    updates.push_back({count, total, true});
    return true;
}

void TestHealthBar::addToParentZ(SceneNode* parent, int z) { parent->addChild(node_, z); }
void TestHealthBar::setScale(float scale) { node_->setScale(scale); }

// The tag is not recorded. Visibility is both noted and applied to the node, whereas setVisible
// changes the node without adding an entry.
void TestHealthBar::updateAndTotalCandiesToCollectAndTagAndIsVisible(int count, int total, int, bool visible) {
    updates.push_back({count, total, visible});
    node_->setVisible(visible);
}

void TestHealthBar::setPosition(const PointF& position) { node_->setPosition(position); }
void TestHealthBar::setVisible(bool visible) { node_->setVisible(visible); }
ActionStep* TestHealthBar::runAction(ActionStep* action) { return node_->runAction(action); }
// Detaches the node from the scene, but the bar's own reference keeps it alive until the
// destructor.
void TestHealthBar::onBeforeExit() { node_->removeFromParent(true); }

// ---- the monster

TestMonster* TestMonster::create() { return makeAutoreleased<TestMonster>(); }

// The integer is ignored. Each health change is registered under its own life status, so a status
// selects one animation, while the idle and surprise ones are registered as healthy.
bool TestMonster::initCharacter(int) {
    setName(BoxedString::create("monster"));
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("idle", false, kIdleAnimation, kHealthy);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("eyes", true, kIdleAnimation, kHealthy);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("wounded", false, kHealthChangeAnimation, kWounded);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("badly_wounded", false, kHealthChangeAnimation,
                                                              kBadlyWounded);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("death", false, kHealthChangeAnimation, kDead);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("surprised", false, kSurpriseAnimation, kHealthy);
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

BoxedString* TestMonster::className() { return BoxedString::create("TestMonster"); }

// ---- the recording power

RecordingPower* RecordingPower::create(const std::string& who, std::vector<EventType> types,
                                       std::vector<std::string>* log, std::vector<double>* times) {
    RecordingPower* power = makeAutoreleased<RecordingPower>();
    if (power == nullptr) return nullptr;
    power->who_ = who;
    power->log_ = log;
    power->times_ = times;
    for (EventType type : types) power->addApplicableEvent(type);
    return power;
}

void RecordingPower::note(const std::string& entry) {
    log_->push_back(entry);
    // One time is added per log entry, so with both vectors empty at the start, times[i] belongs
    // to log[i]. Microseconds become seconds: 1500000 gives 1.5.
    if (times_ != nullptr) times_->push_back(SceneDirector::getInstance()->getTotalTimeMicros() / 1e6);
}

void RecordingPower::applyOnEventWithContext(TessavonEvent* event, EventContext*) {
    note(who_ + " " + std::to_string(event->getType()));
}

// The word "other" is what lets a test tell an event raised on the opposite character from one
// raised on the power's own.
void RecordingPower::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext*) {
    note(who_ + " other " + std::to_string(event->getType()));
}

}  // namespace charactertest
