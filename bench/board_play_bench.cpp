// The board game in play on a tablet (6 land rows), on the shipped learner
// database in a scratch folder with a learner logged in:
//   BM_BoardFrame         one engine frame of a full board in play: 36
//                         candies, the hero walking to and fro, an opponent,
//                         the count-down; heap allocations per frame counted.
//                         Eaten candies are put back between frames, so the
//                         board never ends while it is measured
//   BM_BoardRefill        one refill: the generation, the placing of the
//                         candies and the writes of the new equations in play
//   BM_RefillParts        the same in its parts
//   BM_WholeScriptedBoard a solo board from its start to its result, as
//                         engine frames back to back: the hero walks to each
//                         correct candy (with 15 s left for the last one, so
//                         the end shows the result instead of a refill);
//                         frames per second of wall time
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/RefVec2.h"
#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/Character.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "app/TessavonRandom.h"
#include "engine/EventDispatcher.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrameCache.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/patterns/PatternDetail.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"

namespace {

std::string scratch;

// A reset director has no view: every board starts on a new tablet view.
void resetDirector() {
    SceneDirector* director = SceneDirector::getInstance();
    director->reset();
    GLView* view = GLView::create("quazzle-2");
    view->setFrameSize(1024, 768);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
}


// A tablet, the store installed, a learner logged in; once per program.
void prepareDevice() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    EngineThread::bindToCurrentThread();
    resetDirector();
    // The same boards on every run.
    TessavonRandom::setSource(TessavonRandom::seededSource(5));
    char pattern[] = "/tmp/q2-board-bench-XXXXXX";
    scratch = mkdtemp(pattern);
    std::filesystem::create_directories(scratch + "/data");
    FileAccess* files = FileAccess::getInstance();
    files->setWritablePath(scratch + "/data/");
    files->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
    DesktopJavaSideConfig config;
    config.dataFolder = scratch + "/data/";
    config.echoLogToStandardOutput = false;
    config.isTablet = true;
    config.packageName = "com.tessavon.quazzle2";
    DesktopJavaSide::instance().install(config);
    ServerSettings::sharedInstance();
    LearnerFacadeRegistry::installAll();
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "Assets/image/activities/math/pindromenu/candies/candies.plist");
    ImageSizeRegistry::getInstance()->registerImage("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png",
                                                    SizeF(1024, 768));
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("bench"), grade != nullptr ? grade->entityIdValue() : 2);
    Session::getSharedInstance()->beginSessionFor(learner);
}

void frames(int count) {
    for (int i = 0; i < count; ++i) SceneDirector::getInstance()->mainLoop();
}

// Answers the board once its count-down runs; `ran` counts the frames it took.
PindroScene* startBoard(std::int64_t* ran = nullptr) {
    prepareDevice();
    resetDirector();
    SceneDirector* director = SceneDirector::getInstance();
    director->runWithScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
    // The match starts after 0.2 s, the count-down once the start's tip has run.
    frames(1);
    Scene* scene = director->getRunningScene();
    PindroScene* board = scene != nullptr ? scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
    int frame = 1;
    for (; frame < 600 && board != nullptr && !board->isCountDownRunning(); ++frame) frames(1);
    if (ran != nullptr) *ran = frame;
    return board;
}

// A touch on the middle of a cell, as the learner's finger gives it.
void tapCell(PindroScene* board, int column, int row) {
    LandGrid* land = board->getLandGrid();
    const PointF base = land->grid2ContentCoord(PointF(static_cast<float>(column), static_cast<float>(row)));
    const PointF inside(base.x, base.y + static_cast<float>(land->getCellHeight()) * 0.3f);
    SceneDirector* director = SceneDirector::getInstance();
    const PointF view = director->convertToUI(board->toWorldSpace(inside));
    director->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, 0, view);
    director->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Ended, 0, view);
}

// The faded candies of the last refill leave, as a new scene would drop them.
void dropCandies(PindroScene* board) {
    RefPtr<RefArray> old(board->getFloatingSprites()->clone());
    board->getFloatingSprites()->clear();
    for (RefCounted* candy : *old) {
        if (auto* node = dynamic_cast<SceneNode*>(candy)) node->removeFromParent(true);
    }
    ReleasePool::current().drain();
}

// Every cell of the board gets a candy: the full 6 x 6 board the aim names.
bool fillEveryCell(PindroScene* board) {
    dropCandies(board);
    board->generateEquations(36);
    if (board->getResponse() == nullptr) return false;
    RefArray* rows = RefArray::create();
    for (int row = 0; row < 6; ++row) {
        RefArray* cells = RefArray::create();
        for (int column = 0; column < 6; ++column) cells->append(BoxedInteger::create(1));
        rows->append(cells);
    }
    PatternDetail* everyCell = PatternDetail::create();
    everyCell->setArrangement(rows);
    everyCell->computeTotalEquations();
    board->addCandiesForEquations(everyCell);
    return board->getFloatingSprites()->count() == 36;
}

