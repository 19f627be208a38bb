/*
 * Builds and runs the statements that the table facades share, with the table name supplied by
 * getSQLObjectSubclass. Single and bulk lookups all end in the virtual findByEntityId, so a
 * subclass that overrides it gets the others working too. Values are bound to ? parameters, while
 * table and column names are pasted into the text, which is why updateFieldsByEntityId checks its
 * keys first.
 */
#include "data/facades/SQLBaseFacade.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CLSLOG.h"
#include "data/SQLDataStore.h"
#include "data/sql/SqlTransaction.h"

namespace {
// Replaces the first %s only: "delete from %s where entityId = ?" with Domains becomes "delete
// from Domains where entityId = ?".
std::string withTable(const char* pattern, const std::string& table) {
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, table);
    return text;
}

// Column names go into the statement text, so they must be plain identifiers.
bool isColumnName(const std::string& key) {
    // The casts matter: isalpha and isalnum are undefined for a negative char, which a non-ASCII
    // byte can be.
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) return false;
    for (char c : key) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
}
}  // namespace

SQLBaseFacade::~SQLBaseFacade() = default;

SqlDatabase SQLBaseFacade::getDatabase() const { return SQLDataStore::getDatabase(); }

// Finds nothing by itself; a table facade overrides it with a query that fills its own record
// type.
BaseModel* SQLBaseFacade::findByEntityId(BoxedInteger*) { return nullptr; }

// Runs one lookup per id and keeps the input order. Ids without a row are left out, so the result
// can be shorter than the input and positions need not match; an id given twice is looked up
// twice.
RefArray* SQLBaseFacade::findByEntityIds(RefArray* entityIds) {
    RefArray* records = RefArray::create();
    if (entityIds == nullptr) return records;
    for (RefCounted* element : *entityIds) {
        // A null ends the list: ids after it are not looked up.
        if (element == nullptr) break;
        BaseModel* record = findByEntityId(dynamic_cast<BoxedInteger*>(element));
        if (record != nullptr) records->append(record);
    }
    return records;
}

// An object id is the entity id written as text, so "12" looks up entity 12 and a null looks up 0.
BaseModel* SQLBaseFacade::findByObjectId(BoxedString* objectId) {
    return findByEntityId(BoxedInteger::create(objectId ? objectId->intValue() : 0));
}

RefSet* SQLBaseFacade::findByObjectIds(RefSet* objectIds) {
    RefSet* records = RefSet::create();
    if (objectIds == nullptr) return records;
    RefArray* ids = RefArray::create();
    for (RefCounted* element : *objectIds) {
        auto* text = dynamic_cast<BoxedString*>(element);
        // An element that is not a text becomes id 0 instead of a null, because a null would end
        // the lookup in findByEntityIds early.
        ids->append(BoxedInteger::create(text ? text->intValue() : 0));
    }
    for (RefCounted* record : *findByEntityIds(ids)) records->add(record);
    return records;
}

// The reverse of findByObjectId: entity 12 gives "12", and a null record gives "0".
BoxedString* SQLBaseFacade::projectStringObjectId(BaseModel* record) {
    return BoxedString::format("%d", record ? record->entityIdValue() : 0);
}

RefSet* SQLBaseFacade::projectStringObjectIds(RefSet* records) {
    RefSet* ids = RefSet::create();
    if (records == nullptr) return ids;
    for (RefCounted* element : *records) ids->add(projectStringObjectId(dynamic_cast<BaseModel*>(element)));
    return ids;
}

void SQLBaseFacade::updateSetRemoteId(BoxedInteger* entityId, BoxedString* remoteId) {
    SqlDatabase database = getDatabase();
    // The transaction and the statement use the same handle, and the change counts only once
    // commit is reached.
    SqlTransaction transaction(database);
    SqlStatement statement = database.prepare(getUpdateRemoteIdQuery());
    // Bound in the order of the query's parameters, the new value before the row's id. A null
    // remote id is written as an empty text.
    statement << (remoteId ? remoteId->text() : std::string()) << intOf(entityId);
    statement.execute();
    transaction.commit();
}

void SQLBaseFacade::deleteByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getDeleteByEntityIdQuery());
    statement << intOf(entityId);
    statement.execute();
}

