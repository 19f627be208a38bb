/*
 * Carries a play from start to end in the database. Starting one aborts the learner's running
 * plays, inserts a new row and stores the generated equations with a skill row per skill type;
 * equations can then be added or replaced while it runs. Ending it writes the game logs first,
 * because the later steps count them: the play's candies, its skill rows, the learner's skill
 * summaries, and then candies, scene and level. These steps hand data on through the stored rows
 * and through the play object with the learner it holds, so their order matters.
 */
#include "data/facades/SQLGamePlayFacade.h"

#include <cmath>

#include "app/AnalyticsConstants.h"
#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/facades/GameLogFacade.h"
#include "data/facades/GamePlayEquationFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/GameLogModel.h"
#include "data/models/GamePlayEquationModel.h"
#include "data/models/GamePlayModel.h"
#include "data/models/GamePlaySkillModel.h"
#include "data/models/SceneModel.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSceneModel.h"
#include "data/models/StudentSkillSummaryModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlTransaction.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "math/answers/Answer.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "services/EventTracker.h"

namespace SSC = SharedStringConstants;

namespace {
// Null reads as 0, for ids and counts alike, so a missing boxed value can be bound to a statement
// or added up without a test at the call.
int idOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }
std::string textOf(const BoxedString* value) { return value ? value->text() : std::string(); }

// Gives null as soon as the row, its skill type or the skill is missing; callers then use a limit
// of 0 or an empty code.
SkillModel* skillOf(GamePlaySkillModel* row) {
    SkillTypeModel* skillType = row ? row->getSkillType() : nullptr;
    return skillType ? skillType->getSkill() : nullptr;
}

void post(BoxedString* name, RefCounted* object) { NotificationHub::getInstance()->post(name->text(), object); }
}  // namespace

// Columns are read by position, and some queries here use select *, so the order must match the
// columns of the GamePlays table. A column added in the middle would shift the values after it
// into the wrong fields.
void SQLGamePlayFacade::fill(GamePlayModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt64(2), row.getInt64(3), row.getText(4), row.getInt(5),
                      row.getInt(6), row.getInt(7), row.getText(8));
}

// A learner's plays by status (the play in progress, the newest ended play)
// and by start (the week's time in the app), without reading other plays.
void SQLGamePlayFacade::bootstrapTable() {
    // The table statement comes first because both indexes refer to it. Their "if not exists" lets
    // this run again on a database that already has them.
    runStatements({SQLSchema::kGamePlays,
                   "create index if not exists GamePlaysByStudentAndStatus on GamePlays (studentId, status);",
                   "create index if not exists GamePlaysByStudentAndStart on GamePlays (studentId, startDate);"});
}

BaseModel* SQLGamePlayFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<GamePlayModel>(statement, fill);
}

// ---- Lookups ----------------------------------------------------------------

RefArray* SQLGamePlayFacade::findAllByStatusAndStudent(BoxedString* status, BoxedInteger* studentId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("status = ? AND studentId = ?"));
    statement << textOf(status) << idOf(studentId);
    return readAll<GamePlayModel>(statement, fill);
}

// No status filter here: aborted and running plays come back together with the ended ones.
RefArray* SQLGamePlayFacade::findByStudentId(BoxedInteger* studentId) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("studentId = ?"));
    statement << idOf(studentId);
    return readAll<GamePlayModel>(statement, fill);
}

// The highest entityId stands for the newest play, as ids are handed out on insert. The array
// holds one play, or none when the learner has not ended one yet; running and aborted plays are
// passed over.
RefArray* SQLGamePlayFacade::getGamePlayToConsiderFor(BoxedInteger* studentId) {
    SqlStatement statement = getDatabase().prepare(
        "select * from GamePlays gp where gp.status = ? AND gp.studentId = ? order by gp.entityId desc LIMIT 1 ");
    statement << SSC::kStatusPlayEnded->text() << idOf(studentId);
    return readAll<GamePlayModel>(statement, fill);
}

