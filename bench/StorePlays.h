#pragma once
// What the store benchmarks share to play a board: an equation as the board
// puts it on a candy, and taking the newest play back.
#include "data/SQLDataStore.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlTransaction.h"
#include "math/Equation.h"
#include "math/answers/IntegralAnswer.h"

// 6x2 = 12 when correct, 7x2 shown as 13 when not.
inline Equation* tablesEquation(SkillTypeModel* skillType, bool correct) {
    Equation* equation = Equation::create();
    equation->setSkillType(skillType);
    equation->setCorrectAnswer(IntegralAnswer::create(12));
    equation->setAnswer(IntegralAnswer::create(correct ? 12 : 13));
    equation->setNum1(correct ? 6 : 7);
    equation->setNum2(2);
    equation->setOp('*');
    equation->setIsCorrect(correct);
    return equation;
}

// Removes the rows of the newest play, so every iteration meets the same history.
inline void forgetNewestPlay() {
    SqlDatabase database = SQLDataStore::getDatabase();
    SqlTransaction transaction(database);
    database.execute("delete from GameLogs where gamePlaySkillId in (select entityId from GamePlaySkills where "
                     "gamePlayId = (select max(entityId) from GamePlays))");
    database.execute("delete from GamePlaySkills where gamePlayId = (select max(entityId) from GamePlays)");
    database.execute("delete from GamePlayEquations where gamePlayId = (select max(entityId) from GamePlays)");
    database.execute("delete from GamePlays where entityId = (select max(entityId) from GamePlays)");
    transaction.commit();
}
