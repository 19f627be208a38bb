// The skill-type facade: the next skill type to test, lookups by sequence and
// skill code, and the parallel skill types.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/facades/SQLBaseFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"

namespace {

BoxedInteger* id(int value) { return BoxedInteger::create(value); }
// The marker makes a null box differ from any expected code, so the comparison fails instead of
// crashing.
std::string text(const BoxedString* box) { return box ? box->text() : "<null>"; }

// Builds a record in memory without touching the store. Only the entity id and the ninth value,
// the sequence, matter to the choice; the other fields are zero.
SkillTypeModel* skillType(int entityId, int sequence) {
    SkillTypeModel* record = SkillTypeModel::create();
    record->setValues(entityId, 0, 0, 0, 0, 0, 0, 0, sequence, 0, 0);
    return record;
}

// What the skill-summary side answers: the next skill type yet to complete
// and the learner's switched-on and switched-off skill types.
class ScriptedSummaries : public SQLBaseFacade, public StudentSkillSummaryFacade {
public:
    // The three scripted answers are owned here and stay null until a test sets them. A null next
    // means that nothing is left to complete.
    RefPtr<SkillTypeModel> next;
    RefPtr<RefArray> switchedOn;
    RefPtr<RefArray> switchedOff;
    // The isEnabled arguments in the order they were asked for, which shows whether the
    // switched-off list was ever consulted.
    std::vector<int> flagsAsked;

    SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger*) override { return next.get(); }
    // Hands out a copy, so a caller that sorts its list can't reorder the scripted one between
    // rounds. An unset list becomes an empty list, not null.
    RefArray* findValidSkillTypeForIsEnabed(BoxedInteger*, int isEnabled) override {
        flagsAsked.push_back(isEnabled);
        RefArray* list = isEnabled ? switchedOn.get() : switchedOff.get();
        return list ? list->clone() : RefArray::create();
    }

    // The remaining methods have to be defined for the class to be instantiated. Those that do not
    // forward to a scripted answer do nothing or return null.
    RefArray* computeProgressReportFor(BoxedInteger*) override { return nullptr; }
    void updateIsEnabledForAndSkillsIsEnabled(RefArray*) override {}
    RefArray* findValidSkillTypeForWithSkillType(BoxedInteger*, RefArray*) override { return nullptr; }
    RefArray* findByStudentId(BoxedInteger*) override { return nullptr; }
    StudentSkillSummaryModel* findByStudentIdAndSkillTypeId(BoxedInteger*, BoxedInteger*) override { return nullptr; }
    RefArray* findMatchingSkillTypesBySkillTypeAndAnswer(BoxedInteger*, SkillTypeModel*, float, int) override {
        return nullptr;
    }
    // The limit is ignored, so both overloads give the same scripted record.
    SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger* student, BoxedInteger*) override {
        return findMinSkillTypeYetToBeCompletedBy(student);
    }
    RefArray* findValidSkillTypeForIsEnabed(BoxedInteger* student, RefArray*, int isEnabled) override {
        return findValidSkillTypeForIsEnabed(student, isEnabled);
    }
    void bootstrapForStudent(BoxedInteger*) override {}
    void bootstrapForAllStudents() override {}
    StudentSkillSummaryModel* findLastCompletedSkillName(BoxedInteger*) override { return nullptr; }
    StudentSkillSummaryModel* findLastInProgressSkillName(BoxedInteger*) override { return nullptr; }
    RefArray* findLastNotStartedSkillNames(BoxedInteger*) override { return nullptr; }
};

// Keeps the order given and does not sort, so a test can hand over a list whose order differs from
// its sequences.
RefArray* ofSequences(std::vector<std::pair<int, int>> idAndSequence) {
    RefArray* list = RefArray::create();
    for (auto [entityId, sequence] : idAndSequence) list->append(skillType(entityId, sequence));
    return list;
}

class SkillTypeFacadeTest : public DataStoreFixture {
protected:
    // The scripted facade is installed after the store is opened, so the real skill-type facade
    // reads shipped rows but asks the script about the learner. Creating the object gives this
    // method one reference; it is released once the registry has taken its own.
    void SetUp() override {
        DataStoreFixture::SetUp();
        openShippedStore();
        summaries_ = new ScriptedSummaries();
        install<StudentSkillSummaryFacade>(summaries_);
        summaries_->release();  // the registry holds it
    }
    SkillTypeFacade* facade() { return FacadeFactory::getSharedSkillTypeFacadeInstance(); }
    // Turns a null choice into 0, which no scripted record uses as its id. The learner id is
    // arbitrary, since the scripted answers do not look at it.
    int chosen() {
        SkillTypeModel* record = facade()->findSkillTypeToBeTested(id(1));
        return record ? record->entityIdValue() : 0;
    }
    // Borrowed from the registry. It is not to be used once another facade, or null, has been
    // installed in its place.
    ScriptedSummaries* summaries_ = nullptr;
};