// A play counts when it both starts and ends inside the range, bounds included. For the range 100
// to 200, a play from 120 to 180 adds its duration, while one from 90 to 150 adds nothing, not
// even its part inside. A running or aborted play still has endDate 0 and so passes the end test,
// but its duration of 0 leaves the sum as it is.
int SQLGamePlayFacade::fetchTotalDurationOnAppForForRangeStartAndRangeEnd(int studentId, std::int64_t rangeStart,
                                                                          std::int64_t rangeEnd) {
    SqlStatement statement = getDatabase().prepare(
        "select sum(duration) from GamePlays gp where gp.startDate >= ? AND gp.endDate <= ? AND studentId = ? ");
    statement << static_cast<long long>(rangeStart) << static_cast<long long>(rangeEnd) << studentId;
    // In SQL the sum over no rows is null rather than 0, hence the fallback for a learner without
    // plays in the range.
    return statement.readInt().value_or(0);
}

// Same sum as the overload above, wrapped in an array for callers that hold a StudentModel. A null
// student is looked up as id 0.
RefArray* SQLGamePlayFacade::fetchTotalDurationOnAppForForRangeStartAndRangeEnd(StudentModel* student,
                                                                                std::int64_t rangeStart,
                                                                                std::int64_t rangeEnd) {
    SqlStatement statement = getDatabase().prepare(
        "select sum(duration) from GamePlays gp where gp.startDate >= ? AND gp.endDate <= ? AND studentId = ? ");
    statement << static_cast<long long>(rangeStart) << static_cast<long long>(rangeEnd)
              << (student ? student->entityIdValue() : 0);
    RefArray* sums = RefArray::create();
    // A sum without "group by" gives exactly one row, so the array holds one number even when no
    // play matches.
    statement.forEachRow([&](const SqlRow& row) { sums->append(BoxedInteger::create(row.getInt(0))); });
    return sums;
}

// ---- Start and equations in play --------------------------------------------

void SQLGamePlayFacade::abortOldGamePlaysForSudentWithId(BoxedInteger* studentId) {
    SqlStatement update = getDatabase().prepare("update GamePlays set status = ? where status = ? AND studentId = ? ");
    update << SSC::kStatusPlayAborted->text() << SSC::kStatusInProgress->text() << idOf(studentId);
    update.execute();
}

GamePlayModel* SQLGamePlayFacade::createNewGamePlayWithResultSubType(BoxedInteger* studentId, int resultSubTypeId) {
    SqlDatabase database = getDatabase();
    SqlStatement insert = database.prepare(
        "insert into GamePlays (duration, startDate, endDate, status, totalCandiesCollected, studentId, "
        "resultSubTypeId) values (?,?,?,?,?,?,?);");
    // Duration, end date and candies start at 0 and are filled in when the play ends. The start
    // date is the current time in epoch seconds, from which the duration is computed later.
    insert << 0 << static_cast<long long>(EpochClock::nowEpochSeconds()) << 0 << SSC::kStatusInProgress->text() << 0
           << idOf(studentId) << resultSubTypeId;
    insert.execute();
    // The id is taken from the same database object that ran the insert, before another insert can
    // change it. Reading the row back gives the caller a model filled from the stored values.
    return dynamic_cast<GamePlayModel*>(findByEntityId(BoxedInteger::create(static_cast<int>(database.lastInsertRowId()))));
}

// If the response, its topic or the result sub type is missing, the play is stored with sub type
// id 0. With a null response the play row is still made, but it gets no equations.
GamePlayModel* SQLGamePlayFacade::createNewGamePlayForStudentWithIdAndEquations(BoxedInteger* studentId,
                                                                               EquationGeneratorResponse* response) {
    TopicResultSubTypeModel* topicResultSubType = response ? response->getTopicResultSubType() : nullptr;
    ResultSubTypeModel* resultSubType = topicResultSubType ? topicResultSubType->getResultSubType() : nullptr;
    GamePlayModel* play =
        createNewGamePlayWithResultSubType(studentId, resultSubType ? resultSubType->entityIdValue() : 0);
    createGamePlayEquationsAndGamePlaySkillGamePlay(response, play);
    return play;
}

