/*
 * Spoils one table of a SQLite file on disk. The root page number and page size are asked of
 * SQLite itself, then the connection closes and the file is changed as plain bytes and written
 * back. The caller gets the new contents, or an empty string if the page cannot be located or
 * writing fails.
 */
#include "support/DamagedDatabaseFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace {
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 3; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
}  // namespace

std::string damageTheTablePage(const std::string& databasePath, const std::string& table) {
    long long rootPage = 0;
    long long pageSize = 0;
    {
        SqlDatabase database = SqlDatabase::open(databasePath);
        SqlStatement root = database.prepare("select rootpage from sqlite_schema where type = 'table' and name = ?");
        root << table;
        rootPage = root.readInt().value_or(0);
        pageSize = database.prepare("pragma page_size").readInt().value_or(0);
    }
    std::string bytes;
    {
        std::ifstream in(databasePath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t start = static_cast<std::size_t>((rootPage - 1) * pageSize);
    // A missing table reads as 0, and page 1 holds the file header. Root page 3 with 4096-byte
    // pages starts at 8192.
    if (rootPage < 2 || pageSize <= 0 || start + static_cast<std::size_t>(pageSize) > bytes.size()) return "";
    for (std::size_t i = 0; i < static_cast<std::size_t>(pageSize); ++i) bytes[start + i] = static_cast<char>(0x5a);
    const std::uint32_t changes = bigEndianAt(bytes, 24) + 1;
    putBigEndian(bytes, 24, changes);
    // SQLite trusts the page count in the header when this number equals the change counter at 24.
    putBigEndian(bytes, 92, changes);  // the page count stays valid
    std::ofstream out(databasePath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? bytes : "";
}
