#pragma once
#include <stdexcept>
#include <string>

// A failed SQLite call: the result code (primary and extended) and the SQL
// that failed. Each primary result code has its own type, SqlResultException<Code>.
class SqlException : public std::runtime_error {
public:
    SqlException(int code, int extendedCode, const std::string& message, const std::string& sql);

    int code() const noexcept { return code_; }
    int extendedCode() const noexcept { return extendedCode_; }
    const std::string& sql() const noexcept { return sql_; }

    // Throws the typed exception of `extendedCode` (its primary code picks the type).
    [[noreturn]] static void raise(int extendedCode, const std::string& message, const std::string& sql);

private:
    int code_;
    int extendedCode_;
    std::string sql_;
};