// Aborting comes first: the update picks plays by status, so after the insert it would abort the
// new play too. Doing both in one transaction also leaves the learner with a single running play,
// which matters because adding equations and ending a play take the first running one they find.
void SQLGamePlayFacade::startGamePlayForEquationsForStudent(EquationGeneratorResponse* response, BoxedInteger* studentId) {
    SqlTransaction transaction(getDatabase());
    abortOldGamePlaysForSudentWithId(studentId);
    createNewGamePlayForStudentWithIdAndEquations(studentId, response);
    transaction.commit();
}

// Stores two kinds of rows that belong together: one per equation, and one per skill type from the
// summaries. The game logs at the end of the play are written by joining the two on play and skill
// type, so an equation without a matching skill row would get no log.
void SQLGamePlayFacade::createGamePlayEquationsAndGamePlaySkillGamePlay(EquationGeneratorResponse* response,
                                                                       GamePlayModel* gamePlay) {
    if (gamePlay == nullptr || response == nullptr) return;
    if (RefArray* equations = response->getEquations()) {
        for (RefCounted* object : *equations) {
            // A null entry ends the list, while an object of another type is just passed over.
            if (object == nullptr) break;
            if (auto* equation = dynamic_cast<Equation*>(object)) addGamePlayEquationForEquationNextEntityId(gamePlay, equation);
        }
    }
    if (RefArray* summaries = response->getEquationsSummaries()) {
        for (RefCounted* object : *summaries) {
            if (object == nullptr) break;
            if (auto* summary = dynamic_cast<EquationSummary*>(object)) {
                createGamePlaySkillForGamePlayEquationSummaryNextEntityId(gamePlay, summary);
            }
        }
    }
}

void SQLGamePlayFacade::addGamePlayEquationForEquationNextEntityId(GamePlayModel* gamePlay, Equation* equation) {
    GamePlayEquationModel* row =
        FacadeFactory::getSharedGamePlayEquationFacadeInstance()->createNewForGamePlayAndEquation(gamePlay, equation);
    // The end of the play finds an eaten candy's row through this id.
    if (row != nullptr) equation->setGamePlayEqationEntityId(row->getEntityId());
}

// Keeps one skill row per play and skill type: the first summary creates it and later ones, from
// equations added during the play, raise its totals. The skill type is read from the database
// first, so a summary naming an unknown one leaves no row behind.
bool SQLGamePlayFacade::createGamePlaySkillForGamePlayEquationSummaryNextEntityId(GamePlayModel* gamePlay,
                                                                                  EquationSummary* summary) {
    if (summary == nullptr || gamePlay == nullptr) return false;
    BoxedInteger* summarySkillTypeId = summary->getSkillType() ? summary->getSkillType()->getEntityId() : nullptr;
    auto* skillType = dynamic_cast<SkillTypeModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(summarySkillTypeId));
    if (skillType == nullptr) {
        CLSLOG("SQLGamePlayFacade: skill type %d of a summary not found, summary skipped", idOf(summarySkillTypeId));
        return false;
    }
    GamePlaySkillFacade* rows = FacadeFactory::getSharedGamePlaySkillFacadeInstance();
    GamePlaySkillModel* existing = rows->findByGamePlayAndSkillType(gamePlay->getEntityId(), skillType->getEntityId());
    // A row without an id counts as not found, just like null.
    if (existing != nullptr && existing->getEntityId() != nullptr) {
        // The new totals are sums of the stored and the added ones: a row with 4 correct and 6
        // wrong that meets a summary of 2 and 3 becomes 6 and 9.
        rows->updateTotals(existing->getEntityId(),
                           BoxedInteger::create(idOf(existing->getTotalCorrectAnswers()) + summary->getTotalCorrectAnswers()),
                           BoxedInteger::create(idOf(existing->getTotalWrongAnswers()) + summary->getTotalWrongAnswers()));
        return false;
    }
    rows->createNew(gamePlay->getEntityId(), skillType->getEntityId(), summary);
    return true;
}

