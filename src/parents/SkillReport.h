#pragma once
#include "engine/BoxedValues.h"
#include "engine/RefCounted.h"

class SkillModel;

// The progress of one skill for one learner: its average accuracy over the
// skill's skill types and whether the skill is switched on.
class SkillReport : public RefCounted {
public:
    SkillReport();
    ~SkillReport() override;
    static SkillReport* create();

    virtual SkillModel* getSkill() const;
    virtual void setSkill(SkillModel* skill);
    virtual BoxedInteger* getAverageAccuracy() const { return averageAccuracy_.get(); }
    virtual void setAverageAccuracy(BoxedInteger* average) { averageAccuracy_.reset(average); }
    virtual bool getIsEnabled() const { return isEnabled_; }
    virtual void setIsEnabled(bool isEnabled) { isEnabled_ = isEnabled; }
    virtual SkillReport* initWithSkillAndAverage(SkillModel* skill, BoxedInteger* average);
    // Enabled when the average of the enabled flags is above 0.
    virtual SkillReport* initWithSkillAndAverageAndIsEnabled(SkillModel* skill, BoxedInteger* average,
                                                             BoxedInteger* averageEnabled);
    // Null for a 0 average, so a skill not started shows no percentage.
    virtual BoxedInteger* averageRoundedAccuracy() const;
    virtual bool init() { return true; }

    int averageAccuracyValue() const { return averageAccuracy_ ? averageAccuracy_->getValue() : 0; }

private:
    RefPtr<SkillModel> skill_;
    RefPtr<BoxedInteger> averageAccuracy_;
    bool isEnabled_ = false;
};
