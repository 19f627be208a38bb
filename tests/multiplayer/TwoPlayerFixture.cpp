/*
 * Sets up and takes down the two-learner phone a multiplayer test runs on, and lets the test drive
 * it and look into it. SetUp goes from the data folder to the store and then the learners, who can
 * be looked up only once the store is open. TearDown resets the scene first and releases the
 * folder last. In between, a test steps frames, hands touches to a board, and reads log lines or
 * the database file.
 */
#include "TwoPlayerFixture.h"

#include "app/Session.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/Touch.h"
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"
#include "multiplayer/transports/MultiPeerHelper_Android.h"
#include "multiplayer/transports/MultiplayerHelperProvider.h"
#include "multiplayer/transports/SplitScreenMultiplayerHelper.h"
#include "platform/DesktopJavaSide.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/NativeAlert.h"

namespace {
void resetTransports() {
    // Called before and after a test: these are shared instances, so a transport left in one would
    // be met by the next test.
    MultiPeerHelper_Android::getSharedInstance()->reset();
    SplitScreenMultiplayerHelper::sharedInstance()->reset();
    MultiplayerHelperProvider::setSharedInstance(nullptr);
}
}  // namespace

void TwoPlayerFixture::SetUp() {
    EngineFixture::SetUp();
    resetTransports();
    root_ = PhoneTestDevice::makeRoot("q2-two-players");
    // A failure here ends SetUp and skips the test body, but GoogleTest still calls TearDown.
    ASSERT_FALSE(root_.empty());
    PhoneTestDevice::install(root_, {std::string(Q2_ASSETS_DIR) + "/"});
    // A copy, so it has to be set back; the settings other than the package name stay as they
    // were.
    DesktopJavaSideConfig java = DesktopJavaSide::instance().config();
    java.packageName = kMultiplayerEdition;
    DesktopJavaSide::instance().setConfig(java);
    PhoneTestDevice::openStore(5);
    PhoneTestDevice::loadBoardPictures();
    avaId_ = PhoneTestDevice::logInLearner();
    ASSERT_NE(avaId_, 0);
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    StudentModel* ben = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("ben"), grade != nullptr ? grade->entityIdValue() : 2);
    ASSERT_NE(ben, nullptr);
    benId_ = ben->entityIdValue();
}

void TwoPlayerFixture::TearDown() {
    director()->reset();
    drain();
    resetTransports();
    drain();
    NativeAlert::clearPending();
    Session::getSharedInstance()->terminateSession();
    SQLDataStore::closeForTesting();
    drain();
    LayerBaseNeighbours::reset();
    AudioPlayer::getInstance()->reset();
    EngineFixture::TearDown();
    PhoneTestDevice::release(root_);
}

float TwoPlayerFixture::secondsUntil(const std::function<bool()>& condition, float limit) {
    const float frame = static_cast<float>(director()->getAnimationIntervalMicros()) / 1e6f;
    float elapsed = 0.0f;
    // Adds up frame lengths, not clock time, and checks before the first frame, so a condition
    // that already holds gives 0. With 16667 microseconds a frame and a limit of 1, it gives up
    // after 60 frames.
    while (!condition() && elapsed < limit) {
        tick();
        elapsed += frame;
    }
    return condition() ? elapsed : -1.0f;
}

void TwoPlayerFixture::touchCell(PindroScene* board, int column, int row) {
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getLandGrid(), nullptr);
    LandGrid* land = board->getLandGrid();
    const PointF content = land->grid2ContentCoord(PointF(column, row));
    const PointF gl = board->toWorldSpace(PointF(content.x, content.y + land->getCellHeight() * 0.3f));
    // One touch object serves both calls, so the touch ends where it began and counts as a tap
    // without movement.
    RefPtr<Touch> touch(Touch::create(0, director()->convertToUI(gl), gl));
    board->touchBeganWithEvent(touch.get(), nullptr);
    board->touchEndedWithEvent(touch.get(), nullptr);
}

TwoPlayerPlayStrategy* TwoPlayerFixture::strategyOf(PindroScene* board) {
    return board != nullptr ? dynamic_cast<TwoPlayerPlayStrategy*>(board->getPlayStrategy()) : nullptr;
}

bool TwoPlayerFixture::logged(const std::string& text) { return loggedCount(text) > 0; }

int TwoPlayerFixture::loggedCount(const std::string& text) {
    int count = 0;
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

int TwoPlayerFixture::queryInt(const std::string& sql) const {
    // Opens the file anew instead of asking the store, so the answer is what the file holds; -1
    // means no value was read.
    SqlDatabase db = SqlDatabase::open(root_ + "/data/tessavon-db.sqlite");
    return db.prepare(sql).readInt().value_or(-1);
}
