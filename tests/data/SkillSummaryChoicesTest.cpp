/*
 * Checks how a learner's skill-type summaries are created, switched on by grade, and queried for
 * the next, enabled, matching and most recent skill types. The fixture creates one G3 learner, and
 * the tests then change summary, domain or skill-type rows by SQL and ask the summary facade for
 * its answer. Expected ids therefore depend on the store's own skill types and on the grade rule
 * that bootstrapping applies. Calling bootstrap again resets the enabled flags, so a test must
 * make its own flag changes after that call.
 */
#include <gtest/gtest.h>

#include "LearnerStoreFixture.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/DomainModel.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSkillSummaryModel.h"
#include "data/models/TopicModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {
StudentSkillSummaryFacade* summaries() { return FacadeFactory::getSharedStudentSkillSummaryFacadeInstance(); }
// Gives null when there is no such record or it is not a skill type, because the cast is checked.
SkillTypeModel* skillType(int id) {
    return dynamic_cast<SkillTypeModel*>(FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(id)));
}
// Keeps the list's order, so comparisons against it also check ordering. The cast is unchecked:
// the list must hold models, not boxed ids.
std::vector<int> idsOf(RefArray* records) {
    std::vector<int> ids;
    for (RefCounted* object : *records) ids.push_back(static_cast<BaseModel*>(object)->entityIdValue());
    return ids;
}
}  // namespace

// A G3 learner: multiplication types 15-24 (sequences 79-90), division 25-34,
// fractions 42-51 are enabled.
class SkillSummaryChoices : public LearnerStoreFixture {
protected:
    // The base set-up comes first because creating the learner needs the open store. The boxed id
    // is retained here so that it outlives any draining of the release pool during a test;
    // TearDown gives that reference back.
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        mia = createLearner("Mia", "G3")->entityIdValue();
        id = BoxedInteger::create(mia);
        id->retain();
    }
    void TearDown() override {
        id->release();
        LearnerStoreFixture::TearDown();
    }
    // Both arguments are pasted into the SQL as they stand, so skillTypes is a comma-separated id
    // list such as "15, 16". Only Mia's rows change.
    void set(const std::string& assignments, const std::string& skillTypes) {
        exec("update StudentSkillSummaries set " + assignments + " where studentId = " + std::to_string(mia) +
             " and skillTypeId in (" + skillTypes + ")");
    }
    int mia = 0;
    BoxedInteger* id = nullptr;
};

// The flags are first turned against the grade: 15 and 16 off, 1 on. The second bootstrap must put
// them back to 0,1,1 by updating the existing rows, so the row count stays the same.
TEST_F(SkillSummaryChoices, BootstrapAgainInsertsNothingAndRestoresTheGradeRule) {
    const int rows = queryInt("select count(*) from StudentSkillSummaries");
    set("isEnabled = 0", "15, 16");
    set("isEnabled = 1", "1");
    summaries()->bootstrapForStudent(id);
    EXPECT_EQ(queryInt("select count(*) from StudentSkillSummaries"), rows);
    // The inner query sorts before the values are joined, so the text reads in the order 1, 15,
    // 16.
    EXPECT_EQ(queryText("select group_concat(isEnabled) from (select isEnabled from StudentSkillSummaries where "
                        "skillTypeId in (1, 15, 16) order by skillTypeId)"),
              "0,1,1");
}

// Two learners and one new skill type must give exactly two new summaries. For Mia the new one
// starts disabled, as type 500 is outside what G3 enables.
TEST_F(SkillSummaryChoices, SkillTypeAddedLaterGetsItsSummaryForEveryLearner) {
    createLearner("Leo", "G1");
    exec("insert into SkillTypes (entityId, discriminator, maxAnswer, minAnswer, sequence, skillId) values (500, "
         "'SkillTypeAdditionModel', 10, 0, 999, 1)");
    summaries()->bootstrapForAllStudents();
    EXPECT_EQ(queryInt("select count(*) from StudentSkillSummaries where skillTypeId = 500"), 2);
    EXPECT_EQ(queryInt("select isEnabled from StudentSkillSummaries where skillTypeId = 500 and studentId = " +
                       std::to_string(mia)),
              0);
}

