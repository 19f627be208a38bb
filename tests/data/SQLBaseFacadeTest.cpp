// The common table facade: query texts, the generic lookups and the update of
// a row from a dictionary, on real tables of the shipped database.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/SQLBaseFacade.h"
#include "data/facades/WorldFacade.h"
#include "data/facades/SQLStudentWorldFacade.h"
#include "data/facades/SQLWorldFacade.h"
#include "data/models/StudentWorldModel.h"
#include "data/models/WorldModel.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlStatement.h"

namespace {

// The base as a table facade that adds nothing but its table.
class TableOnlyFacade : public SQLBaseFacade {
public:
    explicit TableOnlyFacade(std::string table) : table_(std::move(table)) {}
    // The table name is the one thing this class supplies; the base returns an empty text, as
    // checked below, and builds its queries around this value.
    std::string getSQLObjectSubclass() const override { return table_; }

private:
    std::string table_;
};

RefArray* keys(std::initializer_list<const char*> names) {
    RefArray* array = RefArray::create();
    for (const char* name : names) array->append(BoxedString::create(name));
    return array;
}

TEST(SQLBaseFacadeQueries, TextsFollowTheTemplates) {
    RefPtr<TableOnlyFacade> plays(new TableOnlyFacade("GamePlays"));
    // A new object already carries one reference and RefPtr adds its own. Giving up the first
    // leaves RefPtr as the only holder, so the facade goes away at the end of the test.
    plays->release();
    EXPECT_EQ(plays->getFindByEntityIdQuery(), "select * from GamePlays where entityId = ?");
    // The find-all text ends in a blank and the predicate adds " where", which is why the next
    // query has two blanks in the middle.
    EXPECT_EQ(plays->getFindAllQuery(), "select * from GamePlays ");
    EXPECT_EQ(plays->getFindByPredicateQuery("status = ?"), "select * from GamePlays  where status = ?");
    EXPECT_EQ(plays->getUpdateRemoteIdQuery(), "update GamePlays set remoteId = ? where entityId = ?");
    EXPECT_EQ(plays->getDeleteByEntityIdQuery(), "delete from GamePlays where entityId = ?");
    // The class name isn't derived from the C++ type: a subclass that doesn't override it reports
    // the base's name.
    EXPECT_EQ(plays->className(), "SQLBaseFacade");
    EXPECT_EQ(SQLBaseFacade().getSQLObjectSubclass(), "");
    ReleasePool::current().drain();
}

TEST(SQLBaseFacadeQueries, UpdateTextHasItsBlanksExactly) {
    RefPtr<TableOnlyFacade> plays(new TableOnlyFacade("GamePlays"));
    plays->release();
    // Each column contributes " name = ? " with a blank on both sides, and the parts are joined by
    // a bare comma. That gives two blanks after "set", a blank before the comma and two blanks
    // before "where".
    EXPECT_EQ(plays->getUpdateByEntityIdQuery(keys({"status", "duration"})),
              "update GamePlays set  status = ? , duration = ?  where entityId = ?");
    EXPECT_EQ(plays->getUpdateByEntityIdQuery(keys({"status"})), "update GamePlays set  status = ?  where entityId = ?");
    // These tests have no fixture to empty the pool, so they drain it themselves to let go of the
    // arrays made by keys().
    ReleasePool::current().drain();
}

// Runs the facade of StudentWorlds on the shipped store. Adding the learner creates the rows, so
// it has to come before the lowest id is read; tests use that row and the one after it.
class SQLBaseFacadeTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        openShippedStore();
        learner_ = addLearner("mia");
        worlds_ = static_cast<SQLStudentWorldFacade*>(FacadeFactory::getSharedStudentWorldFacadeInstance());
        firstRow_ = queryInt("select min(entityId) from StudentWorlds");
    }
    void TearDown() override {
        // The trace callback holds the address of statements_, a member of this fixture. It is
        // switched off while the connection is still open, so no later statement can write to a
        // vector that is gone.
        sqlite3_trace_v2(SQLDataStore::getDatabase().handle(), 0, nullptr, nullptr);
        DataStoreFixture::TearDown();
    }
    // Records the text of every statement the store's connection runs.
    void traceStatements() {
        // SQLite takes a plain function here, so the lambda can't capture anything and receives
        // the vector through the context pointer. The text arrives as written, with its question
        // marks, not with the bound values.
        sqlite3_trace_v2(
            SQLDataStore::getDatabase().handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void*, void* text) {
                static_cast<std::vector<std::string>*>(context)->push_back(static_cast<const char*>(text));
                return 0;
            },
            &statements_);
    }
    std::string rowText(int entityId) {
        // The storage class is part of the text, so a number stored as a text would show up even
        // though both print alike.
        return queryText("select status || '/' || isCurrent || '/' || typeof(isCurrent) from StudentWorlds where "
                         "entityId = " + std::to_string(entityId));
    }

    int learner_ = 0;
    int firstRow_ = 0;
    SQLStudentWorldFacade* worlds_ = nullptr;
    std::vector<std::string> statements_;
};

