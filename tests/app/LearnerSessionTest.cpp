/*
 * Logs learners in and out, moves the clock and changes settings, then checks what the session
 * answers. The session keeps its state in the settings store, so closing that store forces the
 * next read to come from the file, and tests put restart between writing and checking to prove
 * that a value was saved. A session can begin from an id and names or from a learner record, and
 * the record form also looks up a grade, which needs the learner store open. Time and region come
 * from outside the session, so tests replace the clock source and the Java side's configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/Session.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EpochClock.h"
#include "engine/SettingsStore.h"

namespace {

class LearnerSessionTest : public FoundationTest {
protected:
    void TearDown() override {
        // The clock source is static, so one left in place would carry over into the next test.
        EpochClock::setSource(nullptr);
        FoundationTest::TearDown();
    }
    static Session* session() { return Session::getSharedInstance(); }
    static SettingsStore* settings() { return SettingsStore::getInstance(); }
    // The app stopped and started again: the settings store reopens its file.
    static void restart() { settings()->close(); }
    // Builds a record in memory without saving it. The names are derived from the login, so "maya"
    // gives "First maya" and "Last maya"; only the id, login and grade matter to the tests.
    static StudentModel* learner(int id, const std::string& login, int gradeId) {
        StudentModel* s = StudentModel::create();
        s->setValues(id, "First " + login, "Last " + login, login, "", 0, 1, gradeId, "");
        return s;
    }
    // The login only labels a failure and takes no part in the lookup. A null id is recorded as a
    // failure and gives -1, so the test can go on without dereferencing it.
    int studentIdOf(const std::string& login) {
        BoxedInteger* id = session()->getLoggedInStudentId();
        EXPECT_NE(id, nullptr) << login;
        return id ? id->getValue() : -1;
    }
};

TEST_F(LearnerSessionTest, NobodyIsLoggedInOnAFreshInstall) {
    // Nobody logged in is an id object holding 0, not a null pointer.
    ASSERT_NE(session()->getLoggedInStudentId(), nullptr);
    EXPECT_EQ(session()->getLoggedInStudentId()->getValue(), 0);
    EXPECT_FALSE(session()->isStudentLoggedIn());
    EXPECT_EQ(session()->getLoggedInStudentLogin()->text(), "");
    EXPECT_EQ(session()->getLoggedInStudentFirstName()->text(), "");
    EXPECT_EQ(session()->getLoggedInStudentGradeCode()->text(), "");
    EXPECT_EQ(session()->getBackgroundMusic()->text(), "");
    EXPECT_EQ(session()->getLanguage(), nullptr) << "no language chosen reads as null, not empty";
    EXPECT_FALSE(session()->isCompetitionConsentGiven());
}

TEST_F(LearnerSessionTest, LoginAndLogoutSurviveARestart) {
    session()->beginSessionFor(12, "maya", "Maya", "Lee");
    restart();
    EXPECT_TRUE(session()->isStudentLoggedIn());
    EXPECT_EQ(studentIdOf("maya"), 12);
    EXPECT_EQ(session()->getLoggedInStudentLogin()->text(), "maya");
    EXPECT_EQ(session()->getLoggedInStudentFirstName()->text(), "Maya");
    EXPECT_EQ(settings()->getStringForKey("studentLastName"), "Lee");

    session()->terminateSession();
    restart();
    EXPECT_FALSE(session()->isStudentLoggedIn());
    EXPECT_EQ(studentIdOf("nobody"), 0);
    // Logging out has to remove the keys, not blank them. The getters alone could not show the
    // difference, since they answer 0 or empty text for an absent key too.
    for (const char* key : {"studentId", "studentLogin", "studentFirstName", "studentLastName", "studentGradeCode"}) {
        EXPECT_FALSE(settings()->hasKey(key)) << key;
    }
}

TEST_F(LearnerSessionTest, LoggingOutByLoginOnlyAffectsThatLearner) {
    session()->beginSessionFor(12, "maya", "Maya", "Lee");
    // "Maya" differs from the stored login only in its capital, "ben" is somebody else and null
    // names nobody. None of the three may end the session.
    session()->terminateSessionForLogin(BoxedString::create("Maya"));
    session()->terminateSessionForLogin(BoxedString::create("ben"));
    session()->terminateSessionForLogin(nullptr);
    EXPECT_EQ(studentIdOf("maya"), 12);
    session()->terminateSessionForLogin(BoxedString::create("maya"));
    EXPECT_FALSE(session()->isStudentLoggedIn());
}

TEST_F(LearnerSessionTest, ALearnerRecordStoresItsGradeCodeAndOneWithoutAGradeKeepsTheOldOne) {
    openLearnerStore();
    session()->beginSessionFor(learner(12, "maya", 1));
    // The code is read back instead of being written out here, because the test only needs to know
    // later that it has not changed.
    const std::string firstCode = session()->getLoggedInStudentGradeCode()->text();
    EXPECT_FALSE(firstCode.empty());
    EXPECT_EQ(studentIdOf("maya"), 12);

    // The id and login move on to Ben, but with no grade found there is no code to store, so the
    // code from Maya's login stays.
    session()->beginSessionFor(learner(13, "ben", 987654));  // no such grade
    EXPECT_EQ(studentIdOf("ben"), 13);
    EXPECT_EQ(session()->getLoggedInStudentLogin()->text(), "ben");
    EXPECT_EQ(session()->getLoggedInStudentGradeCode()->text(), firstCode);

    // A null record is ignored and leaves Ben's session as it was.
    session()->beginSessionFor(nullptr);
    EXPECT_EQ(studentIdOf("ben"), 13);
}

TEST_F(LearnerSessionTest, TheSkillFilterKeyIsThePrefixAndTheIdInDecimal) {
    EXPECT_EQ(session()->getSkillFilterKeyFor(BoxedInteger::create(7))->text(), "SkillFilterShown7");
    EXPECT_EQ(session()->getSkillFilterKeyFor(BoxedInteger::create(123))->text(), "SkillFilterShown123");
    // Sets the flag for learner 7 only, so the check for learner 8 shows that the keys keep
    // learners apart.
    session()->setSkillFilterShownForStudent(BoxedInteger::create(7));
    restart();
    EXPECT_TRUE(settings()->getBoolForKey("SkillFilterShown7"));
    EXPECT_FALSE(settings()->getBoolForKey("SkillFilterShown8"));
}

TEST_F(LearnerSessionTest, TheReportMailWaitsExactlySevenDays) {
    // 2038-01-19 03:14:07 is the last second a 32-bit time holds.
    for (const std::int64_t now : {std::int64_t{1700000000}, std::int64_t{2147483647} + 3 * 86400}) {
        // The second moment lies three days past the 32-bit limit, at 2147742847. The time queued
        // seven days earlier, 2147138047, still lies below it, so the subtraction crosses the
        // limit.
        EpochClock::setSource([now] { return static_cast<double>(now); });
        struct Case {
            const char* name;
            std::int64_t queued;
            bool reached;
        };
        // The limit itself counts as reached. With now at 1700000000, a report queued at
        // 1699395200 is exactly 604800 seconds old and due, and one queued at 1699395201 is not.
        const std::vector<Case> cases = {
            {"exactly 604800 s ago", now - 604800, true},
            {"one second short", now - 604799, false},
            {"long ago", now - 10 * 604800, true},
            {"just now", now, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(now));
            // The rule is checked twice: here on a time passed in directly, and below on the same
            // time stored, saved and read back.
            EXPECT_EQ(session()->hasCrossedThresholdToSendEmail(c.queued), c.reached);
            session()->updateQueuedTimeToSendReportEmail(c.queued);
            restart();
            EXPECT_EQ(session()->hasReachedThresholdToSendEmail(), c.reached);
        }
        // The full decimal number must appear in the log, which a time squeezed into 32 bits would
        // not give for the second moment.
        EXPECT_TRUE(logged("####The time and threshold: " + std::to_string(now)));
    }
    // A time stored by an earlier release, as a plain integer, reads the same.
    EpochClock::setSource([] { return 1700000000.0; });
    settings()->setIntegerForKey("reportQueuedTime", 1700000000 - 604800);
    EXPECT_TRUE(session()->hasReachedThresholdToSendEmail());
    // Text that is not a number counts as a time long past, so a damaged setting lets the mail go
    // out instead of holding it back for good.
    settings()->setStringForKey("reportQueuedTime", "soon");
    EXPECT_TRUE(session()->hasReachedThresholdToSendEmail());
    EXPECT_TRUE(logged("The report queuing time \"soon\" is not a number"));
}

TEST_F(LearnerSessionTest, ANeverQueuedReportHasWaitedLongEnough) {
    // Nothing is stored under the queue time here, and an absent time must not block the report.
    EXPECT_TRUE(session()->hasReachedThresholdToSendEmail());
}

TEST_F(LearnerSessionTest, TestLoginsAreMatchedExactly) {
    struct Case {
        const char* login;
        bool level, split, gc;
    };
    // The last two rows differ from a known login by a capital and by a trailing space. Neither
    // may match, so logins are compared without folding case or trimming.
    const std::vector<Case> cases = {{"plyrcheck", true, false, false},
                                     {"duoscreen", false, true, false},
                                     {"mvroam", false, false, true},
                                     {"Plyrcheck", false, false, false},
                                     {"plyrcheck ", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        session()->beginSessionFor(1, c.login, "", "");
        EXPECT_EQ(session()->isUserLevelTest(), c.level);
        EXPECT_EQ(session()->isUserSplitTest(), c.split);
        EXPECT_EQ(session()->isUserGCTest(), c.gc);
    }
}

TEST_F(LearnerSessionTest, TestLoginsComeFromTheSettings) {
    // This local variable hides the fixture's settings() function for the rest of the test.
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setStringForKey("testLoginLevelTest", "qa-level");
    settings->setStringForKey("testLoginSplitTest", "qa-split");
    settings->setStringForKey("testLoginGCTest", "qa-gc");
    struct Case {
        const char* login;
        bool level, split, gc;
    };
    // The configured logins replace the built-in ones instead of adding to them, so the last three
    // rows must match nothing.
    for (const Case& c : {Case{"qa-level", true, false, false}, Case{"qa-split", false, true, false},
                          Case{"qa-gc", false, false, true}, Case{"plyrcheck", false, false, false},
                          Case{"duoscreen", false, false, false}, Case{"mvroam", false, false, false}}) {
        SCOPED_TRACE(c.login);
        session()->beginSessionFor(1, c.login, "", "");
        EXPECT_EQ(session()->isUserLevelTest(), c.level);
        EXPECT_EQ(session()->isUserSplitTest(), c.split);
        EXPECT_EQ(session()->isUserGCTest(), c.gc);
    }
    // An emptied setting switches its test off rather than matching everyone logged out.
    settings->setStringForKey("testLoginLevelTest", "");
    // After a logout the current login reads as empty text, which equals the emptied setting. A
    // plain comparison would then report a level test with nobody logged in.
    session()->terminateSession();
    EXPECT_FALSE(session()->isUserLevelTest());
}

TEST_F(LearnerSessionTest, SmallSettingsAreKeptInTheSettingsStore) {
    session()->setBackgroundMusic(BoxedString::create("Assets/audio/music/home.aac"));
    session()->setLanguage(BoxedString::create("fr"));
    restart();
    EXPECT_EQ(session()->getBackgroundMusic()->text(), "Assets/audio/music/home.aac");
    ASSERT_NE(session()->getLanguage(), nullptr);
    EXPECT_EQ(session()->getLanguage()->text(), "fr");
    // Written to the settings directly, which shows that the session reads its consent answer from
    // this key.
    settings()->setBoolForKey("competitionConsentGiven", true);
    EXPECT_TRUE(session()->isCompetitionConsentGiven());
    EXPECT_EQ(session()->getValidDisplayName(BoxedString::create("Maya"))->text(), "");
}

TEST_F(LearnerSessionTest, TheCurriculumIsCBSEOnlyInIndia) {
    struct Case {
        const char* region;
        const char* curriculum;
    };
    for (const Case& c : std::vector<Case>{{"IN", "CBSE"}, {"US", "CORE"}, {"GB", "CORE"}}) {
        SCOPED_TRACE(c.region);
        // Starts from the fixture's own configuration and changes only the region, so nothing else
        // can cause a different curriculum.
        DesktopJavaSideConfig config = javaConfig();
        config.regionCode = c.region;
        installJavaSide(config);
        EXPECT_EQ(session()->getUserCurriculumCode(), c.curriculum);
    }
}

}  // namespace
