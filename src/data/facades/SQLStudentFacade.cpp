/*
 * Creates, finds, updates and deletes learners, and builds the skill report that covers all of
 * them. Creating a learner inserts the Students row and has six other facades add its starting
 * rows inside one transaction; deletion removes the learner's rows table by table in the same
 * manner. Changes are announced through NotificationHub. The report combines play time, skill
 * topics and skill summaries into lists of skills doing well, struggling and not started.
 */
#include "data/facades/SQLStudentFacade.h"

#include <map>

#include "app/AnalyticsConstants.h"
#include "app/CLSLOG.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/StudentDomainFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/facades/UserFacade.h"
#include "data/models/StudentModel.h"
#include "data/models/UserModel.h"
#include "data/sql/SqlReadScope.h"
#include "data/sql/SqlTransaction.h"
#include "engine/EpochClock.h"
#include "engine/NotificationHub.h"
#include "engine/SettingsStore.h"
#include "parents/SkillTopicDetail.h"
#include "parents/StudentSkillReport.h"
#include "parents/StudentSkillReportDetail.h"

namespace SSC = SharedStringConstants;

const char* const SQLStudentFacade::kAllCompletedTestLoginKey = "testLoginAllScenesCompleted";

namespace {
// Null becomes 0, so a missing id can be bound like an ordinary integer.
int idOf(const BoxedInteger* value) { return value ? value->getValue() : 0; }
std::string textOf(const BoxedString* value) { return value ? value->text() : std::string(); }

// The statements that remove a learner's data, children before parents.
const char* const kDeleteStatements[] = {
    "delete from GameLogs where gamePlaySkillId in (select gps.entityId from GamePlaySkills gps join GamePlays g on "
    "gps.gamePlayId = g.entityId where g.studentId = ?)",
    "delete from GamePlaySkills where gamePlayId in (select g.entityId from GamePlays g where g.studentId = ?)",
    "delete from GamePlayEquations where gamePlayId in (select g.entityId from GamePlays g where g.studentId = ?)",
    "delete from GamePlays where studentId = ?",
    "delete from StudentScenes where studentId = ?",
    "delete from StudentWorlds where studentId = ?",
    "delete from StudentDomains where studentId = ?",
    "delete from StudentLevels where studentId = ?",
    "delete from StudentResultTypes where studentId = ?",
    "delete from StudentSkillSummaries where studentId = ?",
    "delete from Students where entityId = ?",
};
}  // namespace

// Reads the setting on each call, so a changed value applies to the next learner created.
std::string SQLStudentFacade::allCompletedTestLogin() {
    return SettingsStore::getInstance()->getStringForKey(kAllCompletedTestLoginKey, SSC::kTestLoginQuillbox->text());
}

void SQLStudentFacade::fill(StudentModel* record, const SqlRow& row) {
    // Column positions must match the Students table; the whole-row queries in this class depend
    // on them.
    record->setValues(row.getInt(0), row.getText(1), row.getText(2), row.getText(3), row.getText(4), row.getInt(5),
                      row.getInt(6), row.getInt(7), row.getText(8));
}

void SQLStudentFacade::bootstrapTable() { runStatements({SQLSchema::kStudents}); }

BaseModel* SQLStudentFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<StudentModel>(statement, fill);
}

StudentModel* SQLStudentFacade::fetchStudentByLogin(BoxedString* login) {
    SqlStatement statement = getDatabase().prepare(getFindByPredicateQuery("login = ?"));
    statement << textOf(login);
    RefArray* learners = readAll<StudentModel>(statement, fill);
    // Should several learners share a login, the first row returned wins; no match gives null.
    return learners->empty() ? nullptr : dynamic_cast<StudentModel*>(learners->at(0));
}

RefArray* SQLStudentFacade::fetchAllStudents() {
    SqlStatement statement = getDatabase().prepare(getFindAllQuery());
    return readAll<StudentModel>(statement, fill);
}

int SQLStudentFacade::countAllStudents() {
    SqlStatement statement = getDatabase().prepare("select count(*) from Students");
    // A query that yields no value counts as zero learners.
    return statement.readInt().value_or(0);
}