TEST_F(SQLBaseFacadeTest, UpdateFieldsWritesInTheDictionarysKeyOrder) {
    // Tracing starts after SetUp, so the statements that built the store aren't in the list.
    traceStatements();
    RefDictionary* fields = RefDictionary::create();
    fields->set("status", BoxedString::create("IN_PROGRESS"));
    fields->set("isCurrent", BoxedInteger::create(1));
    worlds_->updateFieldsByEntityId(BoxedInteger::create(firstRow_), fields);

    ASSERT_FALSE(statements_.empty());
    // The update is the last statement recorded, so no commit follows it: unlike
    // updateSetRemoteId, this call ends no transaction of its own.
    EXPECT_EQ(statements_.back(), "update StudentWorlds set  status = ? , isCurrent = ?  where entityId = ?");
    // The column has integer affinity, so SQLite turns the bound text "1" into a number when it
    // stores it.
    EXPECT_EQ(rowText(firstRow_), "IN_PROGRESS/1/integer") << "an integer bound as text is stored as an integer";
    EXPECT_EQ(rowText(firstRow_ + 1), "NOT_STARTED/0/integer") << "only the row of that entity id";

    statements_.clear();
    // The same two keys are set the other way round and the columns swap places, so the order is
    // that of insertion and not alphabetical. Values have to be bound in that same order, or each
    // would land in the other's column.
    RefDictionary* reversed = RefDictionary::create();
    reversed->set("isCurrent", BoxedInteger::create(0));
    reversed->set("status", BoxedString::create("COMPLETED"));
    worlds_->updateFieldsByEntityId(BoxedInteger::create(firstRow_), reversed);
    EXPECT_EQ(statements_.back(), "update StudentWorlds set  isCurrent = ? , status = ?  where entityId = ?");
    EXPECT_EQ(rowText(firstRow_), "COMPLETED/0/integer");
}

struct BadFields {
    const char* name;
    // A function instead of a ready dictionary: parameters are built when the tests are
    // registered, while this one makes its dictionary inside the running test.
    std::function<RefDictionary*()> fields;
    const char* logLine;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const BadFields& c, std::ostream* out) { *out << c.name; }

class BadFieldsTest : public SQLBaseFacadeTest, public ::testing::WithParamInterface<BadFields> {};

