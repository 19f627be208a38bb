// The learner store after years of play: the start and the end of a play, the
// next skill type, the skill analysis of the next board, the newest answers of
// a skill type and the two reports, for a learner with 0, 1,000 and 5,000
// earlier plays and for one of 10 siblings with 0 and 1,000 plays each.
//
// Each history is written once per run into a data folder of its own
// (tests/support/LearnerHistory: 36 equations and 40 answers a play, spread
// over three years). The timed play tests the learner's current skill type and
// one that only the siblings have played; it is taken back after every
// iteration, so every iteration meets the same history.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GameLogFacade.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/models/GameLogModel.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "parents/StudentSkillReport.h"
#include "StorePlays.h"
#include "support/LearnerHistory.h"

namespace {

struct Device {
    std::string folder;
    int learner = 0;          // the one who plays the timed play
    int taught = 0;           // the learner's current skill type
    int newToLearner = 0;     // played by the siblings only
};

SkillTypeModel* skillType(int id) {
    return dynamic_cast<SkillTypeModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(id)));
}

// Opens the store on the device of `learners` siblings with `plays` plays each,
// writing it first when this run has not yet.
const Device& device(int learners, int plays) {
    static std::map<std::pair<int, int>, std::unique_ptr<Device>> devices;
    static std::pair<int, int> open{-1, -1};
    static struct Cleanup {
        ~Cleanup() {
            SQLDataStore::closeForTesting();
            SettingsStore::getInstance()->close();
            std::error_code ignored;
            for (const auto& entry : devices) std::filesystem::remove_all(entry.second->folder, ignored);
        }
    } cleanup;
    static bool started = false;
    if (!started) {
        EngineThread::bindToCurrentThread();
        FileAccess::getInstance()->reset();
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        LearnerFacadeRegistry::installAll();
        NotificationHub::getInstance()->removeEveryObserver();
        started = true;
    }
    const std::pair<int, int> key{learners, plays};
    std::unique_ptr<Device>& slot = devices[key];
    if (open == key) return *slot;
    SQLDataStore::closeForTesting();
    SettingsStore::getInstance()->close();
    if (slot) {
        FileAccess::getInstance()->setWritablePath(slot->folder + "/");
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        open = key;
        return *slot;
    }

    slot = std::make_unique<Device>();
    char pattern[] = "/tmp/learner-history-bench-XXXXXX";
    slot->folder = mkdtemp(pattern);
    FileAccess::getInstance()->setWritablePath(slot->folder + "/");
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G3"));
    std::vector<int> ids;
    for (int i = 0; i < learners; ++i) {
        ids.push_back(FacadeFactory::getSharedStudentFacadeInstance()
                          ->findOrCreateStudentAndGrade(BoxedString::format("Kid%d", i), grade->entityIdValue())
                          ->entityIdValue());
    }
    SqlDatabase database = SQLDataStore::getDatabase();
    const std::vector<int> gradeSkillTypes = LearnerHistory::enabledSkillTypesOf(database, ids.front());

    // The learner is never taught the grade's last two skill types; the siblings are, in the other order.
    const std::vector<int> own(gradeSkillTypes.begin(), gradeSkillTypes.end() - 2);
    const std::vector<int> siblings(gradeSkillTypes.rbegin(), gradeSkillTypes.rend());
    slot->learner = ids.front();
    slot->taught = own.back();
    slot->newToLearner = gradeSkillTypes.back();
    LearnerHistory history;
    for (std::size_t i = 0; i < ids.size(); ++i) history.learners.push_back({ids[i], i == 0 ? own : siblings});
    history.playsPerLearner = plays;
    history.lastStart = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
    history.firstStart = history.lastStart - 3 * 365 * 86400;
    history.writeTo(database);
    ReleasePool::current().drain();
    open = key;
    return *slot;
}

// A board of 36 equations, two thirds of the learner's current skill type,
// one third of the one new to the learner.
struct Board {
    RefPtr<EquationGeneratorResponse> response;
    RefPtr<RefArray> answers;  // every other candy eaten
};

