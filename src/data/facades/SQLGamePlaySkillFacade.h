/*
 * Declares the SQL-backed store for GamePlaySkills rows. It joins the shared SQL plumbing of
 * SQLBaseFacade to the GamePlaySkillFacade interface, so callers can hold the interface while
 * lookups, row creation and total updates run against the table.
 */
#pragma once
#include "data/facades/GamePlaySkillFacade.h"
#include "data/facades/SQLBaseFacade.h"

class GamePlaySkillModel;

// GamePlaySkills: per play and skill type the equations put on the board,
// the answers given, the accuracy and the speed.
class SQLGamePlaySkillFacade : public SQLBaseFacade, public GamePlaySkillFacade {
public:
    // Returns the general BaseModel type, so a caller that needs GamePlaySkillModel members has to
    // cast the result.
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "GamePlaySkills"; }
    std::string className() const override { return "SQLGamePlaySkillFacade"; }

    GamePlaySkillAnalysis* findLastGamePlaySkillAnalysisForAndStudent(SkillTypeModel* skillType,
                                                                      BoxedInteger* studentId) override;
    RefSet* findByGamePlayEntityId(BoxedInteger* gamePlayId) override;
    GamePlaySkillModel* findByGamePlayAndSkillType(BoxedInteger* gamePlayId, BoxedInteger* skillTypeId) override;
    GamePlaySkillModel* createNew(BoxedInteger* gamePlayId, BoxedInteger* skillTypeId, EquationSummary* summary) override;
    void updateTotals(BoxedInteger* entityId, BoxedInteger* totalCorrectAnswers,
                      BoxedInteger* totalWrongAnswers) override;
    // Four of the five arguments are BoxedInteger pointers, so swapping the play id and the
    // student id still compiles; keep the order given in the name, with n last.
    RefArray* fetchTopNBySkillTypeStatusNotEqualGamePlayLessThanAndStudentId(BoxedInteger* skillTypeId,
                                                                             BoxedString* excludedStatus,
                                                                             BoxedInteger* gamePlayId,
                                                                             BoxedInteger* studentId,
                                                                             BoxedInteger* n) override;

    // Static, so it can be handed over as a plain row reader without a facade instance.
    static void fill(GamePlaySkillModel* record, const SqlRow& row);
};
