/*
 * Follows a play through the store, from its start with a set of equations, through refills and
 * replacements, to its end, where the answers become logs, skill results, candies, levels and
 * notifications. A play must be started before it can be refilled or ended, and starting writes
 * row ids into the equation objects that the end is then given with their answers. Tests move the
 * fixture's clock between start and end to give the play a duration. What was stored is read back
 * by SQL, and what was announced is read from the posts the fixture records.
 */
#include <gtest/gtest.h>

#include "LearnerStoreFixture.h"
#include "app/AnalyticsConstants.h"
#include "data/SQLDataStore.h"
#include "data/sql/SqlStatement.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/models/GamePlayModel.h"
#include "data/models/GamePlaySkillAnalysis.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedValues.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"

namespace {
GamePlayFacade* plays() { return FacadeFactory::getSharedGamePlayFacadeInstance(); }

// Skill type 16 tests "Tables of 2" (skill 13), a G3 skill.
constexpr int kTablesOfTwo = 16;
constexpr int kTablesOfTwoSkill = 13;
}  // namespace

// Two G3 learners and thresholds that the standard play just meets: two right answers of three
// make 66 percent in whole numbers, against a required 66 percent and two correct among the newest
// three.
class GamePlayLifecycle : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        mia = createLearner("Mia", "G3")->entityIdValue();
        leo = createLearner("Leo", "G3")->entityIdValue();
        setThresholds(3, 66, 2);
    }

    // The thresholds belong to the skill and not to the skill type, so the row changed is skill 13
    // although the equations are of type 16.
    void setThresholds(int lastN, int minAccuracy, int minCorrect) {
        exec("update Skills set lastNAnswerToConsider = " + std::to_string(lastN) +
             ", minAccuracy = " + std::to_string(minAccuracy) + ", minCorrectAnswers = " + std::to_string(minCorrect) +
             " where entityId = " + std::to_string(kTablesOfTwoSkill));
    }

    // Starts a play for the learner with two correct and one wrong equation.
    std::vector<Equation*> startPlay(int learner) {
        std::vector<Equation*> equations = {equation(kTablesOfTwo, 6, true), equation(kTablesOfTwo, 6, true),
                                            equation(kTablesOfTwo, 6, false)};
        // The summary given here announces two correct and one wrong equation; it has to agree
        // with the list above, because the expected totals are taken from it.
        plays()->startGamePlayForEquationsForStudent(response(equations, {summary(kTablesOfTwo, 2, 1)}),
                                                     BoxedInteger::create(learner));
        // Callers keep these objects, as they hold the row ids and endPlay answers the very same
        // ones.
        return equations;
    }

    // Two right answers and one wrong one.
    void endPlay(int learner, const std::vector<Equation*>& equations, int target = 5, bool story = true) {
        // Needs at least three equations. The clock is not moved here, so the caller does that
        // first if the play is to have a duration.
        plays()->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
            target, story, BoxedInteger::create(learner), kEndReasonWin,
            answers({answer(equations[0], 1), answer(equations[1], 1), answer(equations[2], 0)}));
    }

    std::string of(int learner) { return " where studentId = " + std::to_string(learner); }

    int mia = 0;
    int leo = 0;
};

TEST_F(GamePlayLifecycle, StartAbortsOnlyTheLearnersEarlierPlayInProgress) {
    // Leo's play is begun first, so that both of Mia's starts could abort it if they did not look
    // at the learner.
    startPlay(leo);
    startPlay(mia);
    startPlay(mia);
    EXPECT_EQ(queryText("select group_concat(status, ',') from (select status from GamePlays" + of(mia) +
                        " order by entityId)"),
              "PLAY_ABORTED,IN_PROGRESS");
    EXPECT_EQ(queryText("select status from GamePlays" + of(leo)), "IN_PROGRESS");
    EXPECT_EQ(queryInt("select startDate from GamePlays order by entityId desc limit 1"), 1700000000);
}