// The equations go to the learner's running play. Without one nothing is stored, and the response
// is dropped without a message.
void SQLGamePlayFacade::addNewEquationsDuringGamePlayForStudent(EquationGeneratorResponse* response, BoxedInteger* studentId) {
    SqlTransaction transaction(getDatabase());
    RefArray* running = findAllByStatusAndStudent(SSC::kStatusInProgress, studentId);
    if (!running->empty()) {
        createGamePlayEquationsAndGamePlaySkillGamePlay(response, dynamic_cast<GamePlayModel*>(running->at(0)));
    }
    transaction.commit();
}

// Puts newEquation into the same play as the old one, found through the row id the old equation
// was given when it was stored. An old equation without that id was not stored, so there is
// nothing to replace. The skill rows keep their totals here, as the end of the play recounts them
// from the equation rows.
void SQLGamePlayFacade::replaceEquationDuringGamePlayWithEquationIsOldEquationToBeDeleted(Equation* oldEquation,
                                                                                        Equation* newEquation,
                                                                                        bool deleteOld) {
    BoxedInteger* oldId = oldEquation ? oldEquation->getGamePlayEqationEntityId() : nullptr;
    if (oldId == nullptr) return;
    GamePlayEquationFacade* equations = FacadeFactory::getSharedGamePlayEquationFacadeInstance();
    auto* oldRow = dynamic_cast<GamePlayEquationModel*>(equations->findByEntityId(oldId));
    if (oldRow == nullptr) {
        CLSLOG("SQLGamePlayFacade: equation row %d to replace not found", idOf(oldId));
        return;
    }
    // The id is held on its own because it is needed for the delete, after the insert has run.
    RefPtr<BoxedInteger> oldRowId(oldRow->getEntityId());
    SqlTransaction transaction(getDatabase());
    // The insert comes before the delete since the play is reached through the old row. With
    // deleteOld false the old row stays among the play's equations next to the new one.
    if (newEquation) addGamePlayEquationForEquationNextEntityId(oldRow->getGamePlay(), newEquation);
    if (deleteOld) equations->deleteByEntityId(oldRowId.get());
    transaction.commit();
}

// ---- End of a play ----------------------------------------------------------

void SQLGamePlayFacade::createGameLogWithResult(RefArray* gameLogs) {
    if (gameLogs != nullptr) {
        SqlDatabase database = getDatabase();
        SqlStatement insert = database.prepare(
            "insert into GameLogs (desiredAnswer, duration, equation, result, gamePlaySkillId) select ?,?,?,?, "
            "gps.entityId from GamePlayEquations gpe join GamePlaySkills gps on gpe.gamePlayId = gps.gamePlayId and "
            "gpe.skillTypeId = gps.skillTypeId where gpe.entityId = ?");
        for (RefCounted* object : *gameLogs) {
            if (object == nullptr) break;
            auto* log = dynamic_cast<GameLogModel*>(object);
            Equation* equation = log ? log->getEquationObject() : nullptr;
            // A log without an equation is skipped and the rest still go in, whereas a null entry
            // above stops the loop.
            if (equation == nullptr) continue;
            Answer* correct = equation->getCorrectAnswer();
            // The values follow the order of the question marks, with the equation's row id last
            // for the where clause. The duration of a log is stored as 0, and a missing correct
            // answer as empty text.
            insert << (correct ? correct->description()->text() : std::string()) << 0 << equation->description()->text()
                   << idOf(log->getResult()) << idOf(equation->getGamePlayEqationEntityId());
            insert.execute();
        }
    }
    CLSLOG("Finished creating the game logs!");
}

