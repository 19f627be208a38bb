// Which kind of answer a board tests: the topic result sub-type chosen at
// random among the rows that suit the learner's result types and the skill.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/StoreRandom.h"
#include "data/facades/SQLTopicResultSubTypeFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/TopicResultSubTypeModel.h"

namespace {

// Draws a row many times and compares the set of ids that came up with the set that suits the
// learner and the skill, as a single random pick would prove little. SetUp adds rows under two
// topics to the shipped store and a learner, whose result types the tests then switch by SQL. The
// draws are counted per row id, and the counts are dropped where just the set matters. Further
// tests pin down the fallback, the repeat under one seed, the lookup by topic code and the shipped
// primes topic.
BoxedInteger* id(int value) { return BoxedInteger::create(value); }

// A topic of its own: skill-less rows of "Equal To" (EQ), "Not Equal To"
// (NEQ) and "Less Than" (CMP), a row for skill 2 only and a row for skill 3.
class TopicResultSubTypeChoiceTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        openShippedStore();
        exec("insert into Topics (entityId, code, sequence, domainId) values (70, 'TEST', 70, 1)");
        // Row 806 matches 801 in everything but its id and its topic, 71, so drawing it would show
        // that the topic was not respected.
        exec("insert into TopicResultSubTypes (entityId, promptPrefix, resultSubTypeId, topicId, skillId) values "
             "(801, 'Equal To', 1, 70, NULL), (802, 'Not Equal To', 2, 70, NULL), (803, 'Less Than', 5, 70, NULL), "
             "(804, 'Greater Than', 6, 70, 2), (805, 'Equal To', 3, 70, 3), (806, 'Equal To', 1, 71, NULL)");
        learner_ = addLearner("mia");  // EQ switched on
    }
    auto* facade() {
        return static_cast<SQLTopicResultSubTypeFacade*>(FacadeFactory::getSharedTopicResultSubTypeFacadeInstance());
    }
    // The counts are high enough to compare the keys exactly: with three equally likely rows, the
    // chance that 300 draws miss a given one is (2/3)^300, practically nothing.
    std::map<int, int> draws(int learner, int skill, int times = 300) {
        std::map<int, int> seen;
        for (int i = 0; i < times; ++i) {
            TopicResultSubTypeModel* row = facade()->findEnabledForAndTopicEntityId(id(learner), id(70), id(skill));
            // A draw that finds nothing is counted under 0, which is no row's id here, so it shows
            // up as an unexpected key instead of a null access.
            ++seen[row ? row->entityIdValue() : 0];
        }
        return seen;
    }
    std::set<int> keys(const std::map<int, int>& seen) {
        std::set<int> k;
        for (auto& [key, count] : seen) k.insert(key);
        return k;
    }
    // This changes an existing row only; for a learner without a row of that type the update has
    // no effect.
    void setResultType(int resultTypeId, int isEnabled) {
        exec("update StudentResultTypes set isEnabled = " + std::to_string(isEnabled) + " where studentId = " +
             std::to_string(learner_) + " and resultTypeId = " + std::to_string(resultTypeId));
    }
    int learner_ = 0;
};

// The switches are changes on top of the learner's initial state, EQ on, so an empty list means EQ
// alone.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<int, int>> switches;  // result type id, isEnabled
    int skill;
    std::set<int> expected;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ChoiceTableTest : public TopicResultSubTypeChoiceTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTableTest, DrawsOnlyTheSuitableRows) {
    for (auto [type, on] : GetParam().switches) setResultType(type, on);
    EXPECT_EQ(keys(draws(learner_, GetParam().skill)), GetParam().expected);
}