TEST_F(GamePlayLifecycle, EquationsAreStoredWithTheirIdsWrittenBack) {
    std::vector<Equation*> equations = startPlay(mia);
    const int play = queryInt("select entityId from GamePlays" + of(mia));
    // Each object must point to its own row, so the values in that row are compared with the
    // object and not with a fixed order of rows.
    for (Equation* e : equations) {
        ASSERT_NE(e->getGamePlayEqationEntityId(), nullptr);
        const std::string row = " from GamePlayEquations where entityId = " +
                                std::to_string(e->getGamePlayEqationEntityId()->getValue());
        EXPECT_EQ(queryInt("select gamePlayId" + row), play);
        EXPECT_EQ(queryInt("select skillTypeId" + row), kTablesOfTwo);
        EXPECT_EQ(queryInt("select isCorrect" + row), e->getIsCorrect() ? 1 : 0);
        EXPECT_EQ(queryText("select equation" + row), e->description()->text());
        EXPECT_EQ(queryText("select desiredAnswer" + row), "6");
    }
    // The totals already stand at the start, as they come from the summary; the accuracy stays 0
    // until answers arrive.
    EXPECT_EQ(queryText("select totalCorrectAnswers || '/' || totalWrongAnswers || '/' || accuracy from "
                        "GamePlaySkills where gamePlayId = " + std::to_string(play)),
              "2/1/0");
}

TEST_F(GamePlayLifecycle, TwoSummariesOfOneSkillTypeShareOneRow) {
    // Both summaries are of type 16 and are added up in one row: 2 + 1 correct and 3 + 4 wrong
    // give 3/7.
    Equation* e = equation(kTablesOfTwo, 4, true);
    plays()->startGamePlayForEquationsForStudent(
        response({e}, {summary(kTablesOfTwo, 2, 3), summary(kTablesOfTwo, 1, 4)}), BoxedInteger::create(mia));
    EXPECT_EQ(queryText("select count(*) || ':' || sum(totalCorrectAnswers) || '/' || sum(totalWrongAnswers) from "
                        "GamePlaySkills"),
              "1:3/7");
    // A refill adds to the running play, not to another one.
    plays()->addNewEquationsDuringGamePlayForStudent(response({equation(kTablesOfTwo, 8, false)}, {summary(kTablesOfTwo, 0, 1)}),
                                                     BoxedInteger::create(mia));
    // One equation came from the start and one from the refill, whose summary of 0 correct and 1
    // wrong raises the totals from 3/7 to 3/8.
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations"), 2);
    EXPECT_EQ(queryText("select totalCorrectAnswers || '/' || totalWrongAnswers from GamePlaySkills"), "3/8");
}

TEST_F(GamePlayLifecycle, AddingEquationsWithoutAPlayInProgressWritesNothing) {
    Equation* e = equation(kTablesOfTwo, 4, true);
    plays()->addNewEquationsDuringGamePlayForStudent(response({e}, {summary(kTablesOfTwo, 1, 0)}),
                                                     BoxedInteger::create(mia));
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations"), 0);
    // An id left in the object would point to a row that was never written.
    EXPECT_EQ(e->getGamePlayEqationEntityId(), nullptr);
    startPlay(mia);  // no transaction was left open
}

TEST_F(GamePlayLifecycle, ReplacingAnEquationKeepsOrDropsTheOldRow) {
    std::vector<Equation*> equations = startPlay(mia);
    Equation* fresh = equation(kTablesOfTwo, 6, true);
    // With false the old row stays beside the new one, so three rows become four.
    plays()->replaceEquationDuringGamePlayWithEquationIsOldEquationToBeDeleted(equations[0], fresh, false);
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations"), 4);
    Equation* another = equation(kTablesOfTwo, 6, false);
    // With true the old row goes as the new one comes, so the count remains four.
    plays()->replaceEquationDuringGamePlayWithEquationIsOldEquationToBeDeleted(equations[1], another, true);
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations"), 4);
    // The replaced object still has its former id, which is how the deleted row can be looked for.
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations where entityId = " +
                       std::to_string(equations[1]->getGamePlayEqationEntityId()->getValue())),
              0);
    ASSERT_NE(another->getGamePlayEqationEntityId(), nullptr);
}

TEST_F(GamePlayLifecycle, EndOfAPlayStoresTheAnswersAndTheResults) {
    std::vector<Equation*> equations = startPlay(mia);
    now += 120;
    endPlay(mia, equations);
    const std::string play = " from GamePlays" + of(mia);
    EXPECT_EQ(queryText("select status" + play), "PLAY_ENDED");
    // One candy for each right answer, so two here.
    EXPECT_EQ(queryInt("select totalCandiesCollected" + play), 2);
    EXPECT_EQ(queryInt("select duration" + play), 120);
    EXPECT_EQ(queryInt("select endDate" + play), 1700000120);
    // The end fills in the first pair from the answers, while the second pair dates from the
    // start. Two right of three is 66.67 percent, stored as 66 without rounding up.
    EXPECT_EQ(queryText("select correctAnswers || '/' || wrongAnswers || '/' || totalCorrectAnswers || '/' || "
                        "totalWrongAnswers || ' accuracy ' || accuracy || ' speed ' || speed from GamePlaySkills"),
              "2/1/2/1 accuracy 66 speed 1");
    EXPECT_EQ(queryText("select group_concat(result || ':' || desiredAnswer || ':' || duration, ',') from GameLogs"),
              "1:6:0,1:6:0,0:6:0");
}