// Closes the play in memory and in its row. One candy is counted per log with result 1, so the
// logs must be stored before this runs: 8 such logs among 11 give 8 candies.
void SQLGamePlayFacade::updateGamePlayForGameEnded(GamePlayModel* gamePlay) {
    const std::int64_t now = EpochClock::nowEpochSeconds();
    const int duration = static_cast<int>(now - gamePlay->getStartDateInt());
    RefArray* correct = FacadeFactory::getSharedGameLogFacadeInstance()->fetchAllByGamePlayAndResult(
        gamePlay->getEntityId(), BoxedInteger::create(1));
    // The model is changed along with the row because later steps read this same object, such as
    // the candies step with getTotalCandiesCollected.
    gamePlay->setEndDate(GamePlayModel::utcCalendarTime(now));
    gamePlay->setEndDateInt(now);
    gamePlay->setDuration(BoxedInteger::create(duration));
    gamePlay->setStatus(SSC::kStatusPlayEnded);
    gamePlay->setTotalCandiesCollected(BoxedInteger::create(static_cast<int>(correct->count())));

    RefDictionary* fields = RefDictionary::create();
    fields->set("endDate", BoxedLong::create(now));
    fields->set("duration", gamePlay->getDuration());
    fields->set("status", gamePlay->getStatus());
    fields->set("totalCandiesCollected", gamePlay->getTotalCandiesCollected());
    updateFieldsByEntityId(gamePlay->getEntityId(), fields);
}

// Fills each skill row of the play with two pairs of counts. correct and wrong come from the logs,
// that is, the answers given; the total pair comes from the equation rows and replaces the totals
// stored when the equations were added.
void SQLGamePlayFacade::updateGamePlaySkillsForGameEnded(GamePlayModel* gamePlay) {
    GamePlaySkillFacade* rows = FacadeFactory::getSharedGamePlaySkillFacadeInstance();
    GameLogFacade* logs = FacadeFactory::getSharedGameLogFacadeInstance();
    GamePlayEquationFacade* equations = FacadeFactory::getSharedGamePlayEquationFacadeInstance();
    for (RefCounted* object : *gamePlay->getGamePlaySkills()) {
        auto* row = dynamic_cast<GamePlaySkillModel*>(object);
        if (row == nullptr) continue;
        int wrong = 0, correct = 0, totalWrong = 0, totalCorrect = 0;
        for (RefCounted* entry : *logs->findByGamePlaySkill(row->getEntityId())) {
            int result = idOf(static_cast<GameLogModel*>(entry)->getResult());
            // A missing result reads as 0 and so counts as wrong; a value other than 0 or 1 counts
            // on neither side. The equation rows below are sorted the same way.
            if (result == 0) ++wrong;
            if (result == 1) ++correct;
        }
        for (RefCounted* entry :
             *equations->fetchAllBySkillTypeAndGamePlayId(row->getEntityId(), gamePlay->getEntityId())) {
            int isCorrect = idOf(static_cast<GamePlayEquationModel*>(entry)->getIsCorrect());
            if (isCorrect == 0) ++totalWrong;
            if (isCorrect == 1) ++totalCorrect;
        }
        row->setWrongAnswers(BoxedInteger::create(wrong));
        row->setCorrectAnswers(BoxedInteger::create(correct));
        row->setTotalWrongAnswers(BoxedInteger::create(totalWrong));
        row->setTotalCorrectAnswers(BoxedInteger::create(totalCorrect));
        // The four counts are set on the row before this call, and the capped accuracy before
        // computeSpeed, so both work on this play's numbers instead of the zeros the row was
        // created with.
        int accuracy = row->computeAccuracy()->getValue();
        // Accuracy is stored as at most 100. A computed 120 is logged as 120 with the skill type,
        // then saved as 100.
        if (accuracy > 100) {
            CLSLOG("######################Alert Alert Alert############# %d for skill: %d", accuracy,
                   idOf(row->getSkillTypeId()));
            accuracy = 100;
        }
        row->setAccuracy(BoxedInteger::create(accuracy));
        row->setSpeed(row->computeSpeed());

        RefDictionary* fields = RefDictionary::create();
        fields->set("speed", row->getSpeed());
        fields->set("accuracy", row->getAccuracy());
        fields->set("wrongAnswers", row->getWrongAnswers());
        fields->set("correctAnswers", row->getCorrectAnswers());
        fields->set("totalWrongAnswers", row->getTotalWrongAnswers());
        fields->set("totalCorrectAnswers", row->getTotalCorrectAnswers());
        rows->updateFieldsByEntityId(row->getEntityId(), fields);
    }
}

