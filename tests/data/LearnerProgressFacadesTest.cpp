// A learner's worlds, level, domains and result-type switches.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "app/SharedStringConstants.h"
#include "data/SQLDataStore.h"
#include "data/facades/SQLStudentWorldFacade.h"
#include "data/facades/StudentDomainFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/models/ResultTypeModel.h"
#include "data/models/StudentLevelModel.h"
#include "data/models/StudentResultTypeModel.h"
#include "data/models/StudentWorldModel.h"
#include "data/models/WorldModel.h"
#include "engine/NotificationHub.h"

namespace {

BoxedInteger* id(int value) { return BoxedInteger::create(value); }
BoxedString* str(const std::string& text) { return BoxedString::create(text); }
// A null box becomes visible text, so a missing value fails a comparison with a readable message
// instead of being dereferenced.
std::string text(const BoxedString* box) { return box ? box->text() : "<null>"; }
int value(const BoxedInteger* box) { return box ? box->getValue() : -12345; }

// Gives each test a store with one learner and helpers that read the rows by direct SQL, so that
// what a facade wrote is not checked through the same facade.
class LearnerProgressTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        openShippedStore();
        learner_ = addLearner("mia");
        // Must follow addLearner, so that the posts a test reads come from its own calls and not
        // from the set-up.
        NotificationHub::getInstance()->clearRecordedPosts();
    }
    StudentWorldFacade* worlds() { return FacadeFactory::getSharedStudentWorldFacadeInstance(); }
    // "World:STATUS:isCurrent" for each of the learner's rows in world order.
    std::vector<std::string> worldRows(int learner) {
        std::vector<std::string> rows;
        // In SQLite, joining text with a NULL gives NULL, so a row shows its three parts only when
        // all of them are set. The order comes from the world's sequence and not from the row ids.
        database().prepare("select w.name || ':' || sw.status || ':' || sw.isCurrent from StudentWorlds sw join "
                           "Worlds w on sw.worldId = w.entityId where sw.studentId = " +
                           std::to_string(learner) + " order by w.sequence") >>
            [&](const SqlRow& row) { rows.push_back(row.getText(0)); };
        return rows;
    }
    std::string currentWorldName(int learner) {
        // The facade returns null for a learner without world rows, which is turned into a name
        // that no world in these tests has.
        StudentWorldModel* current = worlds()->getCurrentWorldFor(id(learner));
        return current ? text(current->getWorld()->getName()) : "<none>";
    }
    int learner_ = 0;
};

// One call changes the whole row set: worlds before the chosen one become COMPLETED, the chosen
// one becomes IN_PROGRESS and current, and the later one keeps its status.
TEST_F(LearnerProgressTest, MakingFireCurrentCompletesTheWorldsBeforeIt) {
    worlds()->makeCurrentForWithWorldName(id(learner_), str("Fire"));
    EXPECT_EQ(worldRows(learner_), (std::vector<std::string>{"Monster:COMPLETED:0", "Magic:COMPLETED:0",
                                                            "Fire:IN_PROGRESS:1", "Light:NOT_STARTED:0"}));
    std::vector<int> announced;
    // Each post carries the boxed id of a StudentWorlds row, not of the world, which is why the
    // ids to compare with are read from that table.
    for (RefCounted* object : posts("kStudentWorldUpdated")) announced.push_back(value(static_cast<BoxedInteger*>(object)));
    std::vector<int> rowsInWorldOrder;
    database().prepare("select sw.entityId from StudentWorlds sw join Worlds w on sw.worldId = w.entityId where "
                       "sw.studentId = " + std::to_string(learner_) + " order by w.sequence") >>
        [&](const SqlRow& row) { rowsInWorldOrder.push_back(row.getInt(0)); };
    EXPECT_EQ(announced, rowsInWorldOrder) << "four notifications, one per row, in world order";
    EXPECT_EQ(currentWorldName(learner_), "Fire");
}

