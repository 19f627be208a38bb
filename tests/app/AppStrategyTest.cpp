/*
 * Checks the app strategy that the factory hands out against a real learner database. The fixture
 * creates a learner, moves her to the second world and logs her in, with a counting facade
 * installed in place of the usual one for world rows. The tests then ask the strategy and compare
 * its answers with fixed values or with the facades' own, and the read counter shows when the
 * store was consulted. Session, random source and installed facade are process-wide, so TearDown
 * puts each of them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/FoundationTestFixture.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/facades/SQLStudentWorldFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentSceneModel.h"
#include "data/models/TopicModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/WorldModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {

// The shipped StudentWorlds facade, counting its reads of a learner's rows.
class CountingStudentWorlds : public SQLStudentWorldFacade {
public:
    RefArray* findByStudentId(BoxedInteger* studentId) override {
        // Counted before the read is passed on, so a read that finds no rows counts as well.
        ++reads;
        return SQLStudentWorldFacade::findByStudentId(studentId);
    }
    int reads = 0;
};

}  // namespace

// The strategy in force on the shipped database, with one learner who has
// reached the second world (Monster COMPLETED, Magic IN_PROGRESS, Fire and
// Light NOT_STARTED) and is logged in.
class FullAppStrategyTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // A fixed seed makes random choices repeat from run to run.
        TessavonRandom::setSource(TessavonRandom::seededSource(5));
        openLearnerStore();
        worlds_ = new CountingStudentWorlds();
        FacadeFactory::install<StudentWorldFacade>(worlds_);
        // Gives up the reference from new; from here on the factory keeps the facade alive and
        // worlds_ is a plain pointer, good until TearDown installs null.
        worlds_->release();
        learner_ = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
            BoxedString::create("Mia"), 3);
        ASSERT_NE(learner_, nullptr);
        // The facade's result is held by the fixture for the whole test, since the session and the
        // tests go on using it; TearDown releases it.
        learner_->retain();
        // Making Magic current is what gives the rows described above: Monster before it is
        // completed, while Fire and Light are not started.
        worlds_->makeCurrentForWithWorldName(learner_->getEntityId(), BoxedString::create("Magic"));
        Session::getSharedInstance()->beginSessionFor(learner_);
        // Last step of the setup: reads made while preparing the learner must not count towards a
        // test's total.
        worlds_->reads = 0;
    }
    void TearDown() override {
        // The session ends while the learner is still held, and the reference is given up only
        // after that.
        Session::getSharedInstance()->terminateSession();
        learner_->release();
        FacadeFactory::install<StudentWorldFacade>(nullptr);
        TessavonRandom::setSource(nullptr);
        FoundationTest::TearDown();
    }

    static AppStrategy* strategy() { return AppStrategyFactory::sharedInstance()->getAppStrategy(); }
    static BoxedString* name(const char* text) { return BoxedString::create(text); }

    CountingStudentWorlds* worlds_ = nullptr;
    StudentModel* learner_ = nullptr;
};

// At position 0 the answer is true before the name is looked at, so a null name is accepted and no
// read happens, although Fire itself is not started.
TEST_F(FullAppStrategyTest, FirstWorldIsStartedWithoutReadingTheStore) {
    EXPECT_TRUE(strategy()->isWorldStarted(0, name("Fire")));
    EXPECT_TRUE(strategy()->isWorldStarted(0, nullptr));
    EXPECT_EQ(worlds_->reads, 0);
}

struct WorldCase {
    const char* label;
    int position;
    const char* world;
    bool loggedIn;
    bool started;
};

class WorldStarted : public FullAppStrategyTest, public ::testing::WithParamInterface<WorldCase> {};

// Past position 0 the answer costs exactly one read in each case, even with an unknown name or
// nobody logged in.
TEST_P(WorldStarted, FollowsTheLearnersWorldRow) {
    const WorldCase& c = GetParam();
    if (!c.loggedIn) Session::getSharedInstance()->terminateSession();
    EXPECT_EQ(strategy()->isWorldStarted(c.position, name(c.world)), c.started);
    EXPECT_EQ(worlds_->reads, 1);
}

// The answer is false only where a row with exactly that name is found and is NOT_STARTED. Without
// such a row ("fire", "Ocean", no learner) the world counts as started. The row is found by name,
// not by position: Monster asked about at position 2 is still started.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldStarted,
    ::testing::Values(WorldCase{"NotStartedWorldAtPosition2", 2, "Fire", true, false},
                      WorldCase{"NotStartedLastWorld", 3, "Light", true, false},
                      WorldCase{"WorldInProgress", 1, "Magic", true, true},
                      WorldCase{"CompletedWorldAtAnotherPosition", 2, "Monster", true, true},
                      WorldCase{"NameInOtherCase", 2, "fire", true, true},
                      WorldCase{"UnknownName", 2, "Ocean", true, true},
                      WorldCase{"NobodyLoggedIn", 2, "Fire", false, true}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.label); });

TEST_F(FullAppStrategyTest, EveryStrategyIsNewAndAnswersAlike) {
    AppStrategy* first = strategy();
    AppStrategy* second = strategy();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (AppStrategy* s : {first, second}) {
        EXPECT_EQ(s->getCandyMultiplicationFactor(), 1);
        EXPECT_TRUE(s->isSkillToggleAllowed());
        EXPECT_TRUE(s->shouldUpdateCandyCountFor(learner_->getEntityId()));
        // Started and locked are separate questions: Fire is not started here, yet the loop below
        // finds no world locked, with a name or without. Position 4 lies past the last of the four
        // worlds and is answered the same way.
        EXPECT_FALSE(s->isWorldStarted(2, name("Fire")));
        for (int position = 0; position < 5; ++position) {
            EXPECT_FALSE(s->isWorldLocked(position, name("Light"))) << position;
            EXPECT_FALSE(s->isWorldLocked(position, nullptr)) << position;
        }
    }
    EXPECT_EQ(AppStrategyFactory::sharedInstance(), AppStrategyFactory::sharedInstance());
}

TEST_F(FullAppStrategyTest, ValidWorldsAreEveryWorldInStoryOrder) {
    RefArray* worlds = strategy()->fetchAllValidWorlds();
    std::vector<std::string> names;
    // The cast result is used unchecked, so an element of another type would crash the test and
    // not just fail it.
    for (RefCounted* object : *worlds) names.push_back(dynamic_cast<WorldModel*>(object)->getName()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Monster", "Magic", "Fire", "Light"}));
}

TEST_F(FullAppStrategyTest, LearnerQuestionsAreTheFacadesAnswers) {
    BoxedInteger* id = learner_->getEntityId();
    StudentSceneFacade* scenes = FacadeFactory::getSharedStudentSceneFacadeInstance();
    StudentSceneModel* current = strategy()->getCurrentSceneFor(id, true);
    ASSERT_NE(current, nullptr);
    // Entity identifiers are compared, not pointers, as two lookups need not return the same
    // object.
    EXPECT_EQ(current->entityIdValue(), scenes->getCurrentSceneFor(id, true)->entityIdValue());
    // 999 stands for a learner without rows: both scene questions answer null for it.
    EXPECT_EQ(strategy()->getCurrentSceneFor(BoxedInteger::create(999), false), nullptr);
    EXPECT_EQ(strategy()->getRandomSceneFor(BoxedInteger::create(999)), nullptr);

    SkillTypeModel* next = strategy()->findSkillTypeToBeTested(id);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->entityIdValue(),
              FacadeFactory::getSharedSkillTypeFacadeInstance()->findSkillTypeToBeTested(id)->entityIdValue());
}

TEST_F(FullAppStrategyTest, TopicResultSubTypeBelongsToTheSkillTypesTopic) {
    SkillTypeModel* skillType = strategy()->findSkillTypeToBeTested(learner_->getEntityId());
    ASSERT_NE(skillType, nullptr);
    TopicResultSubTypeModel* prompt =
        strategy()->findTopicResultSubTypeForAndSkillType(learner_->getEntityId(), skillType);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->getTopic(), nullptr);
    // The chain from skill type through skill to topic must end at the prompt's own topic;
    // comparing identifiers allows for separately loaded topic objects.
    EXPECT_EQ(prompt->getTopic()->entityIdValue(), skillType->getSkill()->getTopic()->entityIdValue());

    // A null skill type is tolerated: the answer is null and the log line shows it as identifier
    // 0.
    EXPECT_EQ(strategy()->findTopicResultSubTypeForAndSkillType(learner_->getEntityId(), nullptr), nullptr);
    EXPECT_TRUE(logged("No topic for skill type 0"));
}