// Builds the event even when the summary or its skill is missing, with an empty code and "0" for
// the numbers. Speed and accuracy are passed as text.
RefDictionary* SQLGamePlayFacade::getSkillCompletedProperties(StudentSkillSummaryModel* summary) {
    SkillTypeModel* skillType = summary ? summary->getSkillType() : nullptr;
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    RefDictionary* properties = RefDictionary::create();
    properties->set(AnalyticsConstants::kEventName, BoxedString::create(AnalyticsConstants::kSkillCompleted));
    properties->set(AnalyticsConstants::kCode, BoxedString::create(skill ? textOf(skill->getCode()) : std::string()));
    properties->set(AnalyticsConstants::kSpeed, BoxedString::format("%d", summary ? idOf(summary->getSpeed()) : 0));
    properties->set(AnalyticsConstants::kAccuracy,
                    BoxedString::format("%d", summary ? idOf(summary->getAccuracy()) : 0));
    return properties;
}

// Judges the skill from the counts already set on the summary, saves speed, accuracy and status,
// and returns the status. The counts must be set before the call, as
// updateStudentSkillSummaryForGameEndedStudentScene does.
BoxedString* SQLGamePlayFacade::computeStudentSkillSummaryAccuracyStudentSkillSummary(
    GamePlaySkillModel* gamePlaySkill, StudentSkillSummaryModel* summary) {
    const int correct = idOf(summary->getCorrectAnswers());
    const int wrong = idOf(summary->getWrongAnswers());
    // With no answers there is nothing to judge, and the accuracy below would divide by zero. The
    // old status is returned and nothing is written.
    if (correct + wrong == 0) return summary->getStatus();

    GamePlayModel* play = gamePlaySkill->getGamePlay();
    SkillModel* skill = skillOf(gamePlaySkill);
    // Takes the newest skill rows up to and including this play, so the row's speed must already
    // be in the database or the mean would use the old one. Without a skill the limit is 0 and the
    // list is empty.
    RefArray* recent =
        FacadeFactory::getSharedGamePlaySkillFacadeInstance()->fetchTopNBySkillTypeStatusNotEqualGamePlayLessThanAndStudentId(
            gamePlaySkill->getSkillTypeId(), SSC::kStatusPlayAborted, gamePlaySkill->getGamePlayId(),
            BoxedInteger::create(play ? play->getStudentIdValue() : 0),
            BoxedInteger::create(skill ? idOf(skill->getLastNAnswerToConsider()) : 0));
    int speed = 0;
    if (!recent->empty()) {
        float sum = 0.0f;
        for (RefCounted* entry : *recent) sum += static_cast<float>(idOf(static_cast<GamePlaySkillModel*>(entry)->getSpeed()));
        // The mean speed is rounded to the nearest whole number, halves upward: speeds 10 and 11
        // give 10.5 and are stored as 11. With no rows it stays 0.
        speed = static_cast<int>(std::round(sum / static_cast<float>(recent->count())));
    }
    // Whole-number division drops the fraction, so 7 correct and 2 wrong give 700 / 9 = 77.
    const int accuracy = correct * 100 / (correct + wrong);
    BoxedString* status = SSC::kStatusInProgress;
    // Both limits must be met. With a minimum accuracy of 80 and 10 correct answers needed, 8 out
    // of 10 reaches the accuracy but stays in progress. The status is decided afresh each time, so
    // a completed skill can fall back to in progress.
    if (skill != nullptr && accuracy >= idOf(skill->getMinAccuracy()) && correct >= idOf(skill->getMinCorrectAnswers())) {
        status = SSC::kStatusCompleted;
    }
    summary->setSpeed(BoxedInteger::create(speed));
    summary->setAccuracy(BoxedInteger::create(accuracy));
    summary->setStatus(status);
    RefDictionary* fields = RefDictionary::create();
    fields->set("speed", summary->getSpeed());
    fields->set("accuracy", summary->getAccuracy());
    fields->set("status", status);
    FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->updateFieldsByEntityId(summary->getEntityId(), fields);
    return status;
}

