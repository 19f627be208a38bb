#pragma once
#include <string>

// Damage a learner database the way a bad flash block does, after the file has
// opened cleanly: the first page of one table's b-tree (found from
// sqlite_schema.rootpage and the page size) is overwritten with bytes that do
// not read as a page. The header's change counter moves on, as any write
// would, so a connection kept open reads the page from the file again.
// Answers the file's bytes after the damage ("" when the table is unknown).
std::string damageTheTablePage(const std::string& databasePath, const std::string& table);
