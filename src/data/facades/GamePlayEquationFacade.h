#pragma once
#include "data/facades/BaseFacade.h"

class GamePlayEquationModel;
class GamePlayModel;
class Equation;

// The equations shown on the candies of plays (GamePlayEquations).
class GamePlayEquationFacade : public virtual BaseFacade {
public:
    virtual RefArray* findByGamePlay(BoxedInteger* gamePlayId) = 0;
    virtual GamePlayEquationModel* createNewForGamePlayAndEquation(GamePlayModel* gamePlay, Equation* equation) = 0;
    // The play's equations of the skill type of that GamePlaySkills row.
    virtual RefArray* fetchAllBySkillTypeAndGamePlayId(BoxedInteger* gamePlaySkillId, BoxedInteger* gamePlayId) = 0;
    // The desired answer of the play's first stored equation, "0" without one.
    virtual BoxedString* getLastSessionAnswerFor(BoxedInteger* gamePlayId) = 0;
};