// Skill-less rows are chosen by the learner's result types, rows with a skill by that skill. With
// EQ alone, skill 7 leaves just 801, while skill 2 adds 804 although its kind is off. Type 2
// switched on with skill 3 gives 801 and 802 plus the skill's own 805. Switching EQ off leaves no
// type on, and then all three skill-less rows suit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceTableTest,
    ::testing::Values(
        ChoiceCase{"EqualToOnlyAndAnotherSkill", {}, 7, {801}},
        ChoiceCase{"RowsMadeForTheSkillQualifyWhateverTheSwitches", {}, 2, {801, 804}},
        ChoiceCase{"TwoResultTypesOn", {{2, 1}}, 3, {801, 802, 805}},
        ChoiceCase{"AllSwitchedOffCountsAsAllOn", {{1, 0}}, 7, {801, 802, 803}},
        ChoiceCase{"SkillZeroTakesEverySkilllessRowOfTheTopic", {}, 0, {801, 802, 803}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(TopicResultSubTypeChoiceTest, EachSuitableRowComesUpAboutAThirdOfTheTime) {
    setResultType(3, 1);  // CMP on as well: rows 801 and 803 without a skill, 804 for skill 2
    std::map<int, int> seen = draws(learner_, 2, 600);
    ASSERT_EQ(keys(seen), (std::set<int>{801, 803, 804}));
    // 600 draws over three rows make 200 each, with a standard deviation of sqrt(600 * 1/3 * 2/3),
    // about 11.5. The margin of 60 is over five of these, so an even choice practically never
    // fails here.
    for (auto [row, times] : seen) EXPECT_NEAR(times, 200, 60) << row;
}

TEST_F(TopicResultSubTypeChoiceTest, ALearnerWithoutResultTypeRowsGetsTheSkillsRowsOrElseAnySkilllessRow) {
    // Having no rows is not the same as having all of them switched off: the latter counts as all
    // on, but an empty list lets no skill-less row through.
    exec("delete from StudentResultTypes where studentId = " + std::to_string(learner_));
    EXPECT_EQ(keys(draws(learner_, 2)), (std::set<int>{804})) << "an empty list matches no skill-less row";
    // Skill 7 has no row of its own in this topic, so the first search comes up empty and the
    // fallback is used; for skill 2 above, row 804 was already an answer.
    EXPECT_EQ(keys(draws(learner_, 7)), (std::set<int>{801, 802, 803})) << "the fallback ignores the result types";
}

TEST_F(TopicResultSubTypeChoiceTest, AnotherSkillsRowIsNeverReturned) {
    std::set<int> fallback;
    for (int i = 0; i < 200; ++i) {
        // No learner is passed here, so the three skill-less rows qualify along with 805 for skill
        // 3, while 804, made for skill 2, must stay out.
        TopicResultSubTypeModel* row = facade()->getRandomTopicResultSubTypeFor(id(70), id(3));
        ASSERT_NE(row, nullptr);
        fallback.insert(row->entityIdValue());
    }
    EXPECT_EQ(fallback, (std::set<int>{801, 802, 803, 805}));
    EXPECT_EQ(facade()->getRandomTopicResultSubTypeFor(id(99), id(3)), nullptr);
}

TEST_F(TopicResultSubTypeChoiceTest, ChoiceRepeatsWithTheSameSeed) {
    // With type 2 on, the rows 801, 802 and 805 all suit skill 3, so two runs of twelve picks
    // would hardly agree by chance.
    setResultType(2, 1);
    auto run = [&] {
        // The source is set anew in each run, so both begin at the same point of the seeded
        // sequence; otherwise the second run would go on where the first one stopped.
        StoreRandom::setSource(StoreRandom::seededSource(11));
        std::vector<int> picks;
        for (int i = 0; i < 12; ++i) picks.push_back(facade()->findEnabledForAndTopicEntityId(id(learner_), id(70), id(3))->entityIdValue());
        return picks;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(TopicResultSubTypeChoiceTest, ByTopicCodeAndSubTypeValue) {
    TopicResultSubTypeModel* lessThan = facade()->findByTopicCodeAndResultSubType(BoxedString::create("TEST"), 5);
    ASSERT_NE(lessThan, nullptr);
    EXPECT_EQ(lessThan->entityIdValue(), 803);
    EXPECT_EQ(lessThan->getResultSubType()->getSubTypeEnumValue()->getValue(), 5);
    EXPECT_EQ(facade()->findByTopicCodeAndResultSubType(BoxedString::create("NOPE"), 1), nullptr);
    // The topic exists, but its rows have the sub-types 1, 2, 5, 6 and 3, so 4 finds nothing and
    // gives null just as an unknown code does.
    EXPECT_EQ(facade()->findByTopicCodeAndResultSubType(BoxedString::create("TEST"), 4), nullptr);
}

TEST_F(TopicResultSubTypeChoiceTest, ShippedPrimesTopicOffersCompositesOnlyWithNotEqualOn) {
    // This test reads shipped rows and not those added in SetUp, so it looks their ids up by code.
    const int primes = queryInt("select entityId from Topics where code = 'PRIME'");
    const int skill = queryInt("select entityId from Skills where code = 'PRIM_100'");
    auto prompts = [&] {
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) {
            seen.insert(facade()->findEnabledForAndTopicEntityId(id(learner_), id(primes), id(skill))->getPromptPrefix()->text());
        }
        return seen;
    };
    EXPECT_EQ(prompts(), (std::set<std::string>{"Select All Primes"}));
    setResultType(2, 1);
    EXPECT_EQ(prompts(), (std::set<std::string>{"Select All Primes", "Select All Composite"}));
}

}  // namespace
