/*
 * Holds one create statement per table as plain SQL text, then lists them all in kAll. Because
 * each says "if not exists", running one against a database that already has the table changes
 * nothing, so a column added here reaches new databases only and older ones need their own
 * migration. Links between tables are plain integer columns with no foreign key, unique constraint
 * or index, so SQLite accepts orphans and duplicates and the writing code must keep the links
 * right. Apart from entityId, every column may be null and has no default.
 */
#include "data/SQLSchema.h"

// Unlike the other tables this one has no autoincrement, so SQLite may hand out a freed top id
// again: with rows 1, 2 and 3, deleting 3 lets the next insert without an id become 3, where
// autoincrement would give 4.
const char* const SQLSchema::kCurriculums =
    "create table if not exists Curriculums (   entityId integer primary key not null,   name text,    code text);";
const char* const SQLSchema::kGrades =
    "create table if not exists Grades (   entityId integer primary key autoincrement not null,   code text,   name text);";
const char* const SQLSchema::kSkills =
    "create table if not exists Skills (   entityId integer primary key autoincrement not null,   code text,   lastNAnswerToConsider integer,   minAccuracy integer,   minCorrectAnswers integer,   name text,   percentageCorrectAnswerPerPlay integer,   sequence integer,   topicId integer);";
// Nothing stops the same grade, skill and curriculum from being stored twice, and a join through
// this table would then return the skill twice.
const char* const SQLSchema::kGradeSkills =
    "create table if not exists Grade_Skills (   entityId integer primary key autoincrement not null,   gradeId integer,   skillId integer,   curriculumId integer);";
const char* const SQLSchema::kDomains =
    "create table if not exists Domains (   entityId integer primary key autoincrement not null,   code text,   name text);";
const char* const SQLSchema::kTopics =
    "create table if not exists Topics (   entityId integer primary key autoincrement not null,   code text,   name text,   category text,   subCategory text,   sequence integer,   domainId integer);";
// Rows are read by position, so a column put in the middle shifts those behind it: counting from
// 0, skillId is 11 and would become 12 if one were added after sequence. Each max column stands
// before its min. The four answer bounds are real, so a stored 5 reads back as 5.0.
const char* const SQLSchema::kSkillTypes =
    "create table if not exists SkillTypes (   entityId integer primary key autoincrement not null,   discriminator text,   maxAnswer real,   minAnswer real,   maxWrongAnswer real,   minWrongAnswer real,   minAnswersPerPlay integer,   maxNum1 integer,   minNum1 integer,   sequence integer,   maxParallelSkillTypes integer,   skillId integer,   isWithCarry integer,   maxMultiplier integer,   minMultiplier integer,   num2MultipleOf integer,   correctDivisor integer,   minFactorsRequired integer,   correctMultiplier integer,   isWithBorrow integer,   maxDenominator integer,   minDenominator integer,   isVisual integer,   discriminatorSubType text);";
// A row holds its pair in one direction: with 3 as myParallelSkillTypeId and 7 as the other, a
// search for 7 in the first column does not find it.
const char* const SQLSchema::kParallelSkillTypes =
    "create table if not exists ParallelSkillTypes (   entityId integer primary key autoincrement not null,   myParallelSkillTypeId integer,   otherParallelSkillTypeId integer);";
const char* const SQLSchema::kResultTypes =
    "create table if not exists ResultTypes (   entityId integer primary key autoincrement not null,   code  text,   name  text);";
const char* const SQLSchema::kResultSubTypes =
    "create table if not exists ResultSubTypes (   entityId integer primary key autoincrement not null,   code  text,   name  text,   subTypeEnumValue integer,   resultTypeId integer);";
const char* const SQLSchema::kTopicResultSubTypes =
    "create table if not exists TopicResultSubTypes (   entityId integer primary key autoincrement not null,   promptPrefix text,   resultSubTypeId integer,   topicId integer,   skillId integer);";
const char* const SQLSchema::kWorlds =
    "create table if not exists Worlds (   entityId integer primary key autoincrement not null,   name text,   sequence integer);";
const char* const SQLSchema::kScenes =
    "create table if not exists Scenes (   entityId integer primary key autoincrement not null,   name text,   act text,   sequence integer,   type text,   worldId integer);";
const char* const SQLSchema::kUsers =
    "create table if not exists Users (   entityId integer primary key autoincrement not null,   email     text,   firstName text,   lastName  text,   password  text,   remoteId  text,   isWithOffers  integer);";
