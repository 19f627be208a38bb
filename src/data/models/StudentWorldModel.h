/*
 * Declares a learner's record for one world, in which each related model has an id to find it by
 * and a slot to keep it in.
 */
#pragma once
#include <string>

#include "data/models/BaseModel.h"

// Forward declarations are enough for the pointers here; the .cpp includes the full headers.
class StudentModel;
class WorldModel;

// One row of StudentWorlds: a learner's standing in one world.
class StudentWorldModel : public BaseModel {
public:
    StudentWorldModel();
    ~StudentWorldModel() override;
    static StudentWorldModel* create();

private:
    RefPtr<BoxedInteger> studentId_;
    RefPtr<StudentModel> student_;
    RefPtr<BoxedInteger> worldId_;
    RefPtr<WorldModel> world_;

    Q2_RECORD_FIELD(BoxedString, Status, status_)
    Q2_RECORD_FIELD(BoxedInteger, IsCurrent, isCurrent_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual StudentModel* getStudent();
    virtual WorldModel* getWorld();

    void setValues(int entityId, int studentId, int worldId, const std::string& status, int isCurrent,
                   const std::string& remoteId);
    bool isNotStarted() const;
};