// Going back from Fire to Magic moves just the current flag. Magic stays COMPLETED instead of
// returning to IN_PROGRESS, and Fire keeps IN_PROGRESS though it is no longer current.
TEST_F(LearnerProgressTest, StatusesNeverMoveBack) {
    worlds()->makeCurrentForWithWorldName(id(learner_), str("Fire"));
    worlds()->makeCurrentForWithWorldName(id(learner_), str("Magic"));
    EXPECT_EQ(worldRows(learner_), (std::vector<std::string>{"Monster:COMPLETED:0", "Magic:COMPLETED:1",
                                                            "Fire:IN_PROGRESS:0", "Light:NOT_STARTED:0"}));
}

TEST_F(LearnerProgressTest, AWorldNameThatMatchesNothingChangesAndPostsNothing) {
    worlds()->makeCurrentForWithWorldName(id(learner_), str("Magic"));
    // The first call really changed rows and posted, so its posts have to go before the final
    // check for none.
    NotificationHub::getInstance()->clearRecordedPosts();
    const std::vector<std::string> before = worldRows(learner_);
    // The lower-case name shows that the match is case-sensitive: "fire" must not select "Fire".
    for (const char* name : {"Atlantis", "fire", ""}) {
        worlds()->makeCurrentForWithWorldName(id(learner_), str(name));
        EXPECT_EQ(worldRows(learner_), before) << name;
    }
    // Null is passed outside the loop because str builds a std::string, which must not be
    // constructed from a null pointer.
    worlds()->makeCurrentForWithWorldName(id(learner_), nullptr);
    EXPECT_EQ(worldRows(learner_), before);
    EXPECT_TRUE(posts("kStudentWorldUpdated").empty());
}

TEST_F(LearnerProgressTest, OnlyThisLearnersRowsChange) {
    const int other = addLearner("noah");
    worlds()->makeCurrentForWithWorldName(id(learner_), str("Light"));
    EXPECT_EQ(worldRows(other), (std::vector<std::string>{"Monster:NOT_STARTED:0", "Magic:NOT_STARTED:0",
                                                         "Fire:NOT_STARTED:0", "Light:NOT_STARTED:0"}));
}

// Walks through the order of choice: a row marked current wins, then the first world not yet
// completed, and the last world when all are completed.
TEST_F(LearnerProgressTest, CurrentWorldFallsBackInStoryOrder) {
    EXPECT_EQ(currentWorldName(learner_), "Monster") << "a new learner starts in the first world";
    exec("update StudentWorlds set status = 'COMPLETED' where studentId = " + std::to_string(learner_));
    EXPECT_EQ(currentWorldName(learner_), "Light") << "a learner who finished everything stays in the last";
    // Marks two rows at once to show that the world order breaks the tie. Both are COMPLETED at
    // this point, so the flag also outranks the status.
    exec("update StudentWorlds set isCurrent = 1 where studentId = " + std::to_string(learner_) +
         " and worldId in (select entityId from Worlds where name in ('Magic', 'Fire'))");
    EXPECT_EQ(currentWorldName(learner_), "Magic") << "the earliest world marked current";
    EXPECT_EQ(worlds()->getCurrentWorldFor(id(999)), nullptr);
}

TEST_F(LearnerProgressTest, TheTestLearnerStartsWithEveryWorldCompleted) {
    const int tester = addLearner("other");
    // addLearner has already created world rows. Removing them leaves the rows of the bootstrap
    // below as the only ones worldRows can list.
    exec("delete from StudentWorlds where studentId = " + std::to_string(tester));
    worlds()->bootstrapForStudent(id(tester), true);
    EXPECT_EQ(worldRows(tester), (std::vector<std::string>{"Monster:COMPLETED:0", "Magic:COMPLETED:0",
                                                          "Fire:COMPLETED:0", "Light:COMPLETED:0"}));
}

// The cast is unchecked, so this test relies on the shared instance being the SQL facade.
TEST_F(LearnerProgressTest, FindByStudentIdWithALimit) {
    auto* facade = static_cast<SQLStudentWorldFacade*>(worlds());
    auto names = [](RefArray* rows) {
        std::vector<std::string> list;
        for (RefCounted* r : *rows) list.push_back(text(static_cast<StudentWorldModel*>(r)->getWorld()->getName()));
        return list;
    };
    EXPECT_EQ(names(facade->findByStudentId(id(learner_), 2)), (std::vector<std::string>{"Monster", "Magic"}));
    // Here 0 and negative limits mean no limit, unlike LIMIT in SQL, where 0 gives no rows.
    EXPECT_EQ(facade->findByStudentId(id(learner_), 0)->count(), 4u);
    EXPECT_EQ(facade->findByStudentId(id(learner_), -3)->count(), 4u);
    EXPECT_EQ(facade->findByStudentId(id(learner_))->count(), 4u);
    EXPECT_EQ(facade->findByStudentId(id(999))->count(), 0u);
}