TEST_P(BadFieldsTest, LeaveTheRowAsItWasAndSaySo) {
    // The row is compared with its own earlier text, so any partial write shows. Bad input must
    // neither throw nor pass silently; the log line tells which check refused it.
    const std::string before = rowText(firstRow_);
    EXPECT_NO_THROW(worlds_->updateFieldsByEntityId(BoxedInteger::create(firstRow_), GetParam().fields()));
    EXPECT_EQ(rowText(firstRow_), before);
    EXPECT_TRUE(logged(GetParam().logLine));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadFieldsTest,
    ::testing::Values(
        BadFields{"Empty", [] { return RefDictionary::create(); }, "with no fields ignored"},
        BadFields{"Null", []() -> RefDictionary* { return nullptr; }, "with no fields ignored"},
        BadFields{"KeyIsNotAColumnName",
                  [] {
                      RefDictionary* d = RefDictionary::create();
                      // Column names can't be bound as parameters, so keys become part of the SQL
                      // text. This key would set a second column if it were pasted in, hence it is
                      // refused as a whole.
                      d->set("status = 'COMPLETED', isCurrent", BoxedInteger::create(1));
                      return d;
                  },
                  "is not a column name"},
        BadFields{"ValueOfAnotherKind",
                  [] {
                      RefDictionary* d = RefDictionary::create();
                      // The first field is valid and would change the row by itself. It must not
                      // be written either, so all values have to be checked before the update
                      // runs.
                      d->set("status", BoxedString::create("COMPLETED"));
                      d->set("isCurrent", BoxedFloat::create(1.0f));
                      return d;
                  },
                  "neither a text nor an integer"}),
    [](const ::testing::TestParamInfo<BadFields>& info) { return std::string(info.param.name); });

TEST_F(SQLBaseFacadeTest, FindByEntityIdsStopsAtTheFirstNull) {
    RefArray* ids = RefArray::create();
    ids->append(BoxedInteger::create(firstRow_));
    // A null ends the list, so the valid id after it is never looked up. An id without a row, such
    // as 99999 below, is only passed over and the search goes on.
    ids->append(nullptr);
    ids->append(BoxedInteger::create(firstRow_ + 1));
    RefArray* found = worlds_->findByEntityIds(ids);
    ASSERT_EQ(found->count(), 1u);
    EXPECT_EQ(static_cast<StudentWorldModel*>(found->at(0))->entityIdValue(), firstRow_);

    EXPECT_EQ(worlds_->findByEntityIds(nullptr)->count(), 0u);
    RefArray* missing = RefArray::createWith({BoxedInteger::create(99999), BoxedInteger::create(firstRow_)});
    EXPECT_EQ(worlds_->findByEntityIds(missing)->count(), 1u) << "missing rows are skipped";
}

TEST_F(SQLBaseFacadeTest, ObjectIdsAreDecimalTexts) {
    // A text that isn't a number is read as 0, and no row has that id, so the lookup returns null
    // instead of failing.
    EXPECT_EQ(worlds_->findByObjectId(BoxedString::create("not a number")), nullptr) << "reads as id 0";
    BaseModel* found = worlds_->findByObjectId(BoxedString::create(std::to_string(firstRow_)));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(worlds_->projectStringObjectId(found)->text(), std::to_string(firstRow_));

    // Goes from texts to records and back to texts; ending with the same id shows that the two
    // directions agree.
    RefSet* texts = RefSet::create();
    texts->add(BoxedString::create(std::to_string(firstRow_ + 1)));
    RefSet* records = worlds_->findByObjectIds(texts);
    ASSERT_EQ(records->count(), 1u);
    RefSet* projected = worlds_->projectStringObjectIds(records);
    ASSERT_EQ(projected->count(), 1u);
    EXPECT_EQ(static_cast<BoxedString*>(*projected->begin())->text(), std::to_string(firstRow_ + 1));
    EXPECT_EQ(worlds_->findByObjectIds(nullptr)->count(), 0u);
}

TEST_F(SQLBaseFacadeTest, RemoteIdReadsEmptyWhenNullAndIsSetInItsOwnTransaction) {
    auto* row = static_cast<StudentWorldModel*>(worlds_->findByEntityId(BoxedInteger::create(firstRow_)));
    ASSERT_NE(row, nullptr);
    // The column is null in the database but the model returns an empty string object, so callers
    // can read its text without a null check.
    ASSERT_NE(row->getRemoteId(), nullptr);
    EXPECT_EQ(row->getRemoteId()->text(), "");

    worlds_->updateSetRemoteId(BoxedInteger::create(firstRow_), BoxedString::create("r-17"));
    EXPECT_EQ(queryText("select remoteId from StudentWorlds where entityId = " + std::to_string(firstRow_)), "r-17");
    // Autocommit is on only when no transaction is open, so the change has already been committed
    // when the call returns.
    EXPECT_TRUE(sqlite3_get_autocommit(SQLDataStore::getDatabase().handle()));
}

