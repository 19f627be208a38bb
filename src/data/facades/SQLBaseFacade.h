#pragma once
#include <functional>
#include <string>

#include "data/facades/BaseFacade.h"
#include "data/models/BaseModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "engine/RefDictionary.h"
#include "engine/RefSet.h"

// The common implementation of every table facade: lookups by entity id,
// remote-id update, delete, update from a dictionary and the query texts
// built from the table name. A table facade derives from it and from its
// interface, and overrides getSQLObjectSubclass, bootstrapTable,
// findByEntityId, init and className.
class SQLBaseFacade : public virtual BaseFacade, public RefCounted {
public:
    SQLBaseFacade() = default;
    ~SQLBaseFacade() override;

    BaseModel* findByEntityId(BoxedInteger* entityId) override;  // null
    RefArray* findByEntityIds(RefArray* entityIds) override;
    BaseModel* findByObjectId(BoxedString* objectId) override;
    RefSet* findByObjectIds(RefSet* objectIds) override;
    BoxedString* projectStringObjectId(BaseModel* record) override;
    void updateSetRemoteId(BoxedInteger* entityId, BoxedString* remoteId) override;
    void deleteByEntityId(BoxedInteger* entityId) override;
    void updateFieldsByEntityId(BoxedInteger* entityId, RefDictionary* fields) override;
    void bootstrapTable() override {}

    virtual std::string getSQLObjectSubclass() const { return std::string(); }
    virtual RefSet* projectStringObjectIds(RefSet* records);
    virtual bool init() { return true; }
    virtual std::string className() const { return "SQLBaseFacade"; }
    // A new handle to the store's one connection, taken anew for every statement.
    virtual SqlDatabase getDatabase() const;
    virtual std::string getFindByEntityIdQuery() const;
    virtual std::string getFindAllQuery() const;
    virtual std::string getFindByPredicateQuery(const std::string& predicate) const;
    virtual std::string getUpdateRemoteIdQuery() const;
    virtual std::string getDeleteByEntityIdQuery() const;
    virtual std::string getUpdateByEntityIdQuery(const RefArray* keys) const;

    // Binds BoxedInteger (as integer) and BoxedString (as text) elements to the
    // next parameters, in order, up to the first null; other kinds are skipped.
    static void addArrayArguments(SqlStatement& statement, const RefArray* values);
    // "?, ?, ?" for an IN list of `count` bound values.
    static std::string placeholders(std::size_t count);

protected:
    // One record filled by every row in turn (the last row stays); null when
    // no row set its entity id.
    template <class Record>
    static Record* readOne(SqlStatement& statement, const std::function<void(Record*, const SqlRow&)>& fill) {
        Record* record = Record::create();
        if (record == nullptr) return nullptr;
        statement.forEachRow([&](const SqlRow& row) { fill(record, row); });
        return record->getEntityId() != nullptr ? record : nullptr;
    }
    // As readOne, but the record comes back unfilled instead of null.
    template <class Record>
    static Record* readOneOrEmpty(SqlStatement& statement, const std::function<void(Record*, const SqlRow&)>& fill) {
        Record* record = Record::create();
        if (record == nullptr) return nullptr;
        statement.forEachRow([&](const SqlRow& row) { fill(record, row); });
        return record;
    }
    // One new record per row, in row order.
    template <class Record>
    static RefArray* readAll(SqlStatement& statement, const std::function<void(Record*, const SqlRow&)>& fill) {
        RefArray* records = RefArray::create();
        statement.forEachRow([&](const SqlRow& row) {
            Record* record = Record::create();
            if (record == nullptr) return;
            fill(record, row);
            records->append(record);
        });
        return records;
    }
    static int intOf(const BoxedInteger* value) { return BaseModel::intOf(value); }
    // Runs each create statement on the shared connection.
    void runStatements(std::initializer_list<const char*> statements) const;
};
