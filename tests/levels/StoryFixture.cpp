#include "StoryFixture.h"

#include <filesystem>
#include <fstream>

#include "app/AppConstants.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/AudioPlayer.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/VideoPlayer.h"
#include "levels/story/StoryAnswers.h"
#include "levels/story/StoryControllerNeighbours.h"
#include "levels/story/StoryScene.h"
#include "levels/story/VideoScene.h"
#include "platform/DesktopJavaSide.h"
#include "screens/ScreenNeighbours.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "services/ServerSettings.h"
#include "services/analytics/LegacyAnalytics.h"
#include "support/StandInScreen.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/TessavonLayerBase.h"


// Turns what is sent to the app's own tracking id into plain strings, such as "screen
// StoryCompleted" or category/action/label. Calls for other ids are dropped, so a report sent to
// several ids is listed once.
struct StoryFixture::RecordingAnalytics : public LegacyAnalytics {
    std::vector<std::string> events;
    void configure() override {}
    void send(const std::string& id, const std::string& category, const std::string& action, const std::string& label,
              const int*) override {
        if (id == AppConstants::getInstance()->trackingId) events.push_back(category + "/" + action + "/" + label);
    }
    void sendScreen(const std::string& id, const std::string& name) override {
        if (id == AppConstants::getInstance()->trackingId) events.push_back("screen " + name);
    }
    // Records nothing, so events() cannot show whether this overload was called.
    void sendScreen(const std::string&, RefDictionary*, const std::string&, const std::string&) override {}
};

void StoryFixture::SetUp() {
    EngineFixture::SetUp();
    root_ = PhoneTestDevice::makeRoot("q2-story");
    // A fatal failure here skips the test body, but GoogleTest still runs TearDown.
    ASSERT_FALSE(root_.empty());
    // The test's own assets directory, where writeAsset puts its files, is listed ahead of the
    // shipped assets and the shared fixtures.
    PhoneTestDevice::install(root_, {root_ + "/assets/", std::string(Q2_ASSETS_DIR) + "/", std::string(Q2_TESTS_DIR) + "/levels/fixtures/"});
    analytics_ = new RecordingAnalytics();
    LegacyAnalytics::replaceSharedInstance(analytics_);

    PhoneTestDevice::openStore(5);
    execute("INSERT INTO Scenes (name, act, sequence, type, worldId) "
            "VALUES ('StoryFixture', 'StoryFixture', 15, 'StoryScene', 1)");

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ImageSizeRegistry* images = ImageSizeRegistry::getInstance();
    // Buttons of the controls layer that the build does not ship, known by their size.
    for (const char* name : {"settings.png", "pause.png", "rewind.png"}) {
        // A registered size and a frame under the plain file name are enough to build a button
        // without an image file. The frame covers the whole 80 by 80 texture.
        const std::string texture = std::string("frames/") + name;
        images->registerImage(texture, SizeF(80.0f, 80.0f));
        frames->addSpriteFrame(SpriteFrame::create(texture, RectF(0.0f, 0.0f, 80.0f, 80.0f)), name);
    }
    // All files in the video table get the same length, so a test knows how far to advance to
    // reach a video's end.
    for (const auto& entry : VideoScene::videoTable()) VideoPlayer::setDurationForFile(entry.second, kVideoSeconds);

    studentId_ = PhoneTestDevice::logInLearner();
    // The row helpers bind this id, so with 0 they would look for a learner that was never logged
    // in.
    ASSERT_NE(studentId_, 0);

    StoryAnswers::install();
    // The builders capture this fixture and would outlive it, which is why TearDown resets
    // StoryControllerNeighbours.
    StoryControllerNeighbours::setMapSceneBuilder([this](const std::string& name) {
        screens_.push_back("map " + name);
        return StandInScreen::scene("MapScene", name);
    });
    StoryControllerNeighbours::setPlanetsSceneBuilder([this](const std::string& name) {
        screens_.push_back("planets " + name);
        return StandInScreen::scene("PlanetsLayer", name);
    });
    StoryControllerNeighbours::setLevelLoadingSceneBuilder([this](const std::string& name) {
        screens_.push_back("loading " + name);
        return StandInScreen::scene("LoadingScene", name);
    });
}

void StoryFixture::TearDown() {
    storyLayer_.reset();
    // The scenes go while the store, the session and the recorder still exist, so a layer that
    // uses them on its way out finds them in place.
    director()->reset();
    drain();
    drain();
    StoryControllerNeighbours::reset();
    ControlsLayerNeighbours::reset();
    ResultLayerNeighbours::reset();
    ScreenNeighbours::reset();
    LayerBaseNeighbours::reset();
    VideoPlayer::clearDurations();
    Session::getSharedInstance()->terminateSession();
    SQLDataStore::closeForTesting();
    drain();
    // The recorder is taken out of use before it is deleted, so the shared instance is not left
    // pointing at freed memory.
    LegacyAnalytics::replaceSharedInstance(nullptr);
    delete analytics_;
    analytics_ = nullptr;
    AudioPlayer::getInstance()->reset();
    EngineFixture::TearDown();
    PhoneTestDevice::release(root_);
}

