/*
 * Checks how fraction, decimal, sum and shape answers describe themselves, and what scene they
 * build to explain a wrongly eaten candy. An answer holds its numbers, a multiplier and sometimes
 * a picture or texts set later, and those extras decide which prompt and which explanation it
 * gives. The explanation is built by the candy's answer, with the board's answer passed in. Tests
 * flatten the resulting node tree into a string to compare its content, then check positions of
 * single children. Shapes are picked by index from the shared ShapeDetailBuilder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/answers/AnswerUtils.h"
#include "math/answers/DecimalAnswer.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/answers/GeometryFractionAnswer.h"
#include "math/answers/GeometryPartitionShapeAnswer.h"
#include "math/answers/IntegralAnswer.h"
#include "math/answers/WholeFractionAnswer.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeDetailBuilder.h"

namespace {

// A line break on both sides of the bar stacks the numerator over the denominator within one
// string.
const std::string kBar = "\n\u2015\n";

class FractionAndShapeAnswers : public ShapeSheetsFixture {
protected:
    // The tests rely on index 0 being the circle: they expect the prompt "Circle" and a frame name
    // that begins with "circle_1_3". Reordering the list would break them.
    static FractionShapeDetail* circlePicture() {
        return static_cast<FractionShapeDetail*>(ShapeDetailBuilder::getSharedInstance()->getFractionShapes()->at(0));
    }
    // Index 4 has to stay the square, as the expected prompts and descriptions name it.
    static BaseShapeDetail* square() {
        return static_cast<BaseShapeDetail*>(ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes()->at(4));
    }
    // The texts of the labels under a node, depth first.
    static std::string labelsOf(SceneNode* node) {
        std::string texts;
        for (SceneNode* child : node->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) {
                texts += "[" + label->getString() + "]";
            } else if (dynamic_cast<Sprite*>(child)) {
                texts += "[sprite]";
            } else {
                texts += "{" + labelsOf(child) + "}";
            }
        }
        return texts;
    }
};

// The answer is given as a function because the parameter list is built before any fixture is set
// up; calling it inside the test makes the answer when the shape sheets are ready. The unnamed
// namespace keeps this type apart from the TextCase of the equation tests.
struct TextCase {
    const char* name;
    std::function<Answer*()> make;
    std::string description;
    std::string value;
};

// GoogleTest finds this overload through the argument's type and prints the case name on failure,
// instead of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class AnswerTexts : public FractionAndShapeAnswers, public ::testing::WithParamInterface<TextCase> {};

TEST_P(AnswerTexts, DescriptionAndValue) {
    Answer* answer = GetParam().make();
    EXPECT_EQ(answer->description()->text(), GetParam().description);
    EXPECT_EQ(answer->getEquationValue()->text(), GetParam().value);
    EXPECT_TRUE(answer->canBuildEquationDescription());
    // The whole number stays 0 for these kinds, even for eight quarters, whose value text is "2".
    // Code that needs the value has to read getEquationValue().
    EXPECT_EQ(answer->intValue(), 0);
}

// The multiplier scales both parts for display only: 3/4 times 2 reads 6 over 8, while the value
// stays 0.750. Decimals drop it from sight, so 3/10 times 10 still reads "0.3". Whole fractions
// cut the quotient, 7/2 = 3.5 to "3", and give "0" for a zero denominator rather than dividing.
// The last argument turns the case names into test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnswerTexts,
    ::testing::Values(
        TextCase{"ThreeQuartersShownInEighths", [] { return FractionAnswer::create(3, 4, 2, false); }, "6" + kBar + "8",
                 "0.750"},
        TextCase{"AThird", [] { return FractionAnswer::create(1, 3, 1, false); }, "1" + kBar + "3", "0.333"},
        TextCase{"AHalfAsADecimal", [] { return DecimalAnswer::create(1, 2, 1, false); }, "0.5", "0.5"},
        TextCase{"AQuarterAsADecimal", [] { return DecimalAnswer::create(1, 4, 1, false); }, "0.25", "0.25"},
        TextCase{"ThreeHundredthsAsADecimal", [] { return DecimalAnswer::create(3, 100, 1, false); }, "0.03", "0.03"},
        TextCase{"ThreeTenthsShownInHundredths", [] { return DecimalAnswer::create(3, 10, 10, false); }, "0.3", "0.3"},
        TextCase{"AWholeAsADecimal", [] { return DecimalAnswer::create(10, 10, 1, false); }, "1.0", "1.0"},
        TextCase{"EightQuarters", [] { return WholeFractionAnswer::create(8, 4, 1, false); }, "8" + kBar + "4", "2"},
        TextCase{"SevenHalvesCutToAWhole", [] { return WholeFractionAnswer::create(7, 2, 1, false); }, "7" + kBar + "2",
                 "3"},
        TextCase{"NoDenominator", [] { return WholeFractionAnswer::create(7, 0, 1, false); }, "7" + kBar + "0", "0"},
        TextCase{"AQuarterAndAQuarter",
                 [] {
                     // The description writes out both sides, while the value is that of the
                     // total, 1/4 + 1/4 = 0.500.
                     return FractionAdditionAnswer::create(FractionAnswer::create(1, 4, 1, false),
                                                           FractionAnswer::create(1, 4, 1, false));
                 },
                 "1" + kBar + "4+1" + kBar + "4", "0.500"},
        TextCase{"ASquareWithoutPrompt",
                 [] {
                     return GeometryAnswer::create(static_cast<BaseShapeDetail*>(
                         ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes()->at(4)));
                 },
                 "Square", "Square"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(FractionAndShapeAnswers, ClassNamesAndKinds) {
    EXPECT_EQ(FractionAnswer::create(1, 2, 1, false)->className(), "FractionAnswer");
    EXPECT_EQ(DecimalAnswer::create(1, 2, 1, false)->className(), "DecimalAnswer");
    EXPECT_EQ(WholeFractionAnswer::create(1, 1, 1, false)->className(), "WholeFractionAnswer");
    EXPECT_EQ(GeometryFractionAnswer::create(1, 2, 1, false)->className(), "GeometryFractionAnswer");
    EXPECT_EQ(GeometryPartitionShapeAnswer::create(2, 2, 1, false)->className(), "GeometryPartitionShapeAnswer");
    EXPECT_EQ(GeometryAnswer::create()->className(), "GeometryAnswer");
    // The kind checks accept the geometric variants too: a shape share passes as a fraction and a
    // partitioned shape as a whole fraction. A decimal does not pass as a fraction, although it is
    // created from the same four arguments.
    EXPECT_TRUE(AnswerUtils::isFraction(GeometryFractionAnswer::create(1, 2, 1, false)));
    EXPECT_TRUE(AnswerUtils::isWholeFraction(GeometryPartitionShapeAnswer::create(2, 2, 1, false)));
    EXPECT_FALSE(AnswerUtils::isFraction(DecimalAnswer::create(1, 2, 1, false)));
    EXPECT_TRUE(AnswerUtils::isDecimal(DecimalAnswer::create(1, 2, 1, false)));
    EXPECT_TRUE(AnswerUtils::isFractionAddition(FractionAdditionAnswer::create(FractionAnswer::create(1, 2, 1, false))));
}

// Fraction and decimal answers refuse even a fraction skill type, so a false result here says
// nothing about whether the numbers fit the skill.
TEST_F(FractionAndShapeAnswers, OnlyShapeAnswersSuitASkillType) {
    SkillTypeModel* shapes = makeGeometrySkillType("NAMED_SHAPES");
    FractionColumns c;
    SkillTypeModel* fractions = makeFractionSkillType("SkillTypeFractionModel", c);
    EXPECT_TRUE(GeometryAnswer::create(square())->isValidSkill(shapes));
    EXPECT_FALSE(GeometryAnswer::create(square())->isValidSkill(fractions));
    EXPECT_FALSE(FractionAnswer::create(1, 2, 1, false)->isValidSkill(fractions));
    EXPECT_FALSE(DecimalAnswer::create(1, 2, 1, false)->isValidSkill(fractions));
}

TEST_F(FractionAndShapeAnswers, ACopyTakesTheNumbersButNotThePicture) {
    FractionAnswer* original = FractionAnswer::create(2, 3, 2, true);
    original->setShapeDetail(circlePicture());
    original->setDescription(BoxedString::create("Shapes with thirds"));
    // Without this check the null icon of the copy would prove nothing, since the original might
    // have had none either.
    ASSERT_NE(original->getIconName(), nullptr);
    FractionAnswer* copy = FractionAnswer::create(original);
    EXPECT_EQ(copy->getNum1(), 2);
    EXPECT_EQ(copy->getNum2(), 3);
    EXPECT_EQ(copy->getMultipler(), 2);
    EXPECT_TRUE(copy->getIsVisual());
    EXPECT_EQ(copy->getShapeDetail(), nullptr);
    EXPECT_EQ(copy->getDescription(), nullptr);
    EXPECT_EQ(copy->getIcoName(), nullptr);
    EXPECT_EQ(copy->getIconName(), nullptr);
    EXPECT_EQ(copy->getIconPath(), nullptr);
    // The shown numbers are worked out from the copied ones: 2 x 2 = 4 over 3 x 2 = 6.
    EXPECT_EQ(copy->getRealNum1(), 4);
    EXPECT_EQ(copy->getRealNum2(), 6);
}

// A description set on the answer wins over the prefix passed in. Without one, plain fractions and
// sums fall back to that prefix, whereas shape answers ignore it: they use the name of their
// shape, or the empty text when they have no picture.
TEST_F(FractionAndShapeAnswers, PromptPrefixes) {
    BoxedString* prefix = BoxedString::create("Equal To");
    EXPECT_EQ(FractionAnswer::create(1, 2, 1, false)->getPromptPrefixFor(prefix), "Equal To");
    FractionAnswer* described = FractionAnswer::create(1, 2, 1, false);
    described->setDescription(BoxedString::create("Shapes with halves"));
    EXPECT_EQ(described->getPromptPrefixFor(prefix), "Shapes with halves");
    GeometryFractionAnswer* shares = GeometryFractionAnswer::create(1, 2, 1, true);
    EXPECT_EQ(shares->getPromptPrefixFor(prefix), "");
    shares->setShapeDetail(circlePicture());
    EXPECT_EQ(shares->getPromptPrefixFor(prefix), "Circle");
    EXPECT_EQ(GeometryAnswer::create(square())->getPromptPrefixFor(prefix), "Square");
    GeometryAnswer* board = GeometryAnswer::create(square());
    board->setDescription(BoxedString::create("All Squares"));
    EXPECT_EQ(board->getPromptPrefixFor(prefix), "All Squares");
    // With neither a shape nor a description this getter still returns a string object, an empty
    // one, so its text can be read without a null check.
    EXPECT_EQ(GeometryAnswer::create()->getNotNullDescription()->text(), "");
    EXPECT_EQ(FractionAdditionAnswer::create(FractionAnswer::create(1, 4, 1, false), FractionAnswer::create(1, 4, 1, false))
                  ->getPromptPrefixFor(prefix),
              "Equal To");
}

// One fraction serves as both sides, and they are the same object, so a change made through the
// left side shows on the right as well. An answer that is not a fraction yields null, which
// callers have to check for.
TEST_F(FractionAndShapeAnswers, ASumFromOneAnswerReachesItsFraction) {
    FractionAnswer* fraction = FractionAnswer::create(4, 6, 1, false);
    FractionAdditionAnswer* sides = FractionAdditionAnswer::create(fraction);
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->getLeft(), fraction);
    EXPECT_EQ(sides->getRight(), fraction);
    EXPECT_EQ(sides->getOp(), 0);
    EXPECT_EQ(FractionAdditionAnswer::create(IntegralAnswer::create(3)), nullptr);
}

// The candy asks the board's answer for the text, and the two geometric kinds can stand in for
// each other there. Any text set on the candy itself is not used: parts has one, yet gets the
// empty string against a whole-number board.
TEST_F(FractionAndShapeAnswers, TheErrorTextComesFromAGeometricBoardAnswerOnly) {
    GeometryFractionAnswer* board = GeometryFractionAnswer::create(1, 4, 1, true);
    board->setErrorDescription(BoxedString::create("is not Shape with quarter"));
    GeometryPartitionShapeAnswer* parts = GeometryPartitionShapeAnswer::create(4, 4, 1, true);
    parts->setErrorDescription(BoxedString::create("does not have 4 equal parts"));
    GeometryFractionAnswer* candy = GeometryFractionAnswer::create(1, 3, 1, true);
    EXPECT_EQ(candy->getErrorMessageFromCorrectAnswer(board), "is not Shape with quarter");
    EXPECT_EQ(candy->getErrorMessageFromCorrectAnswer(parts), "does not have 4 equal parts");
    EXPECT_EQ(candy->getErrorMessageFromCorrectAnswer(FractionAnswer::create(1, 4, 1, false)), "");
    EXPECT_EQ(parts->getErrorMessageFromCorrectAnswer(IntegralAnswer::create(4)), "");
}

// The picture is followed by the board's sentence, with no equals sign and no written 1/3, because
// this kind of board asks about shapes rather than values.
TEST_F(FractionAndShapeAnswers, AnEatenShareIsShownAsItsShapeNotAsAFraction) {
    GeometryFractionAnswer* board = GeometryFractionAnswer::create(1, 4, 1, true);
    board->setErrorDescription(BoxedString::create("is not Shape with quarter"));
    GeometryFractionAnswer* candy = GeometryFractionAnswer::create(1, 3, 1, true);
    candy->setShapeDetail(circlePicture());
    SceneNode* scene = candy->getFormattedErrorMessage(BoxedString::create("Equal To"), candy->description(), board);
    EXPECT_EQ(labelsOf(scene), "[sprite][is not Shape with quarter]");
    auto* icon = static_cast<Sprite*>(scene->getChildren()[0]);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the frame name open.
    EXPECT_EQ(icon->getFrameName().rfind("circle_1_3", 0), 0u);
    EXPECT_FLOAT_EQ(icon->getPosition().y, kWinHeight * 0.125f);
    EXPECT_FLOAT_EQ(icon->getScale(), kWinWidth / 10.0f / 128.0f);
}

// The scene teaches what the eaten picture was worth: it is set equal to the candy's own 1/3, and
// the board's 1/2 does not appear.
TEST_F(FractionAndShapeAnswers, AnEatenPictureIsShownEqualToItsFraction) {
    FractionAnswer* candy = FractionAnswer::create(1, 3, 1, true);
    candy->setShapeDetail(circlePicture());
    SceneNode* scene = candy->getFormattedErrorMessage(BoxedString::create("Equal To"), candy->description(),
                                                       FractionAnswer::create(1, 2, 1, true));
    EXPECT_EQ(labelsOf(scene), "[sprite][=]{[1][\u2015][3]}");
    const auto& parts = scene->getChildren();
    // Sizes and positions are fractions of the window width. The parts stand at about -0.067, 0.01
    // and 0.06 of it, so the child order here is also the order from left to right.
    EXPECT_FLOAT_EQ(parts[0]->getPositionX(), -kWinWidth / 15.0f);
    EXPECT_FLOAT_EQ(parts[0]->getScale(), kWinWidth / 10.0f / 128.0f);
    EXPECT_FLOAT_EQ(parts[1]->getPositionX(), kWinWidth * 0.2f / 20.0f);
    EXPECT_FLOAT_EQ(parts[1]->getAnchorPoint().y, 0.65f);
    EXPECT_FLOAT_EQ(parts[2]->getPositionX(), kWinWidth * 1.2f / 20.0f);
    EXPECT_FLOAT_EQ(parts[2]->getAnchorPoint().x, 0.0f);
}

// With no picture to explain, the candy's fraction is set against the board's: 1/3 != 1/2.
TEST_F(FractionAndShapeAnswers, AnEatenWrittenFractionIsShownNotEqualToTheAnswer) {
    FractionAnswer* candy = FractionAnswer::create(1, 3, 1, false);
    SceneNode* scene = candy->getFormattedErrorMessage(BoxedString::create("Equal To"), candy->description(),
                                                       FractionAnswer::create(1, 2, 1, false));
    EXPECT_EQ(labelsOf(scene), "[ !=]{[1][\u2015][3]}{[1][\u2015][2]}");
    // The sign is the first child but stands in the middle, at 0. The candy's fraction ends at its
    // position on the left (anchor 1) and the board's begins at its position on the right (anchor
    // 0), so wider numbers grow away from the sign.
    const auto& parts = scene->getChildren();
    EXPECT_FLOAT_EQ(parts[0]->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(parts[1]->getPositionX(), -kWinWidth * 0.0625f);
    EXPECT_FLOAT_EQ(parts[1]->getAnchorPoint().x, 1.0f);
    EXPECT_FLOAT_EQ(parts[2]->getPositionX(), kWinWidth / 13.0f);
    EXPECT_FLOAT_EQ(parts[2]->getAnchorPoint().x, 0.0f);
    // A visual candy that got no picture (a decimal board's) is explained in writing.
    FractionAnswer* unpictured = FractionAnswer::create(1, 3, 1, true);
    // Being visual is not enough to choose the picture form; a picture must have been set. The
    // null prompt and description show that the written form needs neither.
    EXPECT_EQ(labelsOf(unpictured->getFormattedErrorMessage(nullptr, nullptr, FractionAnswer::create(1, 2, 1, false))),
              "[ !=]{[1][\u2015][3]}{[1][\u2015][2]}");
}

// The total is the sum's own, 1/4 + 1/4 = 2/4, left unreduced, and the board's 3/4 is not shown.
// Inside the first group the plus comes after both fractions because it is the last child added.
TEST_F(FractionAndShapeAnswers, AnEatenSumIsShownEqualToItsTotal) {
    FractionAdditionAnswer* sum =
        FractionAdditionAnswer::create(FractionAnswer::create(1, 4, 1, false), FractionAnswer::create(1, 4, 1, false));
    SceneNode* scene = sum->getFormattedErrorMessage(BoxedString::create("Equal To"), sum->description(),
                                                     FractionAnswer::create(3, 4, 1, false));
    EXPECT_EQ(labelsOf(scene), "{{[1][\u2015][4]}{[1][\u2015][4]}[+]}[=]{[2][\u2015][4]}");
    const auto& parts = scene->getChildren();
    EXPECT_FLOAT_EQ(parts[0]->getPositionX(), -kWinWidth / 20.0f);
    EXPECT_FLOAT_EQ(parts[1]->getPositionX(), kWinWidth * 0.9f / 20.0f);
    EXPECT_FLOAT_EQ(parts[2]->getPositionX(), kWinWidth * 1.8f / 20.0f);
}

// The sentence belongs to the board, so the same candy gets a different text on another board.
// When the board has no error text the label is still there but empty, and the scene keeps its two
// children.
TEST_F(FractionAndShapeAnswers, AnEatenShapeCarriesTheBoardsExplanation) {
    GeometryAnswer* board = GeometryAnswer::create(square());
    board->setErrorDescription(BoxedString::create("is not a Square"));
    GeometryAnswer* candy = GeometryAnswer::create(
        static_cast<BaseShapeDetail*>(ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes()->at(0)));
    EXPECT_EQ(labelsOf(candy->getFormattedErrorMessage(nullptr, nullptr, board)), "[sprite][is not a Square]");
    EXPECT_EQ(labelsOf(candy->getFormattedErrorMessage(nullptr, nullptr, GeometryAnswer::create(square()))),
              "[sprite][]");
}

}  // namespace