TEST_F(LearnerProgressTest, StudentWorldRecordReadsItsRow) {
    RefArray* rows = worlds()->findByStudentId(id(learner_));
    auto* first = static_cast<StudentWorldModel*>(rows->at(0));
    EXPECT_TRUE(first->isNotStarted());
    EXPECT_EQ(value(first->getIsCurrent()), 0);
    // The remote id reads as empty text, not as null, which would show as "<null>".
    EXPECT_EQ(text(first->getRemoteId()), "");
    // Changes the record in memory. The check through worldRows reads the table again and still
    // finds the old status.
    first->setStatus(str("IN_PROGRESS"));
    EXPECT_FALSE(first->isNotStarted());
    EXPECT_EQ(worldRows(learner_).front(), "Monster:NOT_STARTED:0") << "setting a field writes nothing";
}

// Two increments take the level from 1 to 3 and leave the points alone. The record is fetched
// again afterwards, so the values checked come from a new read.
TEST_F(LearnerProgressTest, LevelStartsAtOneAndOnlyRises) {
    StudentLevelFacade* levels = FacadeFactory::getSharedStudentLevelFacadeInstance();
    StudentLevelModel* level = levels->findByStudentId(id(learner_));
    EXPECT_EQ(value(level->getCurrentLevel()), 1);
    EXPECT_EQ(value(level->getPointsInCurrentLevel()), 0);
    EXPECT_EQ(value(level->getTotalPoints()), 0);

    levels->incrementStudentLevel(id(learner_));
    levels->incrementStudentLevel(id(learner_));
    StudentLevelModel* raised = levels->getLevelFor(id(learner_));
    EXPECT_EQ(value(raised->getCurrentLevel()), 3);
    EXPECT_EQ(value(raised->getTotalPoints()), 0);
    // The same row id before and after shows that an increment updates the learner's row and does
    // not add another.
    EXPECT_EQ(raised->entityIdValue(), levels->findByStudentId(id(learner_))->entityIdValue());
}

// A caller cannot detect a missing level by testing the record for null. The record is there, but
// its fields, the entity id included, are null.
TEST_F(LearnerProgressTest, LevelOfALearnerWithoutARowIsAnEmptyRecord) {
    StudentLevelFacade* levels = FacadeFactory::getSharedStudentLevelFacadeInstance();
    StudentLevelModel* none = levels->findByStudentId(id(999));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getEntityId(), nullptr);
    EXPECT_EQ(none->getCurrentLevel(), nullptr);
    levels->incrementStudentLevel(id(999));
    // The set-up learner's level of 1 is the whole sum, so raising that level by mistake or adding
    // a row at level 1 would show here.
    EXPECT_EQ(queryInt("select sum(currentLevel) from StudentLevels"), 1) << "no row changed";
}

