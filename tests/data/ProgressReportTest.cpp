/*
 * Checks two reports drawn from a learner's skill summaries: the progress report with one entry
 * per skill, and the weekly report that sorts skills into doing well, struggling and not started.
 * Summaries are kept per skill type while both reports speak of skills, so much here is about how
 * several types combine into one result. SetUp creates the learner Mia together with her summary
 * rows. A test then changes some rows through SQL and asks for the report afterwards, because the
 * report reflects the rows at that moment.
 */
#include <gtest/gtest.h>

#include <set>

#include "LearnerStoreFixture.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "parents/SkillReport.h"
#include "parents/StudentSkillReport.h"
#include "parents/StudentSkillReportDetail.h"

namespace {
StudentSkillSummaryFacade* summaries() { return FacadeFactory::getSharedStudentSkillSummaryFacadeInstance(); }
// Skill 37 ("Comparing fractions", G3) has the three skill types 46, 47 and 48;
// skill 35 ("Equivalent fractions", G3) has 44 and 45.
constexpr int kComparing = 37;
constexpr int kEquivalent = 35;

// Searches from the front and returns the first match, or null when the skill isn't listed. The
// index is written only on success, so callers check the pointer before they use the position.
SkillReport* reportOf(RefArray* reports, int skillId, std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < reports->count(); ++i) {
        auto* report = static_cast<SkillReport*>(reports->at(i));
        if (report->getSkill() && report->getSkill()->entityIdValue() == skillId) {
            if (index) *index = i;
            return report;
        }
    }
    return nullptr;
}
}  // namespace

class ProgressReport : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        // The learner can be created only once the base SetUp has opened the store. Grade G3
        // matters, since it decides which skills are enabled for her.
        mia = createLearner("Mia", "G3")->entityIdValue();
    }
    // This is an update, not an insert: it relies on the rows made with the learner, and a skill
    // type without such a row is left out silently.
    void setSummary(int skillTypeId, const char* status, int accuracy) {
        exec(std::string("update StudentSkillSummaries set status = '") + status + "', accuracy = " +
             std::to_string(accuracy) + " where skillTypeId = " + std::to_string(skillTypeId) +
             " and studentId = " + std::to_string(mia));
    }
    RefArray* report() { return summaries()->computeProgressReportFor(BoxedInteger::create(mia)); }
    int mia = 0;
};

TEST_F(ProgressReport, NewLearnerHasEverySkillOnceAllNotStarted) {
    RefArray* reports = report();
    // The expected number is read from the database, so the test doesn't depend on how many skills
    // it ships with.
    EXPECT_EQ(static_cast<int>(reports->count()), queryInt("select count(distinct skillId) from SkillTypes"));
    std::set<int> skills;
    for (RefCounted* object : *reports) {
        auto* r = static_cast<SkillReport*>(object);
        ASSERT_NE(r->getSkill(), nullptr);
        skills.insert(r->getSkill()->entityIdValue());
        EXPECT_EQ(r->averageAccuracyValue(), 0);
        // The rounded average is null where the plain value is 0, which keeps "no result yet"
        // apart from a real 0 percent.
        EXPECT_EQ(r->averageRoundedAccuracy(), nullptr);
    }
    // The set drops duplicates, so equal sizes prove that no skill is listed twice.
    EXPECT_EQ(skills.size(), reports->count());
    EXPECT_TRUE(reportOf(reports, 13)->getIsEnabled()) << "a G3 skill";
    EXPECT_FALSE(reportOf(reports, 1)->getIsEnabled()) << "a G1 skill";
}

TEST_F(ProgressReport, StartedSkillsComeFirstWithTheAveragesOfTheirStartedTypes) {
    // Skill 35 must report 80, the value of its one started type. Counting type 45 as 0 would give
    // (80 + 0) / 2 = 40.
    setSummary(44, "COMPLETED", 80);  // 45 stays NOT_STARTED
    setSummary(16, "IN_PROGRESS", 40);
    RefArray* reports = report();
    std::size_t equivalentAt = 0, tablesAt = 0, notStartedAt = 0;
    ASSERT_NE(reportOf(reports, kEquivalent, &equivalentAt), nullptr);
    ASSERT_NE(reportOf(reports, 13, &tablesAt), nullptr);
    ASSERT_NE(reportOf(reports, 1, &notStartedAt), nullptr);
    // Two skills are started, so they fill positions 0 and 1. Their order between themselves is
    // left open.
    EXPECT_LT(equivalentAt, 2u);
    EXPECT_LT(tablesAt, 2u);
    EXPECT_GE(notStartedAt, 2u);
    EXPECT_EQ(reportOf(reports, kEquivalent)->averageAccuracyValue(), 80);
    EXPECT_EQ(reportOf(reports, 13)->averageAccuracyValue(), 40);
    int listed = 0;
    // The comparison adds 1 for each match, so a skill with two types listed once per type would
    // give 2.
    for (RefCounted* object : *reports) listed += static_cast<SkillReport*>(object)->getSkill()->entityIdValue() == kEquivalent;
    EXPECT_EQ(listed, 1);
}

