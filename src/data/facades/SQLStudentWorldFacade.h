#pragma once
#include <string>

#include "data/facades/StudentWorldFacade.h"
#include "data/facades/SQLBaseFacade.h"

class StudentWorldModel;

// The facade of StudentWorlds.
class SQLStudentWorldFacade : public SQLBaseFacade, public StudentWorldFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "StudentWorlds"; }
    std::string className() const override { return "SQLStudentWorldFacade"; }
    RefArray* findByStudentId(BoxedInteger* studentId) override;
    // Up to `limit` rows (all of them when the limit is below 1), in world order.
    RefArray* findByStudentId(BoxedInteger* studentId, int limit);
    void bootstrapForStudent(BoxedInteger* studentId, bool completed) override;
    void makeCurrentForWithWorldName(BoxedInteger* studentId, BoxedString* worldName) override;
    StudentWorldModel* getCurrentWorldFor(BoxedInteger* studentId) override;

    // Reads a StudentWorlds row by position into the record.
    static void fill(StudentWorldModel* record, const SqlRow& row);
};