TEST_F(LearnerProgressTest, DomainsAreAllSwitchedOnForANewLearner) {
    StudentDomainFacade* domains = FacadeFactory::getSharedStudentDomainFacadeInstance();
    // A set ignores order and would also hide duplicate rows, so the check after the second
    // bootstrap counts rows instead.
    std::set<int> on;
    for (RefCounted* d : *domains->fetchAllDomainEntityIdsByStudentAndIsEnabled(id(learner_), 1)) {
        on.insert(value(static_cast<BoxedInteger*>(d)));
    }
    EXPECT_EQ(on, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(domains->fetchAllDomainEntityIdsByStudentAndIsEnabled(id(learner_), 0)->count(), 0u);
    EXPECT_EQ(domains->fetchAllDomainEntityIdsByStudentAndIsEnabled(id(999), 1)->count(), 0u);

    // Bootstrapping does not look for existing rows: 4 domains twice give 8 enabled rows. It
    // should therefore run once per learner.
    domains->bootstrapForStudent(id(learner_));
    EXPECT_EQ(domains->fetchAllDomainEntityIdsByStudentAndIsEnabled(id(learner_), 1)->count(), 8u)
        << "a second bootstrap adds a second row per domain";
}

// Adds helpers for two kinds of id that are easy to confuse: enabled returns result type ids,
// while rowOf returns the id of the learner's switch row, which the update call takes.
class ResultTypeSwitchTest : public LearnerProgressTest {
protected:
    StudentResultTypeFacade* switches() { return FacadeFactory::getSharedStudentResultTypeFacadeInstance(); }
    std::vector<int> enabled(int learner) {
        std::vector<int> ids;
        for (RefCounted* r : *switches()->getEnabledResultTypesFor(id(learner))) {
            ids.push_back(value(static_cast<BoxedInteger*>(r)));
        }
        // Sorted so that the expectations do not depend on the order in which the facade returns
        // the ids.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int rowOf(int learner, const std::string& code) {
        return queryInt("select srt.entityId from StudentResultTypes srt join ResultTypes r on srt.resultTypeId = "
                        "r.entityId where srt.studentId = " + std::to_string(learner) + " and r.code = '" + code + "'");
    }
};

TEST_F(ResultTypeSwitchTest, ANewLearnerHasOnlyEqualToSwitchedOn) {
    RefArray* rows = switches()->findByStudentId(id(learner_));
    ASSERT_EQ(rows->count(), 3u);
    for (RefCounted* r : *rows) {
        auto* row = static_cast<StudentResultTypeModel*>(r);
        EXPECT_EQ(value(row->getIsEnabled()), text(row->getResultType()->getCode()) == "EQ" ? 1 : 0);
    }
    // The 1 is the id of the result type with code EQ, not a flag or a count.
    EXPECT_EQ(enabled(learner_), (std::vector<int>{1}));
}

// With EQ switched off, all three rows are off and the facade answers with all three types. A
// learner without rows gets an empty list, so this fallback needs existing rows.
TEST_F(ResultTypeSwitchTest, NothingSwitchedOnCountsAsEverything) {
    switches()->updateIsEnabledForIsEnabled(id(rowOf(learner_, "EQ")), false);
    EXPECT_EQ(enabled(learner_), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(enabled(999).empty());
    EXPECT_EQ(switches()->findByStudentId(id(999))->count(), 0u);
}

TEST_F(ResultTypeSwitchTest, SwitchingPostsTheRowIdAfterItsCommit) {
    const int row = rowOf(learner_, "CMP");
    switches()->updateIsEnabledForIsEnabled(id(row), true);
    // CMP is result type 3, which joins EQ, still on from the start.
    EXPECT_EQ(enabled(learner_), (std::vector<int>{1, 3}));
    std::vector<RefCounted*> announced = posts("kStudentResultTypeUpdated");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(value(static_cast<BoxedInteger*>(announced[0])), row);

    switches()->updateIsEnabledForIsEnabled(id(98765), true);
    // The posts were not cleared in between, so the count of 2 includes the one for the real row.
    EXPECT_EQ(posts("kStudentResultTypeUpdated").size(), 2u) << "an id without a row is still announced";
    EXPECT_EQ(enabled(learner_), (std::vector<int>{1, 3}));
}

TEST_F(ResultTypeSwitchTest, RowsComeSortedByResultTypeWhateverTheirInsertOrder) {
    // The learner already has three rows from the set-up, which would otherwise appear beside the
    // ones inserted here.
    exec("delete from StudentResultTypes where studentId = " + std::to_string(learner_));
    // Inserted in the order 3, 1, 2, so a read in row id order would fail the expectation of 1, 2,
    // 3.
    exec("insert into StudentResultTypes (isEnabled, resultTypeId, studentId) values (1, 3, " +
         std::to_string(learner_) + "), (0, 1, " + std::to_string(learner_) + "), (0, 2, " + std::to_string(learner_) + ")");
    std::vector<int> order;
    for (RefCounted* r : *switches()->findByStudentId(id(learner_))) {
        order.push_back(value(static_cast<StudentResultTypeModel*>(r)->getResultTypeEntityId()));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
