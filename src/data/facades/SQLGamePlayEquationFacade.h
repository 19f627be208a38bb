/*
 * Declares the SQL store for the equation rows of a play: SQLGamePlayFacade adds rows through it
 * when a play starts or takes on equations, and counts them per skill when the play ends.
 */
#pragma once
#include "data/facades/GamePlayEquationFacade.h"
#include "data/facades/SQLBaseFacade.h"

class GamePlayEquationModel;

// GamePlayEquations: every equation put on a candy during a play.
class SQLGamePlayEquationFacade : public SQLBaseFacade, public GamePlayEquationFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "GamePlayEquations"; }
    std::string className() const override { return "SQLGamePlayEquationFacade"; }

    RefArray* findByGamePlay(BoxedInteger* gamePlayId) override;
    GamePlayEquationModel* createNewForGamePlayAndEquation(GamePlayModel* gamePlay, Equation* equation) override;
    // The first argument is the id of a GamePlaySkills row, not of a skill type; the end of a play
    // passes row->getEntityId() here.
    RefArray* fetchAllBySkillTypeAndGamePlayId(BoxedInteger* gamePlaySkillId, BoxedInteger* gamePlayId) override;
    BoxedString* getLastSessionAnswerFor(BoxedInteger* gamePlayId) override;

    static void fill(GamePlayEquationModel* record, const SqlRow& row);
};
