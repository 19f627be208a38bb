// The thin SQLite adaptor: binding, reading by position, typed errors,
// statement reuse and the connection's prepared statements, the transaction
// guard and the connection's modes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "data/sql/SqlConnection.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlReadScope.h"
#include "data/sql/SqlResultException.h"
#include "data/sql/SqlStatement.h"
#include "data/sql/SqlTransaction.h"

namespace {

// Exercises the SQL adaptor against a real SQLite file, so that locks, rollbacks and result codes
// come from the engine itself. Each test gets a temporary folder with two fresh tables: T, whose
// value columns accept NULL, and U, whose caller-chosen key and not-null name serve to provoke
// constraint errors. Values go in through << and come back through >> with a row reader, or
// through single-value reads that are empty when there is no row. Where locking or committing
// matters, a second connection on the same path shows what the first one has done.
class SqlAdaptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so the pattern must be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/sql-adaptor-test-XXXXXX";
        root_ = mkdtemp(pattern);
        path_ = root_ + "/test.sqlite";
        db_ = SqlDatabase::open(path_);
        db_.execute("create table T (entityId integer primary key autoincrement not null, i integer, big integer, "
                    "r real, t text, u integer)");
        db_.execute("create table U (entityId integer primary key not null, name text not null)");
    }
    void TearDown() override {
        // Letting go of the handle first closes the connection before its file is deleted.
        db_ = SqlDatabase();
        std::filesystem::remove_all(root_);
    }
    // value() would throw if there were no row, but a count gives one row even for an empty table.
    int count(const std::string& table) { return db_.prepare("select count(*) from " + table).readInt().value(); }

    std::string root_;
    std::string path_;
    SqlDatabase db_;
};

TEST_F(SqlAdaptorTest, BoundValuesOfEveryKindReadBackByPosition) {
    // This is beyond 32 bits and also beyond the whole numbers a double can hold exactly, so a
    // path through int or double would change it.
    const long long big = std::numeric_limits<std::int64_t>::max() - 5;
    SqlStatement insert = db_ << "insert into T (i, big, r, t) values (?, ?, ?, ?)";
    insert << 42 << big << 2.5 << std::string("it's \"quoted\"; drop table T;");
    insert.execute();

    int rows = db_.prepare("select i, big, r, t from T") >> [&](const SqlRow& row) {
        EXPECT_EQ(row.getInt(0), 42);
        EXPECT_EQ(row.getInt64(1), big);
        EXPECT_DOUBLE_EQ(row.getDouble(2), 2.5);
        EXPECT_EQ(row.getText(3), "it's \"quoted\"; drop table T;");
    };
    // Without this check, a reader that was never called would let the test pass with none of its
    // expectations run.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(count("T"), 1) << "bound text is data, never SQL";
}

TEST_F(SqlAdaptorTest, NullColumnsReadAsZeroAndEmptyText) {
    db_.execute("insert into T (i) values (NULL)");
    db_.prepare("select i, big, r, t, u from T") >> [](const SqlRow& row) {
        EXPECT_TRUE(row.isNull(0));
        EXPECT_EQ(row.getInt(0), 0);
        EXPECT_EQ(row.getInt64(1), 0);
        EXPECT_DOUBLE_EQ(row.getDouble(2), 0.0);
        EXPECT_EQ(row.getText(3), "");
        EXPECT_FLOAT_EQ(row.getFloat(4), 0.0f);
        // The query has five columns, numbered 0 to 4, so 5 is the first position out of range.
        EXPECT_THROW(row.getInt(5), SqlRangeException) << "past the last column";
    };
}

TEST_F(SqlAdaptorTest, NullBindsStoreNull) {
    SqlStatement insert = db_ << "insert into T (t, i) values (?, ?)";
    // NULL is bound in two ways here: as a null text pointer for t and as nullptr itself for i.
    insert << static_cast<const char*>(nullptr) << nullptr;
    insert.execute();
    EXPECT_EQ(db_.prepare("select count(*) from T where t is null and i is null").readInt(), 1);
}