TEST_F(SkillSummaryChoices, NextSkillTypeIsTheSmallestSequenceNotCompleted) {
    struct Case {
        const char* name;
        // Text that follows "set" in the update, with a where clause of its own; empty means no
        // change.
        std::string setup;
        BoxedInteger* maximumSequence;
        int expected;  // 0: none
    };
    const std::vector<Case> cases = {
        {"FirstOfTheGrade", "", nullptr, 15},
        {"SkipsCompleted", "status = 'COMPLETED' where skillTypeId = 15", nullptr, 16},
        {"SkipsDisabled", "isEnabled = 0 where skillTypeId in (15, 16)", nullptr, 17},
        {"TieGoesToTheSmallerId", "status = 'COMPLETED' where skillTypeId = 15", nullptr, 16},
        {"AboveTheMaximumIsNeverChosen", "status = 'COMPLETED' where skillTypeId <= 20", BoxedInteger::create(85), 0},
        {"NothingLeft", "status = 'COMPLETED'", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from the same state: nothing completed, all flags cleared, then
        // bootstrap switches the grade's types on again. The case's own setup has to run after
        // this, or bootstrap would undo a change such as isEnabled = 0 for 15 and 16.
        exec("update StudentSkillSummaries set status = 'NOT_STARTED', isEnabled = 0 where studentId = " + std::to_string(mia));
        summaries()->bootstrapForStudent(id);
        // With 15 completed, 16 must still be chosen over 17 once 17 has been moved down to
        // sequence 82.
        if (std::string(c.name) == "TieGoesToTheSmallerId") exec("update SkillTypes set sequence = 82 where entityId = 17");
        if (!c.setup.empty()) exec("update StudentSkillSummaries set " + c.setup);
        // A null maximum selects the overload without a limit. With the limit 85 and types up to
        // 20 completed, the types still open lie above it, so the answer is null and counts as 0.
        SkillTypeModel* next = c.maximumSequence ? summaries()->findMinSkillTypeYetToBeCompletedBy(id, c.maximumSequence)
                                                 : summaries()->findMinSkillTypeYetToBeCompletedBy(id);
        EXPECT_EQ(next ? next->entityIdValue() : 0, c.expected);
        // Puts type 17 back to 83 for the following rounds; it does no harm in rounds that did not
        // move it.
        exec("update SkillTypes set sequence = 83 where entityId = 17");
    }
}

// Type 15 is still first by sequence but can't be built as a record. The search must go on to 16
// instead of answering null, since findSkillTypeToBeTested would take a null as "everything
// completed" and log that.
TEST_F(SkillSummaryChoices, ACandidateWithoutARecordClassIsPassedOverForTheNextOne) {
    exec("update SkillTypes set discriminator = 'NoSuchSkillTypeModel' where entityId = 15");
    SkillTypeModel* next = summaries()->findMinSkillTypeYetToBeCompletedBy(id);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->entityIdValue(), 16);
    SkillTypeModel* tested = FacadeFactory::getSharedSkillTypeFacadeInstance()->findSkillTypeToBeTested(id);
    ASSERT_NE(tested, nullptr);
    EXPECT_EQ(tested->entityIdValue(), 16);
    EXPECT_FALSE(logged("Looks like student has completed everything"));
    EXPECT_TRUE(logged("Skill type 15 has no record; trying the next one"));
}

// The summaries themselves stay enabled here; only the learner's domain row is switched off. The
// choice must respect that row and move on to domain 3.
TEST_F(SkillSummaryChoices, NextSkillTypeStaysInTheEnabledDomains) {
    exec("update StudentDomains set isEnabled = 0 where domainId = 2 and studentId = " + std::to_string(mia));
    SkillTypeModel* next = summaries()->findMinSkillTypeYetToBeCompletedBy(id);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getSkill()->getTopic()->getDomain()->entityIdValue(), 3) << next->entityIdValue();
}

TEST_F(SkillSummaryChoices, EnabledSkillTypesWithAndWithoutAList) {
    // The SQL count is not limited to a learner, so the two numbers agree only while no other
    // learner has enabled summaries.
    EXPECT_EQ(summaries()->findValidSkillTypeForIsEnabed(id, 1)->count(),
              static_cast<std::size_t>(queryInt("select count(*) from StudentSkillSummaries where isEnabled = 1")));
    // An empty list asks about no skill types and gives none; it does not mean "no filter".
    EXPECT_TRUE(summaries()->findValidSkillTypeForIsEnabed(id, RefArray::create(), 1)->empty());
    // Type 1 is not enabled for G3, so it drops out and 16 and 17 remain.
    RefArray* asked = RefArray::createWith({BoxedInteger::create(1), BoxedInteger::create(16), BoxedInteger::create(17)});
    EXPECT_EQ(idsOf(summaries()->findValidSkillTypeForIsEnabed(id, asked, 1)), (std::vector<int>{16, 17}));
    RefArray* records = RefArray::createWith({skillType(1), skillType(16)});
    EXPECT_EQ(idsOf(summaries()->findValidSkillTypeForWithSkillType(id, records)), std::vector<int>{16});
}

