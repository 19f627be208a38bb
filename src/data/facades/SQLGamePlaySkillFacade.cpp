/*
 * Stores one row per play and skill type, holding the answer counts, accuracy and speed of that
 * skill in that play. SQLGamePlayFacade creates the rows or raises their totals as equations come
 * in, fills in the results when the play ends, and then reads the newest rows back for the
 * learner's mean speed. It also builds the analysis of a learner's last ended play, for which it
 * asks the play and equation facades.
 */
#include "data/facades/SQLGamePlaySkillFacade.h"

#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/facades/GamePlayEquationFacade.h"
#include "data/facades/GamePlayFacade.h"
#include "data/models/GamePlayModel.h"
#include "data/models/GamePlaySkillAnalysis.h"
#include "data/models/GamePlaySkillModel.h"
#include "data/sql/SqlReadScope.h"
#include "math/EquationSummary.h"

namespace {
int idOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }
}

// Columns are read by position, also for the "select gps.*" query below, so this order must follow
// the columns of the GamePlaySkills table.
void SQLGamePlaySkillFacade::fill(GamePlaySkillModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), row.getInt(4), row.getInt(5),
                      row.getInt(6), row.getInt(7), row.getInt(8), row.getText(9));
}

// The first index keeps the end of a play from scanning every play's skill
// rows; the second gives a skill type's rows newest first, so the newest rows
// of a learner stop the read early.
void SQLGamePlaySkillFacade::bootstrapTable() {
    runStatements({SQLSchema::kGamePlaySkills,
                   "create index if not exists GamePlaySkillsByGamePlay on GamePlaySkills (gamePlayId, skillTypeId);",
                   "create index if not exists GamePlaySkillsBySkillType on GamePlaySkills (skillTypeId);"});
}

BaseModel* SQLGamePlaySkillFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<GamePlaySkillModel>(statement, fill);
}

// The rows are handed over as a set, so callers should not count on their order.
RefSet* SQLGamePlaySkillFacade::findByGamePlayEntityId(BoxedInteger* gamePlayId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("gamePlayId = ?"));
    statement << idOf(gamePlayId);
    RefSet* rows = RefSet::create();
    for (RefCounted* record : *readAll<GamePlaySkillModel>(statement, fill)) rows->add(record);
    return rows;
}

// A play has at most one row per skill type as long as rows are made after this lookup, as
// SQLGamePlayFacade does. That caller tests both the result and its id before using it.
GamePlaySkillModel* SQLGamePlaySkillFacade::findByGamePlayAndSkillType(BoxedInteger* gamePlayId,
                                                                       BoxedInteger* skillTypeId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("gamePlayId = ? AND skillTypeId = ?"));
    statement << idOf(gamePlayId) << idOf(skillTypeId);
    return readOneOrEmpty<GamePlaySkillModel>(statement, fill);
}

GamePlaySkillModel* SQLGamePlaySkillFacade::createNew(BoxedInteger* gamePlayId, BoxedInteger* skillTypeId,
                                                      EquationSummary* summary) {
    SqlDatabase database = getDatabase();
    SqlStatement insert = database.prepare(
        "insert into GamePlaySkills (accuracy, correctAnswers, speed, totalCorrectAnswers, totalWrongAnswers, "
        "wrongAnswers, gamePlayId, skillTypeId) values (?,?,?,?,?,?,?,?);");
    // Accuracy, speed and the counts of given answers start at 0 until the play ends. The totals
    // come from the summary, or are 0 without one.
    insert << 0 << 0 << 0 << (summary ? summary->getTotalCorrectAnswers() : 0)
           << (summary ? summary->getTotalWrongAnswers() : 0) << 0 << idOf(gamePlayId)
           << idOf(skillTypeId);
    insert.execute();
    return dynamic_cast<GamePlaySkillModel*>(
        findByEntityId(BoxedInteger::create(static_cast<int>(database.lastInsertRowId()))));
}

// Overwrites both totals with the values given and adds nothing itself; the caller passes the
// finished sums. A null total is stored as 0.
void SQLGamePlaySkillFacade::updateTotals(BoxedInteger* entityId, BoxedInteger* totalCorrectAnswers,
                                          BoxedInteger* totalWrongAnswers) {
    SqlStatement update = getDatabase().prepare(
        "update GamePlaySkills set totalCorrectAnswers = ?, totalWrongAnswers = ? where entityId = ?");
    update << idOf(totalCorrectAnswers) << idOf(totalWrongAnswers) << idOf(entityId);
    update.execute();
}

// Gives the learner's newest rows of a skill type, up to and including the play gamePlayId,
// without plays of the excluded status. With n = 2, gamePlayId 12 and plays 9 to 13, of which 11
// is aborted, the rows of plays 12 and 10 come back: 13 is too new and 11 is excluded.
RefArray* SQLGamePlaySkillFacade::fetchTopNBySkillTypeStatusNotEqualGamePlayLessThanAndStudentId(
    BoxedInteger* skillTypeId, BoxedString* excludedStatus, BoxedInteger* gamePlayId, BoxedInteger* studentId,
    BoxedInteger* n) {
    // The limit is bound like the other values (a negative one means no limit).
    SqlStatement statement = getDatabase().prepare(
        "select gps.* from GamePlaySkills gps  join GamePlays gp on gps.gamePlayId = gp.entityId where "
        "gps.skillTypeId = ? AND gp.status <> ? AND gp.entityId <= ? AND gp.studentId = ? order by gps.entityId desc "
        "LIMIT ?");
    // A null n is bound as 0, which gives no rows rather than all of them.
    statement << idOf(skillTypeId) << (excludedStatus ? excludedStatus->text() : std::string()) << idOf(gamePlayId)
              << idOf(studentId) << idOf(n);
    return readAll<GamePlaySkillModel>(statement, fill);
}

// Returns an analysis in every case. When the learner has no ended play it carries just the skill
// type and learner it was set up with, and the last session's answer is not set.
GamePlaySkillAnalysis* SQLGamePlaySkillFacade::findLastGamePlaySkillAnalysisForAndStudent(SkillTypeModel* skillType,
                                                                                          BoxedInteger* studentId) {
    GamePlaySkillAnalysis* analysis = GamePlaySkillAnalysis::create();
    analysis->initWithSkillTypeAndStudent(skillType, studentId);
    // Opened before the first lookup so that it covers both reads: the newest ended play and that
    // play's answer.
    SqlReadScope scope(getDatabase());
    RefArray* plays = FacadeFactory::getSharedGamePlayFacadeInstance()->getGamePlayToConsiderFor(studentId);
    if (plays->empty()) return analysis;
    auto* play = dynamic_cast<GamePlayModel*>(plays->at(0));
    if (play == nullptr) return analysis;
    // The answer is looked up by play alone; the skill type does not narrow it.
    analysis->setLastSessionMinAnswer(
        FacadeFactory::getSharedGamePlayEquationFacadeInstance()->getLastSessionAnswerFor(play->getEntityId()));
    return analysis;
}
