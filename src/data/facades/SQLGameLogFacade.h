/*
 * Declares the store of answers given in plays. A row points to a GamePlaySkills row rather than
 * to the play, so reading by play joins through that table. Every read passes its rows to fill,
 * and createNew reads its new row back the same way.
 */
#pragma once
#include "data/facades/GameLogFacade.h"
#include "data/facades/SQLBaseFacade.h"

class GameLogModel;

// GameLogs: one row per candy eaten in a play.
class SQLGameLogFacade : public SQLBaseFacade, public GameLogFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "GameLogs"; }
    std::string className() const override { return "SQLGameLogFacade"; }

    RefArray* findByGamePlaySkill(BoxedInteger* gamePlaySkillId) override;
    // A negative n lifts the limit. The given play itself is included in the range.
    RefArray* fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(BoxedInteger* skillTypeId,
                                                                                   BoxedString* excludedStatus,
                                                                                   BoxedInteger* gamePlayId,
                                                                                   BoxedInteger* studentId,
                                                                                   BoxedInteger* n) override;
    RefArray* fetchAllByGamePlay(BoxedInteger* gamePlayId) override;
    RefArray* fetchAllByGamePlayAndResult(BoxedInteger* gamePlayId, BoxedInteger* result) override;
    // Gives null without an equation; otherwise result is stored as passed, with a duration of 0.
    GameLogModel* createNew(BoxedInteger* gamePlaySkillId, Equation* equation, int result) override;

    static void fill(GameLogModel* record, const SqlRow& row);
};
