/*
 * Stores the equations shown in a play and reads them back as GamePlayEquationModel records. An
 * insert is followed by a lookup of the new row, so callers get what the table holds. All reads
 * select whole rows of GamePlayEquations and hand them to fill, which depends on the column order.
 */
#include "data/facades/SQLGamePlayEquationFacade.h"

#include "data/SQLSchema.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/models/GamePlayEquationModel.h"
#include "data/models/GamePlayModel.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"

namespace {
// A null id is bound as 0 instead of being dereferenced.
int idOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }
}

// Columns are taken by position, so a change to the column order in SQLSchema::kGamePlayEquations
// must be repeated here.
void SQLGamePlayEquationFacade::fill(GamePlayEquationModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getText(1), row.getText(2), row.getInt(3), row.getInt(4), row.getInt(5),
                      row.getInt(6), row.getInt(7), row.getText(8));
}

// The index keeps the end of a play from scanning every equation ever shown.
void SQLGamePlayEquationFacade::bootstrapTable() {
    // The table comes first, since the index cannot be created without it.
    runStatements({SQLSchema::kGamePlayEquations,
                   "create index if not exists GamePlayEquationsByGamePlay on GamePlayEquations (gamePlayId);"});
}

BaseModel* SQLGamePlayEquationFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<GamePlayEquationModel>(statement, fill);
}

RefArray* SQLGamePlayEquationFacade::findByGamePlay(BoxedInteger* gamePlayId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("gamePlayId = ?"));
    statement << idOf(gamePlayId);
    return readAll<GamePlayEquationModel>(statement, fill);
}

// The play must already be stored, because its entity id is written into the new row and ties the
// equation to it.
GamePlayEquationModel* SQLGamePlayEquationFacade::createNewForGamePlayAndEquation(GamePlayModel* gamePlay,
                                                                                 Equation* equation) {
    if (equation == nullptr || gamePlay == nullptr) return nullptr;
    Answer* correct = equation->getCorrectAnswer();
    SkillTypeModel* skillType = equation->getSkillType();
    // The handle is kept for the whole method: the id of the new row is asked from it right after
    // the insert, before another insert could change it.
    SqlDatabase database = getDatabase();
    SqlStatement insert = database.prepare(
        "insert into GamePlayEquations (desiredAnswer, equation, num1, num2, isCorrect, gamePlayId, skillTypeId) "
        "values (?,?,?,?,?,?,?);");
    // The seven values follow the column list of the insert. A missing correct answer is stored as
    // an empty text and a missing skill type as 0.
    insert << (correct ? correct->getEquationValue()->text() : std::string()) << equation->description()->text()
           << equation->getNum1() << equation->getNum2() << (equation->getIsCorrect() ? 1 : 0)
           << gamePlay->entityIdValue() << (skillType ? skillType->entityIdValue() : 0);
    insert.execute();
    return dynamic_cast<GamePlayEquationModel*>(
        findByEntityId(BoxedInteger::create(static_cast<int>(database.lastInsertRowId()))));
}

// Both ids must agree. If skill row 20 belongs to play 7 and skill type 3, the ids 20 and 7 give
// the equations of play 7 with type 3, while 20 and 8 give an empty array.
RefArray* SQLGamePlayEquationFacade::fetchAllBySkillTypeAndGamePlayId(BoxedInteger* gamePlaySkillId,
                                                                      BoxedInteger* gamePlayId) {
    SqlStatement statement = getDatabase().prepare(
        "select gpe.* from GamePlayEquations gpe join GamePlays gp on gpe.gamePlayId = gp.entityId join "
        "GamePlaySkills gps on gpe.skillTypeId = gps.skillTypeId AND gp.entityId = gps.gamePlayId where gps.entityId = "
        "? AND gp.entityId = ? ");
    statement << idOf(gamePlaySkillId) << idOf(gamePlayId);
    return readAll<GamePlayEquationModel>(statement, fill);
}

BoxedString* SQLGamePlayEquationFacade::getLastSessionAnswerFor(BoxedInteger* gamePlayId) {
    // The limit matters to the result: readOne lets each row overwrite the one before, so without
    // it the last row would win.
    SqlStatement statement =
        getDatabase().prepare("select gpe.* from GamePlayEquations gpe where gpe.gamePlayId = ? LIMIT 1");
    statement << idOf(gamePlayId);
    GamePlayEquationModel* row = readOne<GamePlayEquationModel>(statement, fill);
    // The row is null when the play has no equations, and the caller then gets "0" rather than a
    // null.
    return row ? row->getDesiredAnswer() : BoxedString::create("0");
}
