#pragma once
#include <string>

#include "data/models/BaseModel.h"

class WorldModel;

// One row of Scenes: a story scene of a world, placed by act and sequence.
class SceneModel : public BaseModel {
public:
    SceneModel();
    ~SceneModel() override;
    static SceneModel* create();

    Q2_RECORD_FIELD(BoxedString, Act, act_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)
    Q2_RECORD_FIELD(BoxedInteger, Sequence, sequence_)
    Q2_RECORD_FIELD(BoxedString, Type, type_)

public:
    // The scene's world, fetched on first use and kept.
    virtual WorldModel* getWorld();

    void setValues(int entityId, const std::string& name, const std::string& act, int sequence,
                   const std::string& type, int worldId);

private:
    RefPtr<BoxedInteger> worldId_;
    RefPtr<WorldModel> world_;
};
