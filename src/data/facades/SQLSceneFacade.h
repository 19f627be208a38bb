#pragma once
#include <string>

#include "data/facades/SceneFacade.h"
#include "data/facades/SQLBaseFacade.h"

class SceneModel;

// The facade of Scenes.
class SQLSceneFacade : public SQLBaseFacade, public SceneFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Scenes"; }
    std::string className() const override { return "SQLSceneFacade"; }
    SceneModel* findByNameAndSequence(BoxedString* name, int highestSequence) override;

    // Reads a Scenes row by position into the record.
    static void fill(SceneModel* record, const SqlRow& row);
};
