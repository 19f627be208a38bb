/*
 * Stages a level by name inside a desktop run of the engine, with a store, sprite frames and a
 * logged-in learner, and notes what the level's rules and count-downs do. SetUp must have prepared
 * these surroundings before stage() builds the level and takes it through its setup steps. On the
 * way, rules whose action is named "Record" get an executor that appends to the shared list of
 * records instead of acting. The helpers for enemies and cells work on the level staged last, and
 * TearDown drops the held objects before it closes session, store and device.
 */
#include "LevelFixture.h"

#include <filesystem>

#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/grid/LandGrid.h"
#include "board/GameLevelLayer.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/TessavonEvent.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "engine/AudioPlayer.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "levels/GameLevel.h"
#include "levels/actions/BaseAction.h"
#include "levels/rules/ConditionActionPair.h"
#include "levels/rules/ConditionEvaluationResponse.h"
#include "levels/rules/ConditionEvaluatorActionExecutorPair.h"
#include "levels/rules/ConditionEvaluators.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"
#include "ui/LayerBaseNeighbours.h"

namespace leveltest {

// The list is borrowed, so it must outlive the executor. The executor is autoreleased, and a
// caller that needs it later must hold a reference.
RecordingExecutor* RecordingExecutor::create(int rule, std::vector<Record>* records) {
    RecordingExecutor* executor = makeAutoreleased<RecordingExecutor>();
    executor->rule = rule;
    executor->records = records;
    return executor;
}

void RecordingExecutor::execute(GameEventType event, GameScene* /*scene*/, RefCounted* data,
                                ConditionActionPair* /*rule*/, ConditionEvaluationResponse* response) {
    records->push_back(Record{rule, event, RefPtr<RefCounted>(data)});
    // The cast gives null for a null response or one that is not a RefCounted. An entry is added
    // either way, so responses keeps step with the calls.
    responses.emplace_back(dynamic_cast<RefCounted*>(response));
}

namespace {
// Notes "<name> <seconds>" for each level count-down it hears.
class CountDownListener : public BaseEventHandler {
public:
    static CountDownListener* create(const std::string& name, std::vector<std::string>* log) {
        CountDownListener* power = makeAutoreleased<CountDownListener>();
        power->name_ = name;
        power->log_ = log;
        power->addApplicableEvent(kLevelCountDown);
        return power;
    }
    void applyOnEventWithContext(TessavonEvent* event, EventContext*) override {
        // Data that is missing or not a BoxedInteger is noted as -1. An enemy "T" hearing 3 adds
        // "T 3", and without a number "T -1".
        auto* seconds = dynamic_cast<BoxedInteger*>(event->getData());
        log_->push_back(name_ + " " + std::to_string(seconds != nullptr ? seconds->getValue() : -1));
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};
}  // namespace

}  // namespace leveltest

void LevelFixture::SetUp() {
    EngineFixture::SetUp();
    root_ = PhoneTestDevice::makeRoot("q2-level");
    // A failed assertion leaves SetUp at once. The test body is then skipped, but TearDown still
    // runs.
    ASSERT_FALSE(root_.empty());
    PhoneTestDevice::install(root_, {std::string(Q2_TESTS_DIR) + "/levels/fixtures/", std::string(Q2_ASSETS_DIR) + "/"});

    PhoneTestDevice::openStore(7);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Assets/image/activities/math/pindromenu/candies/candies.plist");
    frames->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist");
    frames->addSpriteFramesWithFile("Assets/image/tessavon/fractions/fractions.plist");

    studentId_ = PhoneTestDevice::logInLearner();
    ASSERT_NE(studentId_, 0);
}

// Kept objects and recorded event data are released first, so they do not hold on to parts of the
// scene when the director is reset. Session and store follow, and the root folder goes last
// because the database file lies under it.
void LevelFixture::TearDown() {
    kept_.clear();
    records.clear();
    director()->reset();
    drain();
    // Destructors run by the first drain may autorelease further objects, which this second one
    // collects.
    drain();
    Session::getSharedInstance()->terminateSession();
    SQLDataStore::closeForTesting();
    drain();
    LayerBaseNeighbours::reset();
    AudioPlayer::getInstance()->reset();
    EngineFixture::TearDown();
    PhoneTestDevice::release(root_);
}

// Returns null, with the running scene untouched, when the level cannot be built. Passing false
// for start leaves the level set up but not begun, so a test can still add to it.
GameLevel* LevelFixture::stage(const std::string& name, bool start) {
    GameLevel* level = GameLevel::buildLevelFor(BoxedString::create(name));
    if (level == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(level, GameLevel::kLevelZ);
    if (director()->getRunningScene() == nullptr) {
        runScene(scene);
    } else {
        // A later level in the same test starts with empty records, but countDowns keeps its
        // earlier entries.
        records.clear();
        director()->replaceScene(scene);
        tick();
    }
    level_ = level;
    level->addParentComponents();
    level->setupComponents();
    level->setupComponents0_1();
    level->setupComponents1();
    // The evaluators must exist by now, since recordRules() returns silently without them, and the
    // swap must precede startLevel() for the opening events to be recorded.
    recordRules(level);
    level->setupComponents0_2();
    level->setUserInteractionEnabled(true);
    if (start) level->startLevel();
    return level;
}

void LevelFixture::recordRules(GameLevel* level) {
    ConditionEvaluators* rules = level->getConditionEvaluators();
    if (rules == nullptr) return;
    int index = 0;
    for (RefCounted* entry : *rules->getEvaluatorExecutorPairs()) {
        auto* pair = static_cast<ConditionEvaluatorActionExecutorPair*>(entry);
        BaseAction* action = pair->getConditionActionPair()->getAction();
        if (action != nullptr && action->getName()->equals("Record")) {
            leveltest::RecordingExecutor* recorder = leveltest::RecordingExecutor::create(index, &records);
            // Holding a reference keeps the recorder and its responses readable until TearDown.
            kept_.emplace_back(recorder);
            pair->setExecutor(recorder);
        }
        // Pairs that are not recorded count too, so a rule's number is its place in the whole
        // list: for the actions Other, Record, Record the recorders get 1 and 2.
        ++index;
    }
}

std::vector<GameEventType> LevelFixture::recordedEvents() const {
    std::vector<GameEventType> events;
    for (const leveltest::Record& record : records) events.push_back(record.event);
    return events;
}

// Converts a cell of a layer to a point in the level by adding the layer node's position: a local
// point (120, 80) in a layer at (960, 0) gives (1080, 80). A layer that is not found adds nothing.
PointF LevelFixture::cellPoint(int layer, const PointF& cell) const {
    auto* node = dynamic_cast<GameLevelLayer*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + layer));
    LandGrid* land = level_->getLand();
    const PointF local = land->grid2ContentPoint(cell.x, cell.y);
    const PointF offset = node != nullptr ? node->getPosition() : PointF();
    return PointF(local.x + offset.x, local.y + offset.y);
}

// Needs a staged level. The character becomes a child of the level itself, not of the layer, which
// is why its position includes the layer's offset. The same name registers it with the level and
// marks its entries in countDowns.
SkeletonCharacter* LevelFixture::enemy(const std::string& name, int layer, const PointF& cell) {
    SkeletonCharacter* character = SkeletonCharacter::create();
    character->setName(BoxedString::create(name));
    character->setPosition(cellPoint(layer, cell));
    character->addToParentZ(static_cast<SceneNode*>(level_), 3);
    character->addPower(leveltest::CountDownListener::create(name, &countDowns));
    level_->addCharacterWithName(character, BoxedString::create(name));
    kept_.emplace_back(character);
    return character;
}

// Matches any part of a line, so a short text can also be found inside a longer number or name.
bool LevelFixture::logged(const std::string& text) {
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void LevelFixture::clearLog() { DesktopJavaSide::instance().clearLoggedLines(); }

// Opens the database file afresh for each query instead of asking the running store. The result is
// -1 when no value is read, which cannot be told from a stored -1.
int LevelFixture::queryInt(const std::string& sql) const {
    SqlDatabase db = SqlDatabase::open(root_ + "/data/tessavon-db.sqlite");
    return db.prepare(sql).readInt().value_or(-1);
}