TEST_F(GamePlayLifecycle, EndWithoutAPlayInProgressStoresAndPostsNothing) {
    clearPosts();
    // These equations were never part of a started play, so nothing in the store belongs to them.
    endPlay(mia, {equation(kTablesOfTwo, 1, true), equation(kTablesOfTwo, 1, true), equation(kTablesOfTwo, 1, false)});
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), 0);
    EXPECT_TRUE(postNames().empty());
}

// A set of thresholds and what the skill summary must show after the standard play of right,
// right, wrong.
struct SummaryThresholdCase {
    const char* name;
    int lastN, minAccuracy, minCorrect;
    const char* status;
    int accuracy;
    const char* counts;  // correct/wrong among the newest answers
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const SummaryThresholdCase& c, std::ostream* out) { *out << c.name; }

class SkillSummaryThresholds : public GamePlayLifecycle, public ::testing::WithParamInterface<SummaryThresholdCase> {};

TEST_P(SkillSummaryThresholds, SummaryIsCompletedExactlyAtTheThresholds) {
    const SummaryThresholdCase& c = GetParam();
    // Replaces the thresholds from SetUp before the play starts.
    setThresholds(c.lastN, c.minAccuracy, c.minCorrect);
    std::vector<Equation*> equations = startPlay(mia);
    now += 120;
    // Drops the posts of SetUp and of the start, so that the count of events below is that of the
    // end alone.
    clearPosts();
    endPlay(mia, equations);
    const std::string summary =
        " from StudentSkillSummaries" + of(mia) + " and skillTypeId = " + std::to_string(kTablesOfTwo);
    EXPECT_EQ(queryText("select status" + summary), c.status);
    EXPECT_EQ(queryInt("select accuracy" + summary), c.accuracy);
    EXPECT_EQ(queryInt("select speed" + summary), 1);
    EXPECT_EQ(queryText("select correctAnswers || '/' || wrongAnswers" + summary), c.counts);
    const bool completed = std::string(c.status) == "COMPLETED";
    // Completing the skill raises one event; a summary that stays in progress raises none.
    ASSERT_EQ(posts("RaiseEvent").size(), completed ? 1u : 0u);
    if (completed) {
        // The event carries accuracy and speed as text, not as numbers.
        auto* event = dynamic_cast<RefDictionary*>(posts("RaiseEvent")[0]);
        EXPECT_EQ(event->getAs<BoxedString>("EventName")->text(), "Skill Completed");
        EXPECT_EQ(event->getAs<BoxedString>("Code")->text(), "TAB_2");
        EXPECT_EQ(event->getAs<BoxedString>("Accuracy")->text(), std::to_string(c.accuracy));
        EXPECT_EQ(event->getAs<BoxedString>("Speed")->text(), "1");
    }
}

// Meeting a threshold exactly is enough, and both must be met. With a window of two, the newest
// answers are one right and one wrong, so the counts are 1/1 and the accuracy 50, although the
// whole play had 66.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SkillSummaryThresholds,
    ::testing::Values(SummaryThresholdCase{"AtBothThresholds", 3, 66, 2, "COMPLETED", 66, "2/1"},
                      SummaryThresholdCase{"AccuracyOneShort", 3, 67, 2, "IN_PROGRESS", 66, "2/1"},
                      SummaryThresholdCase{"CorrectAnswersOneShort", 3, 66, 3, "IN_PROGRESS", 66, "2/1"},
                      SummaryThresholdCase{"OnlyTheNewestTwoCount", 2, 50, 1, "COMPLETED", 50, "1/1"},
                      SummaryThresholdCase{"NewestTwoJustShort", 2, 51, 1, "IN_PROGRESS", 50, "1/1"}),
    [](const ::testing::TestParamInfo<SummaryThresholdCase>& info) { return std::string(info.param.name); });

