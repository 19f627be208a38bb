#pragma once
#include "data/facades/BaseFacade.h"

class GamePlaySkillAnalysis;
class GamePlaySkillModel;
class EquationSummary;
class SkillTypeModel;

// A play's results per skill type (GamePlaySkills).
class GamePlaySkillFacade : public virtual BaseFacade {
public:
    // Never null; carries the first answer of the learner's last ended play.
    virtual GamePlaySkillAnalysis* findLastGamePlaySkillAnalysisForAndStudent(SkillTypeModel* skillType,
                                                                              BoxedInteger* studentId) = 0;
    virtual RefSet* findByGamePlayEntityId(BoxedInteger* gamePlayId) = 0;
    // Never null: an unfilled record (entity id null) when there is no row.
    virtual GamePlaySkillModel* findByGamePlayAndSkillType(BoxedInteger* gamePlayId, BoxedInteger* skillTypeId) = 0;
    virtual GamePlaySkillModel* createNew(BoxedInteger* gamePlayId, BoxedInteger* skillTypeId,
                                          EquationSummary* summary) = 0;
    virtual void updateTotals(BoxedInteger* entityId, BoxedInteger* totalCorrectAnswers,
                              BoxedInteger* totalWrongAnswers) = 0;
    // At most n rows of the skill type from the learner's plays not in that
    // status and not after the given play, newest first.
    virtual RefArray* fetchTopNBySkillTypeStatusNotEqualGamePlayLessThanAndStudentId(BoxedInteger* skillTypeId,
                                                                                     BoxedString* excludedStatus,
                                                                                     BoxedInteger* gamePlayId,
                                                                                     BoxedInteger* studentId,
                                                                                     BoxedInteger* n) = 0;
};