struct ChoiceCase {
    const char* name;
    bool hasNext;
    std::vector<std::pair<int, int>> on;   // id, sequence
    std::vector<std::pair<int, int>> off;
    std::set<int> allowed;                 // the ids the choice may give (0: null)
    // Text that the log must contain; null skips the check.
    const char* logLine;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a test class, so the parameter is added through the interface rather than
// by deriving from TestWithParam.
class SkillTypeChoiceTest : public SkillTypeFacadeTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SkillTypeChoiceTest, FollowsTheSummaries) {
    const ChoiceCase& c = GetParam();
    if (c.hasNext) summaries_->next.reset(skillType(42, 3));
    summaries_->switchedOn.reset(ofSequences(c.on));
    summaries_->switchedOff.reset(ofSequences(c.off));
    // The choice may be random, so it is repeated and every pick has to be among the allowed ids.
    // Where one id is allowed, this also shows that the choice is stable.
    for (int round = 0; round < 20; ++round) {
        const int pick = chosen();
        EXPECT_TRUE(c.allowed.count(pick)) << "picked " << pick;
    }
    if (c.logLine) {
        EXPECT_TRUE(logged(c.logLine));
    }
}

// The second case shows that the list is sorted before picking: by sequence, 11 (4), 13 (7), 12
// (9) puts 12 at index 2, while the order given would have 13 there. With both lists empty, the
// index logged is 0 and the result is null.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillTypeChoiceTest,
    ::testing::Values(
        ChoiceCase{"NextYetToComplete", true, {{5, 1}}, {}, {42}, nullptr},
        ChoiceCase{"EverythingCompletedTakesTheHighestSequence", false, {{11, 4}, {12, 9}, {13, 7}}, {}, {12},
                   "Lets test a skill at index: 2"},
        ChoiceCase{"NothingSwitchedOnTakesAnySwitchedOff", false, {}, {{21, 1}, {22, 2}, {23, 3}}, {21, 22, 23},
                   "Guess what we have got everything disabled for this poor fellow"},
        ChoiceCase{"NoSkillTypesAtAll", false, {}, {}, {0}, "Lets test a skill at index: 0"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The single recorded flag proves that the switched-off types are not asked for when a switched-on
// one exists.
TEST_F(SkillTypeFacadeTest, CompletedEverythingIsLogged) {
    summaries_->switchedOn.reset(ofSequences({{11, 4}}));
    EXPECT_EQ(chosen(), 11);
    EXPECT_TRUE(logged("Looks like student has completed everything.  Lets test a skill in any random order"));
    EXPECT_EQ(summaries_->flagsAsked, (std::vector<int>{1}));
}

// The record exists but was never given values. It must be treated like a null answer, so the
// choice falls back to the switched-on list.
TEST_F(SkillTypeFacadeTest, ANextRecordWithoutEntityIdCountsAsNone) {
    summaries_->next.reset(SkillTypeModel::create());
    summaries_->switchedOn.reset(ofSequences({{11, 4}}));
    EXPECT_EQ(chosen(), 11);
}

// Three equally likely types over 300 rounds give about 100 picks each. The bound of 60 lies far
// enough below that for chance failures to be very rare, yet catches a choice that favours one
// entry. A size of 3 also rules out a null pick, which would be counted under 0.
TEST_F(SkillTypeFacadeTest, SwitchedOffChoiceIsSpreadOverTheList) {
    summaries_->switchedOff.reset(ofSequences({{21, 1}, {22, 2}, {23, 3}}));
    std::map<int, int> seen;
    for (int round = 0; round < 300; ++round) ++seen[chosen()];
    ASSERT_EQ(seen.size(), 3u);
    for (auto [pick, times] : seen) EXPECT_GT(times, 60) << pick;
}

TEST_F(SkillTypeFacadeTest, SameSeedSameChoices) {
    summaries_->switchedOff.reset(ofSequences({{21, 1}, {22, 2}, {23, 3}, {24, 4}}));
    auto run = [&] {
        // The source is seeded anew inside each run. Otherwise the second run would continue the
        // first one's random numbers instead of repeating them.
        StoreRandom::setSource(StoreRandom::seededSource(7));
        std::vector<int> picks;
        for (int round = 0; round < 10; ++round) picks.push_back(chosen());
        return picks;
    };
    EXPECT_EQ(run(), run());
}

// An empty registry slot must lead to a null answer and not to a call through a null facade.
TEST_F(SkillTypeFacadeTest, WithoutASummaryFacadeThereIsNothingToTest) {
    install<StudentSkillSummaryFacade>(nullptr);
    EXPECT_EQ(facade()->findSkillTypeToBeTested(id(1)), nullptr);
}

// Sequence and code must both match: changing either one alone gives null.
TEST_F(SkillTypeFacadeTest, BySequenceAndSkillCode) {
    SkillTypeModel* tables = facade()->findBySequenceAndSkillCode(87, BoxedString::create("TAB_7"));
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->className(), "SkillTypeMultiplicationModel");
    ASSERT_NE(tables->getSkill(), nullptr);
    EXPECT_EQ(text(tables->getSkill()->getCode()), "TAB_7");
    EXPECT_EQ(facade()->findBySequenceAndSkillCode(88, BoxedString::create("TAB_7")), nullptr);
    EXPECT_EQ(facade()->findBySequenceAndSkillCode(87, BoxedString::create("NOPE")), nullptr);
}

// Both rows name 901 on the "my" side. Asking for 901 therefore gives 902 and 903, while asking
// for 902 gives an empty set, not null.
TEST_F(SkillTypeFacadeTest, ParallelsAreFollowedInOneDirectionOnly) {
    exec("insert into SkillTypes (entityId, discriminator, sequence) values (901, 'SkillTypeAdditionModel', 1), "
         "(902, 'SkillTypeSubtractionModel', 2), (903, 'SkillTypeMultipleModel', 3)");
    exec("insert into ParallelSkillTypes (myParallelSkillTypeId, otherParallelSkillTypeId) values (901, 902), (901, 903)");
    RefSet* parallels = facade()->fetchAllParallelSkillTypesFor(id(901));
    std::set<int> ids;
    for (RefCounted* p : *parallels) ids.insert(static_cast<SkillTypeModel*>(p)->entityIdValue());
    EXPECT_EQ(ids, (std::set<int>{902, 903}));
    EXPECT_EQ(facade()->fetchAllParallelSkillTypesFor(id(902))->count(), 0u) << "stored only as the other one";

    auto* record = dynamic_cast<SkillTypeModel*>(facade()->findByEntityId(id(901)));
    ASSERT_NE(record, nullptr);
    RefSet* mine = record->getMyParallelSkillTypes();
    EXPECT_EQ(mine->count(), 2u);
    // The same pointer the second time shows that the record keeps the set from its first fetch.
    EXPECT_EQ(record->getMyParallelSkillTypes(), mine) << "fetched once";
    EXPECT_EQ(record->getOtherParallelSkillTypes()->count(), 0u);
}

// The bad row shares both sequence 87 and the skill TAB_7 with a good row, so the lookup meets
// both. It must skip the one it can't build and still return the other.
TEST_F(SkillTypeFacadeTest, ARowNamingNoClassIsLeftOut) {
    exec("insert into SkillTypes (entityId, discriminator, sequence, skillId) values (950, 'SkillTypeAbacusModel', 87, "
         "(select entityId from Skills where code = 'TAB_7'))");
    EXPECT_EQ(facade()->findByEntityId(id(950)), nullptr);
    EXPECT_TRUE(logged("names no skill-type class"));
    SkillTypeModel* tables = facade()->findBySequenceAndSkillCode(87, BoxedString::create("TAB_7"));
    ASSERT_NE(tables, nullptr) << "the good row of the same sequence is still found";
    EXPECT_NE(tables->entityIdValue(), 950);
}

TEST_F(SkillTypeFacadeTest, SkillIsFetchedOnce) {
    auto* record = dynamic_cast<SkillTypeModel*>(facade()->findByEntityId(id(1)));
    ASSERT_NE(record, nullptr);
    SkillModel* skill = record->getSkill();
    ASSERT_NE(skill, nullptr);
    // With the store closed, the second call can succeed only from the skill the record already
    // holds.
    SQLDataStore::closeForTesting();
    EXPECT_EQ(record->getSkill(), skill);
}

}  // namespace