// Refreshes the learner's summary for each skill type of the play. The counts come from the newest
// answers across plays rather than from this play alone, so older answers drop out as new ones
// arrive. A skill type without a summary is logged and skipped, and the others are still updated.
void SQLGamePlayFacade::updateStudentSkillSummaryForGameEndedStudentScene(GamePlayModel* gamePlay,
                                                                         StudentSceneModel* studentScene) {
    StudentSkillSummaryFacade* summaries = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance();
    GameLogFacade* logs = FacadeFactory::getSharedGameLogFacadeInstance();
    BoxedInteger* learnerId = BoxedInteger::create(gamePlay->getStudentIdValue());
    for (RefCounted* object : *gamePlay->getGamePlaySkills()) {
        auto* row = dynamic_cast<GamePlaySkillModel*>(object);
        if (row == nullptr) continue;
        StudentSkillSummaryModel* summary = summaries->findByStudentIdAndSkillTypeId(learnerId, row->getSkillTypeId());
        if (summary == nullptr) {
            CLSLOG("SQLGamePlayFacade: learner %d has no summary of skill type %d, left alone", learnerId->getValue(),
                   idOf(row->getSkillTypeId()));
            continue;
        }
        SkillModel* skill = skillOf(row);
        int correct = 0, wrong = 0;
        // The number of answers looked at is set per skill by getLastNAnswerToConsider. Aborted
        // plays are left out, and the logs of this play are already stored by now.
        for (RefCounted* entry : *logs->fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(
                 row->getSkillTypeId(), SSC::kStatusPlayAborted, gamePlay->getEntityId(), learnerId,
                 BoxedInteger::create(skill ? idOf(skill->getLastNAnswerToConsider()) : 0))) {
            int result = idOf(static_cast<GameLogModel*>(entry)->getResult());
            if (result == 1) ++correct;
            if (result == 0) ++wrong;
        }
        // The counts are set on the summary object first because the status step below reads them
        // from there.
        summary->setCorrectAnswers(BoxedInteger::create(correct));
        summary->setWrongAnswers(BoxedInteger::create(wrong));
        RefDictionary* counts = RefDictionary::create();
        counts->set("correctAnswers", summary->getCorrectAnswers());
        counts->set("wrongAnswers", summary->getWrongAnswers());
        summaries->updateFieldsByEntityId(summary->getEntityId(), counts);

        BoxedString* status = computeStudentSkillSummaryAccuracyStudentSkillSummary(row, summary);
        // The test looks at the status just returned, without comparing it to the one before this
        // play.
        if (status != nullptr && status->equals(SSC::kStatusCompleted)) {
            NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, getSkillCompletedProperties(summary));
            // Without a current scene the label is empty.
            SceneModel* scene = studentScene ? studentScene->getScene() : nullptr;
            EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
                skill ? textOf(skill->getCode()) : std::string(), "Completed",
                scene ? textOf(scene->getName()) : std::string());
        }
        post(SSC::kNotificationStudentSkillSummaryUpdated, summary->getEntityId());
    }
}

// Adds the play's candies to the learner's total when story progress counts and the app strategy
// agrees: 120 held and 8 collected are stored as 128. It writes the database and leaves the
// learner object at its old total, which the level step reads next.
void SQLGamePlayFacade::updateStudentCandiesCountForGamePlay(bool shouldUpdateStoryProgress, GamePlayModel* gamePlay) {
    if (!shouldUpdateStoryProgress) return;
    StudentModel* learner = gamePlay->getStudent();
    if (learner == nullptr) return;
    if (!AppStrategyFactory::sharedInstance()->getAppStrategy()->shouldUpdateCandyCountFor(learner->getEntityId())) {
        return;
    }
    int total = idOf(learner->getTotalCandies()) + idOf(gamePlay->getTotalCandiesCollected());
    RefDictionary* fields = RefDictionary::create();
    fields->set("totalCandies", BoxedString::format("%d", total));
    FacadeFactory::getSharedStudentFacadeInstance()->updateFieldsByEntityId(learner->getEntityId(), fields);
    post(SSC::kNotificationStudentUpdated, learner->getEntityId());
}