TEST_F(ProgressReport, AveragesAreCutNotRounded) {
    // The sum is 70 + 70 + 69 = 209, and 209 / 3 is cut to 69 where rounding would give 70. The
    // state is worked out from the cut value.
    setSummary(46, "COMPLETED", 70);
    setSummary(47, "COMPLETED", 70);
    setSummary(48, "IN_PROGRESS", 69);  // 69.67 on average
    SkillReport* comparing = reportOf(report(), kComparing);
    ASSERT_NE(comparing, nullptr);
    EXPECT_EQ(comparing->averageAccuracyValue(), 69);
    EXPECT_EQ(StudentSkillReportDetail::computeStateFromAccuracy(comparing->averageAccuracyValue()),
              kStudentSkillStateStruggling);
}

TEST_F(ProgressReport, ASkillIsEnabledOnlyWhenAllItsTypesAre) {
    // Types 46 and 47 stay enabled, so one disabled type is enough to disable the whole skill.
    // Skill 35 shows that other skills keep their state.
    exec("update StudentSkillSummaries set isEnabled = 0 where skillTypeId = 48 and studentId = " + std::to_string(mia));
    EXPECT_FALSE(reportOf(report(), kComparing)->getIsEnabled());
    EXPECT_TRUE(reportOf(report(), kEquivalent)->getIsEnabled());
}

TEST_F(ProgressReport, LearnerWithoutSummariesHasAnEmptyReport) {
    // An id without summaries gives an empty list, not null, so callers can loop over it at once.
    EXPECT_EQ(summaries()->computeProgressReportFor(BoxedInteger::create(999))->count(), 0u);
}

class WeeklyReport : public ProgressReport {
protected:
    // The reports come as plain pointers that stay with the caller until they are given to
    // StudentSkillReport::deleteInstances.
    std::vector<StudentSkillReport*>* fetch() { return FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentSkillReport(); }
    static std::vector<int> ids(const std::vector<StudentSkillReportDetail*>* details) {
        std::vector<int> out;
        for (auto* d : *details) out.push_back(d->skillId);
        return out;
    }
};

TEST_F(WeeklyReport, SortsSkillsIntoThreeListsAndAddsTheWeeksTime) {
    createLearner("Leo", "G1");
    // Skill 35 averages 90 over its one started type, and skill 37 is cut to 69 as in the progress
    // report.
    setSummary(44, "COMPLETED", 90);
    setSummary(46, "COMPLETED", 70);
    setSummary(47, "COMPLETED", 70);
    setSummary(48, "IN_PROGRESS", 69);
    // Accuracy 0 on a started type must lead to struggling. A check on accuracy alone would file
    // the skill under not started.
    setSummary(16, "IN_PROGRESS", 0);  // played and not mastered
    // This play began an hour before the fake `now` and counts with its 300 seconds. The casts
    // keep the fraction digits of a double out of the SQL text.
    exec("insert into GamePlays (duration, startDate, endDate, status, studentId) values (300, " +
         std::to_string(static_cast<long long>(now) - 3600) + ", " + std::to_string(static_cast<long long>(now) - 3300) +
         ", 'PLAY_ENDED', " + std::to_string(mia) + ")");
    exec("insert into GamePlays (duration, startDate, endDate, status, studentId) values (500, 1000, 1500, "
         "'PLAY_ENDED', " + std::to_string(mia) + ")");  // long ago

    std::vector<StudentSkillReport*>* reports = fetch();
    ASSERT_EQ(reports->size(), 2u);
    StudentSkillReport* first = (*reports)[0];
    // Mia was created before Leo and comes first; sorting by name would put Leo ahead of her.
    EXPECT_EQ(first->studentId, mia);
    EXPECT_EQ(first->firstName, "Mia");
    EXPECT_EQ(first->login, "Mia");
    EXPECT_EQ(first->weeklyTimeOnApp, 300);
    EXPECT_EQ(ids(first->doingWell), std::vector<int>{kEquivalent});
    EXPECT_EQ(ids(first->struggling), (std::vector<int>{13, kComparing}));
    ASSERT_EQ(first->struggling->size(), 2u);
    EXPECT_EQ((*first->struggling)[0]->accuracy, 0);
    EXPECT_EQ((*first->struggling)[1]->accuracy, 69);
    for (auto* detail : *first->struggling) {
        EXPECT_EQ(detail->state, kStudentSkillStateStruggling) << "skill " << detail->skillId << " at "
                                                               << detail->accuracy << "%";
    }
    for (auto* detail : *first->doingWell) EXPECT_EQ(detail->state, kStudentSkillStateDoingWell);
    EXPECT_EQ((*first->doingWell)[0]->topicDetail.skillName, "Equivalent fractions");
    EXPECT_EQ((*first->doingWell)[0]->topicDetail.topicName, "Fractions");

    // One set is shared by the three lists, so a skill that appears in two of them fails just like
    // one repeated within a list.
    std::set<int> seen;
    for (auto* list : {first->doingWell, first->struggling, first->notStarted}) {
        for (auto* detail : *list) EXPECT_TRUE(seen.insert(detail->skillId).second) << detail->skillId;
    }
    for (auto* detail : *first->notStarted) {
        EXPECT_EQ(detail->accuracy, 0);
        EXPECT_EQ(detail->state, kStudentSkillStateNotStarted);
    }
    // Without this the loop above could pass without having checked a single entry.
    EXPECT_FALSE(first->notStarted->empty());
    EXPECT_TRUE((*reports)[1]->doingWell->empty());
    // This comes after the last use of the reports: `first` and the detail lists belong to them
    // and must not be read from here on.
    StudentSkillReport::deleteInstances(reports);
    EXPECT_TRUE(logged("Done and dusted now I am good going for stuff!"));
}