Scene* StoryFixture::standIn(const std::string& className, const std::string& name) {
    return StandInScreen::scene(className, name);
}

// The name Root lets a test recognise a stack that has fallen back to its first scene.
Scene* StoryFixture::runStory() { return runScene(StandInScreen::scene("PlanetsLayer", "Root")); }

Scene* StoryFixture::running() const { return director()->getRunningScene(); }

// A null scene, no child under the tag or a child of another class gives an empty string;
// otherwise the result looks like "MapScene TikTokLevel".
std::string StoryFixture::mainLayerOf(Scene* scene) const {
    auto* layer = scene ? dynamic_cast<TessavonLayerBase*>(scene->getChildByTag(8888)) : nullptr;
    return layer ? layer->className() + " " + layer->getName() : std::string();
}

StoryScene* StoryFixture::story() const {
    return running() ? running()->getChildByTagAs<StoryScene>(StoryScene::kStoryLayerTag) : nullptr;
}

VideoScene* StoryFixture::video() const {
    return running() ? running()->getChildByTagAs<VideoScene>(VideoScene::kLayerTag) : nullptr;
}

std::string StoryFixture::row(const std::string& scene) const {
    SqlStatement statement = SQLDataStore::getDatabase().prepare(
        "SELECT ss.status, ss.isCurrent, ss.attempts, ss.completedAttempts FROM StudentScenes ss "
        "JOIN Scenes s ON s.entityId = ss.sceneId WHERE ss.studentId = ? AND s.name = ?");
    statement << studentId_ << scene;
    std::string text = "<none>";
    statement.forEachRow([&text](const SqlRow& r) {
        text = r.getText(0) + " " + std::to_string(r.getInt(1)) + " " + std::to_string(r.getInt(2)) + " " +
               std::to_string(r.getInt(3));
    });
    return text;
}

// Clears the learner's current flag everywhere before setting it on one scene, so at most one
// stays current. Attempts are left as they were. An unknown name matches no row and leaves no
// scene current.
void StoryFixture::makeCurrent(const std::string& scene) const {
    SqlStatement statement = SQLDataStore::getDatabase().prepare(
        "UPDATE StudentScenes SET isCurrent = 0 WHERE studentId = ?");
    statement << studentId_;
    statement.execute();
    SqlStatement current = SQLDataStore::getDatabase().prepare(
        "UPDATE StudentScenes SET isCurrent = 1, status = 'IN_PROGRESS' WHERE studentId = ? AND sceneId = "
        "(SELECT entityId FROM Scenes WHERE name = ?)");
    current << studentId_ << scene;
    current.execute();
    // The comparison yields 1 or 0, so one statement marks the scene's world and unmarks the
    // others. The name is bound first because its question mark comes first.
    SqlStatement world = SQLDataStore::getDatabase().prepare(
        "UPDATE StudentWorlds SET isCurrent = (worldId = (SELECT worldId FROM Scenes WHERE name = ?)) "
        "WHERE studentId = ?");
    world << scene << studentId_;
    world.execute();
}

void StoryFixture::execute(const std::string& sql) const { SQLDataStore::getDatabase().execute(sql); }

int StoryFixture::queryInt(const std::string& sql) const {
    // A query without a value gives -1, so use it where -1 is not a possible answer.
    return SQLDataStore::getDatabase().prepare(sql).readInt().value_or(-1);
}

std::vector<std::string> StoryFixture::events() const { return analytics_ ? analytics_->events : std::vector<std::string>(); }

bool StoryFixture::logged(const std::string& text) {
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void StoryFixture::writeAsset(const std::string& path, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(root_) / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written before the
    // cache is purged. Without the purge, a look-up made earlier could still be answered from the
    // cache.
    std::ofstream(file) << text;
    FileAccess::getInstance()->purgeCachedEntries();
}

void StoryFixture::writeStory(const std::string& name, const std::string& frames) const {
    writeAsset("Assets/json/storyScenes/" + name + ".json", frames);
}

// Starts a root first if nothing is running, so the story has a scene below it to return to. The
// layer is held in storyLayer_, so the returned pointer stays valid after the story leaves the
// stack, until the next playStory or TearDown.
StoryScene* StoryFixture::playStory(const std::string& name) {
    if (running() == nullptr) runStory();
    Scene* scene = StoryScene::scene(name);
    storyLayer_.reset(scene->getChildByTagAs<StoryScene>(StoryScene::kStoryLayerTag));
    director()->pushScene(scene);
    tick();
    return storyLayer_.get();
}
