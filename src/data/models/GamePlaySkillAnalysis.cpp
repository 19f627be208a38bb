/*
 * Keeps a skill type and a learner id together for later reading, both retained. Call
 * initWithSkillTypeAndStudent after create(), then set the last answer separately.
 */
#include "data/models/GamePlaySkillAnalysis.h"

#include "data/models/skilltypes/SkillTypeModel.h"

GamePlaySkillAnalysis::GamePlaySkillAnalysis() = default;
GamePlaySkillAnalysis::~GamePlaySkillAnalysis() = default;

GamePlaySkillAnalysis* GamePlaySkillAnalysis::create() { return makeAutoreleased<GamePlaySkillAnalysis>(); }

SkillTypeModel* GamePlaySkillAnalysis::getSkillType() const { return skillType_.get(); }

void GamePlaySkillAnalysis::setSkillType(SkillTypeModel* skillType) { skillType_.reset(skillType); }

GamePlaySkillAnalysis* GamePlaySkillAnalysis::initWithSkillTypeAndStudent(SkillTypeModel* skillType,
                                                                          BoxedInteger* studentId) {
    setSkillType(skillType);
    setStudentId(studentId);
    // Returns the object itself so that the call can be chained onto create(); the last answer is
    // left as it was.
    return this;
}
