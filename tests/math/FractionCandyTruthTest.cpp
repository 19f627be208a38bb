/*
 * Plays a table of board set-ups through the generators and judges the candies by their displayed
 * text. A row from cases() names a generator, its column ranges and the relation a correct candy
 * must have to the answer. For each row the test builds 60 seeded boards: it chooses an answer,
 * requests 36 candies and passes those that are not fillers to problemsOf, which in turn sends
 * picture candies to pictureProblem. Both return messages instead of failing at once, so a row
 * runs on and reports its first ten problems together. The seed must be set before the answer is
 * chosen, and the pool drained after the board's last use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SpriteFrameCache.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "math/generators/EqualityAdditionOfFractionEquationGenerator.h"
#include "math/generators/EqualityComparisionFractionEquationGenerator.h"
#include "math/generators/EqualityDecimalEquivalentFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquivalentDecimalEquationGenerator.h"
#include "math/generators/EqualityWholeNumberFractionEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualSharesEquationGenerator.h"
#include "math/generators/GreaterThanFractionEquationGenerator.h"
#include "math/generators/LessThanFractionEquationGenerator.h"
#include "math/shapes/FractionShapeDetail.h"

// Every candy of the fraction and decimal boards, over many seeded boards,
// read as a child reads it and worked out in exact ratios: correct candies
// equal (or are below / above) the board's answer, wrong ones do not; no
// drawn denominator is 7; nothing is shown with a denominator beyond what the
// skill type supports; pictures show the fraction they stand for.
namespace {

// The relation that a correct candy's value must have to the answer's value, so Less means the
// candy is below the answer.
enum class Relation { Equal, Less, Greater };

// One row of the table. The generator is held as a factory and not as an object, so that each
// board can start with a fresh one.
struct TruthCase {
    std::string name;
    std::function<BaseEquationGenerator*()> create;
    std::string discriminator;
    FractionColumns columns;
    // Has to fit the relation below: the rows use 1 with Equal, 5 with Less and 6 with Greater.
    // The test asserts that the generator accepts the number before it asks for an answer.
    int resultSubType = 1;
    Relation relation = Relation::Equal;
};

void PrintTo(const TruthCase& c, std::ostream* os) { *os << c.name; }

// Wraps a generator class in a lambda that calls create() and returns the base pointer, so rows
// for unrelated classes share one factory type.
#define GEN(Class) [] { return static_cast<BaseEquationGenerator*>(Class::create()); }

// Argument order is numerator, denominator and multiplier as min/max pairs, then the largest
// answer, the largest wrong answer and the picture flag. minAnswer is not among them and keeps its
// default.
FractionColumns columns(int minNum1, int maxNum1, int minDen, int maxDen, int minMult, int maxMult, float maxAnswer,
                        float maxWrong, int visual, const std::string& subType = "") {
    FractionColumns c;
    c.minNum1 = minNum1;
    c.maxNum1 = maxNum1;
    c.minDenominator = minDen;
    c.maxDenominator = maxDen;
    c.minMultiplier = minMult;
    c.maxMultiplier = maxMult;
    c.maxAnswer = maxAnswer;
    c.maxWrongAnswer = maxWrong;
    c.isVisual = visual;
    c.subType = subType;
    return c;
}

// Whole numbers 1 to 6 with numerators from 2 to 24. The answer starts at 1 because the
// denominator is the numerator divided by it: 24 for the answer 6 gives 24/4. Denominators stop at
// 6, below the 7 that problemsOf reports.
FractionColumns wholeNumbers() {
    FractionColumns c = columns(2, 24, 1, 6, 1, 4, 6, 8, 0);
    c.minAnswer = 1;
    return c;
}

std::vector<TruthCase> cases() {
    const std::string fraction = "SkillTypeFractionModel";
    const std::string comparing = "SkillTypeComparingFractionModel";
    const std::string shares = "SkillTypeGeometricFractionModel";
    // Rows that end after the columns keep the defaults, result sub type 1 and Equal. The first
    // string becomes part of the test name, so it must be unique and free of spaces and
    // punctuation.
    return {
        {"EquivalentWritten", GEN(EqualityFractionEquationGenerator), fraction, columns(1, 5, 2, 6, 2, 4, 1, 1, 0)},
        {"EquivalentPictures", GEN(EqualityFractionEquationGenerator), fraction, columns(1, 3, 2, 4, 2, 3, 1, 1, 1)},
        {"UnitFractionPictures", GEN(EqualityFractionEquationGenerator), fraction, columns(1, 1, 2, 8, 1, 1, 1, 1, 1)},
        {"EquivalentUpToTenths", GEN(EqualityFractionEquationGenerator), fraction, columns(1, 9, 2, 10, 1, 3, 1, 1, 0)},
        {"WholeNumbers", GEN(EqualityWholeNumberFractionEquationGenerator), "SkillTypeWholeNumberFractionModel",
         wholeNumbers()},
        {"CompareEqualHalf", GEN(EqualityComparisionFractionEquationGenerator), comparing,
         columns(1, 7, 2, 8, 1, 2, 1, 1, 0, "FRAC_COMP_12")},
        {"CompareEqualSameDenominator", GEN(EqualityComparisionFractionEquationGenerator), comparing,
         columns(1, 7, 2, 8, 1, 1, 1, 1, 0, "FRAC_COMP_SD")},
        {"CompareEqualSameNumerator", GEN(EqualityComparisionFractionEquationGenerator), comparing,
         columns(1, 6, 2, 10, 1, 1, 1, 1, 0, "FRAC_COMP_SN")},
        {"LessThanHalf", GEN(LessThanFractionEquationGenerator), comparing,
         columns(1, 7, 2, 8, 1, 1, 1, 1, 0, "FRAC_COMP_12"), 5, Relation::Less},
        {"LessThanSameDenominator", GEN(LessThanFractionEquationGenerator), comparing,
         columns(1, 7, 2, 8, 1, 1, 1, 1, 0, "FRAC_COMP_SD"), 5, Relation::Less},
        {"LessThanSameNumerator", GEN(LessThanFractionEquationGenerator), comparing,
         columns(1, 6, 2, 10, 1, 1, 1, 1, 0, "FRAC_COMP_SN"), 5, Relation::Less},
        {"GreaterThanHalf", GEN(GreaterThanFractionEquationGenerator), comparing,
         columns(1, 7, 2, 8, 1, 1, 1, 1, 0, "FRAC_COMP_12"), 6, Relation::Greater},
        {"GreaterThanSameDenominator", GEN(GreaterThanFractionEquationGenerator), comparing,
         columns(1, 7, 2, 8, 1, 1, 1, 1, 0, "FRAC_COMP_SD"), 6, Relation::Greater},
        {"GreaterThanSameNumerator", GEN(GreaterThanFractionEquationGenerator), comparing,
         columns(1, 6, 2, 10, 1, 1, 1, 1, 0, "FRAC_COMP_SN"), 6, Relation::Greater},
        {"AdditionOfEqualFractions", GEN(EqualityAdditionOfFractionEquationGenerator), "SkillTypeAdditionOfFractionModel",
         columns(1, 7, 2, 8, 1, 1, 2, 2, 0)},
        {"AdditionWithMultipliers", GEN(EqualityAdditionOfFractionEquationGenerator), "SkillTypeAdditionOfFractionModel",
         columns(1, 4, 2, 6, 1, 2, 2, 2, 0)},
        {"DecimalCandiesOfTenths", GEN(EqualityDecimalEquivalentFractionEquationGenerator),
         "SkillTypeDecimalEquivalentFractionModel", columns(1, 9, 10, 10, 1, 1, 1, 1, 0)},
        {"DecimalCandiesOfHalvesToEighths", GEN(EqualityDecimalEquivalentFractionEquationGenerator),
         "SkillTypeDecimalEquivalentFractionModel", columns(1, 7, 2, 8, 1, 2, 1, 1, 0)},
        {"FractionCandiesOfTenths", GEN(EqualityFractionEquivalentDecimalEquationGenerator),
         "SkillTypeFractionEquivalentDecimalModel", columns(1, 9, 10, 10, 1, 1, 1, 1, 0)},
        {"FractionCandiesOfHalvesToEighths", GEN(EqualityFractionEquivalentDecimalEquationGenerator),
         "SkillTypeFractionEquivalentDecimalModel", columns(1, 7, 2, 8, 1, 2, 1, 1, 0)},
        {"EqualSharesOfShapes", GEN(GeometryPartitionShapeIntoEqualSharesEquationGenerator), shares,
         columns(1, 1, 2, 4, 1, 1, 1, 1, 1, "PART_SHAPE_N_SHARES")},
        {"EqualSharesOfRectanglesAndCircles", GEN(GeometryPartitionShapeIntoEqualSharesEquationGenerator), shares,
         columns(1, 1, 2, 4, 1, 1, 1, 1, 1, "PART_RECT_CIR_N_SHARES")},
        {"EqualSharesOfTwoParts", GEN(GeometryPartitionShapeIntoEqualSharesEquationGenerator), shares,
         columns(1, 2, 2, 6, 1, 1, 1, 1, 1, "PART_SHAPE_N_SHARES")},
    };
}

bool isDecimalCandyCase(const TruthCase& c) { return c.discriminator == "SkillTypeDecimalEquivalentFractionModel"; }
// Covers both directions, decimal candies and fraction candies. These are the boards on which a
// wrong candy may go past the supported denominator.
bool isDecimalCase(const TruthCase& c) {
    return isDecimalCandyCase(c) || c.discriminator == "SkillTypeFractionEquivalentDecimalModel";
}

class FractionCandyTruth : public ShapeSheetsFixture, public ::testing::WithParamInterface<TruthCase> {
protected:
    // Used twice: as the number of boards in a row, and at the end as the count that correct and
    // wrong candies must each exceed.
    static constexpr int kBoards = 60;
    static constexpr int kCandies = 36;

    // Problems with one candy; empty when it tells the truth.
    std::vector<std::string> problemsOf(const TruthCase& c, SkillTypeModel* skillType, FractionAnswer* answer,
                                        const Reading& asked, Equation* candy) {
        std::vector<std::string> problems;
        const std::string text = candy->description()->text();
        const Reading shown = readShown(text);
        if (!shown.ok) {
            problems.push_back("unreadable candy \"" + text + "\"");
            // Without a readable value none of the comparisons below would mean anything, so this
            // is the one early return.
            return problems;
        }
        const bool correct = candy->getIsCorrect();
        const Ratio a = asked.value;
        const Ratio v = shown.value;
        // Margin for the less-than and greater-than boards, kept as an exact ratio so that no
        // rounding decides a close case.
        const Ratio hundredth = Ratio::of(1, 100);
        switch (c.relation) {
            case Relation::Equal:
                // The flag and the equality must agree both ways. For the answer 1/3, a 2/6
                // flagged wrong fails just as a 3/6 flagged correct does.
                if (correct != (v == a)) problems.push_back(correct ? "correct but not equal" : "wrong but equal");
                break;
            case Relation::Less:
                // For the answer 1/2 a correct candy must be below 49/100, so 2/5 passes.
                if (correct && !(v + hundredth < a)) problems.push_back("correct but not clearly less");
                if (!correct && v < a) problems.push_back("wrong but less");
                // A wrong candy may equal the answer or lie more than a hundredth above it. For
                // 1/2, both 2/4 and 3/5 pass, while 2/5 is reported by this check and by the one
                // before it.
                if (!correct && v != a && !(v > a + hundredth)) problems.push_back("wrong but not clearly greater");
                break;
            case Relation::Greater:
                // Mirrors the Less case: for 1/2 a correct candy must be above 51/100, and a wrong
                // one must equal the half or be below 49/100.
                if (correct && !(v > a + hundredth)) problems.push_back("correct but not clearly greater");
                if (!correct && v > a) problems.push_back("wrong but greater");
                if (!correct && v != a && !(v + hundredth < a)) problems.push_back("wrong but not clearly less");
                break;
        }
        // The cast is not checked at run time, so every discriminator in the table has to produce
        // a SkillTypeFractionModel.
        const int maxSupported = static_cast<SkillTypeFractionModel*>(skillType)->getMaxSupportedDenominator();
        // Holds two entries for a sum, one for a single fraction and none for anything else. The
        // later checks on a size of 1 therefore leave sums out.
        std::vector<FractionAnswer*> parts;
        if (auto* sum = dynamic_cast<FractionAdditionAnswer*>(candy->getAnswer())) {
            parts = {sum->getLeft(), sum->getRight()};
            if (!shown.isSum) problems.push_back("a sum not written as one");
            // Equal value is not enough: 1/4 + 2/8 has matching addends by value but is reported
            // for its differing denominators.
            if (shown.left != shown.right || shown.leftDenominator != shown.rightDenominator)
                problems.push_back("the addends differ");
        } else if (auto* fraction = dynamic_cast<FractionAnswer*>(candy->getAnswer())) {
            parts = {fraction};
            // Compared by value, because the text may be reduced or a decimal: operands 6 and 200
            // agree with "0.03".
            if (Ratio::of(candy->getNum1(), candy->getNum2()) != v) problems.push_back("operands differ from the text");
        } else {
            problems.push_back("a candy without a fraction");
        }
        for (FractionAnswer* part : parts) {
            if (part->getNum2() == 7 || part->getRealNum2() == 7) problems.push_back("denominator 7");
            if (part->getNum2() < 1) problems.push_back("no denominator");
            if (part->getRealNum2() > maxSupported) {
                // Only the decimal-place error shows ten times the denominator.
                const bool placeError = isDecimalCase(c) && !correct && Ratio::of(v.n * 10, v.d) == a;
                // A decimal-place error is recognised by its value: for the answer 3/10 a wrong
                // 3/100 times ten gives 30/100, which equals the answer, so its large denominator
                // is accepted.
                if (!placeError) problems.push_back("denominator beyond " + std::to_string(maxSupported));
            }
        }
        // On same-denominator boards a candy may differ from the answer in its numerator alone.
        if (c.columns.subType == "FRAC_COMP_SD" && parts.size() == 1 && parts[0]->getNum2() != answer->getNum2())
            problems.push_back("another denominator");
        // On same-numerator boards it is the other way round, and the denominator alone may
        // differ.
        if (c.columns.subType == "FRAC_COMP_SN" && parts.size() == 1 && parts[0]->getNum1() != answer->getNum1())
            problems.push_back("another numerator");
        // Share boards keep the answer's numerator and vary the number of parts. For 1/3 a wrong
        // 1/4 passes, while a wrong candy in thirds would show the very share that was asked for.
        if (c.discriminator == "SkillTypeGeometricFractionModel") {
            if (parts.size() == 1 && parts[0]->getNum1() != answer->getNum1()) problems.push_back("another numerator");
            if (!correct && parts.size() == 1 && parts[0]->getNum2() == answer->getNum2())
                problems.push_back("a wrong share with the answer's denominator");
        }
        const char expectedOp = isDecimalCandyCase(c) ? 'd' : 'v';
        if (candy->getOp() != expectedOp) problems.push_back(std::string("operator ") + candy->getOp());
        // Sums are left out, since pictureProblem compares one shape with one numerator and
        // denominator.
        if (c.columns.isVisual == 1 && parts.size() == 1) {
            std::string picture = pictureProblem(parts[0], shown);
            if (!picture.empty()) problems.push_back(picture);
        }
        return problems;
    }

    // A picture must exist, be loaded and be cut into the denominator's parts.
    static std::string pictureProblem(FractionAnswer* part, const Reading& shown) {
        FractionShapeDetail* shape = part->getShapeDetail();
        if (shape == nullptr) return "a visual candy without a picture";
        const std::vector<int> avoided = shape->getPartsToAvoid();
        // Two limits apply to a shape: the shown denominator may not exceed its largest number of
        // parts, nor be one of the part counts it lists as avoided.
        if (shown.shownDenominator > shape->getMaxParts() ||
            std::find(avoided.begin(), avoided.end(), shown.shownDenominator) != avoided.end()) {
            return shape->getName() + " cannot be cut into " + std::to_string(shown.shownDenominator);
        }
        // A missing icon name becomes an empty string, which then fails the name check below
        // instead of being followed as a null pointer.
        std::string icon = part->getIconName() ? part->getIconName()->text() : "";
        // Built from the numbers on the candy, so the picture is held to what the player reads: a
        // shown 2/4 expects the shape's prefix followed by "_2_4".
        const std::string expected = shape->getPrefix() + "_" + std::to_string(shown.shownNumerator) + "_" +
                                     std::to_string(shown.shownDenominator);
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix and leaves room for a longer icon name.
        if (icon.rfind(expected, 0) != 0) return "picture " + icon + " for " + expected;
        // A well-formed name is not enough; the frame must already be in the cache under that name
        // with ".png" added.
        if (SpriteFrameCache::getInstance()->getSpriteFrameByName(icon + ".png") == nullptr)
            return "picture " + icon + " is not loaded";
        return "";
    }
};

TEST_P(FractionCandyTruth, EveryCandyTellsTheTruth) {
    const TruthCase& c = GetParam();
    int correct = 0;
    int wrong = 0;
    std::vector<std::string> failures;
    for (int board = 0; board < kBoards; ++board) {
        // The seeds run from 1000 to 1059, so the board number in a failure message leads back to
        // its seed: board 7 uses 1007.
        SeededRandom seed(1000u + static_cast<unsigned>(board));
        SkillTypeModel* skillType = makeFractionSkillType(c.discriminator, c.columns);
        ASSERT_NE(skillType, nullptr);
        RefPtr<BaseEquationGenerator> generator(c.create());
        TopicResultSubTypeModel* topic = makeTopic(c.resultSubType);
        // Asserted first, so that a row pairing a generator with the wrong skill type or sub type
        // fails here and not as a puzzling missing answer.
        ASSERT_TRUE(generator->canGenerateForAndResultSubType(skillType, topic->getResultSubType()));
        Answer* chosen =
            generator->chooseAnswerWithLastSessionAnswerAndResultSubType(skillType, nullptr, topic->getResultSubType());
        // Null here means either that no answer was found or that it is not a fraction; both end
        // the row.
        auto* answer = dynamic_cast<FractionAnswer*>(chosen);
        ASSERT_NE(answer, nullptr) << "board " << board << ": no answer";
        // The answer is read from its text in the same way as the candies, so the two sides are
        // compared as displayed.
        const Reading asked = readShown(answer->description()->text());
        ASSERT_TRUE(asked.ok) << answer->description()->text();
        EXPECT_NE(answer->getNum2(), 7);
        EXPECT_LE(answer->getRealNum2(), static_cast<SkillTypeFractionModel*>(skillType)->getMaxSupportedDenominator());
        if (c.columns.subType == "FRAC_COMP_12") {
            EXPECT_EQ(asked.value, Ratio::of(1, 2));
        }
        EquationGeneratorResponse* response =
            generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                skillType, topic, answer, nullptr, kCandies, false);
        // Fillers count towards the 36, so this checks the size of the board and not how many real
        // candies it holds.
        ASSERT_EQ(response->getEquations()->count(), static_cast<std::size_t>(kCandies));
        for (RefCounted* entry : *response->getEquations()) {
            auto* candy = static_cast<Equation*>(entry);
            if (candy->getOp() == 'i') continue;  // a filler
            // Counted before the candy is judged, so candies with problems are included in the
            // totals.
            candy->getIsCorrect() ? ++correct : ++wrong;
            for (const std::string& problem : problemsOf(c, skillType, answer, asked, candy)) {
                // The cap limits the report and not the checking. One candy can add several
                // entries, one for each problem found.
                if (failures.size() < 10) {
                    failures.push_back("board " + std::to_string(board) + ", answer " + asked.value.text() +
                                       ", candy \"" + candy->description()->text() + "\": " + problem);
                }
            }
        }
        // Comes after the last use of this board's answer, response and candies. The failures hold
        // copied strings, so they stay valid for the report after the loop.
        drainPool();
    }
    std::ostringstream all;
    for (const std::string& f : failures) all << f << "\n";
    EXPECT_TRUE(failures.empty()) << all.str();
    // More than 60 over 60 boards means above one per board on average. Without these two floors a
    // generator that returned little but fillers would pass.
    EXPECT_GT(correct, kBoards) << "too few correct candies";
    EXPECT_GT(wrong, kBoards) << "too few wrong candies";
}

INSTANTIATE_TEST_SUITE_P(FractionAndDecimalBoards, FractionCandyTruth, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<TruthCase>& info) { return info.param.name; });

}  // namespace
