/*
 * Makes an exception type for each primary SQLite result code listed here, from one template over
 * the code. The type fixes the primary code, so a thrower passes just the extended code, the
 * message and the SQL, which the base class stores. An alias is the same type as its template
 * instance: a handler for SqlBusyException catches what SqlException::raise() throws for
 * SQLITE_BUSY. A code that has an alias but no case in raise() would arrive as a plain
 * SqlException and pass by the handler of its alias.
 */
#pragma once
#include <sqlite3.h>

#include "data/sql/SqlException.h"

// The exception of one primary SQLite result code; catch SqlException for any.
template <int Code>
class SqlResultException : public SqlException {
public:
    // The extended code is not compared with Code: the thrower picks the instance, as raise() does
    // by switching on extendedCode & 0xff.
    SqlResultException(int extendedCode, const std::string& message, const std::string& sql)
        : SqlException(Code, extendedCode, message, sql) {}
};

using SqlErrorException = SqlResultException<SQLITE_ERROR>;
using SqlInternalException = SqlResultException<SQLITE_INTERNAL>;
using SqlPermException = SqlResultException<SQLITE_PERM>;
using SqlAbortException = SqlResultException<SQLITE_ABORT>;
using SqlBusyException = SqlResultException<SQLITE_BUSY>;
using SqlLockedException = SqlResultException<SQLITE_LOCKED>;
using SqlNomemException = SqlResultException<SQLITE_NOMEM>;
using SqlReadonlyException = SqlResultException<SQLITE_READONLY>;
using SqlInterruptException = SqlResultException<SQLITE_INTERRUPT>;
using SqlIoerrException = SqlResultException<SQLITE_IOERR>;
using SqlCorruptException = SqlResultException<SQLITE_CORRUPT>;
using SqlNotfoundException = SqlResultException<SQLITE_NOTFOUND>;
using SqlFullException = SqlResultException<SQLITE_FULL>;
using SqlCantopenException = SqlResultException<SQLITE_CANTOPEN>;
using SqlProtocolException = SqlResultException<SQLITE_PROTOCOL>;
using SqlEmptyException = SqlResultException<SQLITE_EMPTY>;
using SqlSchemaException = SqlResultException<SQLITE_SCHEMA>;
using SqlToobigException = SqlResultException<SQLITE_TOOBIG>;
using SqlConstraintException = SqlResultException<SQLITE_CONSTRAINT>;
using SqlMismatchException = SqlResultException<SQLITE_MISMATCH>;
using SqlMisuseException = SqlResultException<SQLITE_MISUSE>;
using SqlNolfsException = SqlResultException<SQLITE_NOLFS>;
using SqlAuthException = SqlResultException<SQLITE_AUTH>;
using SqlFormatException = SqlResultException<SQLITE_FORMAT>;
using SqlRangeException = SqlResultException<SQLITE_RANGE>;
using SqlNotadbException = SqlResultException<SQLITE_NOTADB>;
using SqlNoticeException = SqlResultException<SQLITE_NOTICE>;
using SqlWarningException = SqlResultException<SQLITE_WARNING>;
// A step that answered SQLITE_ROW or SQLITE_DONE where the other was required.
using SqlRowException = SqlResultException<SQLITE_ROW>;
using SqlDoneException = SqlResultException<SQLITE_DONE>;
