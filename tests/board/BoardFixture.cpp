/*
 * Puts a playable board on a test phone and drives it by touches and engine frames. SetUp builds
 * the data folder, opens the store and logs a learner in; a test then calls startSoloBoard before
 * the helpers that touch or inspect the board. Those helpers look the board up through the running
 * scene on each call, so they follow a board that replaces an earlier one. TearDown undoes the
 * steps, scenes first and the data folder last.
 */
#include "BoardFixture.h"

#include <filesystem>

#include "app/LocalizationSystem.h"
#include "app/RefVec2.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/strategies/PlayStrategyFactory.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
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
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Sprite.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"
#include "ui/LayerBaseNeighbours.h"

void BoardFixture::SetUp() {
    EngineFixture::SetUp();
    root_ = PhoneTestDevice::makeRoot("q2-board");
    // A fatal failure here or at the learner check leaves SetUp at once. GoogleTest then skips the
    // test body but still runs TearDown.
    ASSERT_FALSE(root_.empty());
    PhoneTestDevice::install(root_, {std::string(Q2_ASSETS_DIR) + "/"});

    PhoneTestDevice::openStore(5);
    PhoneTestDevice::loadBoardPictures();

    studentId_ = PhoneTestDevice::logInLearner();
    ASSERT_NE(studentId_, 0);
}

void BoardFixture::TearDown() {
    // The scenes are let go while the session and the store still exist, since boards and
    // characters may use both on their way out. The store closes before its folder is released.
    director()->reset();
    drain();
    drain();
    Session::getSharedInstance()->terminateSession();
    SQLDataStore::closeForTesting();
    drain();
    LayerBaseNeighbours::reset();
    AudioPlayer::getInstance()->reset();
    EngineFixture::TearDown();
    PhoneTestDevice::release(root_);
}

// The checks here are EXPECT, because ASSERT needs a function that returns void. After a failed
// start the answer may be null, so callers assert on it.
PindroScene* BoardFixture::startSoloBoard() {
    Scene* scene = PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory);
    runScene(scene);
    // The match starts 0.2 s after entering; the count-down once the
    // "BeforeStart" tip (ready, set, go) has run.
    const float started = secondsUntil([this] { return board() != nullptr && board()->isCountDownRunning(); }, 10.0f);
    EXPECT_GE(started, 0.0f) << "the count-down never started";
    return board();
}

// Answers null without a running scene. A pointer kept from an earlier call goes stale once
// another board takes over.
PindroScene* BoardFixture::board() const {
    Scene* running = director()->getRunningScene();
    return running != nullptr ? running->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
}

Character* BoardFixture::hero() const {
    PindroScene* layer = board();
    return layer != nullptr && layer->getPlayStrategy() != nullptr ? layer->getPlayStrategy()->getGoodCharacter()
                                                                    : nullptr;
}

// A failed ASSERT ends this helper only; the calling test goes on, without the tap.
void BoardFixture::tapCell(int column, int row) {
    PindroScene* layer = board();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getLandGrid(), nullptr);
    const PointF content = layer->getLandGrid()->grid2ContentCoord(PointF(column, row));
    // A little above the cell's base point, inside the cell.
    const PointF gl(content.x, content.y + layer->getLandGrid()->getCellHeight() * 0.3f);
    // The point goes from the board's content space to world space and then to the top-down
    // coordinates that touches use.
    tap(director()->convertToUI(layer->toWorldSpace(gl)));
}

// Sends up to 4 touches and gives each one 180 frames, 720 in total or about 12 s at 60 frames a
// second. The hero must have stopped on the cell, so passing over it does not count. The board is
// fetched once at the start and must not be replaced during the walk, while the hero is looked up
// again each frame.
bool BoardFixture::walkTo(int column, int row, bool settle) {
    PindroScene* layer = board();
    if (layer == nullptr || layer->getLandGrid() == nullptr) return false;
    // A long walk takes more than one touch: a move covers a few cells only.
    for (int touch = 0; touch < 4; ++touch) {
        tapCell(column, row);
        for (int frame = 0; frame < 60 * 3; ++frame) {
            tick();
            Character* walker = hero();
            if (walker == nullptr) return false;
            const PointF cell = layer->getLandGrid()->content2GridCoord(walker->getGroundPosition());
            if (!walker->getIsMoving() && static_cast<int>(cell.x) == column && static_cast<int>(cell.y) == row) {
                // The step's end events and the eating follow the landing.
                if (settle) advance(1.0f);
                return true;
            }
        }
    }
    return false;
}

