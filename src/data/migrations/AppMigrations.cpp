/*
 * Brings an installed learner database, its settings and the configuration store up to date, one
 * public method per step. The fractions and geometry steps write a scratch database, copy content
 * rows from it into the learner database and then derive rows per learner by joining what was
 * copied, so content has to be in place before summaries are added. The times-table step builds
 * its rows in code instead. Several steps first ask AppliedMigrationChecks whether their result is
 * already there and leave if so. Failure handling differs by step: some reinstall the database,
 * some log and go on, some depend on a transaction that is not committed.
 */
#include "data/migrations/AppMigrations.h"

#include <string>
#include <variant>
#include <vector>

#include "app/AppConfiguration.h"
#include "app/CLSLOG.h"
#include "app/Session.h"
#include "app/SessionKeys.h"
#include "app/TessavonAssetManager.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/UserFacade.h"
#include "data/migrations/AppliedMigrationChecks.h"
#include "data/migrations/MigrationContentCopier.h"
#include "data/migrations/MigrationFiles.h"
#include "data/migrations/MigrationValueReaders.h"
#include "data/migrations/VideoSceneRepair.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/UserModel.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "data/sql/SqlTransaction.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"
#include "services/email/EmailSubscription.h"
#include "services/email/EmailSubscriptions.h"

// Settings key under which migrateTablesTill20 records that it was tried. With another text,
// installed copies would no longer find their flag and would pass the first guard again.
const char* const AppMigrations::kTablesTill20Flag = "migrateTablesTill20";