TEST_F(GamePlayLifecycle, NoAnswersToConsiderLeaveTheSummaryAsItWas) {
    // With a window of 0 no answer is looked at, so there is nothing to work out an accuracy from
    // and the summary must not even move to IN_PROGRESS.
    setThresholds(0, 10, 1);
    std::vector<Equation*> equations = startPlay(mia);
    now += 60;
    endPlay(mia, equations);
    EXPECT_EQ(queryText("select status || ' ' || correctAnswers || '/' || wrongAnswers from StudentSkillSummaries" +
                        of(mia) + " and skillTypeId = " + std::to_string(kTablesOfTwo)),
              "NOT_STARTED 0/0");
}

TEST_F(GamePlayLifecycle, AnswersOfAbortedPlaysNeverCount) {
    // The window of ten is wide enough to take in all seven logs, and the required 100 percent
    // fails if a single wrong one is counted.
    setThresholds(10, 100, 1);
    // This play is aborted by the next start, which gives the wrong answers below a play to hang
    // on.
    startPlay(mia);
    std::vector<Equation*> second = startPlay(mia);
    // Wrong answers filed under the aborted play must not count.
    for (int i = 0; i < 5; ++i) {
        // The join finds the one skill row of the aborted play, so each pass adds one log with
        // result 0.
        exec("insert into GameLogs (desiredAnswer, duration, equation, result, gamePlaySkillId) select '6', 0, '5+1', "
             "0, gps.entityId from GamePlaySkills gps join GamePlays gp on gps.gamePlayId = gp.entityId where "
             "gp.status = 'PLAY_ABORTED'");
    }
    now += 60;
    plays()->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
        5, true, BoxedInteger::create(mia), kEndReasonWin, answers({answer(second[0], 1), answer(second[1], 1)}));
    EXPECT_EQ(queryText("select status || ' ' || accuracy from StudentSkillSummaries" + of(mia) +
                        " and skillTypeId = " + std::to_string(kTablesOfTwo)),
              "COMPLETED 100");
    // The five logs of the aborted play are still in the table beside the two new ones; they are
    // left out of the reckoning, not deleted.
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), 7);
}

// Candies held before a play, the target handed to its end, and the candies and level expected
// afterwards.
struct CandyCase {
    const char* name;
    int before, target;
    bool story;
    int candiesAfter, levelAfter;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const CandyCase& c, std::ostream* out) { *out << c.name; }

class CandiesAndLevel : public GamePlayLifecycle, public ::testing::WithParamInterface<CandyCase> {};

TEST_P(CandiesAndLevel, UseTheTotalAsItStoodBeforeThePlay) {
    const CandyCase& c = GetParam();
    // Sets the starting total directly, since earning it would take several plays and could change
    // the level on the way.
    exec("update Students set totalCandies = " + std::to_string(c.before) + " where entityId = " + std::to_string(mia));
    std::vector<Equation*> equations = startPlay(mia);
    now += 30;
    clearPosts();
    endPlay(mia, equations, c.target, c.story);
    EXPECT_EQ(queryInt("select totalCandies from Students where entityId = " + std::to_string(mia)), c.candiesAfter);
    EXPECT_EQ(queryInt("select currentLevel from StudentLevels" + of(mia)), c.levelAfter);
    // Without story progress the learner's candies do not change and no update is announced.
    EXPECT_EQ(posts("kStudentUpdated").size(), c.story ? 1u : 0u);
}

// The play earns 2 candies. From 9 the total reaches 11, past the target of 10, yet the level
// stays 1 because 9 is what is compared. From 10 the level rises to 2, and it does so even when
// story progress is off and the total stays 10.
INSTANTIATE_TEST_SUITE_P(
    Rules, CandiesAndLevel,
    ::testing::Values(CandyCase{"BelowTargetBeforeThePlay", 9, 10, true, 11, 1},
                      CandyCase{"AtTargetBeforeThePlay", 10, 10, true, 12, 2},
                      CandyCase{"NoStoryProgressAddsNoCandiesButLevelCounts", 10, 10, false, 10, 2}),
    [](const ::testing::TestParamInfo<CandyCase>& info) { return std::string(info.param.name); });