Board makeBoard(const Device& at) {
    auto* topic = dynamic_cast<TopicResultSubTypeModel*>(
        FacadeFactory::getSharedTopicResultSubTypeFacadeInstance()->findByEntityId(BoxedInteger::create(1)));
    Board board;
    board.response = RefPtr<EquationGeneratorResponse>(makeAutoreleased<EquationGeneratorResponse>());
    board.response->initWithTopicResultSubType(topic);
    board.answers = RefPtr<RefArray>(RefArray::create());
    SkillTypeModel* taught = skillType(at.taught);
    SkillTypeModel* fresh = skillType(at.newToLearner);
    for (int i = 0; i < 36; ++i) {
        Equation* equation = tablesEquation(i % 3 == 0 ? fresh : taught, i % 2 == 0);
        board.response->getEquations()->append(equation);
        if (i % 2 == 0) {
            GameLogModel* log = GameLogModel::create();
            log->setEquationObject(equation);
            log->setResult(BoxedInteger::create(i % 4 == 0 ? 1 : 0));
            board.answers->append(log);
        }
    }
    for (SkillTypeModel* tested : {taught, fresh}) {
        EquationSummary* summary = makeAutoreleased<EquationSummary>();
        summary->initWithSkillTypeAndAnswersAndAllAnswersAndGeneratorAndTotalCorrectAnswersAndTotalWrongAnswers(
            tested, nullptr, nullptr, tested == taught ? 12 : 6, tested == taught ? 12 : 6);
        board.response->getEquationsSummaries()->append(summary);
    }
    return board;
}

void start(const Device& at, const Board& board) {
    FacadeFactory::getSharedGamePlayFacadeInstance()->startGamePlayForEquationsForStudent(
        board.response.get(), BoxedInteger::create(at.learner));
}

void end(const Device& at, const Board& board) {
    FacadeFactory::getSharedGamePlayFacadeInstance()->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
        5, true, BoxedInteger::create(at.learner), kEndReasonWin, board.answers.get());
}

void BM_EndOfPlay(benchmark::State& state) {
    const Device& at = device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        Board board = makeBoard(at);
        start(at, board);
        state.ResumeTiming();
        end(at, board);
        state.PauseTiming();
        forgetNewestPlay();
        board = Board();
        ReleasePool::current().drain();
        state.ResumeTiming();
    }
}

void BM_StartOfPlay(benchmark::State& state) {
    const Device& at = device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        Board board = makeBoard(at);
        state.ResumeTiming();
        start(at, board);
        state.PauseTiming();
        forgetNewestPlay();
        board = Board();
        ReleasePool::current().drain();
        state.ResumeTiming();
    }
}

// The read of the end of a play that grew with the device's history: the
// learner's newest 24 answers of a skill type the learner never played.
void BM_NewestAnswersOfANewSkillType(benchmark::State& state) {
    const Device& at = device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameLogFacade* logs = FacadeFactory::getSharedGameLogFacadeInstance();
    const int newestPlay = SQLDataStore::getDatabase().prepare("select max(entityId) from GamePlays").readInt().value_or(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(logs->fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(
            BoxedInteger::create(at.newToLearner), BoxedString::create("PLAY_ABORTED"), BoxedInteger::create(newestPlay),
            BoxedInteger::create(at.learner), BoxedInteger::create(24)));
        ReleasePool::current().drain();
    }
}

void BM_NextSkillType(benchmark::State& state) {
    const Device& at = device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SkillTypeFacade* skillTypes = FacadeFactory::getSharedSkillTypeFacadeInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(skillTypes->findSkillTypeToBeTested(BoxedInteger::create(at.learner)));
        ReleasePool::current().drain();
    }
}

// What the equation generators read before a board: the newest ended play's answer.
void BM_SkillAnalysis(benchmark::State& state) {
    const Device& at = device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GamePlaySkillFacade* rows = FacadeFactory::getSharedGamePlaySkillFacadeInstance();
    RefPtr<SkillTypeModel> taught(skillType(at.taught));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rows->findLastGamePlaySkillAnalysisForAndStudent(taught.get(), BoxedInteger::create(at.learner)));
        ReleasePool::current().drain();
    }
}

void BM_ProgressReport(benchmark::State& state) {
    const Device& at = device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    StudentSkillSummaryFacade* summaries = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(summaries->computeProgressReportFor(BoxedInteger::create(at.learner)));
        ReleasePool::current().drain();
    }
}

// Every learner of the device, with the week's time in the app.
void BM_WeeklyReport(benchmark::State& state) {
    device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    StudentFacade* learners = FacadeFactory::getSharedStudentFacadeInstance();
    for (auto _ : state) {
        StudentSkillReport::deleteInstances(learners->fetchStudentSkillReport());
        ReleasePool::current().drain();
    }
}

void histories(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"learners", "plays"});
    for (auto [learners, plays] : {std::pair{1, 0}, {1, 1000}, {1, 5000}, {10, 0}, {10, 1000}}) {
        benchmark->Args({learners, plays});
    }
}

BENCHMARK(BM_EndOfPlay)->Apply(histories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartOfPlay)->Apply(histories)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewestAnswersOfANewSkillType)->Apply(histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextSkillType)->Apply(histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkillAnalysis)->Apply(histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgressReport)->Apply(histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeeklyReport)->Apply(histories)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