// The nocase collation makes login comparisons ignore case for ASCII letters only: "Anna" equals
// "anna", but "É" and "é" differ. It does not make logins unique.
const char* const SQLSchema::kStudents =
    "create table if not exists Students (   entityId integer primary key autoincrement not null,   firstname text,   lastname text,   login text collate nocase,   gender text,   totalCandies integer,   primaryCoachId integer,   gradeId integer,   remoteId text);";
const char* const SQLSchema::kStudentDomains =
    "create table if not exists StudentDomains (   entityId integer primary key autoincrement not null,   isEnabled integer,   domainId integer,   studentId integer);";
const char* const SQLSchema::kStudentResultTypes =
    "create table if not exists StudentResultTypes (   entityId integer primary key autoincrement not null,   isEnabled integer,   resultTypeId integer,   studentId integer,   remoteId text);";
const char* const SQLSchema::kStudentSkillSummaries =
    "create table if not exists StudentSkillSummaries (   entityId integer primary key autoincrement not null,   accuracy integer,   speed integer,   status text,   correctAnswers integer,   wrongAnswers integer,   skillTypeId integer,   studentId integer,   isEnabled integer,   remoteId text);";
// The table does not limit isCurrent to one row per student, so code that marks a new row has to
// clear the old one itself.
const char* const SQLSchema::kStudentWorlds =
    "create table if not exists StudentWorlds (   entityId integer primary key autoincrement not null,   studentId integer,   worldId integer,   status text,   isCurrent integer,   remoteId text);";
// The two counters start as null unless the insert sets them, and in SQL null + 1 is still null,
// so they need an explicit 0 before they can be incremented.
const char* const SQLSchema::kStudentScenes =
    "create table if not exists StudentScenes (   entityId integer primary key autoincrement not null,   studentId integer,   sceneId integer,   status text,   isCurrent integer,   attempts integer,   completedAttempts integer,   remoteId text);";
const char* const SQLSchema::kStudentLevels =
    "create table if not exists StudentLevels (   entityId integer primary key autoincrement not null,   currentLevel integer,   pointsInCurrentLevel integer,   totalPoints integer,   studentId integer);";
// SQLite has no date type, so the dates are bare integers whose unit is set by the code that
// writes them. A null endDate matches no range comparison.
const char* const SQLSchema::kGamePlays =
    "create table if not exists GamePlays (   entityId integer primary key autoincrement not null,   duration integer,   startDate integer,   endDate integer,   status text,   totalCandiesCollected integer,   studentId integer,   resultSubTypeId integer,   remoteId text);";
const char* const SQLSchema::kGamePlaySkills =
    "create table if not exists GamePlaySkills (   entityId integer primary key autoincrement not null,   accuracy integer,   speed integer,   correctAnswers integer,   totalCorrectAnswers integer,   wrongAnswers integer,   totalWrongAnswers integer,   gamePlayId integer,   skillTypeId integer,   remoteId text);";
// As text, desiredAnswer keeps its exact form: "0.50" stays "0.50", where a numeric column would
// turn it into 0.5.
const char* const SQLSchema::kGamePlayEquations =
    "create table if not exists GamePlayEquations (   entityId integer primary key autoincrement not null,   desiredAnswer text,   equation text,   num1 integer,   num2 integer,   isCorrect integer,   gamePlayId integer,   skillTypeId integer,   remoteId text);";
// A log carries no play id, so finding the logs of a play goes through gamePlaySkillId to
// GamePlaySkills and its gamePlayId.
const char* const SQLSchema::kGameLogs =
    "create table if not exists GameLogs (   entityId integer primary key autoincrement not null,   desiredAnswer text,   duration integer,   equation text,   result integer,   gamePlaySkillId integer,   remoteId text);";
const char* const SQLSchema::kUserEmailLogs =
    "create table if not exists UserEmailLogs (   entityId integer primary key autoincrement not null,   email text,   queuedTime integer,   sentTime integer,   status text,   attempts integer,   userId integer,   remoteId text);";

// A new table needs its constant, an entry here and a higher kTableCount. Too many entries do not
// compile, but too few leave null pointers at the end.
const char* const SQLSchema::kAll[SQLSchema::kTableCount] = {
    kCurriculums,
    kGrades,
    kSkills,
    kGradeSkills,
    kDomains,
    kTopics,
    kSkillTypes,
    kParallelSkillTypes,
    kResultTypes,
    kResultSubTypes,
    kTopicResultSubTypes,
    kWorlds,
    kScenes,
    kUsers,
    kStudents,
    kStudentDomains,
    kStudentResultTypes,
    kStudentSkillSummaries,
    kStudentWorlds,
    kStudentScenes,
    kStudentLevels,
    kGamePlays,
    kGamePlaySkills,
    kGamePlayEquations,
    kGameLogs,
    kUserEmailLogs,
};