TEST_F(GamePlayLifecycle, NotificationsComeInOrderAndThePlayIsCommittedBeforeItIsAnnounced) {
    std::vector<Equation*> equations = startPlay(mia);
    now += 120;
    std::string statusSeenByAnotherConnection;
    // The hub files a callback under an object, by which it is removed again. The type does not
    // matter here; it only has to be reference counted.
    RefPtr<RefCounted> observer(makeAutoreleased<GamePlaySkillAnalysis>());
    NotificationHub::getInstance()->addObserver(
        observer.get(),
        [&](RefCounted*) {
            // A second connection cannot see changes that are still uncommitted, so it would read
            // IN_PROGRESS if the notice were posted inside the transaction.
            SqlDatabase other = SqlDatabase::open(databasePath());
            statusSeenByAnotherConnection =
                other.prepare("select status from GamePlays where studentId = " + std::to_string(mia))
                    .readText()
                    .value_or("");
        },
        "kGamePlayCreated");
    clearPosts();
    endPlay(mia, equations);

    std::vector<std::string> order;
    for (const std::string& name : postNames()) {
        // Runs of the same name shrink to one, as several rows may be updated in a row; only the
        // order of the kinds is compared.
        if (!order.empty() && order.back() == name) continue;
        if (name == "kStudentWorldUpdated") continue;  // the world facade's own announcements
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"RaiseEvent", "kStudentSkillSummaryUpdated", "kStudentUpdated",
                                               "kStudentSceneUpdated", "kGamePlayCreated"}));
    EXPECT_EQ(statusSeenByAnotherConnection, "PLAY_ENDED");
    // The notice carries the id of the play that has just ended.
    EXPECT_EQ(static_cast<BoxedInteger*>(posts("kGamePlayCreated")[0])->getValue(),
              queryInt("select entityId from GamePlays" + of(mia)));
    // The callback refers to local variables of this test, so it must not stay registered after
    // they are gone.
    NotificationHub::getInstance()->removeAllObservers(observer.get());
}

TEST_F(GamePlayLifecycle, AnalysisCarriesTheFirstAnswerOfTheLastEndedPlay) {
    GamePlaySkillFacade* skills = FacadeFactory::getSharedGamePlaySkillFacadeInstance();
    // Before any play has ended there is still an analysis object, only without an answer in it.
    EXPECT_EQ(skills->findLastGamePlaySkillAnalysisForAndStudent(nullptr, BoxedInteger::create(mia))
                  ->getLastSessionMinAnswer(),
              nullptr);
    std::vector<Equation*> equations = startPlay(mia);
    now += 60;
    endPlay(mia, equations);
    GamePlaySkillAnalysis* analysis = skills->findLastGamePlaySkillAnalysisForAndStudent(nullptr, BoxedInteger::create(mia));
    ASSERT_NE(analysis->getLastSessionMinAnswer(), nullptr);
    // The equations of startPlay all want 6, so 6 is also the first answer of the play.
    EXPECT_EQ(analysis->getLastSessionMinAnswer()->text(), "6");
    EXPECT_EQ(analysis->getStudentId()->getValue(), mia);
}

TEST_F(GamePlayLifecycle, TimeOnAppSumsTheDurationsInTheRange) {
    std::vector<Equation*> equations = startPlay(mia);
    now += 90;
    endPlay(mia, equations);
    startPlay(mia);  // in progress: its end date 0 keeps it out
    // The play runs from 1700000000 to 1700000090, which lies wholly in this range.
    EXPECT_EQ(plays()->fetchTotalDurationOnAppForForRangeStartAndRangeEnd(mia, 1700000000 - 10, 1700000200), 90);
    // The range opens one second after the play began. The play ends inside it but still adds
    // nothing, not even a part of its 90 seconds.
    EXPECT_EQ(plays()->fetchTotalDurationOnAppForForRangeStartAndRangeEnd(mia, 1700000001, 1700000200), 0);
    // Leo has no play, and the wide range shows that Mia's is not counted for him.
    EXPECT_EQ(plays()->fetchTotalDurationOnAppForForRangeStartAndRangeEnd(leo, 0, 1800000000), 0);
}

TEST_F(GamePlayLifecycle, EndWithoutACurrentSceneStillStoresThePlay) {
    // Without world rows the learner has no current scene that the end of a play could advance.
    exec("delete from StudentWorlds where studentId = " + std::to_string(mia));
    std::vector<Equation*> equations = startPlay(mia);
    now += 120;
    clearPosts();
    endPlay(mia, equations);
    EXPECT_EQ(queryText("select status from GamePlays" + of(mia)), "PLAY_ENDED");
    EXPECT_EQ(posts("RaiseEvent").size(), 1u) << "the skill still completes, with an empty analytics label";
    EXPECT_TRUE(posts("kStudentSceneUpdated").empty());
    // The candies do not depend on a scene and are still credited.
    EXPECT_EQ(queryInt("select totalCandies from Students where entityId = " + std::to_string(mia)), 2);
}