// Inserts without looking for an existing login, so callers check first, as
// findOrCreateStudentAndGrade does. The facades used here must already be installed in
// FacadeFactory.
StudentModel* SQLStudentFacade::createParentAndStudentIfRequiredAndGrade(BoxedString* login, int gradeId) {
    // Runs before the transaction opens, so the parent is not part of the learner's commit.
    UserModel* parent = FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists();
    const std::string name = textOf(login);

    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    SqlStatement insert = database.prepare(
        "insert into Students (firstname, lastname, login, totalCandies, primaryCoachId, gradeId) values "
        "(?,?,?,?,?,?);");
    // The login fills the first name, last name and login alike, and candies start at 0. Without a
    // parent the coach id is stored as 0.
    insert << name << name << name << 0 << (parent ? parent->entityIdValue() : 0) << gradeId;
    insert.execute();
    // Must be read before the bootstrap calls below, whose own inserts would change the last row
    // id.
    BoxedInteger* studentId = BoxedInteger::create(static_cast<int>(database.lastInsertRowId()));

    // Exactly that login (case counts) starts with the whole story completed.
    const bool allCompleted = name == allCompletedTestLogin();
    // The new id ties the starting rows to the learner. Only the world and scene facades receive
    // the completed flag; the other four start this learner like any other.
    FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->bootstrapForStudent(studentId);
    FacadeFactory::getSharedStudentWorldFacadeInstance()->bootstrapForStudent(studentId, allCompleted);
    FacadeFactory::getSharedStudentSceneFacadeInstance()->bootstrapForStudent(studentId, allCompleted);
    FacadeFactory::getSharedStudentLevelFacadeInstance()->bootstrapForStudent(studentId);
    FacadeFactory::getSharedStudentDomainFacadeInstance()->bootstrapForStudent(studentId);
    FacadeFactory::getSharedStudentResultTypeFacadeInstance()->bootstrapForStudent(studentId);
    transaction.commit();

    // Posted after the commit, so an observer that queries the learner finds the stored rows.
    NotificationHub::getInstance()->post(SSC::kNotificationStudentCreated->text(), studentId);
    return fetchStudentByLogin(login);
}

// The isNew flag tells the caller which path was taken: false for a learner already stored, true
// for one created here. Only the second path raises the analytics event, and gradeId is ignored
// when the login exists.
StudentModel* SQLStudentFacade::findOrCreateStudentAndGrade(BoxedString* login, int gradeId) {
    StudentModel* learner = fetchStudentByLogin(login);
    if (learner != nullptr) {
        learner->setIsNew(false);
        return learner;
    }
    learner = createParentAndStudentIfRequiredAndGrade(login, gradeId);
    if (learner == nullptr) return nullptr;
    learner->setIsNew(true);
    RefDictionary* event = learner->getKeyProperties();
    event->set(AnalyticsConstants::kEventName, BoxedString::create(AnalyticsConstants::kStudentCreated));
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, event);
    return learner;
}

StudentModel* SQLStudentFacade::updateGradeForStudentAndGrade(BoxedInteger* studentId, BoxedInteger* gradeId) {
    RefDictionary* fields = RefDictionary::create();
    // A null grade is written as 0 instead of being left out of the update.
    fields->set("gradeId", gradeId ? gradeId : BoxedInteger::create(0));
    SqlTransaction transaction(getDatabase());
    updateFieldsByEntityId(studentId, fields);
    transaction.commit();
    NotificationHub::getInstance()->post(SSC::kNotificationStudentUpdated->text(), studentId);
    // Reads the row again after the commit, so the returned record carries the stored grade.
    return dynamic_cast<StudentModel*>(findByEntityId(studentId));
}

// Does nothing, and raises no event, when the login is unknown.
void SQLStudentFacade::deleteStudentWithLogin(BoxedString* login) {
    StudentModel* learner = fetchStudentByLogin(login);
    if (learner == nullptr) return;
    // The event's properties come from the loaded record, and the event is posted before the rows
    // are deleted.
    RefDictionary* event = learner->getKeyProperties();
    event->set(AnalyticsConstants::kEventName, BoxedString::create(AnalyticsConstants::kStudentDeleted));
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, event);

    const int id = learner->entityIdValue();
    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    // Order matters: the first statements find their rows through GamePlays and GamePlaySkills, so
    // emptying those tables earlier would leave logs, skills and equations behind. A statement
    // added to the list must take exactly one parameter, the student id.
    for (const char* sql : kDeleteStatements) {
        SqlStatement statement = database.prepare(sql);
        statement << id;
        statement.execute();
    }
    transaction.commit();
}

