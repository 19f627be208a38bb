#pragma once
#include <string>

#include "data/models/BaseModel.h"
#include "engine/RefSet.h"

// One row of Grades: a school grade ("KG", "G1", ...).
class GradeModel : public BaseModel {
public:
    GradeModel();
    ~GradeModel() override;
    static GradeModel* create();

    Q2_RECORD_FIELD(BoxedString, Code, code_)
    Q2_RECORD_FIELD(BoxedString, Name, name_)

public:
    // The grade's skills in the learner's curriculum, fetched once.
    virtual RefSet* getSkills();

    void setValues(int entityId, const std::string& code, const std::string& name);

private:
    RefPtr<RefSet> skills_;
};