TEST_F(SqlAdaptorTest, SingleValueFromNoRowsIsEmptyNotACrash) {
    EXPECT_FALSE(db_.prepare("select i from T where entityId = 99").readInt().has_value());
    EXPECT_FALSE(db_.prepare("select t from T").readText().has_value());
    EXPECT_FALSE(db_.prepare("select big from T").readInt64().has_value());
    EXPECT_FALSE(db_.prepare("select r from T").readDouble().has_value());
    // An aggregate over no rows is one row holding NULL: 0.
    EXPECT_EQ(db_.prepare("select max(i) from T").readInt(), 0);
}

TEST_F(SqlAdaptorTest, LastInsertedRowIdAndChanges) {
    db_.execute("insert into T (i) values (1)");
    db_.execute("insert into T (i) values (2)");
    // T is created anew for each test, so its autoincrement ids start at 1 and the second insert
    // gets 2.
    EXPECT_EQ(db_.lastInsertRowId(), 2);
    db_.execute("update T set i = 5");
    EXPECT_EQ(db_.changes(), 2);
}

TEST_F(SqlAdaptorTest, CopiesShareOneConnection) {
    SqlDatabase copy = db_;
    EXPECT_TRUE(copy.sharesConnectionWith(db_));
    EXPECT_EQ(copy.handle(), db_.handle());
    copy.execute("insert into T (i) values (7)");
    EXPECT_EQ(db_.lastInsertRowId(), 1) << "the same connection saw the insert";
    // The two handles account for two shares; the check is a lower bound, so further holders of
    // the connection do not matter.
    EXPECT_GE(db_.shareCount(), 2);
}

TEST_F(SqlAdaptorTest, AStatementKeepsItsConnectionAlive) {
    SqlStatement statement = db_.prepare("select count(*) from T");
    // From here on the fixture's handle is empty, and the statement has to be what keeps the
    // connection open for the count.
    db_ = SqlDatabase();
    EXPECT_EQ(statement.readInt(), 0);
}

TEST_F(SqlAdaptorTest, StatementIsResetAndCanRunAgainWithNewValues) {
    SqlStatement insert = db_.prepare("insert into T (i) values (?)");
    for (int value : {3, 4, 5}) {
        insert << value;
        // The position is the one the next << will fill, counted from 1: it is 2 after one bind,
        // and execute puts it back to 1 for the next value.
        EXPECT_EQ(insert.nextParameter(), 2);
        insert.execute();
        EXPECT_EQ(insert.nextParameter(), 1);
    }
    EXPECT_EQ(db_.prepare("select sum(i) from T").readInt(), 12);
}

TEST_F(SqlAdaptorTest, AReadThatStopsEarlyHoldsNoLock) {
    db_.execute("insert into T (i) values (1)");
    db_.execute("insert into T (i) values (2)");
    SqlStatement read = db_.prepare("select i from T");
    // T has two rows and readInt takes one, so SQLite has not reached the end of the result by
    // itself when the read stops.
    EXPECT_EQ(read.readInt(), 1);
    // Another connection can write: the reader released its shared lock.
    SqlDatabase other = SqlDatabase::open(path_);
    EXPECT_NO_THROW(other.execute("insert into T (i) values (3)"));
}

