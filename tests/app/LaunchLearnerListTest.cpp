/*
 * Puts a learner list into the global store as JSON text, applies it and checks which learners
 * exist, in which grade, who is logged in and what the stores hold afterwards. A list travels from
 * setDeviceList through apply to the learner store and the session, and the small static helpers
 * read the outcome back. Where a test applies twice, the second run plays the return to the
 * foreground, so results have to hold when the same or another list is applied on top. The learner
 * store must be open first, which SetUp sees to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/ConfigurationApplication.h"
#include "app/Session.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/UserFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/UserModel.h"
#include "engine/BoxedString.h"
#include "engine/SettingsStore.h"

namespace {

// The list's key. Tests write it to the global store, and the skip test also looks for it in the
// local one.
const char* const kStudents = "com.tessavon.students";

// The device-wide learner list applied at launch and on return to the foreground.
class LaunchLearnerListTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        openLearnerStore();
    }
    static StudentFacade* learners() { return FacadeFactory::getSharedStudentFacadeInstance(); }
    static Session* session() { return Session::getSharedInstance(); }
    static StudentModel* learner(const std::string& login) {
        return learners()->fetchStudentByLogin(BoxedString::create(login));
    }
    static std::string gradeOf(const std::string& login) {
        StudentModel* s = learner(login);
        GradeModel* grade = s ? s->getGrade() : nullptr;
        return grade && grade->getCode() ? grade->getCode()->text() : std::string("<none>");
    }
    static std::string loggedInLogin() { return session()->getLoggedInStudentLogin()->text(); }
    static void apply() { ConfigurationApplication::loadTessavonConfigurations(); }
    void setDeviceList(const std::string& list) { globalStore().set(kStudents, list); }
    // The parent is created on the first call and found again on later ones, so tests call this a
    // second time to reread the stored record.
    static UserModel* parent() { return FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists(); }
};

TEST_F(LaunchLearnerListTest, EntriesAreCreatedInTheirGradeAndAnEmptyGradeMeansKG) {
    // Ben has an empty grade and Cy has no grade member at all; both have to end up in KG.
    setDeviceList(R"([{"name":"Maya","grade":"G3","grade_id":3},{"name":"Ben","grade":""},{"name":"Cy"}])");
    apply();
    EXPECT_EQ(gradeOf("Maya"), "G3");
    EXPECT_EQ(gradeOf("Ben"), "KG");
    EXPECT_EQ(gradeOf("Cy"), "KG");
    EXPECT_FALSE(session()->isStudentLoggedIn()) << "no entry was active";
}

TEST_F(LaunchLearnerListTest, AnEntryOfAnUnknownGradeIsSkipped) {
    // Zed is also marked active, so skipping the entry must prevent the login as well as the
    // creation. Ann comes after Zed to show that one bad entry does not stop the rest of the list.
    setDeviceList(R"([{"name":"Zed","grade":"G9","active":true},{"name":"Ann","grade":"G1"}])");
    apply();
    EXPECT_EQ(learner("Zed"), nullptr);
    EXPECT_EQ(gradeOf("Ann"), "G1");
    EXPECT_FALSE(session()->isStudentLoggedIn());
    EXPECT_TRUE(logged("names the unknown grade G9"));
}

TEST_F(LaunchLearnerListTest, OnlyTheFirstActiveEntryLogsInAndOnlyWhenNobodyIs) {
    // Ann is first but not active, so the login goes to Maya in second place. Ben's active flag
    // comes too late to count.
    setDeviceList(R"([{"name":"Ann","grade":"G1"},{"name":"Maya","grade":"G2","active":true},{"name":"Ben","grade":"G1","active":true}])");
    apply();
    EXPECT_EQ(loggedInLogin(), "Maya");
    EXPECT_EQ(session()->getLoggedInStudentGradeCode()->text(), "G2");
    ASSERT_NE(learner("Ben"), nullptr) << "the second active entry is still created";

    // Maya is no longer in this list. She stays logged in all the same: being left out is not the
    // same as being marked deleted.
    setDeviceList(R"([{"name":"Ben","grade":"G1","active":true}])");
    apply();  // back in the foreground
    EXPECT_EQ(loggedInLogin(), "Maya") << "an active entry never replaces a logged-in learner";
}

TEST_F(LaunchLearnerListTest, ADeletedEntryRemovesTheLearnerAndLogsItOut) {
    setDeviceList(R"([{"name":"Maya","grade":"G2","active":true},{"name":"Ben","grade":"G1"}])");
    apply();
    // Stops the test here if Maya is not logged in, since the logout checked below would then
    // prove nothing.
    ASSERT_EQ(loggedInLogin(), "Maya");
    // Maya is deleted while logged in and Ben while not, which covers both ways a deletion can
    // meet the session.
    setDeviceList(R"([{"name":"Maya","grade":"G2","deleted":true},{"name":"Ben","grade":"G1","deleted":true}])");
    apply();
    EXPECT_EQ(learner("Maya"), nullptr);
    EXPECT_EQ(learner("Ben"), nullptr);
    EXPECT_FALSE(session()->isStudentLoggedIn());
}

TEST_F(LaunchLearnerListTest, TheParentsEmailIsResetToItsPlaceholder) {
    UserModel* user = parent();
    // An address and accepted offers are stored first so that the reset is visible. No learner
    // list is set in this test, so the reset does not depend on one.
    FacadeFactory::getSharedUserFacadeInstance()->updateEmailAndOffers(
        user->getEntityId(), BoxedString::create("parent@example.com"), true);
    apply();
    UserModel* after = parent();
    EXPECT_EQ(after->getEmail()->text(), after->getDummyEmail()->text());
    EXPECT_FALSE(after->getIsWithOffers());
}

TEST_F(LaunchLearnerListTest, TheSkipFlagChangesNothing) {
    UserModel* user = parent();
    FacadeFactory::getSharedUserFacadeInstance()->updateEmailAndOffers(
        user->getEntityId(), BoxedString::create("parent@example.com"), true);
    // Someone is logged in by hand, and the list below would both delete that login and create
    // Maya. If the flag were ignored, at least one of the checks would notice.
    session()->beginSessionFor(77, "someone", "Some", "One");
    SettingsStore::getInstance()->setBoolForKey("skipTessavonConfiguration", true);
    setDeviceList(R"([{"name":"Maya","grade":"G2","active":true},{"name":"someone","deleted":true}])");
    apply();
    // The second run shows that the flag is not used up by the first.
    apply();
    EXPECT_EQ(learner("Maya"), nullptr);
    EXPECT_EQ(loggedInLogin(), "someone");
    EXPECT_EQ(parent()->getEmail()->text(), "parent@example.com");
    EXPECT_EQ(stored(localStore(), kStudents), "<absent>") << "the store was not even loaded";
}

TEST_F(LaunchLearnerListTest, AMalformedListIsSurvivedAndLeftAsStored) {
    // The text breaks off after one complete entry and its comma. Maya could be read from the
    // intact part, but a list that does not parse as a whole must create nobody.
    const std::string broken = R"([{"name":"Maya","grade":"G2","active":true},)";
    setDeviceList(broken);
    apply();
    apply();
    EXPECT_EQ(learner("Maya"), nullptr);
    EXPECT_FALSE(session()->isStudentLoggedIn());
    EXPECT_EQ(stored(globalStore(), kStudents), broken);
    EXPECT_TRUE(logged("learner list cannot be read"));
}

}  // namespace
