/*
 * Covers the life of a learner account: creating it with the shared parent and its progress rows,
 * finding it again by login, changing its grade and deleting it. Creating the first learner also
 * creates the parent, whose password hash is made by a background job and written later on the
 * engine thread. Tests of that path switch the task pool to deterministic mode, run the job by
 * hand and then run the engine thread's pending tasks, in that order. Results are read back by SQL
 * and from the recorded posts and log lines.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <cctype>

#include "LearnerStoreFixture.h"
#include "data/StoreSession.h"
#include "data/facades/SQLStudentFacade.h"
#include "data/facades/SQLUserFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/UserFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/UserModel.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/RefDictionary.h"
#include "engine/SettingsStore.h"

namespace {
StudentFacade* learners() { return FacadeFactory::getSharedStudentFacadeInstance(); }

// Tables that hold rows of a learner, directly or through a play. The deletion test goes through
// them and tells the play tables by the prefix Game, so a new name here must fit that split.
const char* const kLearnerTables[] = {"GameLogs",      "GamePlaySkills", "GamePlayEquations",  "GamePlays",
                                      "StudentScenes", "StudentWorlds",  "StudentDomains",     "StudentLevels",
                                      "StudentResultTypes", "StudentSkillSummaries"};
}  // namespace

class LearnerCreation : public LearnerStoreFixture {
protected:
    int count(const std::string& sql) { return queryInt(sql); }
};

TEST_F(LearnerCreation, NewLearnerGetsParentAndEveryPerLearnerRow) {
    StudentModel* mia = createLearner("Mia", "G3");
    ASSERT_NE(mia, nullptr);
    const int id = mia->entityIdValue();
    const std::string of = " where studentId = " + std::to_string(id);

    // Marks a learner that this call created; one that was found by its login reports false.
    EXPECT_TRUE(mia->getIsNew());
    EXPECT_EQ(mia->getFirstname()->text(), "Mia");
    // Only one name is given at creation, and it serves as first name, last name and login alike.
    EXPECT_EQ(mia->getLastname()->text(), "Mia");
    EXPECT_EQ(mia->getLogin()->text(), "Mia");
    EXPECT_EQ(mia->getTotalCandies()->getValue(), 0);
    EXPECT_EQ(mia->getGrade()->getCode()->text(), "G3");
    EXPECT_EQ(count("select count(*) from Users"), 1);
    ASSERT_NE(mia->getPrimaryCoach(), nullptr);
    EXPECT_EQ(mia->getPrimaryCoachIdValue(), mia->getPrimaryCoach()->entityIdValue());

    // There is a row for each skill type, whatever the grade. The grade and the curriculum decide
    // only which of them are enabled.
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries" + of), count("select count(*) from SkillTypes"));
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries" + of + " and status <> 'NOT_STARTED'"), 0);
    // Enabled exactly for the skill types of G3's skills in the CORE curriculum.
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries" + of + " and isEnabled = 1"),
              count("select count(*) from SkillTypes st where st.skillId in (select gs.skillId from Grade_Skills gs "
                    "join Curriculums c on gs.curriculumId = c.entityId where gs.gradeId = 3 and c.code = 'CORE')"));
    // The equal counts above would also hold if one wrong type were enabled in place of a right
    // one, so this looks for enabled types outside the grade's skills.
    EXPECT_EQ(count("select count(*) from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = "
                    "st.entityId" + of + " and sss.isEnabled = 1 and st.skillId not in (select skillId from "
                    "Grade_Skills where gradeId = 3 and curriculumId = 1)"),
              0);

    EXPECT_EQ(count("select count(*) from StudentWorlds" + of), count("select count(*) from Worlds"));
    EXPECT_EQ(count("select count(*) from StudentWorlds" + of + " and status <> 'NOT_STARTED'"), 0);
    EXPECT_EQ(count("select count(*) from StudentScenes" + of), count("select count(*) from Scenes"));
    // A new learner has no current scene yet; the flag is 0 in all scene rows.
    EXPECT_EQ(count("select count(*) from StudentScenes" + of + " and (status <> 'NOT_STARTED' or isCurrent <> 0)"), 0);
    EXPECT_EQ(count("select currentLevel from StudentLevels" + of), 1);
    EXPECT_EQ(count("select count(*) from StudentDomains" + of + " and isEnabled = 1"),
              count("select count(*) from Domains"));
    // Just one result type starts enabled, and the next check names it.
    EXPECT_EQ(count("select count(*) from StudentResultTypes srt join ResultTypes rt on srt.resultTypeId = "
                    "rt.entityId where srt.studentId = " + std::to_string(id) + " and srt.isEnabled = 1"),
              1);
    EXPECT_EQ(queryText("select rt.code from StudentResultTypes srt join ResultTypes rt on srt.resultTypeId = "
                        "rt.entityId where srt.isEnabled = 1 and srt.studentId = " + std::to_string(id)),
              "EQ");
}

TEST_F(LearnerCreation, PostsCreatedWithTheIdThenTheAnalyticsEvent) {
    clearPosts();
    StudentModel* mia = createLearner("Mia", "G3");
    std::vector<std::string> names;
    // Creation posts other notices too, so only the two whose order matters are kept.
    for (const std::string& name : postNames()) {
        if (name == "kStudentCreated" || name == "RaiseEvent") names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kStudentCreated", "RaiseEvent"}));
    auto* id = dynamic_cast<BoxedInteger*>(posts("kStudentCreated").at(0));
    ASSERT_NE(id, nullptr);
    // Observers get the id and not the model, so it has to be that of the stored learner.
    EXPECT_EQ(id->getValue(), mia->entityIdValue());
    auto* event = dynamic_cast<RefDictionary*>(posts("RaiseEvent").at(0));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getAs<BoxedString>("EventName")->text(), "StudentCreated");
    EXPECT_EQ(event->getAs<BoxedString>("Grade")->text(), "G3");
    EXPECT_EQ(posts("kUserCreated").size(), 1u);
}

TEST_F(LearnerCreation, LoginLookupIgnoresCaseAndFindsWithoutCreating) {
    const int id = createLearner("Mia", "G3")->entityIdValue();
    clearPosts();
    struct Case {
        const char* name;
        const char* login;
        int gradeId;
    };
    // The grades asked for are 1, 3 and 5 while the learner is in 3, so two of the cases would
    // show a lookup that changes the grade.
    for (const Case& c : {Case{"upper case", "MIA", 1}, Case{"lower case", "mia", 3}, Case{"same", "Mia", 5}}) {
        SCOPED_TRACE(c.name);
        StudentModel* found = learners()->findOrCreateStudentAndGrade(BoxedString::create(c.login), c.gradeId);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->entityIdValue(), id);
        EXPECT_FALSE(found->getIsNew());
        EXPECT_EQ(found->getGradeIdValue(), 3) << "a found learner keeps its grade";
    }
    // Finding a learner is silent: no creation notice and no analytics event.
    EXPECT_TRUE(postNames().empty());
    EXPECT_EQ(learners()->countAllStudents(), 1);
}

TEST_F(LearnerCreation, SecondLearnerSharesTheOneParent) {
    createLearner("Mia", "G3");
    createLearner("Leo", "KG");
    EXPECT_EQ(queryInt("select count(*) from Users"), 1);
    EXPECT_EQ(queryInt("select count(distinct primaryCoachId) from Students"), 1);
    // The notice came with the first learner; the second one finds the parent already there.
    EXPECT_EQ(posts("kUserCreated").size(), 1u);
    EXPECT_EQ(learners()->countAllStudents(), 2);
    RefArray* all = learners()->fetchAllStudents();
    ASSERT_EQ(all->count(), 2u);
    // Mia was created first and stands first, though Leo would come before her by login.
    EXPECT_EQ(static_cast<StudentModel*>(all->at(0))->getLogin()->text(), "Mia");
}

// The hash is made on the background pool, off the launch that creates the
// account: the row holds no password until the job has run.
TEST_F(LearnerCreation, ParentPasswordIsStoredOnlyAsASlowHashMadeInTheBackground) {
    BackgroundTaskPool* pool = BackgroundTaskPool::getInstance();
    // In this mode the job waits until the test runs it, which leaves time to look at the account
    // before the hash exists.
    pool->setDeterministic(true);
    createLearner("Mia", "G3");
    EXPECT_EQ(queryInt("select count(*) from Users where password is null"), 1);
    ASSERT_TRUE(pool->runNextTask(SQLUserFacade::kPasswordHashTaskType));
    pool->setDeterministic(false);
    EXPECT_EQ(queryInt("select count(*) from Users where password is null"), 1) << "written on the engine thread";
    // The job only works out the hash; the row is written by the task it leaves for the engine
    // thread, which runs here.
    EngineThread::runPendingTasks();

    const std::string stored = queryText("select password from Users");
    // The strings that libsodium makes with Argon2 begin with this prefix, so a password stored as
    // plain text would fail here.
    EXPECT_EQ(stored.rfind("$argon2", 0), 0u) << stored;
    EXPECT_GT(stored.size(), 8u);
    const std::string email = queryText("select email from Users");
    const std::string first = queryText("select firstName from Users");
    // The generated placeholder is used three times: as first name, as last name and as the part
    // of the address before the at sign.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(queryText("select lastName from Users"), first);
    EXPECT_EQ(email, first + "@" + UserModel::placeholderMailDomain());
    EXPECT_EQ(queryInt("select isWithOffers from Users"), 0);
    // The hash must not reach the log either.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find(stored), std::string::npos);
    UserModel* parent = FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists();
    // The generated address belongs to the placeholder domain and so does not count as one given
    // by the parent.
    EXPECT_FALSE(parent->hasValidEmail());
}

TEST_F(LearnerCreation, APasswordHashOfAReplacedDatabaseLeavesTheNewAccountAlone) {
    BackgroundTaskPool* pool = BackgroundTaskPool::getInstance();
    pool->setDeterministic(true);
    createLearner("Mia", "G3");
    openStore(true);  // the learner database is replaced before the job runs
    createLearner("Leo", "G3");
    // The first job in the queue is the one for Mia's parent, whose database is gone. It still
    // runs, but its result has to be dropped.
    ASSERT_TRUE(pool->runNextTask(SQLUserFacade::kPasswordHashTaskType));
    EngineThread::runPendingTasks();
    EXPECT_EQ(queryInt("select count(*) from Users where password is null"), 1) << "Mia's hash is not Leo's parent's";
    // The second job belongs to the present database, and its hash is the one that gets stored.
    ASSERT_TRUE(pool->runNextTask(SQLUserFacade::kPasswordHashTaskType));
    EngineThread::runPendingTasks();
    pool->setDeterministic(false);
    EXPECT_EQ(queryText("select password from Users").rfind("$argon2", 0), 0u);
}

// The next launch opens the store on an account as a first run left it: a
// run killed before its hash was written leaves none, and the launch makes
// one (once); a hash already there is kept.
struct HashAtLaunchCase {
    const char* name;
    const char* leftByTheFirstRun;  // the password column, as SQL; "" for the hash it stored
    bool madeAgain;
};

void PrintTo(const HashAtLaunchCase& c, std::ostream* os) { *os << c.name; }

// Runs the launch test once for each state in which a first run can leave the password column.
class ParentHashAtLaunch : public LearnerCreation, public ::testing::WithParamInterface<HashAtLaunchCase> {};

TEST_P(ParentHashAtLaunch, ALaunchMakesTheHashTheParentAccountLacks) {
    const HashAtLaunchCase& c = GetParam();
    BackgroundTaskPool* pool = BackgroundTaskPool::getInstance();
    pool->setDeterministic(true);
    createLearner("Mia", "G3");
    // The first run is carried to its end, hash included, so that no job of its own is left to be
    // mistaken for one made by the launch.
    ASSERT_TRUE(pool->runNextTask(SQLUserFacade::kPasswordHashTaskType));
    EngineThread::runPendingTasks();
    // The text goes into the statement as it is and must be valid SQL by itself, such as NULL.
    if (c.leftByTheFirstRun[0] != '\0') exec(std::string("update Users set password = ") + c.leftByTheFirstRun);
    // A missing password is turned into the word NULL, so that it can be compared as text like a
    // stored one.
    const std::string first = queryText("select ifnull(password, 'NULL') from Users");

    openStore(false);  // the next launch
    // runNextTask tells whether there was a job to run, so its result shows whether the launch has
    // ordered a new hash.
    EXPECT_EQ(pool->runNextTask(SQLUserFacade::kPasswordHashTaskType), c.madeAgain);
    EngineThread::runPendingTasks();
    EXPECT_FALSE(pool->runNextTask(SQLUserFacade::kPasswordHashTaskType)) << "one hash a launch";
    pool->setDeterministic(false);
    const std::string stored = queryText("select ifnull(password, 'NULL') from Users");
    if (c.madeAgain) {
        EXPECT_EQ(stored.rfind("$argon2", 0), 0u) << stored;
    } else {
        // A hash made anew would differ even for the same password, as each one has its own salt;
        // equal text means that the old one was kept.
        EXPECT_EQ(stored, first);
    }
    // The log line must appear when a hash is made again, and only then.
    EXPECT_EQ(logged("The parent account has no password hash: a new one is made"), c.madeAgain);
    EXPECT_EQ(queryInt("select count(*) from Users"), 1);
    for (const std::string& line : logLines()) EXPECT_EQ(line.find(stored), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FirstRun, ParentHashAtLaunch,
                         ::testing::Values(HashAtLaunchCase{"KilledBeforeTheHash", "NULL", true},
                                           HashAtLaunchCase{"EmptyPassword", "''", true},
                                           HashAtLaunchCase{"HashStored", "", false}),
                         [](const ::testing::TestParamInfo<HashAtLaunchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LearnerCreation, GeneratedPasswordsAreEightLettersOrDigitsAndVerifyAgainstTheirHash) {
    const std::string first = SQLUserFacade::generatePassword();
    ASSERT_EQ(first.size(), 8u);
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // have.
    for (char c : first) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << first;
    // A second call must give another password, so a fixed or repeated one would be noticed.
    EXPECT_NE(SQLUserFacade::generatePassword(), first);
    const std::string hash = SQLUserFacade::hashPassword(first);
    // The hash holds a random salt and cannot be compared with a second hash of the password. The
    // library's check reads the salt from the string and returns 0 on a match.
    EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), first.c_str(), first.size()), 0);
    EXPECT_NE(crypto_pwhash_str_verify(hash.c_str(), "wrong123", 8), 0);
}

// A login, the setting in force when the learner is created, and the status that the story rows
// must then have.
struct TestLoginCase {
    const char* name;
    const char* login;
    const char* setting;  // null: the default
    const char* expectedStatus;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const TestLoginCase& c, std::ostream* out) { *out << c.name; }

class LearnerTestLogins : public LearnerStoreFixture, public ::testing::WithParamInterface<TestLoginCase> {};

TEST_P(LearnerTestLogins, OnlyTheExactTestLoginStartsWithTheStoryCompleted) {
    const TestLoginCase& c = GetParam();
    // Has to be set before the learner is created, since the login is compared during creation.
    if (c.setting) SettingsStore::getInstance()->setStringForKey(SQLStudentFacade::kAllCompletedTestLoginKey, c.setting);
    const int id = createLearner(c.login, "G1")->entityIdValue();
    const std::string of = " where studentId = " + std::to_string(id);
    // Counts the rows with another status than expected, so a single scene out of step is enough
    // to fail.
    EXPECT_EQ(queryInt("select count(*) from StudentScenes" + of + " and status <> '" + c.expectedStatus + "'"), 0);
    EXPECT_EQ(queryInt("select count(*) from StudentWorlds" + of + " and status <> '" + c.expectedStatus + "'"), 0);
}

// Here case matters, unlike in the lookup by login: QUILLBOX is an ordinary learner. The setting
// replaces the default and does not add to it, so with qa-story in force quillbox is ordinary too.
INSTANTIATE_TEST_SUITE_P(
    Logins, LearnerTestLogins,
    ::testing::Values(TestLoginCase{"DefaultTestLogin", "quillbox", nullptr, "COMPLETED"},
                      TestLoginCase{"CaseCounts", "QUILLBOX", nullptr, "NOT_STARTED"},
                      TestLoginCase{"OrdinaryLogin", "Mia", nullptr, "NOT_STARTED"},
                      TestLoginCase{"SettingRenamesTheTestLogin", "qa-story", "qa-story", "COMPLETED"},
                      TestLoginCase{"RenamedDefaultIsOrdinary", "quillbox", "qa-story", "NOT_STARTED"}),
    [](const ::testing::TestParamInfo<TestLoginCase>& info) { return std::string(info.param.name); });

TEST_F(LearnerCreation, CurriculumOfTheSessionDecidesTheEnabledSkills) {
    // Replaces the function that the store asks for the curriculum code, and must do so before the
    // learner is created, as the enabled skills are fixed then.
    StoreSession::setCurriculumCodeSource([] { return std::string("CBSE"); });
    const int id = createLearner("Mia", "G3")->entityIdValue();
    EXPECT_EQ(queryInt("select count(*) from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = "
                       "st.entityId where sss.studentId = " + std::to_string(id) + " and sss.isEnabled = 1 and "
                       "st.skillId not in (select skillId from Grade_Skills where gradeId = 3 and curriculumId = 2)"),
              0);
    // The check above would also pass with nothing enabled at all, so at least one enabled skill
    // is required.
    EXPECT_GT(queryInt("select count(*) from StudentSkillSummaries where isEnabled = 1 and studentId = " +
                       std::to_string(id)),
              0);
}

TEST_F(LearnerCreation, DeletingALearnerLeavesNoRowOfItAndSparesTheOthers) {
    const int mia = createLearner("Mia", "G3")->entityIdValue();
    const int leo = createLearner("Leo", "G1")->entityIdValue();
    // A finished play with answers, so every play table has rows of Mia.
    exec("insert into GamePlays (duration, startDate, endDate, status, totalCandiesCollected, studentId, "
         "resultSubTypeId) values (10, 1, 11, 'PLAY_ENDED', 1, " + std::to_string(mia) + ", 1)");
    // Each insert takes the highest id of the table before it, which is the row just added, so the
    // order of these statements matters.
    exec("insert into GamePlaySkills (gamePlayId, skillTypeId) select max(entityId), 3 from GamePlays");
    exec("insert into GamePlayEquations (gamePlayId, skillTypeId, isCorrect) select max(entityId), 3, 1 from GamePlays");
    exec("insert into GameLogs (gamePlaySkillId, result) select max(entityId), 1 from GamePlaySkills");
    // Taken before the deletion, so that losing even one of Leo's scenes would show.
    const int leoRows = queryInt("select count(*) from StudentScenes where studentId = " + std::to_string(leo));
    clearPosts();

    // The login is written in capitals to show that deletion, like the lookup, ignores case.
    learners()->deleteStudentWithLogin(BoxedString::create("MIA"));

    for (const char* table : kLearnerTables) {
        SCOPED_TRACE(table);
        // The test is for a name that starts with Game. Only Mia has a play, so these tables must
        // end up empty; the others also hold Leo's rows and are filtered by learner.
        if (std::string(table).rfind("Game", 0) == 0) {
            EXPECT_EQ(queryInt(std::string("select count(*) from ") + table), 0);
        } else {
            EXPECT_EQ(queryInt(std::string("select count(*) from ") + table + " where studentId = " +
                               std::to_string(mia)),
                      0);
        }
    }
    EXPECT_EQ(queryInt("select count(*) from Students where entityId = " + std::to_string(mia)), 0);
    EXPECT_EQ(queryInt("select count(*) from StudentScenes where studentId = " + std::to_string(leo)), leoRows);
    // The parent account outlives the learner, as Leo still needs it.
    EXPECT_EQ(queryInt("select count(*) from Users"), 1);
    auto* event = dynamic_cast<RefDictionary*>(posts("RaiseEvent").at(0));
    EXPECT_EQ(event->getAs<BoxedString>("EventName")->text(), "StudentDeleted");
    EXPECT_GT(createLearner("Mia", "G3")->entityIdValue(), leo) << "ids are never handed out again";
}

TEST_F(LearnerCreation, DeletingAnUnknownLoginChangesAndPostsNothing) {
    createLearner("Mia", "G3");
    clearPosts();
    learners()->deleteStudentWithLogin(BoxedString::create("Nobody"));
    EXPECT_EQ(learners()->countAllStudents(), 1);
    EXPECT_TRUE(postNames().empty());
}

TEST_F(LearnerCreation, RegradingWritesTheGradeAndAnnouncesTheLearner) {
    const int id = createLearner("Mia", "G3")->entityIdValue();
    clearPosts();
    StudentModel* regraded =
        learners()->updateGradeForStudentAndGrade(BoxedInteger::create(id), BoxedInteger::create(gradeIdOf("G5")));
    ASSERT_NE(regraded, nullptr);
    // The returned learner already shows the new grade, so a caller need not fetch it again.
    EXPECT_EQ(regraded->getGrade()->getCode()->text(), "G5");
    ASSERT_EQ(posts("kStudentUpdated").size(), 1u);
    EXPECT_EQ(static_cast<BoxedInteger*>(posts("kStudentUpdated")[0])->getValue(), id);
    // No learner has the id 999, and an unknown id gives null instead of a new learner.
    EXPECT_EQ(learners()->updateGradeForStudentAndGrade(BoxedInteger::create(999), BoxedInteger::create(1)), nullptr);
}