BaseConsumable* BoardFixture::candyAt(int column, int row) const {
    PindroScene* layer = board();
    return layer != nullptr ? layer->findTileForLocation(column, row) : nullptr;
}

std::vector<std::pair<int, int>> BoardFixture::cellsWhere(bool correct) const {
    std::vector<std::pair<int, int>> cells;
    PindroScene* layer = board();
    if (layer == nullptr) return cells;
    // Entries that are not RefVec2 are passed over, and the order of the board's own list is kept,
    // so front() is the first one listed there.
    RefArray* positions = correct ? layer->getAnswersPositions() : layer->getInCorrectAnswersPositions();
    for (RefCounted* object : *positions) {
        if (auto* cell = dynamic_cast<RefVec2*>(object)) {
            cells.emplace_back(static_cast<int>(cell->getPosition().x), static_cast<int>(cell->getPosition().y));
        }
    }
    return cells;
}

void BoardFixture::removeBadCharacter() {
    PindroScene* layer = board();
    BasePlayStrategy* strategy = layer != nullptr ? layer->getPlayStrategy() : nullptr;
    Character* opponent = strategy != nullptr ? strategy->getBadCharacter() : nullptr;
    if (opponent == nullptr) return;
    // Holds a reference across the removal, since the opponent is still used after the strategy
    // has dropped it.
    RefPtr<RefCounted> keep(dynamic_cast<RefCounted*>(opponent));
    opponent->onBeforeExit();
    strategy->removePlayer(opponent);
    opponent->removeFromParentAndCleanup();
    EXPECT_EQ(strategy->getBadCharacter(), nullptr);
}

void BoardFixture::dismissFlash() {
    // Does nothing while the director runs, so a test may call this after each step without
    // sending a stray tap to the board.
    if (!director()->isPaused()) return;
    tap(PointF(kPhoneWidth / 2.0f, kPhoneHeight / 2.0f));
    tick();
}

// Time is counted in frames and not by the clock: at 60 frames a second a limit of 1.0 allows
// about 60 ticks. A condition that already holds gives 0 without a tick, so callers test for >= 0
// and not for > 0.
float BoardFixture::secondsUntil(const std::function<bool()>& condition, float limit) {
    const float frame = static_cast<float>(director()->getAnimationIntervalMicros()) / 1e6f;
    float elapsed = 0.0f;
    while (!condition() && elapsed < limit) {
        tick();
        elapsed += frame;
    }
    // Asked once more, so that a condition met by the very last frame still counts.
    return condition() ? elapsed : -1.0f;
}

// Opens a connection of its own to the database file. Gives -1 when no value can be read, so a
// stored -1 looks the same.
int BoardFixture::queryInt(const std::string& sql) const {
    SqlDatabase db = SqlDatabase::open(root_ + "/data/tessavon-db.sqlite");
    return db.prepare(sql).readInt().value_or(-1);
}

std::string BoardFixture::queryText(const std::string& sql) const {
    SqlDatabase db = SqlDatabase::open(root_ + "/data/tessavon-db.sqlite");
    return db.prepare(sql).readText().value_or("<none>");
}

std::vector<std::string> BoardFixture::playedSounds() const { return AudioPlayer::getInstance()->playedPaths(); }

// Matches any part of a path, so "eat/eat0" covers each file whose path contains it.
bool BoardFixture::played(const std::string& part) const {
    for (const std::string& path : playedSounds()) {
        if (path.find(part) != std::string::npos) return true;
    }
    return false;
}

bool BoardFixture::logged(const std::string& text) {
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}