TEST_F(SkillSummaryChoices, MatchingSkillTypesShareDomainAndCategoryAndAcceptTheAnswer) {
    SkillTypeModel* tablesOfTwo = skillType(16);
    // Asks for at most eight other skill types whose answer range includes 12.
    RefArray* matching = summaries()->findMatchingSkillTypesBySkillTypeAndAnswer(id, tablesOfTwo, 12.0f, 8);
    ASSERT_FALSE(matching->empty());
    EXPECT_LE(matching->count(), 8u);
    for (RefCounted* object : *matching) {
        auto* other = static_cast<SkillTypeModel*>(object);
        EXPECT_NE(other->entityIdValue(), 16);
        EXPECT_EQ(other->getSkill()->getTopic()->getDomain()->entityIdValue(), 2);
        EXPECT_EQ(other->getSkill()->getTopic()->getCategory()->text(), "Whole Numbers");
        EXPECT_LE(other->getMinAnswer()->getValue(), 12.0f);
        EXPECT_GE(other->getMaxAnswer()->getValue(), 12.0f);
    }
    EXPECT_TRUE(summaries()->findMatchingSkillTypesBySkillTypeAndAnswer(id, tablesOfTwo, 12.0f, 0)->empty());

    const int first = static_cast<SkillTypeModel*>(matching->at(0))->entityIdValue();
    set("isEnabled = 0", std::to_string(first));
    // After the first match is disabled, the same request must leave it out.
    for (RefCounted* object : *summaries()->findMatchingSkillTypesBySkillTypeAndAnswer(id, tablesOfTwo, 12.0f, 8)) {
        EXPECT_NE(static_cast<SkillTypeModel*>(object)->entityIdValue(), first) << "disabled";
    }
    set("isEnabled = 1", std::to_string(first));
    // The preference shows only if there is another match to take the place. With a limit of 1,
    // the completed type must give way to one that is not completed.
    if (matching->count() >= 2) {
        set("status = 'COMPLETED'", std::to_string(first));
        RefArray* one = summaries()->findMatchingSkillTypesBySkillTypeAndAnswer(id, tablesOfTwo, 12.0f, 1);
        ASSERT_EQ(one->count(), 1u);
        EXPECT_NE(static_cast<SkillTypeModel*>(one->at(0))->entityIdValue(), first) << "not completed ones first";
    }
}

// Completion is judged by skill, not by single skill type. Completing 15 and 16 finishes their
// skills, and 16 is the later one. Type 46 is completed too, but its skill still has open types,
// so it is reported as in progress, ahead of 17.
TEST_F(SkillSummaryChoices, LastSkillsByStatus) {
    EXPECT_EQ(summaries()->findLastCompletedSkillName(id), nullptr);
    EXPECT_EQ(summaries()->findLastInProgressSkillName(id), nullptr);
    RefArray* names = summaries()->findLastNotStartedSkillNames(id);
    ASSERT_EQ(names->count(), 2u);
    EXPECT_EQ(static_cast<BoxedString*>(names->at(0))->text(), "Tables of 1");
    EXPECT_EQ(static_cast<BoxedString*>(names->at(1))->text(), "Tables of 2");

    set("status = 'COMPLETED'", "15, 16, 46");  // skill 37 is only partly done (46 of 46-48)
    set("status = 'IN_PROGRESS'", "17");
    StudentSkillSummaryModel* completed = summaries()->findLastCompletedSkillName(id);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->getSkillTypeIdValue(), 16);
    StudentSkillSummaryModel* inProgress = summaries()->findLastInProgressSkillName(id);
    ASSERT_NE(inProgress, nullptr);
    EXPECT_EQ(inProgress->getSkillTypeIdValue(), 46);
    names = summaries()->findLastNotStartedSkillNames(id);
    ASSERT_EQ(names->count(), 2u);
    // The skills of 15 and 16 are done and that of 17 has begun, so the list of unstarted skills
    // now opens further on.
    EXPECT_EQ(static_cast<BoxedString*>(names->at(0))->text(), "Tables of 4");
}
