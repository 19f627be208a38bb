// A match of two nearby devices in play, both boards in one process (as the
// tests link them): a tablet's 6 land rows, each board's hero walking to and
// fro by touch (a touch every 45 frames), its moves replayed as the opponent on the other board, the
// counts and seconds exchanged every second over a loopback transport that
// delivers on the next frame.
//   BM_TwoDeviceMatchFrame  one engine frame holding both boards: the work
//                           of both devices at once; heap allocations per
//                           frame counted
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CountingAllocator.h"
#include "multiplayer/LoopbackPeerTransport.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"

namespace {

int learner(const char* login) {
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    StudentModel* made = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create(login), grade != nullptr ? grade->entityIdValue() : 2);
    return made != nullptr ? made->entityIdValue() : 0;
}

// A tablet of the multiplayer edition with the store installed.
void prepareDevice() {
    EngineThread::bindToCurrentThread();
    SceneDirector* director = SceneDirector::getInstance();
    director->reset();
    GLView* view = GLView::create("quazzle-2");
    view->setFrameSize(1024, 768);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
    TessavonRandom::setSource(TessavonRandom::seededSource(5));
    char pattern[] = "/tmp/q2-match-bench-XXXXXX";
    const std::string scratch = mkdtemp(pattern);
    std::filesystem::create_directories(scratch + "/data");
    FileAccess* files = FileAccess::getInstance();
    files->setWritablePath(scratch + "/data/");
    files->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
    DesktopJavaSideConfig config;
    config.dataFolder = scratch + "/data/";
    config.echoLogToStandardOutput = false;
    config.isTablet = true;
    config.packageName = "com.tessavon.quazzle_2_mp";
    DesktopJavaSide::instance().install(config);
    ServerSettings::sharedInstance();
    LearnerFacadeRegistry::installAll();
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "Assets/image/activities/math/pindromenu/candies/candies.plist");
    ImageSizeRegistry::getInstance()->registerImage("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png",
                                                    SizeF(1024, 768));
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    StudentModel* ava = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("ava"), grade != nullptr ? grade->entityIdValue() : 2);
    Session::getSharedInstance()->beginSessionFor(ava);
}

void frames(int count) {
    for (int i = 0; i < count; ++i) SceneDirector::getInstance()->mainLoop();
}

// A touch on the middle of a cell, handed to that board.
void touchCell(PindroScene* board, int column, int row) {
    LandGrid* land = board->getLandGrid();
    const PointF base = land->grid2ContentCoord(PointF(static_cast<float>(column), static_cast<float>(row)));
    const PointF gl = board->toWorldSpace(PointF(base.x, base.y + static_cast<float>(land->getCellHeight()) * 0.3f));
    RefPtr<Touch> touch(Touch::create(0, SceneDirector::getInstance()->convertToUI(gl), gl));
    board->touchBeganWithEvent(touch.get(), nullptr);
    board->touchEndedWithEvent(touch.get(), nullptr);
}

bool active(PindroScene* board) {
    auto* strategy = dynamic_cast<TwoPlayerPlayStrategy*>(board->getPlayStrategy());
    return strategy != nullptr && strategy->getGameState() == kGameStateActive;
}

// Walks its hero between two cells of a row, a touch every 45 frames (about
// a child's pace): each touch is a move sent to the peer.
class Walker {
public:
    Walker(PindroScene* board, int row) : board_(board), row_(row) {}
    void step() {
        if (++frame_ % 45 != 0) return;
        target_ = target_ == 0 ? 1 : 0;
        touchCell(board_, target_ == 0 ? 1 : 4, row_);
    }

private:
    PindroScene* board_;
    int row_;
    int target_ = 0;
    long frame_ = 0;
};

void BM_TwoDeviceMatchFrame(benchmark::State& state) {
    prepareDevice();
    GameBoardDetail* detailA = GameBoardDetail::create();
    GameBoardDetail* detailB = GameBoardDetail::create();
    for (GameBoardDetail* detail : {detailA, detailB}) detail->setMode(kGameModeNearbyDevices);
    detailA->setOurRandom(4821);
    detailB->setOurRandom(1234);
    auto* link = new LoopbackPeerTransport(detailA, learner("ava"), detailB, learner("ben"));
    MultiplayerHelperProvider::setSharedInstance(link);
    link->release();
    Scene* scene = Scene::create();
    RefPtr<PindroScene> a(PindroScene::createLayerAndAddToAngleAndGameBoardDetailTag("PindroScene", scene, 0.0f,
                                                                                      detailA, 1000));
    RefPtr<PindroScene> b(PindroScene::createLayerAndAddToAngleAndGameBoardDetailTag("PindroScene", scene, 0.0f,
                                                                                      detailB, 1001));
    SceneDirector::getInstance()->runWithScene(scene);
    for (int frame = 0; frame < 60 * 30 && !(active(a.get()) && active(b.get())); ++frame) frames(1);
    if (!active(a.get()) || !active(b.get())) {
        state.SkipWithError("the match did not start");
        return;
    }
    // Never ends by time while it is measured.
    detailA->setCountTime(1000000);
    detailB->setCountTime(1000000);
    // On the bottom row, away from the candies of the pattern's upper rows.
    Walker walkA(a.get(), 5);
    Walker walkB(b.get(), 0);
    for (int i = 0; i < 300; ++i) {
        walkA.step();
        walkB.step();
        frames(1);
    }
    const unsigned long long before = allocations.load();
    std::int64_t counted = 0;
    for (auto _ : state) {
        walkA.step();
        walkB.step();
        SceneDirector::getInstance()->mainLoop();
        ++counted;
        if (a->isGameOver() || b->isGameOver()) {
            state.SkipWithError("a board ended while it was measured");
            break;
        }
    }
    state.counters["allocs_per_frame"] =
        counted ? static_cast<double>(allocations.load() - before) / static_cast<double>(counted) : 0.0;
    state.counters["messages"] = static_cast<double>(link->endOf(detailA).sent.size() + link->endOf(detailB).sent.size());

    SceneDirector::getInstance()->reset();
    EngineThread::discardPendingTasks();
    MultiplayerHelperProvider::setSharedInstance(nullptr);
    ReleasePool::current().drain();
}

BENCHMARK(BM_TwoDeviceMatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
