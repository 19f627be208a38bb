// The parents' two skill pages built for a learner with 1,000 ended plays
// (tests/support/LearnerHistory: 36 equations and 40 answers a play over
// three years, the taught skill types completed one after another), on a
// phone with the shipped pictures:
//   BM_CurriculumPage  the curriculum skill filter: the report's rows, the
//                      switch of every topic and skill, result types, grades
//   BM_ReportPage      the progress report: the summary and the detailed
//                      report, three sections
// Each iteration enters a new page into the running scene (which builds it
// from the store) and takes it out again untimed.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDevice.h"
#include "app/Session.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/sql/SqlDatabase.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "parents/ReportParentView.h"
#include "parents/SkillFilterParentView.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"
#include "support/LearnerHistory.h"

namespace {

const SizeF kWindow(1366.0f, 768.0f);
std::string scratch;
Scene* scene = nullptr;

// A phone with one learner of 1,000 ended plays, logged in; once per program.
void prepareDevice() {
    if (scene != nullptr) return;
    EngineThread::bindToCurrentThread();
    SceneDirector* director = SceneDirector::getInstance();
    BenchDevice::setWindow(kWindow.width, kWindow.height);
    scratch = BenchDevice::install("q2-parents-bench", DesktopJavaSideConfig().packageName, false);
    StudentModel* learner = BenchDevice::learner("bench", "G3");
    SqlDatabase database = SQLDataStore::getDatabase();
    LearnerHistory history;
    history.learners.push_back({learner->entityIdValue(), LearnerHistory::enabledSkillTypesOf(database, learner->entityIdValue())});
    history.playsPerLearner = 1000;
    history.abortedPerHundred = 0;
    history.lastStart = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
    history.firstStart = history.lastStart - 3 * 365 * 86400;
    history.writeTo(database);
    Session::getSharedInstance()->beginSessionFor(learner);

    scene = Scene::create();
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop();
}

template <class Page>
void buildPages(benchmark::State& state) {
    prepareDevice();
    Session* session = Session::getSharedInstance();
    std::size_t rows = 0;
    for (auto _ : state) {
        Page* page = Page::create();
        page->initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
            session->getLoggedInStudentId(), session->getLoggedInStudentLogin(),
            PointF(kWindow.width / 2.0f, 0.445f * kWindow.height), SizeF(kWindow.width, 0.89f * kWindow.height),
            false);
        scene->addChild(page);  // entering builds the page from the store
        state.PauseTiming();
        rows = page->getScrollView()->getChildrenCount();
        page->removeFromParent();
        ReleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["scroll view children"] = static_cast<double>(rows);
}

void BM_CurriculumPage(benchmark::State& state) { buildPages<SkillFilterParentView>(state); }
void BM_ReportPage(benchmark::State& state) { buildPages<ReportParentView>(state); }

BENCHMARK(BM_CurriculumPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPage)->Unit(benchmark::kMillisecond);

// Before the statics go: the release pool and the store are still there.
void cleanUp() {
    SceneDirector::getInstance()->reset();
    if (scene != nullptr) scene->release();
    ReleasePool::current().drain();
    SQLDataStore::closeForTesting();
    SettingsStore::getInstance()->close();
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cleanUp();
    return 0;
}