// Writes all entries in one update or none. For entity 12 and the entries name = "Ann", level = 3,
// the statement sets "name = ? , level = ? " and the bound texts are "Ann", "3" and "12", provided
// the dictionary yields them in that order.
void SQLBaseFacade::updateFieldsByEntityId(BoxedInteger* entityId, RefDictionary* fields) {
    if (fields == nullptr || fields->count() == 0) {
        CLSLOG("%s: update of entity %d with no fields ignored", className().c_str(), intOf(entityId));
        return;
    }
    // Check every entry before writing, so bad input leaves the row as it was.
    RefArray* keys = RefArray::create();
    // Runs parallel to keys: entry i of both belongs to the same column, so an entry must be added
    // to both or to neither.
    std::vector<std::string> values;
    for (const auto& [key, value] : fields->entries()) {
        if (!isColumnName(key)) {
            CLSLOG("%s: update of entity %d ignored, \"%s\" is not a column name", className().c_str(),
                   intOf(entityId), key.c_str());
            return;
        }
        if (auto* text = dynamic_cast<BoxedString*>(value)) {
            values.push_back(text->text());
        } else if (auto* number = dynamic_cast<BoxedInteger*>(value)) {
            values.push_back(std::to_string(number->getValue()));
        } else if (auto* wide = dynamic_cast<BoxedLong*>(value)) {
            values.push_back(std::to_string(wide->getValue()));
        } else {
            CLSLOG("%s: update of entity %d ignored, the value of \"%s\" is neither a text nor an integer",
                   className().c_str(), intOf(entityId), key.c_str());
            return;
        }
        keys->append(BoxedString::create(key));
    }
    SqlStatement statement = getDatabase().prepare(getUpdateByEntityIdQuery(keys));
    // Numbers are bound as text too. The entity id comes last because its parameter closes the
    // statement.
    for (const std::string& value : values) statement << value;
    statement << std::to_string(intOf(entityId));
    statement.execute();
}

std::string SQLBaseFacade::getFindByEntityIdQuery() const {
    return withTable("select * from %s where entityId = ?", getSQLObjectSubclass());
}

std::string SQLBaseFacade::getFindAllQuery() const { return withTable("select * from %s ", getSQLObjectSubclass()); }

// The predicate goes into the text unchanged, so callers write ? for values and bind them
// afterwards.
std::string SQLBaseFacade::getFindByPredicateQuery(const std::string& predicate) const {
    return getFindAllQuery() + " where " + predicate;
}

std::string SQLBaseFacade::getUpdateRemoteIdQuery() const {
    return withTable("update %s set remoteId = ? where entityId = ?", getSQLObjectSubclass());
}

std::string SQLBaseFacade::getDeleteByEntityIdQuery() const {
    return withTable("delete from %s where entityId = ?", getSQLObjectSubclass());
}

// Expects checked column names and at least one of them; without keys the set clause would be
// empty and the statement invalid. The commas go between the columns only, as in "a = ? , b = ? ".
std::string SQLBaseFacade::getUpdateByEntityIdQuery(const RefArray* keys) const {
    std::string setClause = " ";
    const std::size_t count = keys ? keys->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* key = dynamic_cast<BoxedString*>(keys->at(i));
        setClause += (key ? key->text() : std::string()) + " = ? ";
        if (i + 1 < count) setClause += ", ";
    }
    return "update " + getSQLObjectSubclass() + " set " + setClause + " where entityId = ?";
}

// A skipped element uses up no parameter, so the values after it move forward by one. The list 5,
// null, 7 binds only 5.
void SQLBaseFacade::addArrayArguments(SqlStatement& statement, const RefArray* values) {
    if (values == nullptr) return;
    for (RefCounted* element : *values) {
        if (element == nullptr) break;
        if (auto* number = dynamic_cast<BoxedInteger*>(element)) {
            statement << number->getValue();
        } else if (auto* text = dynamic_cast<BoxedString*>(element)) {
            statement << text->text();
        }
    }
}

// Statements run in the order given, so a table has to come before the index built on it.
void SQLBaseFacade::runStatements(std::initializer_list<const char*> statements) const {
    SqlDatabase database = getDatabase();
    for (const char* sql : statements) database.execute(sql);
}

// A count of 0 gives an empty text.
std::string SQLBaseFacade::placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
    return text;
}
