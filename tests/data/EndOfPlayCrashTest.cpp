#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LearnerStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/facades/GamePlayFacade.h"
#include "data/models/StudentModel.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "math/Equation.h"

// A child process that dies by SIGKILL during the end of a play; the parent
// then opens the database as the next start of the app would.
struct CrashCase {
    const char* name;
    const char* killedAt;  // the notification during which the child dies
    bool playStored;       // whether the whole play is there afterwards
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

class EndOfPlayCrash : public LearnerStoreFixture, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(EndOfPlayCrash, LeavesEitherTheWholePlayOrNoneOfIt) {
    const CrashCase& c = GetParam();
    const int mia = createLearner("Mia", "G3")->entityIdValue();
    std::vector<Equation*> equations = {equation(16, 6, true), equation(16, 6, true), equation(16, 6, false)};
    FacadeFactory::getSharedGamePlayFacadeInstance()->startGamePlayForEquationsForStudent(
        response(equations, {summary(16, 2, 1)}), BoxedInteger::create(mia));
    RefPtr<RefArray> eaten(answers({answer(equations[0], 1), answer(equations[1], 1), answer(equations[2], 0)}));
    const int summariesBefore = queryInt("select count(*) from StudentSkillSummaries where status <> 'NOT_STARTED'");
    now += 120;
    SQLDataStore::closeForTesting();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child: a fresh connection, and death in the middle of the transaction.
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        NotificationHub::getInstance()->removeEveryObserver();
        RefCounted* killer = eaten.get();
        NotificationHub::getInstance()->addObserver(killer, [](RefCounted*) { raise(SIGKILL); }, c.killedAt);
        FacadeFactory::getSharedGamePlayFacadeInstance()->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
            5, true, BoxedInteger::create(mia), kEndReasonWin, eaten.get());
        _exit(3);  // not reached when the kill happened
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    openStore(false);  // the next start
    const std::string mine = " where studentId = " + std::to_string(mia);
    EXPECT_EQ(queryText("pragma integrity_check"), "ok");
    if (c.playStored) {
        EXPECT_EQ(queryText("select status from GamePlays" + mine), "PLAY_ENDED");
        EXPECT_EQ(queryInt("select count(*) from GameLogs"), 3);
        EXPECT_EQ(queryInt("select accuracy from GamePlaySkills"), 66);
        EXPECT_EQ(queryInt("select totalCandies from Students where entityId = " + std::to_string(mia)), 2);
        EXPECT_EQ(queryInt("select count(*) from StudentScenes" + mine + " and status = 'COMPLETED'"), 1);
    } else {
        EXPECT_EQ(queryText("select status from GamePlays" + mine), "IN_PROGRESS");
        EXPECT_EQ(queryInt("select count(*) from GameLogs"), 0);
        EXPECT_EQ(queryInt("select accuracy + correctAnswers + wrongAnswers from GamePlaySkills"), 0);
        EXPECT_EQ(queryInt("select count(*) from StudentSkillSummaries where status <> 'NOT_STARTED'"),
                  summariesBefore);
        EXPECT_EQ(queryInt("select totalCandies from Students where entityId = " + std::to_string(mia)), 0);
        EXPECT_EQ(queryInt("select count(*) from StudentScenes" + mine + " and status <> 'NOT_STARTED'"), 0);
    }
    // The store works normally afterwards: the play can still be ended (or a new one started).
    FacadeFactory::getSharedGamePlayFacadeInstance()->startGamePlayForEquationsForStudent(
        response({equation(16, 4, true)}, {summary(16, 1, 0)}), BoxedInteger::create(mia));
    EXPECT_EQ(queryInt("select count(*) from GamePlays" + mine + " and status = 'IN_PROGRESS'"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, EndOfPlayCrash,
    ::testing::Values(CrashCase{"WhileSummariesAreUpdated", "kStudentSkillSummaryUpdated", false},
                      CrashCase{"WhileScenesAdvance", "kStudentSceneUpdated", false},
                      CrashCase{"AfterTheCommit", "kGamePlayCreated", true}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });
