/*
 * Turns a SQLite result code into a thrown C++ exception. raise() reduces the extended code to its
 * primary one and throws the template instance of that code, so a caller can catch one kind of
 * failure by its type or all of them as SqlException. The constructor keeps both codes and the
 * statement, and puts the SQL behind the message in what().
 */
#include "data/sql/SqlException.h"

#include "data/sql/SqlResultException.h"

SqlException::SqlException(int code, int extendedCode, const std::string& message, const std::string& sql)
    : std::runtime_error(message + (sql.empty() ? std::string() : " (sql: " + sql + ")")),
      code_(code),
      extendedCode_(extendedCode),
      sql_(sql) {}

void SqlException::raise(int extendedCode, const std::string& message, const std::string& sql) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    switch (extendedCode & 0xff) {
#define Q2_SQL_CASE(C) \
    case C:            \
        throw SqlResultException<C>(extendedCode, message, sql);
        Q2_SQL_CASE(SQLITE_ERROR)
        Q2_SQL_CASE(SQLITE_INTERNAL)
        Q2_SQL_CASE(SQLITE_PERM)
        Q2_SQL_CASE(SQLITE_ABORT)
        Q2_SQL_CASE(SQLITE_BUSY)
        Q2_SQL_CASE(SQLITE_LOCKED)
        Q2_SQL_CASE(SQLITE_NOMEM)
        Q2_SQL_CASE(SQLITE_READONLY)
        Q2_SQL_CASE(SQLITE_INTERRUPT)
        Q2_SQL_CASE(SQLITE_IOERR)
        Q2_SQL_CASE(SQLITE_CORRUPT)
        Q2_SQL_CASE(SQLITE_NOTFOUND)
        Q2_SQL_CASE(SQLITE_FULL)
        Q2_SQL_CASE(SQLITE_CANTOPEN)
        Q2_SQL_CASE(SQLITE_PROTOCOL)
        Q2_SQL_CASE(SQLITE_EMPTY)
        Q2_SQL_CASE(SQLITE_SCHEMA)
        Q2_SQL_CASE(SQLITE_TOOBIG)
        Q2_SQL_CASE(SQLITE_CONSTRAINT)
        Q2_SQL_CASE(SQLITE_MISMATCH)
        Q2_SQL_CASE(SQLITE_MISUSE)
        Q2_SQL_CASE(SQLITE_NOLFS)
        Q2_SQL_CASE(SQLITE_AUTH)
        Q2_SQL_CASE(SQLITE_FORMAT)
        Q2_SQL_CASE(SQLITE_RANGE)
        Q2_SQL_CASE(SQLITE_NOTADB)
        Q2_SQL_CASE(SQLITE_NOTICE)
        Q2_SQL_CASE(SQLITE_WARNING)
        Q2_SQL_CASE(SQLITE_ROW)
        Q2_SQL_CASE(SQLITE_DONE)
#undef Q2_SQL_CASE
        default:
            // A primary code without a case above still throws, as the base type, so raise() does
            // not return.
            throw SqlException(extendedCode & 0xff, extendedCode, message, sql);
    }
}
