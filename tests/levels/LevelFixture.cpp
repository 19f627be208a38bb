#include "LevelFixture.h"

#include <unistd.h>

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

RecordingExecutor* RecordingExecutor::create(int rule, std::vector<Record>* records) {
    RecordingExecutor* executor = makeAutoreleased<RecordingExecutor>();
    executor->rule = rule;
    executor->records = records;
    return executor;
}

void RecordingExecutor::execute(GameEventType event, GameScene* /*scene*/, RefCounted* data,
                                ConditionActionPair* /*rule*/, ConditionEvaluationResponse* response) {
    records->push_back(Record{rule, event, RefPtr<RefCounted>(data)});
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
    char pattern[] = "/tmp/q2-level-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/data");
    SettingsStore::getInstance()->close();
    FileAccess* files = FileAccess::getInstance();
    files->reset();
    files->setWritablePath(root_ + "/data/");
    files->setSearchPaths({std::string(Q2_TESTS_DIR) + "/levels/fixtures/", std::string(Q2_ASSETS_DIR) + "/"});
    AudioPlayer::getInstance()->reset();
    LocalizationSystem::destroyInstance();

    DesktopJavaSideConfig config;
    config.dataFolder = root_ + "/data/";
    config.echoLogToStandardOutput = false;
    config.isTablet = false;
    config.packageName = "com.tessavon.quazzle2";
    JavaBridgeDesktop::instance().reset();
    DesktopJavaSide::instance().install(config);
    DesktopJavaSide::instance().clearLoggedLines();
    director()->reset();
    GLView* view = GLView::create("quazzle-2");
    view->setFrameSize(kPhoneWidth, kPhoneHeight);
    view->setDesignResolutionSize(kPhoneWidth, kPhoneHeight, ResolutionPolicy::NoBorder);
    director()->setOpenGLView(view);
    ServerSettings::destroyInstance();
    ServerSettings::sharedInstance();

    TessavonRandom::setSource(TessavonRandom::seededSource(7));
    StoreRandom::setSource(StoreRandom::seededSource(11));
    EpochClock::setSource([] { return 1700000000.0; });
    LearnerFacadeRegistry::installAll();
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Assets/image/activities/math/pindromenu/candies/candies.plist");
    frames->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist");
    frames->addSpriteFramesWithFile("Assets/image/tessavon/fractions/fractions.plist");

    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("ava"), grade != nullptr ? grade->entityIdValue() : 2);
    ASSERT_NE(learner, nullptr);
    studentId_ = learner->entityIdValue();
    Session::getSharedInstance()->beginSessionFor(learner);
}

void LevelFixture::TearDown() {
    kept_.clear();
    records.clear();
    director()->reset();
    drain();
    drain();
    Session::getSharedInstance()->terminateSession();
    SQLDataStore::closeForTesting();
    drain();
    LayerBaseNeighbours::reset();
    AudioPlayer::getInstance()->reset();
    EngineFixture::TearDown();
    TessavonRandom::setSource(nullptr);
    StoreRandom::setSource(nullptr);
    EpochClock::setSource(nullptr);
    LocalizationSystem::destroyInstance();
    ServerSettings::destroyInstance();
    SpriteFrameCache::getInstance()->reset();
    ImageSizeRegistry::getInstance()->clear();
    SettingsStore::getInstance()->close();
    JavaBridgeDesktop::instance().reset();
    FileAccess::getInstance()->reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

GameLevel* LevelFixture::stage(const std::string& name, bool start) {
    GameLevel* level = GameLevel::buildLevelFor(BoxedString::create(name));
    if (level == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(level, GameLevel::kLevelZ);
    if (director()->getRunningScene() == nullptr) {
        runScene(scene);
    } else {
        records.clear();
        director()->replaceScene(scene);
        tick();
    }
    level_ = level;
    level->addParentComponents();
    level->setupComponents();
    level->setupComponents0_1();
    level->setupComponents1();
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
            kept_.emplace_back(recorder);
            pair->setExecutor(recorder);
        }
        ++index;
    }
}

std::vector<GameEventType> LevelFixture::recordedEvents() const {
    std::vector<GameEventType> events;
    for (const leveltest::Record& record : records) events.push_back(record.event);
    return events;
}

PointF LevelFixture::cellPoint(int layer, const PointF& cell) const {
    auto* node = dynamic_cast<GameLevelLayer*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + layer));
    LandGrid* land = level_->getLand();
    const PointF local = land->grid2ContentPoint(cell.x, cell.y);
    const PointF offset = node != nullptr ? node->getPosition() : PointF();
    return PointF(local.x + offset.x, local.y + offset.y);
}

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

bool LevelFixture::logged(const std::string& text) {
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void LevelFixture::clearLog() { DesktopJavaSide::instance().clearLoggedLines(); }

int LevelFixture::queryInt(const std::string& sql) const {
    SqlDatabase db = SqlDatabase::open(root_ + "/data/tessavon-db.sqlite");
    return db.prepare(sql).readInt().value_or(-1);
}
