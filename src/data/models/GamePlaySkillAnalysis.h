#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefCounted.h"

class SkillTypeModel;

// Carries the answer of a learner's last ended play to the equation
// generators, for one skill type. Not a table row.
class GamePlaySkillAnalysis : public RefCounted {
public:
    GamePlaySkillAnalysis();
    ~GamePlaySkillAnalysis() override;
    static GamePlaySkillAnalysis* create();

    virtual SkillTypeModel* getSkillType() const;
    virtual void setSkillType(SkillTypeModel* skillType);
    virtual BoxedInteger* getStudentId() const { return studentId_.get(); }
    virtual void setStudentId(BoxedInteger* studentId) { studentId_.reset(studentId); }
    // The desired answer of the last ended play's first equation; null until set.
    virtual BoxedString* getLastSessionMinAnswer() const { return lastSessionMinAnswer_.get(); }
    virtual void setLastSessionMinAnswer(BoxedString* answer) { lastSessionMinAnswer_.reset(answer); }
    virtual GamePlaySkillAnalysis* initWithSkillTypeAndStudent(SkillTypeModel* skillType, BoxedInteger* studentId);
    virtual bool init() { return true; }

private:
    RefPtr<SkillTypeModel> skillType_;
    RefPtr<BoxedInteger> studentId_;
    RefPtr<BoxedString> lastSessionMinAnswer_;
};