// Moves the learner to the next scene when story progress counts and the scene is complete for
// this end reason. A missing scene leaves the learner where it is. The scene is passed on by name,
// not by id.
void SQLGamePlayFacade::updateStudentSceneForGameEndedAndShouldUpdateStoryProgressWithGameOverReason(
    StudentSceneModel* studentScene, bool shouldUpdateStoryProgress, EndReason reason) {
    if (!shouldUpdateStoryProgress || studentScene == nullptr || !studentScene->isComplete(reason)) return;
    SceneModel* scene = studentScene->getScene();
    if (scene == nullptr) return;
    FacadeFactory::getSharedStudentSceneFacadeInstance()->completeSceneAndMakeNextCurrentForWithSceneNameOnly(
        BoxedInteger::create(studentScene->getStudentIdValue()), scene->getName());
}

void SQLGamePlayFacade::updateStudentLevelForGameEndedTotalCandiesToDefeatOpponent(GamePlayModel* gamePlay,
                                                                                   int totalCandiesToCollect) {
    // The learner as read before this play's candies were added.
    StudentModel* learner = gamePlay->getStudent();
    if (learner == nullptr) return;
    // Reaching the target exactly is enough: with a target of 50, a learner who held 50 goes up a
    // level and one who held 49 does not, even if this play brought the missing candy.
    if (idOf(learner->getTotalCandies()) >= totalCandiesToCollect) {
        FacadeFactory::getSharedStudentLevelFacadeInstance()->incrementStudentLevel(learner->getEntityId());
    }
}

// Runs the whole end of a play for the learner's running play. The writes share one transaction,
// and the commit follows the last step, so the logs, counts and progress are stored together.
void SQLGamePlayFacade::endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
    int totalCandiesToCollect, bool shouldUpdateStoryProgress, BoxedInteger* studentId, EndReason reason,
    RefArray* gameLogs) {
    CLSLOG("SQLGamePlayFacade endGamePlay");
    RefArray* running = findAllByStatusAndStudent(SSC::kStatusInProgress, studentId);
    // Without a running play the logs are dropped and no notification goes out, so a repeated call
    // for a play that has already ended changes nothing.
    if (running->empty()) return;
    RefPtr<GamePlayModel> play(dynamic_cast<GamePlayModel*>(running->at(0)));

    SqlTransaction transaction(getDatabase());
    createGameLogWithResult(gameLogs);
    // The play keeps the learner as it was before this play (its candies).
    StudentModel* learner = play->getStudent();
    // The current scene is read before the scene step can move the learner on, so the completed
    // event is labelled with the scene this play belonged to. If the play has no learner object,
    // the id given by the caller is used.
    StudentSceneModel* scene = AppStrategyFactory::sharedInstance()->getAppStrategy()->getCurrentSceneFor(
        learner ? learner->getEntityId() : studentId, true);
    RefPtr<StudentSceneModel> keptScene(scene);
    // From here each step builds on the one before: the play's candies feed the learner's total,
    // and the speeds in the skill rows feed the summaries. The summary step also selects plays by
    // id, which takes in the one being ended.
    updateGamePlayForGameEnded(play.get());
    updateGamePlaySkillsForGameEnded(play.get());
    updateStudentSkillSummaryForGameEndedStudentScene(play.get(), scene);
    updateStudentCandiesCountForGamePlay(shouldUpdateStoryProgress, play.get());
    updateStudentSceneForGameEndedAndShouldUpdateStoryProgressWithGameOverReason(scene, shouldUpdateStoryProgress,
                                                                                 reason);
    updateStudentLevelForGameEndedTotalCandiesToDefeatOpponent(play.get(), totalCandiesToCollect);
    transaction.commit();

    CLSLOG("Candycollected is logged in sqlGamePlayFacade");
    // Posted after the commit, so a listener that reads the play back finds it ended with its
    // duration and candies.
    post(SSC::kNotificationGamePlayCreated, play->getEntityId());
    CLSLOG("SQLGamePlayFacade endGamePlay Done");
}