// Builds one report per learner in several passes: basic fields, weekly time, then the skill
// lists. The vector and the reports are allocated with new and handed to the caller, who must
// release them. With no learners the vector is empty, not null.
std::vector<StudentSkillReport*>* SQLStudentFacade::fetchStudentSkillReport() {
    auto* reports = new std::vector<StudentSkillReport*>();
    SqlDatabase database = getDatabase();
    SqlReadScope scope(database);  // one read lock for every learner's statements
    {
        SqlStatement all = database.prepare(getFindAllQuery());
        all.forEachRow([&](const SqlRow& row) {
            auto* report = new StudentSkillReport();
            // Positions refer to whole Students rows, the same ones fill reads, so both must
            // change together.
            report->studentId = row.getInt(0);
            report->firstName = row.getText(1);
            report->login = row.getText(3);
            reports->push_back(report);
        });
    }
    const std::int64_t end = EpochClock::nowEpochSeconds();
    // 604800 seconds is 7 × 24 × 3600, so the window covers the last seven days, not a calendar
    // week.
    const std::int64_t start = EpochClock::nowEpochSeconds() - 604800;
    GamePlayFacade* plays = FacadeFactory::getSharedGamePlayFacadeInstance();
    for (StudentSkillReport* report : *reports) {
        report->weeklyTimeOnApp = plays->fetchTotalDurationOnAppForForRangeStartAndRangeEnd(report->studentId, start, end);
    }

    // Topic details are looked up once and keyed by skill id, so the per-learner loop needs no
    // topic query of its own.
    auto* details = new std::map<int, SkillTopicDetail*>();
    {
        SqlStatement skills = database.prepare(
            "select s.entityId, s.name, t.entityId, t.name, t.sequence from Skills s join Topics t on s.topicId = "
            "t.entityId order by t.sequence, s.entityId");
        skills.forEachRow([&](const SqlRow& row) {
            auto* detail = new SkillTopicDetail();
            detail->skillId = row.getInt(0);
            detail->skillName = row.getText(1);
            detail->topicId = row.getInt(2);
            detail->topicName = row.getText(3);
            detail->topicSequence = row.getInt(4);
            auto [slot, inserted] = details->emplace(detail->skillId, detail);
            // The map keeps the first entry for a skill id; a rejected duplicate has no other
            // holder and is freed here.
            if (!inserted) delete detail;
            (void)slot;
        });
    }
    auto makeDetail = [&](int skillId, int accuracy, StudentSkillState state) {
        auto* detail = new StudentSkillReportDetail();
        detail->skillId = skillId;
        detail->accuracy = accuracy;
        detail->state = state;
        auto found = details->find(skillId);
        // Copies the topic detail, because the map's instances are deleted before the reports are
        // returned. A skill without a topic is absent from the map and keeps the default detail.
        if (found != details->end()) detail->topicDetail = *found->second;
        return detail;
    };

    for (StudentSkillReport* report : *reports) {
        // Averages over the started skill types of a skill only: with accuracies 60 and 80 plus
        // one type not started, the result is 70.
        SqlStatement started = database.prepare(
            "select distinct st.skillId,  avg(s.accuracy), avg(s.isEnabled) from StudentSkillSummaries s join "
            "SkillTypes st on s.skillTypeId = st.entityId where s.studentId = ? AND s.status in (?, ?) group by "
            "st.skillId order by st.sequence");
        started << report->studentId << SSC::kStatusCompleted->text() << SSC::kStatusInProgress->text();
        started.forEachRow([&](const SqlRow& row) {
            // The cast drops the fraction, so accuracies 50, 75 and 75 average 66.67 and become 66
            // before the state is computed.
            const int accuracy = static_cast<int>(row.getDouble(1));
            StudentSkillState state = StudentSkillReportDetail::computeStateFromAccuracy(accuracy);
            // A skill that was played is listed even at 0: it is not mastered,
            // and its standing says so like the list it is in.
            if (state == kStudentSkillStateNotStarted) state = kStudentSkillStateStruggling;
            // Any state other than doing well goes to the struggling list, so no started skill is
            // lost.
            auto* list = state == kStudentSkillStateDoingWell ? report->doingWell : report->struggling;
            list->push_back(makeDetail(row.getInt(0), accuracy, state));
        });

        // Collects the skills already listed, so that one with both started and unstarted types is
        // not reported a second time as not started.
        std::vector<int> listed;
        for (auto* detail : *report->doingWell) listed.push_back(detail->skillId);
        for (auto* detail : *report->struggling) listed.push_back(detail->skillId);
        std::string sql =
            "select distinct st.skillId,  avg(s.accuracy), avg(s.isEnabled) from StudentSkillSummaries s join "
            "SkillTypes st on s.skillTypeId = st.entityId where s.studentId = ? AND s.status in (?) ";
        // Adds one placeholder per listed skill; with nothing listed the clause is left out
        // altogether.
        if (!listed.empty()) sql += " AND NOT (st.skillId IN (" + SQLBaseFacade::placeholders(listed.size()) + ")) ";
        sql += " group by st.skillId order by st.sequence";
        SqlStatement notStarted = database.prepare(sql);
        notStarted << report->studentId << SSC::kStatusNotStarted->text();
        // Binding order follows the text: student, status, then the listed ids. Three listed
        // skills make five values, and the count must match the placeholders.
        for (int skillId : listed) notStarted << skillId;
        notStarted.forEachRow([&](const SqlRow& row) {
            // Accuracy is set to 0 and the averages the query returns are not used.
            report->notStarted->push_back(makeDetail(row.getInt(0), 0, kStudentSkillStateNotStarted));
        });
    }
    // Comes after the last makeDetail call, since the lambda still reads this map during the loop.
    SkillTopicDetail::deleteInstances(details);
    CLSLOG("Done and dusted now I am good going for stuff!");
    return reports;
}
