#include "data/facades/SQLGameLogFacade.h"

#include "data/SQLSchema.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"
#include "data/models/GameLogModel.h"

namespace {
int idOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }
}

void SQLGameLogFacade::fill(GameLogModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getText(1), row.getInt(2), row.getText(3), row.getInt(4), row.getInt(5),
                      row.getText(6));
}

// The index keeps the end of a play from scanning every answer ever given.
void SQLGameLogFacade::bootstrapTable() {
    runStatements({SQLSchema::kGameLogs,
                   "create index if not exists GameLogsByGamePlaySkill on GameLogs (gamePlaySkillId);"});
}

BaseModel* SQLGameLogFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<GameLogModel>(statement, fill);
}

RefArray* SQLGameLogFacade::findByGamePlaySkill(BoxedInteger* gamePlaySkillId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("gamePlaySkillId = ?"));
    statement << idOf(gamePlaySkillId);
    return readAll<GameLogModel>(statement, fill);
}

RefArray* SQLGameLogFacade::fetchAllByGamePlay(BoxedInteger* gamePlayId) {
    SqlStatement statement = getDatabase().prepare(
        "select gl.* from GameLogs gl join GamePlaySkills gps on gl.gamePlaySkillId = gps.entityId join GamePlays gp "
        "on gps.gamePlayId = gp.entityId where gp.entityId = ? ");
    statement << idOf(gamePlayId);
    return readAll<GameLogModel>(statement, fill);
}

RefArray* SQLGameLogFacade::fetchAllByGamePlayAndResult(BoxedInteger* gamePlayId, BoxedInteger* result) {
    SqlStatement statement = getDatabase().prepare(
        "select gl.* from GameLogs gl join GamePlaySkills gps on gl.gamePlaySkillId = gps.entityId join GamePlays gp "
        "on gps.gamePlayId = gp.entityId where gp.entityId = ? AND gl.result = ? ");
    statement << idOf(gamePlayId) << idOf(result);
    return readAll<GameLogModel>(statement, fill);
}

RefArray* SQLGameLogFacade::fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(
    BoxedInteger* skillTypeId, BoxedString* excludedStatus, BoxedInteger* gamePlayId, BoxedInteger* studentId,
    BoxedInteger* n) {
    // A learner's answers are written at the end of each play, after the
    // play's skill rows, and a learner's plays follow one another: the newest
    // skill rows of the skill type hold the newest answers. Walking them newest
    // first gives the same rows in the same order as ordering every matching
    // answer, and stops after n instead of reading the device's whole history.
    // The limit is bound like the other values (a negative one means no limit).
    SqlStatement statement = getDatabase().prepare(
        "select gl.* from GamePlaySkills gps join GamePlays gp on gps.gamePlayId = gp.entityId join GameLogs gl on "
        "gl.gamePlaySkillId = gps.entityId where gps.skillTypeId = ? AND gp.status <> ? AND gp.entityId <= ? AND "
        "gp.studentId = ? order by gps.entityId desc, gl.entityId desc LIMIT ?");
    statement << idOf(skillTypeId) << (excludedStatus ? excludedStatus->text() : std::string()) << idOf(gamePlayId)
              << idOf(studentId) << idOf(n);
    return readAll<GameLogModel>(statement, fill);
}

GameLogModel* SQLGameLogFacade::createNew(BoxedInteger* gamePlaySkillId, Equation* equation, int result) {
    if (equation == nullptr) return nullptr;
    Answer* correct = equation->getCorrectAnswer();
    SqlDatabase database = getDatabase();
    SqlStatement insert = database.prepare(
        "insert into GameLogs (desiredAnswer, duration, equation, result, gamePlaySkillId) values (?,?,?,?,?);");
    insert << (correct ? correct->description()->text() : std::string()) << 0 << equation->description()->text()
           << result << idOf(gamePlaySkillId);
    insert.execute();
    return dynamic_cast<GameLogModel*>(findByEntityId(BoxedInteger::create(static_cast<int>(database.lastInsertRowId()))));
}