namespace {

using Copier = MigrationContentCopier::Copier;
using Values = std::vector<MigrationContentCopier::Value>;

// The entityId in SkillTypes that migrateFractionInvalidSkill deletes, along with the rows that
// refer to it.
const int kInvalidFractionSkillType = 906;

// Fills the next free placeholders in list order, so a caller has to bind whatever stands earlier
// in the SQL text first. A value that is not an int is taken as a string.
void bindAll(SqlStatement& statement, const Values& values) {
    for (const auto& value : values) {
        if (const int* number = std::get_if<int>(&value)) {
            statement << *number;
        } else {
            statement << std::get<std::string>(value);
        }
    }
}

// An "add column" whose failure (the column exists already) does not stop the step.
bool tolerated(const SqlDatabase& database, const char* sql) {
    // The result tells the caller whether the statement went through, so that it can drop the rest
    // of a group. Only SqlException is absorbed; any other exception passes on.
    try {
        database.execute(sql);
        return true;
    } catch (const SqlException& error) {
        CLSLOG("Going on without \"%s\": %s", sql, error.what());
        return false;
    }
}

// The entityId is chosen by the caller (3 for FD, 4 for GEOMETRY) rather than assigned by the
// database, and enableDomainForEveryLearner later finds the row by its code.
void insertDomain(const SqlDatabase& database, int entityId, const char* code, const char* name) {
    SqlStatement insert = database.prepare("INSERT INTO Domains (entityId, code, name) VALUES (?, ?, ?)");
    insert << entityId << code << name;
    insert.execute();
}

// The cross join gives one enabled row per learner: three learners, three rows. It adds nothing
// when there are no learners or when the code is unknown, so the domain has to be inserted first.
void enableDomainForEveryLearner(const SqlDatabase& database, const char* code) {
    SqlStatement insert = database.prepare(
        "INSERT INTO StudentDomains (isEnabled, domainId, studentId) select 1, d.entityId, s.entityId from Students s "
        "cross join Domains d where d.code = ? order by s.entityId");
    insert << code;
    insert.execute();
}

// NOT_STARTED summaries (disabled) for every learner and every skill type that
// `skillTypes` selects, then enabled where the learner's grade has the skill
// type's skill, in `curriculumCode` (any curriculum when it is empty).
void addSummariesForSkillTypes(const SqlDatabase& database, const std::string& skillTypes, const Values& values,
                               const std::string& curriculumCode) {
    // Marks the boundary between old and new rows. The update below touches only entityIds above
    // it, so summaries the learners already had keep their isEnabled. With no summaries yet it is
    // 0 and every row counts as new.
    const int before = database.prepare("select max(entityId) from StudentSkillSummaries").readInt().value_or(0);
    // `skillTypes` is pasted in as a subselect and has to yield a column called entityId. Two
    // learners and twelve skill types give 24 summaries.
    SqlStatement insert = database.prepare(
        "INSERT INTO StudentSkillSummaries (accuracy, speed, status, correctAnswers, wrongAnswers, skillTypeId, "
        "studentId, isEnabled) select 0, 0, ?, 0, 0, st.entityId, s.entityId, 0 from Students s cross join (" +
        skillTypes + ") st order by s.entityId, st.entityId");
    // The status placeholder stands in the select list, before the subselect, so it has to be
    // bound ahead of `values`.
    insert << "NOT_STARTED";
    bindAll(insert, values);
    insert.execute();

    // A new summary is enabled when Grade_Skills links the learner's grade to the skill of that
    // skill type. Without such a link it stays at the 0 it was inserted with.
    std::string enable =
        "update StudentSkillSummaries set isEnabled = 1 where entityId > ? and exists (select 1 from Students stu "
        "join Grade_Skills gs on gs.gradeId = stu.gradeId join SkillTypes st on st.skillId = gs.skillId";
    // The same test guards this join, the condition on c.code and the binding of its placeholder.
    // The three have to change together, or the number of placeholders no longer matches the bound
    // values.
    if (!curriculumCode.empty()) enable += " join Curriculums c on gs.curriculumId = c.entityId";
    enable +=
        " where stu.entityId = StudentSkillSummaries.studentId and st.entityId = StudentSkillSummaries.skillTypeId";
    if (!curriculumCode.empty()) enable += " and c.code = ?";
    enable += ")";
    SqlStatement update = database.prepare(enable);
    // The boundary is bound first because its placeholder comes before the one for the curriculum
    // code.
    update << before;
    if (!curriculumCode.empty()) update << curriculumCode;
    update.execute();
}

// The number of placeholders is fixed in the text: this one needs exactly two topic codes in
// `values`, the next one exactly one.
const char* const kSkillTypesOfTopicsIn2 =
    "select st.entityId as entityId from SkillTypes st join Skills s on st.skillId = s.entityId join Topics t on "
    "s.topicId = t.entityId where t.code in (?, ?)";
const char* const kSkillTypesOfTopicsIn1 =
    "select st.entityId as entityId from SkillTypes st join Skills s on st.skillId = s.entityId join Topics t on "
    "s.topicId = t.entityId where t.code in (?)";
// Both ends belong to the range: 62 and 67 select the skill types of six skill ids.
const char* const kSkillTypesOfSkillRange =
    "select st.entityId as entityId from SkillTypes st where st.skillId >= ? AND st.skillId <= ?";

// Shifts only the 26 ASCII capitals, whatever the locale; bytes of other characters, such as those
// of a UTF-8 sequence, stay as they are.
std::string lowerCaseAtoZ(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The first stored e-mail subscription that names an address (Session reads
// the list it keeps under "EmailSubscriptions"; a text it cannot read counts
// as no subscription). False when there is none.
bool firstEmailSubscription(std::string& email, int& withOffers) {
    // Nothing was ever stored: nothing to copy, and no empty list to store.
    if (SettingsStore::getInstance()->getStringForKey(SessionKeys::kEmailSubscriptions->text()).empty()) return false;
    EmailSubscriptions* subscriptions = Session::getSharedInstance()->getEmailSubscriptions();
    EmailSubscription* first = subscriptions ? subscriptions->getFirst() : nullptr;
    if (first == nullptr) return false;
    const std::string address = first->getEmail() ? first->getEmail()->text() : std::string();
    // A subscription without an "email" member reads as the text "null".
    if (address.empty() || address == "null") {
        CLSLOG("The stored e-mail subscription names no address: the parent account is left as it is");
        return false;
    }
    // The two output parameters are written only on this path, so a caller must not rely on them
    // after false.
    email = lowerCaseAtoZ(address);
    // Reduces the offer to 0 or 1 for the integer column: a missing offer or a value of 0 or less
    // gives 0, anything above gives 1.
    withOffers = first->getOffer() != nullptr && first->getOffer()->getValue() > 0 ? 1 : 0;
    return true;
}

// Missing data is replaced rather than refused: no first name gives an empty name, no grade gives
// the code "Unknown" and grade id 0. It does not look for an existing entry; the caller decides
// that with everyLearnerIsConfigured.
void addLearnerToConfiguration(StudentModel* learner) {
    GradeModel* grade = learner->getGrade();
    const std::string name = learner->getFirstname() ? learner->getFirstname()->text() : std::string();
    const std::string code = grade && grade->getCode() ? grade->getCode()->text() : std::string("Unknown");
    tessavon::configuration::AppConfiguration::getInstance()->addNewStudent(name, code,
                                                                           grade ? grade->entityIdValue() : 0);
}

// True when the configuration list holds every learner, none marked deleted.
bool everyLearnerIsConfigured(RefArray* learners) {
    std::vector<tessavon::configuration::Student*> listed =
        tessavon::configuration::AppConfiguration::getInstance()->getAllStudents();
    // An empty learner list answers false, so the caller then goes on to the logged-in learner
    // instead of stopping early.
    bool every = learners->count() > 0;
    for (std::size_t i = 0; every && i < learners->count(); ++i) {
        auto* learner = learners->atAs<StudentModel>(i);
        const std::string name = learner && learner->getFirstname() ? learner->getFirstname()->text() : std::string();
        bool found = false;
        // Entries are matched by first name alone, so two learners with the same name are both
        // satisfied by one entry. A deleted entry does not count, even if its name matches.
        for (const auto* entry : listed) found = found || (entry->getName() == name && !entry->isDeleted());
        every = found;
    }
    // This function owns the entries it was given. They are released only after the loop, since
    // each learner is compared with the whole list.
    for (auto* entry : listed) delete entry;
    return every;
}

// The pair (table `mine`, table `other`) of the skill types with minNum1
// `minNum1`; a pair one of whose skill types does not exist is left out.
void insertParallelPair(const SqlDatabase& database, int mine, int other, int minNum1) {
    // The skill types are looked up by correctMultiplier, which holds the table, and minNum1,
    // which tells apart the two factor ranges of a table. The pair has one direction: (13, 14)
    // does not also link 14 to 13.
    SqlStatement insert = database.prepare(
        "INSERT INTO ParallelSkillTypes (myParallelSkillTypeId, otherParallelSkillTypeId) select my.entityId, "
        "other.entityId from SkillTypes my, SkillTypes other where my.correctMultiplier = ? and my.minNum1 = ? and "
        "other.correctMultiplier = ? and other.minNum1 = ?");
    // The bindings follow the text: the own table and its minNum1, then the other table with the
    // same minNum1, so a pair joins equal factor ranges.
    insert << mine << minNum1 << other << minNum1;
    insert.execute();
    // Has to be read straight after the insert, before another statement changes the count. Zero
    // means that one side was not found, which is logged and is no error.
    if (database.changes() == 0) {
        CLSLOG("No skill types of the tables %d and %d with minNum1 %d: their parallel pair is left out", mine, other,
               minNum1);
    }
}

// Does the whole step to 60 and lets exceptions out; the public method of nearly the same name
// catches them and starts the reinstall.
void migrateGeometryKGAndTablesAndDivisionTill12Work() {
    if (AppliedMigrationChecks::reportApplied(AppliedMigrationChecks::hasDomain(SqlDatabase::open(MigrationFiles::learnerDatabasePath()),
                                                         "GEOMETRY"),
                       60, "the domain GEOMETRY")) {
        return;
    }
    const std::string scratchPath = MigrationFiles::writeScratchCopy(MigrationFiles::kScratchGeometry);
    {
        // The inner block ends the life of the copier and both connections before the scratch file
        // is removed below.
        SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
        SqlDatabase scratch = SqlDatabase::open(scratchPath);
        MigrationContentCopier copier(scratch, learner);

        // The copies run from parent to child: domain, topics, skills, then the sub-types, skill
        // types and grade links that refer to them through topicId and skillId.
        insertDomain(learner, 4, "GEOMETRY", "Geometry");
        copier.copy("select * from Topics t where t.sequence > 120 order by t.entityid", {}, Copier::TopicB);
        copier.copy(
            "select s.* from Skills s join Topics t on s.topicId = t.entityId where t.code in (?) order by s.entityId",
            {std::string("GEOMETRY")}, Copier::Skill);
        copier.copy(
            "select trst.* from TopicResultSubTypes trst join Topics t on trst.topicId = t.entityId where t.code in "
            "(?) order by trst.entityId",
            {std::string("GEOMETRY")}, Copier::TopicResultSubType);
        copier.copy(
            "select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, st.minWrongAnswer, "
            "st.minAnswersPerPlay, st.maxNum1, st.minNum1, st.sequence, st.maxParallelSkillTypes, st.skillId, "
            "st.maxDenominator, st.minDenominator, st.minMultiplier, st.maxMultiplier, st.isVisual, "
            "st.discriminatorSubType from SkillTypes st join Skills s on st.skillId = s.entityId join Topics t on "
            "s.topicId = t.entityId where t.code in (?) order by st.entityId",
            {std::string("GEOMETRY")}, Copier::SkillType);
        copier.copy(
            "select gs.* from Grade_Skills gs join Skills s on gs.skillId = s.entityId join Topics t on s.topicId = "
            "t.entityId where t.code in (?) order by gs.entityId",
            {std::string("GEOMETRY")}, Copier::GradeSkill);
        enableDomainForEveryLearner(learner, "GEOMETRY");
        // Runs after the skill types and Grade_Skills rows of geometry are in, because it selects
        // the former and uses the latter to decide what is enabled. Only links of the CORE
        // curriculum count.
        addSummariesForSkillTypes(learner, kSkillTypesOfTopicsIn1, {std::string("GEOMETRY")}, "CORE");

        // The KG grade is added before the Grade_Skills rows that belong to it are copied.
        SqlStatement grade = learner.prepare("INSERT INTO Grades (entityId, code, name) VALUES (?, ?, ?)");
        grade << 6 << "KG" << "KG";
        grade.execute();

        // These are the skills with ids 62 to 67, chosen by id and not by topic; the grade links,
        // skill types and summaries further down use the same range, so the bounds have to stay
        // equal.
        copier.copy("select s.* from Skills s where (s.entityId >= ? AND s.entityId <= ?) order by s.entityId", {62, 67},
                    Copier::Skill);
        copier.copy(
            "select gs.* from Grade_Skills gs join Grades g on gs.gradeId = g.entityId where g.code in (?) order by "
            "gs.entityId",
            {std::string("KG")}, Copier::GradeSkill);
        copier.copy("select gs.* from Grade_Skills gs where gs.skillId >= ? AND gs.skillId <= ? order by gs.entityId",
                    {62, 67}, Copier::GradeSkill);
        // Unlike the geometry copy, this one selects correctMultiplier and correctDivisor and is
        // handled by the copier's times-table variant. The column list and the variant belong
        // together.
        copier.copy(
            "select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, st.minWrongAnswer, "
            "st.minAnswersPerPlay, st.maxNum1, st.minNum1, st.sequence, st.maxParallelSkillTypes, st.skillId, "
            "st.correctMultiplier, st.correctDivisor from SkillTypes st where st.skillId >= ? AND st.skillId <= ? "
            "order by st.entityId",
            {62, 67}, Copier::TimesTableSkillType);
        addSummariesForSkillTypes(learner, kSkillTypesOfSkillRange, {62, 67}, "CORE");

        // The parallel pairs are replaced as a whole: old rows go first, then the full set comes
        // from the scratch database. It stands last, when the new skill types are already in the
        // learner database.
        learner.execute("delete from ParallelSkillTypes ");
        copier.copy("select pst.* from ParallelSkillTypes pst order by pst.entityId", {}, Copier::ParallelSkillType);
    }
    MigrationFiles::removeScratchCopy(scratchPath);
}

}  // namespace

// Adds the domain FD with its two topics. It catches nothing itself, so an exception from opening,
// copying or inserting reaches the caller.
void AppMigrations::migrateFractionAndDecimals() {
    if (AppliedMigrationChecks::reportApplied(AppliedMigrationChecks::hasDomain(SqlDatabase::open(MigrationFiles::learnerDatabasePath()), "FD"),
                       59, "the domain FD")) {
        return;
    }
    const std::string scratchPath = MigrationFiles::writeScratchCopy(MigrationFiles::kScratchFractionsAndDecimals);
    {
        SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
        SqlDatabase scratch = SqlDatabase::open(scratchPath);
        MigrationContentCopier copier(scratch, learner);
        // Bound to every statement below that has "in (?, ?)"; a third topic would need a third
        // placeholder in each of them and in kSkillTypesOfTopicsIn2.
        const Values topics = {std::string("FRACTIONS"), std::string("DECIMALS")};

        insertDomain(learner, 3, "FD", "Fractions and Decimals");
        // Both bounds are exclusive, so topics with sequence 101 to 129 are taken.
        copier.copy("select * from Topics t where t.sequence > 100 AND t.sequence < 130 order by t.entityid", {},
                    Copier::TopicA);
        copier.copy(
            "select s.* from Skills s join Topics t on s.topicId = t.entityId where t.code in (?, ?) order by "
            "s.entityId",
            topics, Copier::Skill);
        // Stands before the copy of TopicResultSubTypes so that the table has the column by then.
        // If it is there already, the failure is logged and the copy still runs.
        tolerated(learner, "alter table TopicResultSubTypes add column skillId integer");
        copier.copy(
            "select trst.* from TopicResultSubTypes trst join Topics t on trst.topicId = t.entityId where t.code in "
            "(?, ?) order by trst.entityId",
            topics, Copier::TopicResultSubType);
        // One group: once a column is there, the ones after it are too.
        for (const char* sql : {"alter table SkillTypes add column maxDenominator integer",
                                "alter table SkillTypes add column minDenominator integer",
                                "alter table SkillTypes add column isVisual integer",
                                "alter table SkillTypes add column discriminatorSubType text"}) {
            if (!tolerated(learner, sql)) break;
        }
        copier.copy(
            "select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, st.minWrongAnswer, "
            "st.minAnswersPerPlay, st.maxNum1, st.minNum1, st.sequence, st.maxParallelSkillTypes, st.skillId, "
            "st.maxDenominator, st.minDenominator, st.minMultiplier, st.maxMultiplier, st.isVisual, "
            "st.discriminatorSubType from SkillTypes st join Skills s on st.skillId = s.entityId join Topics t on "
            "s.topicId = t.entityId where t.code in (?, ?) order by st.entityId",
            topics, Copier::SkillType);
        copier.copy(
            "select gs.* from Grade_Skills gs join Skills s on gs.skillId = s.entityId join Topics t on s.topicId = "
            "t.entityId where t.code in (?, ?) order by gs.entityId",
            topics, Copier::GradeSkill);
        enableDomainForEveryLearner(learner, "FD");
        // Comes after the copies of SkillTypes and Grade_Skills, which it joins to create the
        // summaries and to enable those of the learner's grade.
        addSummariesForSkillTypes(learner, kSkillTypesOfTopicsIn2, topics, "CORE");
    }
    MigrationFiles::removeScratchCopy(scratchPath);
}

// Any standard exception, from the first check to the removal of the scratch copy, ends in a
// reinstall under the number 60 instead of leaving the step half done.
void AppMigrations::migrateGeometryKGAndTablesAndDivisionTill12() {
    try {
        migrateGeometryKGAndTablesAndDivisionTill12Work();
    } catch (const std::exception& error) {
        CLSLOG("Migration to 60 failed: %s", error.what());
        MigrationFiles::reinstallKeepingCopy(60);
    }
}

void AppMigrations::migrateEmailSubscriptions() {
    // Declared outside the first try so that the second can use it. The two blocks treat failure
    // differently: a database that cannot be opened is reinstalled, while a later error is only
    // logged and the database is kept.
    SqlDatabase learner;
    try {
        learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
    } catch (const std::exception& error) {
        CLSLOG("Migration to 70 could not open the learner database: %s", error.what());
        MigrationFiles::reinstallKeepingCopy(70);
        return;
    }
    try {
        if (AppliedMigrationChecks::reportApplied(AppliedMigrationChecks::hasColumn(learner, "Users", "isWithOffers"), 70,
                           "the column Users.isWithOffers")) {
            return;
        }
        // The column is added before the subscription is read, so it exists even when there is
        // nothing to copy. It is also what the check above looks for, so a later run stops there
        // and does not overwrite the account.
        learner.execute("alter table Users add column isWithOffers integer");
        std::string email;
        int withOffers = 0;
        if (!firstEmailSubscription(email, withOffers)) return;
        // There is no where clause: the installation has one parent account, and every row of
        // Users gets these values.
        SqlStatement update = learner.prepare("update Users set email = ?, isWithOffers = ?");
        update << email << withOffers;
        update.execute();
    } catch (const std::exception& error) {
        CLSLOG("The e-mail subscription was not copied into the parent account: %s", error.what());
    }
}

void AppMigrations::migrateFractionInvalidSkill() {
    try {
        SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
        // Rows that refer to the skill type go before the skill type itself. GameLogs has to
        // precede GamePlaySkills, because its subselect finds the logs through those rows. Each
        // text holds exactly one placeholder for the id. A repeated run simply matches no rows, so
        // no check comes first.
        for (const char* sql : {
                 "delete from StudentSkillSummaries where skillTypeId = ?",
                 "delete from GameLogs where gamePlaySkillId in (select entityId from GamePlaySkills where "
                 "skillTypeId = ?)",
                 "delete from GamePlaySkills where skillTypeId = ?",
                 "delete from GamePlayEquations where skillTypeId = ?",
                 "delete from SkillTypes where entityId = ?",
             }) {
            SqlStatement remove = learner.prepare(sql);
            remove << kInvalidFractionSkillType;
            remove.execute();
        }
    } catch (const std::exception& error) {
        CLSLOG("Removing skill type %d stopped: %s", kInvalidFractionSkillType, error.what());
    }
}

void AppMigrations::migrateVideoScenes() {
    try {
        const std::string path = MigrationFiles::learnerDatabasePath();
        SqlDatabase learner = SqlDatabase::open(path);
        if (AppliedMigrationChecks::reportApplied(AppliedMigrationChecks::hasEveryScene(learner, VideoSceneRepair::videoSceneNames()), 100,
                           "every story video")) {
            return;
        }
        // The inserts belong together: commit is reached only when all of them succeeded, and an
        // exception jumps past it to the log lines.
        SqlTransaction transaction(learner);
        // An aggregate without grouping returns exactly one row, so the callback runs once and
        // receives the highest scene id as it was before the inserts.
        learner.prepare("select max(entityId) from Scenes ").forEachRow([&](const SqlRow& row) {
            VideoSceneRepair::insertVideoScenesAfterHighestScene(learner, row);
        });
        CLSLOG("%s", "committing");
        transaction.commit();
        CLSLOG("%s %s", "DONE All db operation@#$@#$@#$ ", path.c_str());
    } catch (const std::exception& error) {
        CLSLOG("%s", "Exception not doing anything for now, not committing either!");
        CLSLOG("%s", error.what());
    }
}

// Has no check for earlier runs and does its work on each call.
void AppMigrations::fixVideoMigrations() {
    try {
        SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
        SqlTransaction transaction(learner);
        // Duplicates are removed first, so that the missing learner rows are added against the
        // scenes that remain. Both changes share one transaction and are committed together.
        VideoSceneRepair::removeDuplicateScenes(learner);
        VideoSceneRepair::insertMissingStudentScenes(learner);
        CLSLOG("%s", "committing");
        transaction.commit();
        CLSLOG("%s", "DONE All db operation@#$@#$@#$");
    } catch (const std::exception& error) {
        CLSLOG("%s", "Exception not doing anything for now, not committing either!");
        CLSLOG("%s", error.what());
    }
}

void AppMigrations::addExistingUserAndStudentInGlobalDB() {
    // The store is prepared before the facades are fetched, as the parent and learner queries
    // below go through them.
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    UserFacade* users = FacadeFactory::getSharedUserFacadeInstance();
    StudentFacade* students = FacadeFactory::getSharedStudentFacadeInstance();
    if (users == nullptr || students == nullptr) {
        CLSLOG("The learner facades are not installed: nobody was copied into the configuration store");
        return;
    }
    UserModel* parent = users->createParentIfNoneExists();
    // The address is copied only if the account passes its own validity check; otherwise the
    // configuration store's address is not touched here.
    if (parent != nullptr && parent->hasValidEmail()) {
        tessavon::configuration::AppConfiguration::getInstance()->setUserEmail(parent->getEmail()->text());
    }
    RefArray* learners = students->fetchAllStudents();
    // The shortcut applies only when all learners are listed. One absent or deleted entry is
    // enough to go on with the whole list.
    if (learners != nullptr && everyLearnerIsConfigured(learners)) {
        CLSLOG("Migration to 106: every learner is in the configuration store already; nothing to do");
        return;
    }
    if (learners != nullptr) {
        for (std::size_t i = 0; i < learners->count(); ++i) {
            if (auto* learner = learners->atAs<StudentModel>(i)) addLearnerToConfiguration(learner);
        }
    }
    // Also reached when the learner list is null or empty, so a learner held only by the session
    // is still added.
    if (StudentModel* loggedIn = Session::getSharedInstance()->getLoggedInStudent()) {
        addLearnerToConfiguration(loggedIn);
    }
}

// Two guards precede the work: the settings flag stops any second attempt, and the check for
// TAB_13 covers a database that has the tables although the flag was not set.
void AppMigrations::migrateTablesTill20() {
    SettingsStore* settings = SettingsStore::getInstance();
    if (settings->getBoolForKey(kTablesTill20Flag, false)) return;
    // Set before the work: whatever happens, the step is not tried again.
    settings->setBoolForKey(kTablesTill20Flag, true);
    try {
        SqlDatabase learner = SqlDatabase::open(MigrationFiles::learnerDatabasePath());
        if (AppliedMigrationChecks::reportApplied(AppliedMigrationChecks::hasSkill(learner, "TAB_13"), 130, "the times table 13")) return;
        SqlTransaction transaction(learner);
        const int topic = MigrationValueReaders::multiplicationTopicId(learner);
        // New skills continue after the highest existing id. If that is 80, the increment before
        // each call gives table 13 the id 81 and table 20 the id 88.
        int skill = MigrationValueReaders::highestSkillId(learner);
        // The last argument is the skill's sequence, from which addGradeSkillFor also computes the
        // order of the skill types: 19 for tables 13 to 16, 20 for 17 to 20.
        for (int table = 13; table <= 16; ++table) addGradeSkillFor(learner, ++skill, topic, table, 19);
        for (int table = 17; table <= 20; ++table) addGradeSkillFor(learner, ++skill, topic, table, 20);
        // Links the existing table 12 upwards to 13; the opposite direction comes from
        // addParallelSkills. All pairs wait until the eight tables are inserted, because a pair is
        // built by selecting both skill types.
        insertParallelPair(learner, 12, 13, 2);
        for (int table = 13; table <= 19; ++table) addParallelSkills(learner, table, false);
        // Table 20 is handled apart because no table 21 is added for it to be paired with.
        addParallelSkills(learner, 20, true);
        transaction.commit();
    } catch (const std::exception& error) {
        CLSLOG("The times tables 13 to 20 were not added: %s", error.what());
    }
}

// Adds everything one times table needs: the skill, its grade links, two skill types and the
// learners' summaries. It opens no transaction and relies on the caller's, so that a table is not
// left half added.
void AppMigrations::addGradeSkillFor(const SqlDatabase& database, int skillId, int topicId, int table, int sequence) {
    const std::string code = "TAB_" + std::to_string(table);
    const std::string name = "Tables of " + std::to_string(table);
    SqlStatement skill = database.prepare(
        "INSERT INTO Skills (entityId, code, lastNAnswerToConsider, minAccuracy, minCorrectAnswers, name, "
        "percentageCorrectAnswerPerPlay, sequence, topicId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // In column order, 24 is lastNAnswerToConsider, 70 minAccuracy, 12 minCorrectAnswers and 40
    // percentageCorrectAnswerPerPlay.
    skill << skillId << code << 24 << 70 << 12 << name << 40 << sequence << topicId;
    skill.execute();

    // Grade and curriculum are looked up by code, so their ids need not be known here. The one
    // statement is bound anew and executed for each combination: three grades by two curriculums
    // give six rows per skill.
    SqlStatement gradeSkill = database.prepare(
        "INSERT INTO Grade_Skills (gradeId, skillId, curriculumId) VALUES ((select entityId from Grades where code = "
        "?), ?, (select entityId from Curriculums where code = ?))");
    for (const char* grade : {"G3", "G4", "G5"}) {
        for (const char* curriculum : {"CORE", "CBSE"}) {
            gradeSkill << grade << skillId << curriculum;
            gradeSkill.execute();
        }
    }

    // The factors are multiplied by the table to get the answer limits, while sequenceOffset is
    // taken from ten times the skill's sequence.
    struct Range {
        int maxFactor, minFactor, maxNum1, minNum1, sequenceOffset;
    };
    SqlStatement skillType = database.prepare(
        "INSERT INTO SkillTypes (discriminator, maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer, "
        "minAnswersPerPlay, maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, correctMultiplier) VALUES (?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each table is split into the factors 2 to 5 and 6 to 10. For table 13 the answers run from
    // 26 to 65 and from 78 to 130; with sequence 19 the skill types get the sequences 70 and 80.
    // The minNum1 values 2 and 6 are the ones addParallelSkills searches for.
    for (const Range& range : {Range{5, 2, 5, 2, 120}, Range{10, 6, 10, 6, 110}}) {
        // The table itself serves as both the upper and the lower limit for wrong answers, and the
        // last value bound, correctMultiplier, is what insertParallelPair matches.
        skillType << "SkillTypeMultiplicationModel" << static_cast<double>(range.maxFactor * table)
                  << static_cast<double>(range.minFactor * table) << static_cast<double>(table)
                  << static_cast<double>(table) << 1 << range.maxNum1 << range.minNum1
                  << 10 * sequence - range.sequenceOffset << 2 << skillId << table;
        skillType.execute();
    }

    // Has to follow the Grade_Skills and SkillTypes inserts it reads. The empty curriculum code
    // means that a link in either CORE or CBSE enables the summary, so learners in G3, G4 and G5
    // get the table switched on.
    addSummariesForSkillTypes(database, "select entityId from SkillTypes where skillId = ?", {skillId}, "");
}

// For table 13 this makes the pairs (13, 12) and (13, 14) in the range from 2, and (13, 12) in the
// range from 6. With `last` set, only the two pairs to the table below are made.
void AppMigrations::addParallelSkills(const SqlDatabase& database, int table, bool last) {
    insertParallelPair(database, table, table - 1, 2);
    if (!last) insertParallelPair(database, table, table + 1, 2);
    insertParallelPair(database, table, table - 1, 6);
}

void AppMigrations::resetCurrentLanguage() {
    SettingsStore* settings = SettingsStore::getInstance();
    // Removes the stored choice instead of setting a language, so the next reader of this key gets
    // its own default. The flush writes the removal out at once.
    settings->deleteValueForKey("selectedLanguage");
    settings->flush();
}

void AppMigrations::handleAssetUpgrade() { TessavonAssetManager::getInstance()->purgeRemoteAssets(); }

void AppMigrations::deleteSourceAppDetails() {
    tessavon::configuration::AppConfiguration::getInstance()->deleteSourceAppDetails();
}
