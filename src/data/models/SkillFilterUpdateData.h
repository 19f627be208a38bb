#pragma once
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"

// One switch of the parents' skill filter: turn these skills of the learner
// on or off. Not a table row.
class SkillFilterUpdateData : public RefCounted {
public:
    SkillFilterUpdateData() = default;
    ~SkillFilterUpdateData() override = default;
    static SkillFilterUpdateData* create() { return makeAutoreleased<SkillFilterUpdateData>(); }

    // BoxedInteger ids of Skills rows.
    virtual RefArray* getSkillIds() const { return skillIds_.get(); }
    virtual void setSkillIds(RefArray* skillIds) { skillIds_.reset(skillIds); }
    virtual BoxedInteger* getStudentId() const { return studentId_.get(); }
    virtual void setStudentId(BoxedInteger* studentId) { studentId_.reset(studentId); }
    virtual bool getIsOn() const { return isOn_; }
    virtual void setIsOn(bool isOn) { isOn_ = isOn; }
    virtual bool init() { return true; }

private:
    RefPtr<RefArray> skillIds_;
    RefPtr<BoxedInteger> studentId_;
    bool isOn_ = false;
};
