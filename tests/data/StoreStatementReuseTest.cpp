// The store's statements are prepared once per connection: a repeated read
// prepares nothing, and a database replaced while the game runs is read
// through statements of its own connection, never through the old file's.
#include <gtest/gtest.h>

#include "LearnerStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/StudentModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedValues.h"

namespace {
StudentFacade* learners() { return FacadeFactory::getSharedStudentFacadeInstance(); }
}  // namespace

class StoreStatementReuse : public LearnerStoreFixture {};

TEST_F(StoreStatementReuse, RepeatedReadsOfTheStorePrepareNothing) {
    const int learner = createLearner("Mia", "G3")->entityIdValue();
    auto reads = [&] {
        BoxedInteger* mia = BoxedInteger::create(learner);
        learners()->fetchStudentByLogin(BoxedString::create("Mia"));
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findSkillTypeToBeTested(mia);
        FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->computeProgressReportFor(mia);
        drain();
    };
    reads();
    const std::uint64_t prepared = SQLDataStore::getDatabase().preparedStatementCount();
    reads();
    reads();
    EXPECT_EQ(SQLDataStore::getDatabase().preparedStatementCount(), prepared);
}

TEST_F(StoreStatementReuse, AReplacedDatabaseIsReadThroughItsOwnStatements) {
    createLearner("Mia", "G3");
    ASSERT_NE(learners()->fetchStudentByLogin(BoxedString::create("Mia")), nullptr);
    SqlDatabase old = SQLDataStore::getDatabase();
    EXPECT_GT(old.idleStatementCount(), 0u);

    openStore(true);  // the shipped copy replaces the learner database

    SqlDatabase replaced = SQLDataStore::getDatabase();
    EXPECT_FALSE(replaced.sharesConnectionWith(old));
    EXPECT_EQ(learners()->fetchStudentByLogin(BoxedString::create("Mia")), nullptr);
    EXPECT_EQ(learners()->countAllStudents(), 0);
    createLearner("Leo", "G3");
    EXPECT_EQ(learners()->countAllStudents(), 1);
    EXPECT_EQ(old.prepare("select count(*) from Students").readInt(), 1) << "the old connection still reads its file";
}
