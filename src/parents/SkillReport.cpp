/*
 * Fills a skill's progress record: the longer initialiser runs the shorter one first, then derives
 * the enabled flag, and both return the report itself for chaining.
 */
#include "parents/SkillReport.h"

#include "data/models/SkillModel.h"

SkillReport::SkillReport() = default;
SkillReport::~SkillReport() = default;

SkillReport* SkillReport::create() { return makeAutoreleased<SkillReport>(); }

SkillModel* SkillReport::getSkill() const { return skill_.get(); }

void SkillReport::setSkill(SkillModel* skill) { skill_.reset(skill); }

SkillReport* SkillReport::initWithSkillAndAverage(SkillModel* skill, BoxedInteger* average) {
    setSkill(skill);
    setAverageAccuracy(average);
    return this;
}

SkillReport* SkillReport::initWithSkillAndAverageAndIsEnabled(SkillModel* skill, BoxedInteger* average,
                                                              BoxedInteger* averageEnabled) {
    initWithSkillAndAverage(skill, average);
    // A null average counts as switched off, as does 0, while 1 is enough to switch the skill on.
    setIsEnabled(averageEnabled != nullptr && averageEnabled->getValue() > 0);
    return this;
}

BoxedInteger* SkillReport::averageRoundedAccuracy() const {
    // A missing average also reads as 0 here, so it gives null too.
    if (averageAccuracyValue() == 0) return nullptr;
    return BoxedInteger::create(averageAccuracyValue());
}