TEST_F(SQLBaseFacadeTest, DeleteRemovesOneRowAndItsIdIsNotReused) {
    // The highest id is deleted on purpose. Without AUTOINCREMENT SQLite would give the next row
    // the highest remaining id plus one, which is the deleted id again; here the first row of the
    // new learner must get last + 1.
    const int last = queryInt("select max(entityId) from StudentWorlds");
    worlds_->deleteByEntityId(BoxedInteger::create(last));
    EXPECT_EQ(worlds_->findByEntityId(BoxedInteger::create(last)), nullptr);
    addLearner("noah");
    EXPECT_EQ(queryInt("select min(entityId) from StudentWorlds where studentId <> " + std::to_string(learner_)),
              last + 1);
}

TEST_F(SQLBaseFacadeTest, ArrayArgumentsBindNumbersAndTextsAndSkipOtherKinds) {
    SqlStatement statement = SQLDataStore::getDatabase().prepare("select ? || '|' || ? || '|' || ifnull(?, 'unbound')");
    // A skipped value uses up no parameter: 7 goes to the first and "x" to the second, although it
    // is the fourth kind of step in the list only by position. The 9 after the null is never
    // reached, so the third parameter stays null and ifnull supplies "unbound".
    RefArray* values = RefArray::createWith({BoxedInteger::create(7), BoxedFloat::create(2.5f),
                                             BoxedString::create("x"), nullptr, BoxedInteger::create(9)});
    SQLBaseFacade::addArrayArguments(statement, values);
    EXPECT_EQ(statement.nextParameter(), 3) << "the float was skipped, the scan stopped at the null";
    EXPECT_EQ(statement.readText(), "7|x|unbound");
}

TEST_F(SQLBaseFacadeTest, StatementsFollowAReplacedConnection) {
    SQLWorldFacade* facade = static_cast<SQLWorldFacade*>(FacadeFactory::getSharedWorldFacadeInstance());
    // Fetching once before the switch matters: if the facade kept a statement from the old
    // connection, it would exist by now and the count after the switch would still be 4.
    EXPECT_EQ(facade->fetchAll()->count(), 4u);
    openStore(true);
    SQLDataStore::getDatabase().execute("delete from Worlds where name = 'Light'");
    EXPECT_EQ(facade->fetchAll()->count(), 3u) << "the facade ran on the new connection";
}

TEST_F(SQLBaseFacadeTest, RegistryHandsOutOneFacadePerTable) {
    EXPECT_EQ(FacadeFactory::getSharedWorldFacadeInstance(), FacadeFactory::getSharedWorldFacadeInstance());
    EXPECT_EQ(FacadeFactory::getSharedSkillTypeFacadeInstance(), FacadeFactory::getSharedSkillTypeFacadeInstance());
    // The factory returns the narrower GradeFacade type, so a cast is needed to reach the base's
    // methods. It also proves that the shared instance is a table facade.
    auto* facade = dynamic_cast<SQLBaseFacade*>(FacadeFactory::getSharedGradeFacadeInstance());
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->className(), "SQLGradeFacade");
    EXPECT_EQ(facade->getSQLObjectSubclass(), "Grades");
}

TEST(FacadeRegistryBeforeOpening, GivesAFacadeWhoseStatementsNeedTheConnection) {
    // An earlier test may have left a connection open, so it is closed first. Getting a facade
    // must work without one; only running a query needs the database, and then the failure is an
    // SqlException rather than an empty result.
    SQLDataStore::closeForTesting();
    WorldFacade* facade = FacadeFactory::getSharedWorldFacadeInstance();
    ASSERT_NE(facade, nullptr);
    EXPECT_THROW(facade->fetchAll(), SqlException);
    ReleasePool::current().drain();
}

}  // namespace
