/*
 * Tests the registry that holds the generators in a fixed order and runs the fitting ones to fill
 * a board. The fixture replaces the shared facade that picks skill types and answers with a stub,
 * so a test first sets the stub's choice and then asks the registry for a number of equations. The
 * registry passes the total, its generators and the reference equation to the stub, and merges
 * what the fitting generators make into one response. Other tests skip the run and ask the
 * generators directly what they fit.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "RegistryTable.h"
#include "data/FacadeFactory.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "math/EquationSummary.h"
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"
#include "math/SkillTypeTestingDetails.h"
#include "math/TopicResultSubTypeSkillTypes.h"
#include "math/answers/FractionAnswer.h"
#include "math/generators/EqualityFractionEquationGenerator.h"

namespace {

// Decides what a board tests without a store: the same details every time,
// and a record of what it was asked.
class FixedChooser : public SQLTopicResultSubTypeSkillTypesFacade {
public:
    // Owns the details handed out on each call. While it is empty the stub returns null, which
    // stands for a run with nothing chosen.
    RefPtr<TopicResultSubTypeSkillTypes> choice;
    int calls = 0;
    int askedTotal = -1;
    // Starts as an address that no equation has, so a later check against nullptr proves that null
    // was really passed and not that the stub was never called. It must not be dereferenced.
    Equation* askedReference = reinterpret_cast<Equation*>(1);
    RefArray* askedGenerators = nullptr;

    // Hands out a plain pointer to the object that choice owns, so resetting choice may free what
    // an earlier call returned.
    TopicResultSubTypeSkillTypes* fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(
        BoxedInteger*, int total, RefArray* generators, Equation* referenceEquation) override {
        ++calls;
        askedTotal = total;
        askedReference = referenceEquation;
        askedGenerators = generators;
        return choice.get();
    }
};

class GeneratorRegistry : public ShapeSheetsFixture {
protected:
    void SetUp() override {
        ShapeSheetsFixture::SetUp();
        previous_ = FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance();
        // Takes a reference of its own, so that installing the stub cannot free the facade that
        // TearDown has to put back. The cast is needed because the facade interface is not used as
        // a RefCounted here, and it yields null when there is nothing to retain.
        if (auto* counted = dynamic_cast<RefCounted*>(previous_)) counted->retain();
        chooser_ = makeAutoreleased<FixedChooser>();
        FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(chooser_);
    }
    void TearDown() override {
        // The old facade goes back in before the reference taken in SetUp is given up; the other
        // way round it could be freed before it is installed again.
        FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(previous_);
        if (auto* counted = dynamic_cast<RefCounted*>(previous_)) counted->release();
        ShapeSheetsFixture::TearDown();
    }

    // A board of one fraction skill type asking for 1/2 under "Equal To".
    SkillTypeModel* chooseHalves(int count, int minMultiplier = 1, int maxMultiplier = 1) {
        // With both multipliers at their default of 1, a correct candy for 1/2 can only read 1/2,
        // which the tests on repeats rely on. A wider multiplier range would allow other equal
        // fractions.
        FractionColumns c;
        c.minNum1 = 1;
        c.maxNum1 = 3;
        c.maxDenominator = 8;
        c.minMultiplier = minMultiplier;
        c.maxMultiplier = maxMultiplier;
        SkillTypeModel* skillType = makeFractionSkillType("SkillTypeFractionModel", c);
        RefArray* details = RefArray::createWith({SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(
            skillType, FractionAnswer::create(1, 2, 1, false), count)});
        // Replaces the earlier choice, so a later call within a test decides all runs after it.
        // The skill type is returned for comparison with the summaries.
        chooser_->choice.reset(
            TopicResultSubTypeSkillTypes::create()->initWithTopicResultSubTypeWithSkillTypes(makeTopic(1), details));
        return skillType;
    }

    FixedChooser* chooser_ = nullptr;
    TopicResultSubTypeSkillTypesFacade* previous_ = nullptr;
};

TEST_F(GeneratorRegistry, HoldsTheFortySixGeneratorsInOrder) {
    EquationGenerators* registry = EquationGenerators::getSharedInstance();
    EXPECT_EQ(EquationGenerators::getSharedInstance(), registry);
    RefArray* generators = registry->getGenerators();
    const std::vector<RegistryRow>& table = registryTable();
    ASSERT_EQ(table.size(), 46u);
    ASSERT_EQ(generators->count(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Adds the position, counted from 1, to a failure message. The tests below name generators
        // by the same number, while at() counts from 0.
        SCOPED_TRACE(std::to_string(i + 1) + " " + table[i].name);
        auto* generator = dynamic_cast<BaseEquationGenerator*>(generators->at(i));
        ASSERT_NE(generator, nullptr);
        EXPECT_TRUE(table[i].is(generator));
        EXPECT_EQ(generator->getSkillTypeClass()->text(), table[i].skillTypeClass);
        std::vector<int> served;
        for (RefCounted* value : *generator->getResultSubTypes()) served.push_back(static_cast<BoxedInteger*>(value)->getValue());
        // Compares whole vectors, so the sub-types must match in order as well as in value.
        EXPECT_EQ(served, table[i].resultSubTypes);
    }
    // The shared registry must survive a drain of the pool: the pointer taken at the start is
    // compared again afterwards.
    drain();
    EXPECT_EQ(EquationGenerators::getSharedInstance(), registry);
}

TEST_F(GeneratorRegistry, OnlyEqualityAdditionServesAdditionForAllEqualTo) {
    SkillTypeColumns c;
    SkillTypeModel* addition = makeSkillType("SkillTypeAdditionModel", c);
    std::vector<int> fitting;
    RefArray* generators = EquationGenerators::getSharedInstance()->getGenerators();
    for (std::size_t i = 0; i < generators->count(); ++i) {
        if (static_cast<BaseEquationGenerator*>(generators->at(i))->canGenerateForAndResultSubType(addition,
                                                                                                  makeResultSubType(3))) {
            fitting.push_back(static_cast<int>(i) + 1);
        }
    }
    // Holds positions counted from 1, so the expected list means that the first generator fits and
    // none of the others does.
    EXPECT_EQ(fitting, std::vector<int>{1});
}

TEST_F(GeneratorRegistry, EachGeometrySubTypeHasOneGenerator) {
    // Pairs a geometry code with the position, counted from 1, of the one generator that must
    // accept it. 0 means that none may, as for the unknown code, and turns into an empty list in
    // the comparison.
    const std::vector<std::pair<std::string, int>> codes = {
        {"NAMED_SHAPES", 37},          {"NAMED_SHAPES_ROTATED", 37},     {"N_SIDED_SHAPES", 38},
        {"N_SIDED_SHAPES_ROTATED", 38}, {"2D_3D", 39},                    {"O_C", 40},
        {"DEF_NON_DEF_ATTR_ROTATED", 41}, {"NON_DEF_ATTR_ROTATED", 42},  {"PART_RECT_CIR_N_EQUAL", 43},
        {"PART_SHAPE_N_EQUAL", 43},    {"NAMED_EQUAL_SIDES", 45},        {"N_EQUAL_SIDES", 45},
        {"SYMMETRY", 46},              {"UNKNOWN_CODE", 0}};
    RefArray* generators = EquationGenerators::getSharedInstance()->getGenerators();
    for (const auto& code : codes) {
        SkillTypeModel* record = makeGeometrySkillType(code.first);
        std::vector<int> fitting;
        for (std::size_t i = 0; i < generators->count(); ++i) {
            if (static_cast<BaseEquationGenerator*>(generators->at(i))->canGenerateForAndResultSubType(record,
                                                                                                      makeResultSubType(1)))
                fitting.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(fitting, code.second ? std::vector<int>{code.second} : std::vector<int>{}) << code.first;
    }
    FractionColumns shares;
    shares.subType = "PART_SHAPE_N_SHARES";
    // Index 43 is the 44th generator, the number absent from the table above: it serves the
    // geometric fraction class and not the geometry class, so it needs a record of its own.
    EXPECT_TRUE(static_cast<BaseEquationGenerator*>(generators->at(43))
                    ->canGenerateForAndResultSubType(makeFractionSkillType("SkillTypeGeometricFractionModel", shares),
                                                     makeResultSubType(3)));
}

TEST_F(GeneratorRegistry, ARunMergesTheShareOfEveryFittingGeneratorAndShuffles) {
    SkillTypeModel* halves = chooseHalves(12);
    // Two generators that both fit: each makes its full share.
    RefPtr<EquationGenerators> registry(makeAutoreleased<EquationGenerators>());
    // A separate registry is used because replacing the generators of the shared one would carry
    // over into other tests.
    registry->setGenerators(RefArray::createWith({EqualityFractionEquationGenerator::create(),
                                                  EqualityFractionEquationGenerator::create()}));
    SeededRandom seed(3);
    EquationGeneratorResponse* response =
        registry->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
            BoxedInteger::create(1), 12, nullptr, nullptr, false);
    EXPECT_EQ(chooser_->askedTotal, 12);
    EXPECT_EQ(chooser_->askedGenerators, registry->getGenerators());
    // The total is not split between the generators: each makes the 12 that the chosen details ask
    // for, which gives 24 equations and one summary per generator.
    EXPECT_EQ(response->getEquations()->count(), 24u);
    EXPECT_EQ(response->getTopicResultSubType(), chooser_->choice->getTopicResultSubType());
    ASSERT_EQ(response->getEquationsSummaries()->count(), 2u);
    for (RefCounted* entry : *response->getEquationsSummaries()) {
        EXPECT_EQ(static_cast<EquationSummary*>(entry)->getSkillType(), halves);
    }
    EXPECT_EQ(response->getAnswer()->description()->text(), "1\n\u2015\n2");
}

TEST_F(GeneratorRegistry, AGivenTopicResultSubTypeDecidesWhichGeneratorsFit) {
    chooseHalves(12);
    SeededRandom seed(3);
    // Under "Less Than" no generator serves a plain fraction skill type.
    EquationGeneratorResponse* response =
        EquationGenerators::getSharedInstance()
            ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                BoxedInteger::create(1), 12, nullptr, makeTopic(5, "Less Than"), false);
    // The given topic wins over the chooser's topic 1, for which the same skill type does find a
    // generator. The run ends with an empty response and a log entry, not with null.
    EXPECT_TRUE(response->getEquations()->empty());
    EXPECT_EQ(response->getTopicResultSubType()->getPromptPrefix()->text(), "Less Than");
    EXPECT_TRUE(logged("The board asked for 12 equations and got 0"));
}

TEST_F(GeneratorRegistry, GenerateForTotalEquationsLetsCandiesRepeat) {
    // With multiplier 1 every correct candy reads 1/2: only the limit stops repeats.
    chooseHalves(36);
    SeededRandom seed(5);
    EquationGeneratorResponse* free = EquationGenerators::getSharedInstance()->generateForTotalEquations(
        BoxedInteger::create(1), 36);
    EXPECT_EQ(chooser_->askedReference, nullptr);
    // Repeats are allowed here, yet the correct candies end at 15 of the 36.
    EXPECT_EQ(free->getCorrectEquations()->count(), 15u);
    EquationGeneratorResponse* limited =
        EquationGenerators::getSharedInstance()
            ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                BoxedInteger::create(1), 36, nullptr, nullptr, false);
    EXPECT_EQ(limited->getCorrectEquations()->count(), 4u);
    // The limit costs no candies: with only 4 correct ones, the other 32 places are filled with
    // wrong ones.
    EXPECT_EQ(limited->getEquations()->count(), 36u);
}

TEST_F(GeneratorRegistry, ANothingChosenRunGivesAnEmptyResponse) {
    // Makes the stub return null, so the registry has to build a response without any details.
    chooser_->choice.reset();
    EquationGeneratorResponse* response =
        EquationGenerators::getSharedInstance()->generateForTotalEquations(BoxedInteger::create(1), 36);
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->getEquations()->empty());
    EXPECT_TRUE(response->getEquationsSummaries()->empty());
}

TEST_F(GeneratorRegistry, AReferenceEquationIsHandedToTheChoice) {
    chooseHalves(6);
    // A blank equation is enough, since the test compares only the address that reaches the stub.
    Equation* reference = Equation::create();
    SeededRandom seed(1);
    EquationGenerators::getSharedInstance()
        ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
            BoxedInteger::create(1), 6, reference, nullptr, true);
    EXPECT_EQ(chooser_->askedReference, reference);
}

}  // namespace
