/*
 * Tests how the chooser shares out a number of equations between the learner's skill type and the
 * parallel ones practised with it. Fakes for the skill type and summary facades are installed in
 * FacadeFactory, so a test sets the candidates and completed ids itself and can read what the
 * chooser asked for. ChooserUnderTest fixes the next skill type and the prompt, while filtering,
 * splitting and the choice of an answer run in its base class. Tests with several cases make new
 * records in each one, since drainPool runs between them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/StudentSkillSummaryModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/Equation.h"
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"
#include "math/SkillTypeTestingDetails.h"
#include "math/TopicResultSubTypeSkillTypes.h"
#include "math/answers/Answer.h"
#include "math/answers/IntegralAnswer.h"
#include "math/generators/EqualityAdditionEquationGenerator.h"
#include "math/generators/EqualitySubtractionEquationGenerator.h"
#include "math/generators/GreaterThanAdditionEquationGenerator.h"

namespace {

// The table operations no test here reaches.
class FakeTable : public virtual BaseFacade {
public:
    // A single model comes back as nullptr and a list or set as an empty one, so a caller can loop
    // over the result. BaseFacade is a virtual base so that these bodies also serve the facade
    // interfaces that the fakes below inherit.
    BaseModel* findByEntityId(BoxedInteger*) override { return nullptr; }
    RefArray* findByEntityIds(RefArray*) override { return RefArray::create(); }
    BaseModel* findByObjectId(BoxedString*) override { return nullptr; }
    RefSet* findByObjectIds(RefSet*) override { return RefSet::create(); }
    BoxedString* projectStringObjectId(BaseModel*) override { return BoxedString::create(); }
    void updateSetRemoteId(BoxedInteger*, BoxedString*) override {}
    void deleteByEntityId(BoxedInteger*) override {}
    void updateFieldsByEntityId(BoxedInteger*, RefDictionary*) override {}
    void bootstrapTable() override {}
};

// Skill-type records by id, as the store would read them afresh.
class FakeSkillTypes : public SkillTypeFacade, public FakeTable {
public:
    // Plain pointers that keep nothing alive. After drainPool a test has to make its records again
    // with record(), which replaces the entry of the same id.
    std::map<int, SkillTypeModel*> records;
    std::vector<int> asked;
    BaseModel* findByEntityId(BoxedInteger* id) override {
        asked.push_back(id ? id->getValue() : 0);
        // A null id is looked up as 0. The tests number their records from 1, so that finds
        // nothing, just as an unknown id does.
        auto found = records.find(id ? id->getValue() : 0);
        return found == records.end() ? nullptr : found->second;
    }
    SkillTypeModel* findSkillTypeToBeTested(BoxedInteger*) override { return nullptr; }
    SkillTypeModel* findBySequenceAndSkillCode(int, BoxedString*) override { return nullptr; }
    RefSet* fetchAllParallelSkillTypesFor(BoxedInteger*) override { return RefSet::create(); }
};

// The learner's candidates to practise alongside, and which are completed.
class FakeSummaries : public StudentSkillSummaryFacade, public FakeTable {
public:
    std::vector<SkillTypeModel*> matches;
    std::vector<int> completed;
    // Start values that a call to findMatchingSkillTypesBySkillTypeAndAnswer replaces. A
    // matchedFor that is still null shows that the chooser never asked for candidates.
    SkillTypeModel* matchedFor = nullptr;
    float matchedValue = -1;
    int matchedLimit = -1;

    RefArray* findMatchingSkillTypesBySkillTypeAndAnswer(BoxedInteger*, SkillTypeModel* skillType, float answer,
                                                         int limit) override {
        matchedFor = skillType;
        matchedValue = answer;
        matchedLimit = limit;
        // All matches go back even when they exceed the limit. The limit is only noted, so the
        // test alone decides which candidates the chooser has to filter.
        RefArray* result = RefArray::create();
        for (SkillTypeModel* match : matches) result->append(match);
        return result;
    }
    StudentSkillSummaryModel* findByStudentIdAndSkillTypeId(BoxedInteger* studentId, BoxedInteger* skillTypeId) override {
        const int id = skillTypeId ? skillTypeId->getValue() : 0;
        // Each id gets a summary: COMPLETED when it is listed in completed, IN_PROGRESS otherwise.
        // With completed = {3}, skill type 3 is done and 2 is still open.
        bool done = false;
        for (int c : completed) done = done || c == id;
        StudentSkillSummaryModel* summary = StudentSkillSummaryModel::create();
        summary->setValues(id, 0, 0, done ? "COMPLETED" : "IN_PROGRESS", 0, 0, id, studentId ? studentId->getValue() : 0,
                           1, "");
        return summary;
    }
    RefArray* computeProgressReportFor(BoxedInteger*) override { return RefArray::create(); }
    void updateIsEnabledForAndSkillsIsEnabled(RefArray*) override {}
    RefArray* findValidSkillTypeForWithSkillType(BoxedInteger*, RefArray*) override { return RefArray::create(); }
    RefArray* findByStudentId(BoxedInteger*) override { return RefArray::create(); }
    SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger*) override { return nullptr; }
    SkillTypeModel* findMinSkillTypeYetToBeCompletedBy(BoxedInteger*, BoxedInteger*) override { return nullptr; }
    RefArray* findValidSkillTypeForIsEnabed(BoxedInteger*, int) override { return RefArray::create(); }
    RefArray* findValidSkillTypeForIsEnabed(BoxedInteger*, RefArray*, int) override { return RefArray::create(); }
    void bootstrapForStudent(BoxedInteger*) override {}
    void bootstrapForAllStudents() override {}
    StudentSkillSummaryModel* findLastCompletedSkillName(BoxedInteger*) override { return nullptr; }
    StudentSkillSummaryModel* findLastInProgressSkillName(BoxedInteger*) override { return nullptr; }
    RefArray* findLastNotStartedSkillNames(BoxedInteger*) override { return RefArray::create(); }
};

// The learner's next skill type and prompt come from the fixture.
class ChooserUnderTest : public SQLTopicResultSubTypeSkillTypesFacade {
public:
    // The overrides hand back next and topic and count their calls. The counts let a test tell a
    // skill type taken from a reference equation from one chosen for the learner.
    SkillTypeModel* next = nullptr;
    TopicResultSubTypeModel* topic = nullptr;
    int skillTypeChoices = 0;
    int topicChoices = 0;
    SkillTypeModel* findSkillTypeToBeTested(BoxedInteger*) override {
        ++skillTypeChoices;
        return next;
    }
    TopicResultSubTypeModel* findTopicResultSubTypeForAndSkillType(BoxedInteger*, SkillTypeModel*) override {
        ++topicChoices;
        return topic;
    }
};

// A generator that answers a fixed answer (or none) and counts its asks.
class AnsweringGenerator : public BaseEquationGenerator {
public:
    // With these defaults the generator fits addition skill types under sub types 1 and 3. A test
    // changes skillTypeClass to stop it from fitting, or sets answersNull so that it fits but
    // finds no answer.
    std::string skillTypeClass = "SkillTypeAdditionModel";
    int answer = 7;
    bool answersNull = false;
    int asked = 0;
    RefArray* getResultSubTypes() override { return resultSubTypesOf({1, 3}); }
    BoxedString* getSkillTypeClass() override { return BoxedString::create(skillTypeClass); }
    Answer* chooseAnswerAndStudentWithResultSubType(SkillTypeModel*, BoxedInteger*, ResultSubTypeModel*) override {
        // Counted before the null case, so the call shows even when no answer comes back.
        ++asked;
        return answersNull ? nullptr : IntegralAnswer::create(answer);
    }
};

class SkillTypeChoice : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory is given the addresses of members of this fixture, so TearDown has to take
        // them out again before the fixture is destroyed.
        FacadeFactory::install<SkillTypeFacade>(&skillTypes_);
        FacadeFactory::install<StudentSkillSummaryFacade>(&summaries_);
        chooser_.reset(makeAutoreleased<ChooserUnderTest>());
    }
    void TearDown() override {
        FacadeFactory::install<SkillTypeFacade>(nullptr);
        FacadeFactory::install<StudentSkillSummaryFacade>(nullptr);
        chooser_.reset();
        drainPool();
    }

    // Makes a record and files it under its id, where findByEntityId will find it. Candidates in
    // summaries_.matches are a separate list, so a test has to add the record there as well.
    // maxParallel is what the chooser should later pass on as the limit.
    SkillTypeModel* record(int id, const std::string& discriminator = "SkillTypeAdditionModel", int maxParallel = 3) {
        SkillTypeColumns columns;
        columns.entityId = id;
        SkillTypeModel* skillType = makeSkillType(discriminator, columns);
        skillType->setMaxParallelSkillTypes(BoxedInteger::create(maxParallel));
        skillTypes_.records[id] = skillType;
        return skillType;
    }

    // Keeps the order of the choice, so comparing the pairs also tests that the parallels come
    // first and the main skill type last.
    static std::vector<std::pair<int, int>> idsAndCounts(TopicResultSubTypeSkillTypes* choice) {
        std::vector<std::pair<int, int>> result;
        for (RefCounted* entry : *choice->getSkillTypes()) {
            auto* details = static_cast<SkillTypeTestingDetails*>(entry);
            result.push_back({details->getSkillType()->entityIdValue(), details->getCount()});
        }
        return result;
    }

    FakeSkillTypes skillTypes_;
    FakeSummaries summaries_;
    RefPtr<ChooserUnderTest> chooser_;
};

// Runs the whole split with one generator that fits every record, so nothing is filtered out and
// only the arithmetic decides. Each case also tests that all entries share the one answer, 12, and
// that the prompt is passed through unchanged.
TEST_F(SkillTypeChoice, TotalIsSplitOverTheParallelSkillTypesAndTheRestGoesLast) {
    struct SplitCase {
        const char* name;
        int total;
        int parallels;
        std::vector<int> completed;
        std::vector<std::pair<int, int>> expected;
    };
    // The expected counts fit a share of total / (parallels + 1) in whole numbers, halved for a
    // completed parallel, with the remainder going to the main skill type. Sixteen over two gives
    // 16 / 3 = 5; completed skill type 3 gets 5 / 2 = 2, and the main one keeps 16 - 5 - 2 = 9.
    // With 3 / 4 = 0 the parallels stay in the list with a count of 0.
    const std::vector<SplitCase> cases = {
        {"tenOverThreeOpen", 10, 3, {}, {{2, 2}, {3, 2}, {4, 2}, {1, 4}}},
        {"tenOverThreeCompleted", 10, 3, {2, 3, 4}, {{2, 1}, {3, 1}, {4, 1}, {1, 7}}},
        {"sixteenOverTwoOneCompleted", 16, 2, {3}, {{2, 5}, {3, 2}, {1, 9}}},
        {"threeOverThreeGivesThemNothing", 3, 3, {}, {{2, 0}, {3, 0}, {4, 0}, {1, 3}}},
        {"noParallelsTakesTheWholeTotal", 36, 0, {}, {{1, 36}}},
    };
    RefPtr<AnsweringGenerator> additions(makeAutoreleased<AnsweringGenerator>());
    for (const SplitCase& c : cases) {
        SkillTypeModel* main = record(1);
        // The fakes live through all the cases, so the candidates and completed ids of the case
        // before have to be replaced.
        summaries_.matches.clear();
        for (int i = 0; i < c.parallels; ++i) summaries_.matches.push_back(record(2 + i));
        summaries_.completed = c.completed;
        TopicResultSubTypeModel* topic = makeTopic(1);
        TopicResultSubTypeSkillTypes* choice = chooser_->testingDetailsForStudentSkillTypeTopicAnswerTotal(
            BoxedInteger::create(9), main, topic, IntegralAnswer::create(12), c.total,
            RefArray::createWith({additions.get()}));
        EXPECT_EQ(c.expected, idsAndCounts(choice)) << c.name;
        EXPECT_EQ(topic, choice->getTopicResultSubType()) << c.name;
        for (RefCounted* entry : *choice->getSkillTypes()) {
            EXPECT_EQ(12, static_cast<SkillTypeTestingDetails*>(entry)->getAnswer()->intValue()) << c.name;
        }
        EXPECT_EQ(skillTypes_.records[1], summaries_.matchedFor) << c.name << ": the record read afresh";
        EXPECT_EQ(12.0f, summaries_.matchedValue) << c.name;
        // The limit is the record's own maximum, 3 by default in record(), and not the number of
        // candidates: it stays 3 even in the case without parallels.
        EXPECT_EQ(3, summaries_.matchedLimit) << c.name << ": maxParallelSkillTypes";
        drainPool();
    }
}

// Calls the filter directly, without generators or a total, so only the classes of the main skill
// type and the candidates decide what is kept. Multiples, factors and primes each stay with their
// own class, while the equation classes mix with one another.
TEST_F(SkillTypeChoice, NumberPropertySkillTypesAreOnlyTestedAlongsideTheirOwnKind) {
    struct MixCase {
        const char* name;
        const char* main;
        std::vector<const char*> candidates;
        std::vector<int> kept;
    };
    const std::vector<MixCase> cases = {
        {"multiplesKeepOnlyMultiples", "SkillTypeMultipleModel",
         {"SkillTypeFactorModel", "SkillTypeMultipleModel", "SkillTypeMultiplicationModel", "SkillTypePrimeModel"},
         {3}},
        {"factorsKeepOnlyFactors", "SkillTypeFactorModel", {"SkillTypeMultipleModel", "SkillTypeFactorModel"}, {3}},
        {"primesKeepOnlyPrimes", "SkillTypePrimeModel", {"SkillTypePrimeModel", "SkillTypeDivisionModel"}, {2}},
        {"equationsLeaveOutNumberProperties", "SkillTypeMultiplicationModel",
         {"SkillTypeDivisionModel", "SkillTypeMultipleModel", "SkillTypeFactorModel", "SkillTypeMultiplicationModel"},
         {2, 5}},
        {"equationsMix", "SkillTypeAdditionModel", {"SkillTypeSubtractionModel", "SkillTypeAdditionWithMultipleOfModel"},
         {2, 3}},
    };
    for (const MixCase& c : cases) {
        SkillTypeModel* main = record(1, c.main);
        summaries_.matches.clear();
        int id = 2;
        // Candidates are numbered from 2 in the order listed, which is how to read kept. In
        // equationsLeaveOutNumberProperties division is 2, multiple 3, factor 4 and multiplication
        // 5, so {2, 5} keeps the first and the last.
        for (const char* candidate : c.candidates) summaries_.matches.push_back(record(id++, candidate));
        RefArray* kept = chooser_->fetchMatchingInCompleteSkillTypesSkillTypeAnswers(nullptr, main,
                                                                                     IntegralAnswer::create(6));
        std::vector<int> ids;
        for (RefCounted* entry : *kept) ids.push_back(static_cast<SkillTypeModel*>(entry)->entityIdValue());
        EXPECT_EQ(c.kept, ids) << c.name;
        drainPool();
    }
}

// Uses real generators to show that a candidate counts only when one of them accepts its class
// under the current prompt. Candidates that drop out do so before the split, so the shares of the
// others grow.
TEST_F(SkillTypeChoice, OnlyParallelSkillTypesAGeneratorServesUnderThePromptTakeAShare) {
    // The list serves addition under "Equal To" and "Greater Than" and
    // subtraction under "Equal To"; nothing in it serves division.
    RefPtr<RefArray> generators(RefArray::createWith({EqualityAdditionEquationGenerator::create(),
                                                      GreaterThanAdditionEquationGenerator::create(),
                                                      EqualitySubtractionEquationGenerator::create()}));
    struct ServedCase {
        const char* name;
        int subTypeEnumValue;
        std::vector<std::pair<int, int>> expected;
    };
    // Of the candidates 2 (subtraction), 3 (addition) and 4 (division), sub type 6 leaves only 3,
    // so 12 / 2 = 6 each. Sub type 1 leaves 2 and 3, so 12 / 3 = 4 each. Under sub type 5 no
    // generator fits, yet the main skill type still takes all 12: it is not filtered itself.
    const std::vector<ServedCase> cases = {
        {"greaterThanKeepsTheOtherAddition", 6, {{3, 6}, {1, 6}}},
        {"equalToKeepsAdditionAndSubtraction", 1, {{2, 4}, {3, 4}, {1, 4}}},
        {"lessThanKeepsNoneAndTheSkillTypeTakesAll", 5, {{1, 12}}},
    };
    for (const ServedCase& c : cases) {
        SkillTypeModel* main = record(1);
        summaries_.matches = {record(2, "SkillTypeSubtractionModel"), record(3), record(4, "SkillTypeDivisionModel")};
        TopicResultSubTypeSkillTypes* choice = chooser_->testingDetailsForStudentSkillTypeTopicAnswerTotal(
            nullptr, main, makeTopic(c.subTypeEnumValue), IntegralAnswer::create(7), 12, generators.get());
        EXPECT_EQ(c.expected, idsAndCounts(choice)) << c.name;
        drainPool();
    }
    // Without generators no share could be made.
    summaries_.matches = {record(3)};
    // A null generator list is accepted and drops the addition candidate that was served above, so
    // the main skill type keeps the whole 12.
    TopicResultSubTypeSkillTypes* none = chooser_->testingDetailsForStudentSkillTypeTopicAnswerTotal(
        nullptr, record(1), makeTopic(1), IntegralAnswer::create(7), 12, nullptr);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 12}}), idsAndCounts(none));
}

// A candidate is on offer, so the empty result comes from the answer and not from a lack of
// matches. The answer class here overrides className alone, which is enough for the chooser to
// turn it away.
TEST_F(SkillTypeChoice, AShapeAnswerBringsNoParallelSkillTypes) {
    class ShapeAnswer : public Answer {
    public:
        std::string className() const override { return "GeometryAnswer"; }
    };
    SkillTypeModel* main = record(1);
    summaries_.matches = {record(2)};
    Answer* shape = makeAutoreleased<ShapeAnswer>();
    EXPECT_EQ(0u, chooser_->fetchMatchingInCompleteSkillTypesSkillTypeAnswers(nullptr, main, shape)->count());
    EXPECT_EQ(nullptr, summaries_.matchedFor) << "the learner's summaries are not even asked";
}

// Covers the two missing inputs. Without an answer there is still one entry, with a null answer
// and the full total of 16; without a skill type the choice exists but its list is empty.
TEST_F(SkillTypeChoice, WithoutAnAnswerTheSkillTypeTakesTheWholeTotalAndNoParallelIsAsked) {
    SkillTypeModel* main = record(1);
    // Offered on purpose: if the chooser looked for parallels without an answer, matchedFor would
    // no longer be null.
    summaries_.matches = {record(2)};
    TopicResultSubTypeSkillTypes* choice =
        chooser_->testingDetailsForStudentSkillTypeTopicAnswerTotal(nullptr, main, makeTopic(1), nullptr, 16, nullptr);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 16}}), idsAndCounts(choice));
    EXPECT_EQ(nullptr, static_cast<SkillTypeTestingDetails*>(choice->getSkillTypes()->at(0))->getAnswer());
    EXPECT_EQ(nullptr, summaries_.matchedFor);

    TopicResultSubTypeSkillTypes* nothing =
        chooser_->testingDetailsForStudentSkillTypeTopicAnswerTotal(nullptr, nullptr, makeTopic(1), nullptr, 16, nullptr);
    EXPECT_EQ(0u, nothing->getSkillTypes()->count());
}

// Calls the outer entry point twice with the same chooser and generator, first with a reference
// equation and then without one. The counters are not reset in between, so the second set of
// expectations includes the first call.
TEST_F(SkillTypeChoice, AReferenceEquationGivesSkillTypeAndAnswerButNotThePrompt) {
    SkillTypeModel* main = record(1);
    chooser_->topic = makeTopic(1);
    // Differs from the reference's skill type 1, so the ids in the result show which source was
    // used.
    chooser_->next = record(5);
    RefPtr<AnsweringGenerator> generator(makeAutoreleased<AnsweringGenerator>());
    RefArray* generators = RefArray::createWith({generator.get()});
    Equation* reference = Equation::create();
    reference->setSkillType(main);
    reference->setAnswer(IntegralAnswer::create(15));

    TopicResultSubTypeSkillTypes* choice =
        chooser_->fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(nullptr, 20, generators,
                                                                                                reference);
    // The reference replaces the choice of a skill type and the generator's answer, but the prompt
    // is still looked up. No candidates are set, so skill type 1 takes all 20 with the reference's
    // answer 15.
    EXPECT_EQ(0, chooser_->skillTypeChoices);
    EXPECT_EQ(1, chooser_->topicChoices);
    EXPECT_EQ(0, generator->asked);
    EXPECT_EQ(chooser_->topic, choice->getTopicResultSubType());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 20}}), idsAndCounts(choice));
    EXPECT_EQ(15, static_cast<SkillTypeTestingDetails*>(choice->getSkillTypes()->at(0))->getAnswer()->intValue());

    TopicResultSubTypeSkillTypes* fresh =
        chooser_->fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(nullptr, 20, generators,
                                                                                                nullptr);
    // Both counters go from 0 to 1: without a reference the learner's next skill type, 5, is
    // chosen and the generator supplies its fixed answer, 7.
    EXPECT_EQ(1, chooser_->skillTypeChoices);
    EXPECT_EQ(1, generator->asked);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 20}}), idsAndCounts(fresh));
    EXPECT_EQ(7, static_cast<SkillTypeTestingDetails*>(fresh->getSkillTypes()->at(0))->getAnswer()->intValue());
}

// The three generators differ in one thing each: the first has the wrong class, the second fits
// but gives no answer, and the third fits and would give 7. A null result with one ask of the
// second shows that the search stops at the first fit.
TEST_F(SkillTypeChoice, OnlyTheFirstFittingGeneratorChoosesTheAnswer) {
    SkillTypeModel* main = record(1);
    RefPtr<AnsweringGenerator> other(makeAutoreleased<AnsweringGenerator>());
    other->skillTypeClass = "SkillTypeSubtractionModel";
    RefPtr<AnsweringGenerator> first(makeAutoreleased<AnsweringGenerator>());
    first->answersNull = true;
    RefPtr<AnsweringGenerator> second(makeAutoreleased<AnsweringGenerator>());
    RefArray* generators = RefArray::createWith({other.get(), first.get(), second.get()});

    EXPECT_EQ(nullptr, chooser_->chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(main, nullptr, generators,
                                                                                         makeTopic(1)));
    EXPECT_EQ(0, other->asked);
    EXPECT_EQ(1, first->asked);
    EXPECT_EQ(0, second->asked) << "only the first fitting generator is asked, even when it finds nothing";

    // A null list and an empty one both end without an answer.
    EXPECT_EQ(nullptr, chooser_->chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(main, nullptr, nullptr,
                                                                                         makeTopic(1)));
    EXPECT_EQ(nullptr, chooser_->chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(
                           main, nullptr, RefArray::create(), makeTopic(1)));
    // Two generators match the class here, but their sub types are 1 and 3, so under sub type 5
    // none fits and the result is null.
    EXPECT_EQ(nullptr, chooser_->chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(main, nullptr, generators,
                                                                                         makeTopic(5)))
        << "no generator serves less than";
}

}  // namespace