// A candy as placed, to be put back once eaten.
struct PlacedCandy {
    RefPtr<BaseConsumable> candy;
    RefPtr<BoxedString> text;
    int tag;
};

PointF cellOf(PindroScene* board, Character* character) {
    return board->getLandGrid()->content2GridCoord(character->getGroundPosition());
}

void BM_BoardFrame(benchmark::State& state) {
    RefPtr<PindroScene> board(startBoard());
    BasePlayStrategy* strategy = board ? board->getPlayStrategy() : nullptr;
    Character* hero = strategy != nullptr ? strategy->getGoodCharacter() : nullptr;
    if (hero == nullptr) {
        state.SkipWithError("no board with a hero");
        return;
    }
    // Never ends by time while it is measured.
    GameBoardDetail* detail = strategy->getGameBoardDetail();
    detail->setCountTime(1000000);
    if (!fillEveryCell(board.get())) {
        state.SkipWithError("no full board of 36 candies");
        return;
    }
    std::vector<PlacedCandy> placed;
    for (RefCounted* object : *board->getFloatingSprites()) {
        auto* candy = static_cast<BaseConsumable*>(object);
        placed.push_back({RefPtr<BaseConsumable>(candy), RefPtr<BoxedString>(candy->getEquation()->description()),
                          candy->getTag()});
    }
    // Until the monsters join the character table a second figure stands in as the opponent.
    if (strategy->getBadCharacter() == nullptr) strategy->addOtherPlayerAtXAtY(BoxedString::create("Zavo"), 5, 5);
    auto eatenSoFar = [detail] {
        return detail->getCandiesEaten() + detail->getCandiesEatenByOpponent() + detail->getWrongAnswersEaten();
    };
    // The hero and the opponent eat: the candies come back, the board stays full.
    auto putBackEaten = [&placed] {
        for (PlacedCandy& entry : placed) {
            if (entry.candy->getTag() != BaseConsumable::kEatenTag) continue;
            entry.candy->updateAndTagAndIsVisible(entry.text.get(), entry.tag, true);
            entry.candy->setSelected(false);
        }
    };
    frames(30);
    // The hero walks between two cells of the first row; the rest of the board stays full.
    // The hero walks to and fro between two neighbouring cells without a wrong
    // candy (eating one would stop it); a new walk starts on arrival.
    int row = 0;
    int columns[2] = {0, 1};
    bool found = false;
    for (int r = 0; r < board->getLandGrid()->getRows() && !found; ++r) {
        for (int c = 0; c + 1 < 6; ++c) {
            BaseConsumable* a = board->findTileForLocation(c, r);
            BaseConsumable* b = board->findTileForLocation(c + 1, r);
            auto harmless = [](BaseConsumable* candy) {
                return candy == nullptr || candy->getTag() == BaseConsumable::kCorrectTag;
            };
            if (harmless(a) && harmless(b)) {
                row = r;
                columns[0] = c;
                columns[1] = c + 1;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        state.SkipWithError("no two neighbouring correct candies to walk between");
        return;
    }
    int target = -1;
    std::int64_t walks = 0;
    int sinceTap = 0;
    auto walk = [&] {
        ++sinceTap;
        if (hero->getIsMoving()) return;
        const PointF cell = cellOf(board.get(), hero);
        const bool arrived = target < 0 || (static_cast<int>(cell.x) == columns[target] && static_cast<int>(cell.y) == row);
        if (arrived) {
            target = target == 0 ? 1 : 0;
            ++walks;
        } else if (sinceTap < 30) {
            return;  // a walk the opponent's strike stopped or refused is asked for again after half a second
        }
        tapCell(board.get(), columns[target], row);
        sinceTap = 0;
    };
    int eaten = eatenSoFar();
    for (int i = 0; i < 600; ++i) {
        walk();
        frames(1);
        if (eatenSoFar() != eaten) {
            putBackEaten();
            eaten = eatenSoFar();
        }
    }
    const unsigned long long before = allocations.load();
    unsigned long long puttingBack = 0;
    std::int64_t counted = 0;
    std::int64_t allocating = 0;
    std::int64_t putBack = 0;
    for (auto _ : state) {
        const unsigned long long start = allocations.load();
        walk();
        SceneDirector::getInstance()->mainLoop();
        if (allocations.load() != start) ++allocating;
        ++counted;
        if (eatenSoFar() != eaten) {
            state.PauseTiming();
            const unsigned long long from = allocations.load();
            putBackEaten();
            eaten = eatenSoFar();
            ++putBack;
            puttingBack += allocations.load() - from;
            state.ResumeTiming();
        }
        if (board->isGameOver()) break;
    }
    if (board->isGameOver()) {
        state.SkipWithError("the board ended while it was measured");
        SceneDirector::getInstance()->reset();
        ReleasePool::current().drain();
        return;
    }
    const unsigned long long made = allocations.load() - before - puttingBack;
    state.counters["allocs_per_frame"] = counted ? static_cast<double>(made) / static_cast<double>(counted) : 0.0;
    // The frames with a touch, a step's end or a count-down tick; the others allocate nothing.
    state.counters["allocating_frames"] =
        counted ? static_cast<double>(allocating) / static_cast<double>(counted) : 0.0;
    state.counters["walks"] = static_cast<double>(walks);
    state.counters["candies_put_back"] = static_cast<double>(putBack);
    state.counters["candies"] = static_cast<double>(board->getFloatingSprites()->count());
    state.counters["rows"] = static_cast<double>(board->getLandGrid()->getRows());
    SceneDirector::getInstance()->reset();
    ReleasePool::current().drain();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardRefill(benchmark::State& state) {
    RefPtr<PindroScene> board(startBoard());
    if (!board || board->getResponse() == nullptr) {
        state.SkipWithError("no board with candies");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        dropCandies(board.get());
        EquationGeneratorResponse* response = board->getResponse();
        RefArray* correct = response->getCorrectEquations();
        Equation* first = correct != nullptr ? correct->atAs<Equation>(0) : nullptr;
        RefPtr<Equation> reference(first != nullptr ? first->cloneWithAnswer(response->getAnswer()) : nullptr);
        RefPtr<TopicResultSubTypeModel> topic(response->getTopicResultSubType());
        state.ResumeTiming();
        board->addGameCandiesWithTopicResultSubType(reference.get(), topic.get());
    }
    state.counters["candies"] = static_cast<double>(board->getFloatingSprites()->count());
    SceneDirector::getInstance()->reset();
    ReleasePool::current().drain();
}
BENCHMARK(BM_BoardRefill)->Unit(benchmark::kMillisecond);

// Where a refill's time goes, one part a run: 0 the generation with its
// writes to the play, 1 placing the candies, 2 the board pattern alone,
// 3 the writes of a board's equations alone.
void BM_RefillParts(benchmark::State& state) {
    RefPtr<PindroScene> board(startBoard());
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        dropCandies(board.get());
        EquationGeneratorResponse* response = board->getResponse();
        Equation* first = response->getCorrectEquations()->atAs<Equation>(0);
        RefPtr<Equation> reference(first->cloneWithAnswer(response->getAnswer()));
        RefPtr<TopicResultSubTypeModel> topic(response->getTopicResultSubType());
        BasePlayStrategy* strategy = board->getPlayStrategy();
        if (part == 2) {
            state.ResumeTiming();
            benchmark::DoNotOptimize(strategy->generateBoardPatternFor(kGameModeSoloWithoutStory));
            continue;
        }
        if (part == 3) {
            state.ResumeTiming();
            FacadeFactory::getSharedGamePlayFacadeInstance()->addNewEquationsDuringGamePlayForStudent(
                response, strategy->getStudentId());
            continue;
        }
        if (part == 0) state.ResumeTiming();
        PatternDetail* pattern = board->generateEquationsWithTopicResultSubType(reference.get(), topic.get());
        if (part == 0) continue;
        state.ResumeTiming();
        board->addCandiesForEquations(pattern);
    }
    SceneDirector::getInstance()->reset();
    ReleasePool::current().drain();
}
BENCHMARK(BM_RefillParts)->ArgName("part")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_WholeScriptedBoard(benchmark::State& state) {
    std::int64_t totalFrames = 0;
    std::int64_t boards = 0;
    for (auto _ : state) {
        std::int64_t played = 0;
        PindroScene* board = startBoard(&played);
        BasePlayStrategy* strategy = board != nullptr ? board->getPlayStrategy() : nullptr;
        Character* hero = strategy != nullptr ? strategy->getGoodCharacter() : nullptr;
        if (hero == nullptr) {
            state.SkipWithError("no board with a hero");
            return;
        }
        RefPtr<PindroScene> kept(board);
        while (!board->isGameOver() && played < 60 * 100) {
            RefArray* answers = board->getAnswersPositions();
            auto* next = answers->atAs<RefVec2>(0);
            // With less than 16 s left the last candy ends the game with its result, not a refill.
            GameBoardDetail* detail = strategy->getGameBoardDetail();
            if (answers->count() == 1 && detail->getCountTime() > 15) detail->setCountTime(15);
            if (next != nullptr && !hero->getIsMoving()) {
                const PointF cell = next->getPosition();
                if (BaseConsumable* candy = board->findTileForLocation(static_cast<int>(cell.x),
                                                                       static_cast<int>(cell.y))) {
                    candy->setSelected(true);
                }
                strategy->moveGoodCharacterToY(static_cast<int>(cell.x), static_cast<int>(cell.y));
            }
            frames(1);
            ++played;
        }
        // The play is written 2 s after the end, the result follows.
        frames(150);
        played += 150;
        totalFrames += played;
        ++boards;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kIsRate);
    state.counters["frames_per_board"] = boards ? static_cast<double>(totalFrames) / static_cast<double>(boards) : 0.0;
    SceneDirector::getInstance()->reset();
    ReleasePool::current().drain();
}
BENCHMARK(BM_WholeScriptedBoard)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