TEST_F(SqlAdaptorTest, ATextIsPreparedOnceAndEachUserHasAStatementOfItsOwn) {
    db_.execute("insert into T (i) values (1)");
    db_.execute("insert into T (i) values (2)");
    const std::uint64_t before = db_.preparedStatementCount();
    // Each count gives its statement back before the next one asks for the same text, which is
    // what lets one statement serve all five runs.
    for (int run = 0; run < 5; ++run) EXPECT_EQ(count("T"), 2);
    EXPECT_EQ(db_.preparedStatementCount(), before + 1) << "one prepare for five runs of one text";

    // A row reader running the same text again gets a second statement: the
    // outer read goes on where it was.
    std::vector<int> outer;
    std::vector<int> inner;
    // The inner query runs in full for each of the two outer rows, giving 1, 2, 1, 2. If both
    // readers used one statement, the inner run would move the outer one's position and the outer
    // list would come out wrong.
    db_.prepare("select i from T order by i") >> [&](const SqlRow& row) {
        outer.push_back(row.getInt(0));
        db_.prepare("select i from T order by i") >> [&](const SqlRow& again) { inner.push_back(again.getInt(0)); };
    };
    EXPECT_EQ(outer, (std::vector<int>{1, 2}));
    EXPECT_EQ(inner, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(SqlAdaptorTest, AKeptStatementFollowsTheSchemaThroughRollbacksAndChanges) {
    {
        SqlTransaction transaction(db_);
        db_.execute("create table V (x integer)");
        db_.execute("insert into V values (5)");
        EXPECT_EQ(db_.prepare("select x from V").readInt(), 5);
    }  // rolled back: V never existed
    // The text is the same as the one read inside the transaction, so a statement kept from there
    // must not hide that its table is gone.
    EXPECT_THROW(db_.prepare("select x from V").readInt(), SqlErrorException);

    db_.execute("insert into T (i, t) values (3, 'three')");
    EXPECT_EQ(db_.prepare("select * from T").readInt(), 1);
    db_.execute("drop table T");
    // The new T starts with name and has no entityId. The first column of the same select *
    // therefore changes from the id 1 to the text 'four', which a statement still compiled for the
    // old table could not give.
    db_.execute("create table T (name text, i integer)");
    db_.execute("insert into T values ('four', 4)");
    EXPECT_EQ(db_.prepare("select * from T").readText(), "four") << "the kept statement was prepared again";

    // A failed transaction leaves the kept statements usable.
    db_.execute("insert into U values (1, 'a')");
    EXPECT_THROW(
        {
            SqlTransaction transaction(db_);
            db_.execute("insert into T values ('five', 5)");
            db_.execute("insert into U values (1, 'b')");
            transaction.commit();
        },
        SqlConstraintException);
    // Only 'four' is left, because the failed transaction took its 'five' back; inserting 'five'
    // again below makes two rows.
    EXPECT_EQ(count("T"), 1);
    EXPECT_NO_THROW(db_.execute("insert into T values ('five', 5)"));
    EXPECT_EQ(count("T"), 2);
}

TEST_F(SqlAdaptorTest, KeptStatementsAreBoundedAndTheLeastRecentlyUsedGoFirst) {
    const std::size_t texts = SqlConnection::kIdleCapacity + 20;
    // Each pass uses a text of its own, so 20 more statements are handed back than can be kept.
    for (std::size_t i = 0; i < texts; ++i) EXPECT_EQ(db_.prepare("select " + std::to_string(i)).readInt(), int(i));
    EXPECT_EQ(db_.idleStatementCount(), SqlConnection::kIdleCapacity);
    const std::uint64_t before = db_.preparedStatementCount();
    // The last text of the loop was handed back most recently and must still be there, while
    // "select 0" was handed back first and so is among the 20 that had to go.
    EXPECT_EQ(db_.prepare("select " + std::to_string(texts - 1)).readInt(), int(texts - 1));
    EXPECT_EQ(db_.preparedStatementCount(), before) << "a recent text is still kept";
    EXPECT_EQ(db_.prepare("select 0").readInt(), 0);
    EXPECT_EQ(db_.preparedStatementCount(), before + 1) << "the oldest text was let go";
}

// Threads take and hand back kept statements of the same texts, more texts
// than are kept; one of them holds the connection's own mutex for each batch,
// as the skill filter does for its transaction.
TEST_F(SqlAdaptorTest, ThreadsShareTheKeptStatementsWhileOneHoldsTheConnection) {
    db_.execute("insert into T (i) values (7)");
    const int texts = static_cast<int>(SqlConnection::kIdleCapacity) + 16;
    std::atomic<int> wrong{0};
    auto reads = [&](int round) {
        for (int i = 0; i < texts; ++i) {
            // The step of 7 and the shift by round make the threads ask for the texts in different
            // orders: round 3 begins with 3 and then 10.
            const int k = (i * 7 + round) % texts;
            // T holds the single value 7, so the text for k must give 7 + k. Another sum, or no
            // value, would mean that a thread was given a statement of a different text or one
            // still in use.
            if (db_.prepare("select i + " + std::to_string(k) + " from T").readInt() != 7 + k) ++wrong;
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int round = 0; round < 50; ++round) {
            sqlite3_mutex* mutex = sqlite3_db_mutex(db_.handle());
            // SQLite's connection mutex is recursive, so this thread can run its own reads while
            // holding it; the other threads wait whenever their calls need the connection.
            sqlite3_mutex_enter(mutex);
            reads(round);
            sqlite3_mutex_leave(mutex);
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the others run in between
        }
    });
    for (int t = 1; t < 4; ++t) {
        // t is captured by value because the loop changes it while threads are already running.
        // The rest may be captured by reference, as the threads are joined before those variables
        // end.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) reads(round * t);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_LE(db_.idleStatementCount(), SqlConnection::kIdleCapacity);
}

TEST_F(SqlAdaptorTest, AReadScopeHoldsTheReadLockUntilItEndsAndNestsInATransaction) {
    db_.execute("insert into T (i) values (1)");
    SqlDatabase other = SqlDatabase::open(path_);
    {
        SqlReadScope scope(db_);
        EXPECT_EQ(count("T"), 1);
        EXPECT_EQ(count("U"), 0);
        EXPECT_THROW(other.execute("insert into T (i) values (2)"), SqlBusyException)
            << "the scope still holds the read lock between its statements";
    }
    // No transaction is open any more, so the write that was refused inside the scope now goes
    // through.
    EXPECT_TRUE(sqlite3_get_autocommit(db_.handle()));
    EXPECT_NO_THROW(other.execute("insert into T (i) values (2)"));

    {
        SqlTransaction transaction(db_);
        db_.execute("insert into T (i) values (3)");
        {
            // SQLite has no nested BEGIN, so within an open transaction the scope must start none
            // of its own. It must not end the outer one either, or the insert of 4 below would
            // fall outside the guard's transaction.
            SqlReadScope scope(db_);
            EXPECT_EQ(count("T"), 3);
        }
        db_.execute("insert into T (i) values (4)");
        transaction.commit();
    }
    EXPECT_TRUE(sqlite3_get_autocommit(db_.handle()));
    // The rows 1 to 4 are counted through the other connection, which sees them only because they
    // were committed.
    EXPECT_EQ(other.prepare("select count(*) from T").readInt(), 4);
}

// One way to make a call fail: run provokes the error, and code and sql are what the exception
// must then carry.
struct ErrorCase {
    const char* name;
    std::function<void(SqlDatabase&)> run;
    int code;
    const char* sql;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

// Each case runs on the fresh tables of the base fixture, so a case cannot depend on rows left by
// another.
class SqlErrorTest : public SqlAdaptorTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SqlErrorTest, CarriesResultCodeAndSql) {
    const ErrorCase& c = GetParam();
    try {
        c.run(db_);
        FAIL() << "no exception";
    } catch (const SqlException& error) {
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.sql(), c.sql);
        // The message itself must contain the SQL too, so that a log line made from what() alone
        // shows the statement.
        EXPECT_NE(std::string(error.what()).find(c.sql), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SqlErrorTest,
    ::testing::Values(
        ErrorCase{"SyntaxError", [](SqlDatabase& db) { db.execute("selct 1"); }, SQLITE_ERROR, "selct 1"},
        ErrorCase{"MissingTable", [](SqlDatabase& db) { db.prepare("select * from Nowhere").execute(); }, SQLITE_ERROR,
                  "select * from Nowhere"},
        ErrorCase{"NotNull",
                  [](SqlDatabase& db) {
                      SqlStatement s = db.prepare("insert into U (entityId, name) values (?, ?)");
                      // The bind itself succeeds; the not-null rule on name is broken only when
                      // execute runs the insert.
                      s << 1 << nullptr;
                      s.execute();
                  },
                  SQLITE_CONSTRAINT, "insert into U (entityId, name) values (?, ?)"},
        ErrorCase{"BindPastTheLastParameter",
                  [](SqlDatabase& db) {
                      SqlStatement s = db.prepare("select ?");
                      // The first << fills the only placeholder and the second has none left, so
                      // the error comes from binding, with no execute needed.
                      s << 1 << 2;
                  },
                  SQLITE_RANGE, "select ?"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(SqlAdaptorTest, EachResultCodeHasItsOwnType) {
    db_.execute("insert into U values (1, 'a')");
    EXPECT_THROW(db_.execute("insert into U values (1, 'b')"), SqlConstraintException);
    EXPECT_THROW(db_.execute("nonsense"), SqlErrorException);
    SqlStatement s = db_.prepare("select ?");
    EXPECT_THROW(s << 1 << 2, SqlRangeException);
    // SQLite creates a missing database file but not the folders above it, so this path cannot be
    // opened.
    EXPECT_THROW(SqlDatabase::open(root_ + "/no/such/folder/x.sqlite"), SqlCantopenException);
}

TEST_F(SqlAdaptorTest, AFailedStepLeavesTheStatementUsable) {
    db_.execute("insert into U values (1, 'a')");
    SqlStatement insert = db_.prepare("insert into U values (?, ?)");
    insert << 1 << std::string("again");
    EXPECT_THROW(insert.execute(), SqlConstraintException);
    // After the failure, binding must begin at the first placeholder again. If it went on from the
    // third position, this 2 would be out of range.
    insert << 2 << std::string("fine");
    EXPECT_NO_THROW(insert.execute());
    EXPECT_EQ(count("U"), 2);
}

TEST_F(SqlAdaptorTest, TransactionWhoseSecondStatementFailsLeavesNothingAndTheNextOneWorks) {
    db_.execute("insert into U values (1, 'kept')");
    // The second insert repeats the key 1 and throws before commit is reached. The guard is then
    // destroyed on the way out of the block, and that is what rolls back the insert into T.
    EXPECT_THROW(
        {
            SqlTransaction transaction(db_);
            db_.execute("insert into T (i) values (10)");
            db_.execute("insert into U values (1, 'duplicate')");
            transaction.commit();
        },
        SqlConstraintException);
    EXPECT_EQ(count("T"), 0) << "the first statement's row was rolled back";
    EXPECT_TRUE(sqlite3_get_autocommit(db_.handle())) << "no transaction left open";

    {
        // A transaction left open by the failure would make this one fail at its start, since
        // SQLite refuses a BEGIN inside another.
        SqlTransaction transaction(db_);
        db_.execute("insert into T (i) values (11)");
        transaction.commit();
    }
    EXPECT_EQ(count("T"), 1);
    EXPECT_EQ(db_.prepare("select i from T").readInt(), 11);
}

TEST_F(SqlAdaptorTest, TransactionLeftWithoutCommitRollsBack) {
    {
        SqlTransaction transaction(db_);
        db_.execute("insert into T (i) values (1)");
    }
    EXPECT_EQ(count("T"), 0);
    EXPECT_TRUE(sqlite3_get_autocommit(db_.handle()));
}

TEST_F(SqlAdaptorTest, CommittedTransactionIsVisibleToAnotherConnection) {
    {
        SqlTransaction transaction(db_);
        db_.execute("insert into T (i) values (1)");
        transaction.commit();
        EXPECT_TRUE(transaction.isCommitted());
    }
    SqlDatabase other = SqlDatabase::open(path_);
    EXPECT_EQ(other.prepare("select count(*) from T").readInt(), 1);
}

TEST_F(SqlAdaptorTest, ConnectionIsSerializedAndDurable) {
    EXPECT_NE(sqlite3_db_mutex(db_.handle()), nullptr) << "serialized mode gives the connection a mutex";
    EXPECT_EQ(db_.prepare("PRAGMA synchronous").readInt(), 2) << "FULL";
}

TEST_F(SqlAdaptorTest, NoConnectionIsAMisuseNotACrash) {
    // A default-constructed handle has no connection, the same state in which TearDown leaves db_.
    // Using it must give a typed error and not pass a null handle on.
    SqlDatabase none;
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_THROW(none.execute("select 1"), SqlMisuseException);
}

}  // namespace
