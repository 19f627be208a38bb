/*
 * Checks the label trees that the answer node builder makes for answers and equations: the texts,
 * their order, font, size, colours and positions. A test creates an answer, passes it to buildFor,
 * alone for the candy look or with a font and a size for the prompt look, and inspects the
 * children of the returned node. expectStack holds the shared expectations for a stacked fraction,
 * while a parameterised suite compares just the joined label texts of many answer kinds. The last
 * fixture switches the language to Russian for its test and puts English back afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "FractionGeometryRecords.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/answers/DecimalAnswer.h"
#include "math/answers/FloatingAnswer.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/answers/GeometryFractionAnswer.h"
#include "math/answers/IntegralAnswer.h"
#include "math/answers/WholeFractionAnswer.h"
#include "math/display/EquationAnswerNodeBuilder.h"

namespace {

// The helpers find labels by child index, so the order in which the builder adds them is part of
// what is tested.
class AnswerDisplayNodes : public ShapeSheetsFixture {
protected:
    EquationAnswerNodeBuilder* builder() { return EquationAnswerNodeBuilder::getSharedInstance(); }
    static float candySize() { return static_cast<float>(TessavonUtil::getSharedInstance()->unitToFontSize(0.21f)); }
    // The cast gives null for a child that is not a text label, so expectStack asserts on its
    // three pointers before it uses them.
    static TextLabel* label(SceneNode* node, std::size_t i) { return dynamic_cast<TextLabel*>(node->getChildren().at(i)); }

    // A stacked fraction: numerator above the bar, denominator below, at `size`.
    static void expectStack(SceneNode* node, const std::string& top, const std::string& bottom, float size) {
        // A failed ASSERT returns from this helper alone. The calling test runs on, so code after
        // expectStack must not count on the stack having been right.
        ASSERT_EQ(node->getChildrenCount(), 3u);
        TextLabel* numerator = label(node, 0);
        TextLabel* bar = label(node, 1);
        TextLabel* denominator = label(node, 2);
        ASSERT_TRUE(numerator && bar && denominator);
        EXPECT_EQ(numerator->getString(), top);
        EXPECT_EQ(bar->getString(), "\u2015");
        // The bar is one code point, U+2015, which takes three bytes in UTF-8. A size of 3
        // therefore shows that the text holds this one character and nothing else.
        EXPECT_EQ(bar->getString().size(), 3u);
        EXPECT_EQ(denominator->getString(), bottom);
        for (TextLabel* l : {numerator, bar, denominator}) {
            EXPECT_FLOAT_EQ(l->getFontSize(), size);
            EXPECT_FLOAT_EQ(l->getPositionX(), 0.0f);
            EXPECT_EQ(l->getTextColor(), ColorRgba::WHITE);
            EXPECT_TRUE(l->hasOutline());
            EXPECT_EQ(l->getOutlineColor(), ColorRgba::BLACK);
            // The product is cut to a whole number, not rounded: a factor of 1.3 gives 2.6 and so
            // a width of 2.
            EXPECT_EQ(l->getOutlineWidth(),
                      static_cast<int>(2.0f * TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor()));
        }
        EXPECT_EQ(numerator->getFontFile(), "Ubuntu-B.ttf");
        EXPECT_EQ(bar->getFontFile(), "Ubuntu-B.ttf");
        // The offsets come from each label's own height. With a height of 20 the numerator sits at
        // 10 and the denominator at -12, a little further from the bar.
        EXPECT_FLOAT_EQ(numerator->getPositionY(), 0.5f * numerator->getContentSize().height);
        EXPECT_FLOAT_EQ(bar->getPositionY(), 0.0f);
        EXPECT_FLOAT_EQ(denominator->getPositionY(), -0.6f * denominator->getContentSize().height);
    }
};

TEST_F(AnswerDisplayNodes, ThreeQuartersOnACandy) {
    SceneNode* node = builder()->buildFor(FractionAnswer::create(3, 4, 1, false));
    expectStack(node, "3", "4", candySize());
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(AnswerDisplayNodes, ThreeQuartersInThePromptAtFourFifthsOfItsSize) {
    SceneNode* node = builder()->buildFor(FractionAnswer::create(3, 4, 1, false), BoxedString::create("Lato-Black.ttf"), 50);
    // 50 * 0.8 gives 40. expectStack still asks for Ubuntu-B, so a fraction does not take the font
    // passed in, unlike a plain number.
    expectStack(node, "3", "4", 40.0f);
}

TEST_F(AnswerDisplayNodes, AFractionIsWrittenAsShown) {
    // The third argument scales both parts, 3 * 2 and 4 * 2, and the label shows 6 over 8 without
    // reducing it.
    expectStack(builder()->buildFor(FractionAnswer::create(3, 4, 2, false)), "6", "8", candySize());
}

TEST_F(AnswerDisplayNodes, AHalfAndAQuarter) {
    FractionAdditionAnswer* sum =
        FractionAdditionAnswer::create(FractionAnswer::create(1, 2, 1, false), FractionAnswer::create(1, 4, 1, false));
    SceneNode* node = builder()->buildFor(sum);
    ASSERT_EQ(node->getChildrenCount(), 3u);
    // The operator sits above both fractions.
    SceneNode* left = node->getChildren()[0];
    SceneNode* right = node->getChildren()[1];
    TextLabel* op = label(node, 2);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->getString(), "+");
    EXPECT_EQ(op->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(op->getFontSize(), 0.72f * candySize());
    EXPECT_FLOAT_EQ(op->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(op->getPositionY(), 0.0f);
    // The spacing follows the measured width of the operator: a plus sign 10 wide puts the
    // fractions at -22 and 22.
    const float width = op->getContentSize().width;
    EXPECT_FLOAT_EQ(left->getPositionX(), -2.2f * width);
    EXPECT_FLOAT_EQ(right->getPositionX(), 2.2f * width);
    expectStack(left, "1", "2", 0.9f * candySize());
    expectStack(right, "1", "4", 0.9f * candySize());
}

TEST_F(AnswerDisplayNodes, AHalfAndAQuarterInThePrompt) {
    FractionAdditionAnswer* sum =
        FractionAdditionAnswer::create(FractionAnswer::create(1, 2, 1, false), FractionAnswer::create(1, 4, 1, false));
    SceneNode* node = builder()->buildFor(sum, BoxedString::create("Lato-Black.ttf"), 50);
    ASSERT_EQ(node->getChildrenCount(), 3u);
    // In the prompt the operator and the fractions end up equal, as 50 * 0.72 and 50 * 0.9 * 0.8
    // are both 36. On a candy the fractions are larger, 0.9 against 0.72 of the candy size.
    EXPECT_FLOAT_EQ(label(node, 2)->getFontSize(), 36.0f);
    expectStack(node->getChildren()[0], "1", "2", 50 * 0.9f * 0.8f);
}

struct NodeCase {
    const char* name;
    // A callable and not a ready answer, because the table is built before any fixture is set up.
    // The answer is then created while its own test runs.
    std::function<Answer*()> make;
    bool prompt;
    std::string labels;  // the label texts, "|" between
};

// GoogleTest finds this function by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

class AnswerNodeForms : public AnswerDisplayNodes, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(AnswerNodeForms, LabelsOfEachForm) {
    Answer* answer = GetParam().make();
    SceneNode* node = GetParam().prompt ? builder()->buildFor(answer, BoxedString::create("Lato-Black.ttf"), 40)
                                        : builder()->buildFor(answer);
    std::string labels;
    // A node without children leaves the text empty, which is how the rows that expect "" check
    // that nothing is drawn.
    for (SceneNode* child : node->getChildren()) {
        auto* l = dynamic_cast<TextLabel*>(child);
        ASSERT_NE(l, nullptr);
        labels += (labels.empty() ? "" : "|") + l->getString();
    }
    EXPECT_EQ(labels, GetParam().labels);
}

// Taking the base type lets geometry and whole fractions through as well. The description is what
// empties the node: a whole fraction in the prompt shows "3" without one and nothing with one.
Answer* described(FractionAnswer* answer) {
    answer->setDescription(BoxedString::create("Shapes with halves"));
    return answer;
}

// The same kind can differ by place: 3/10 is written "0.3" in the prompt but has no label on a
// candy, and 12/4 is stacked on a candy although it is a whole number. The last lambda turns the
// case name into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, AnswerNodeForms,
    ::testing::Values(
        NodeCase{"FillerOnACandy", [] { return IntegralAnswer::create(-1); }, false, ""},
        NodeCase{"FillerInThePrompt", [] { return IntegralAnswer::create(-1); }, true, ""},
        NodeCase{"NumberOnACandy", [] { return IntegralAnswer::create(12); }, false, "12"},
        NodeCase{"FloatingNumber", [] { return FloatingAnswer::create(2.5f); }, true, "2.500000"},
        NodeCase{"DecimalInThePrompt", [] { return DecimalAnswer::create(3, 10, 1, false); }, true, "0.3"},
        NodeCase{"DecimalOnACandy", [] { return DecimalAnswer::create(3, 10, 1, false); }, false, ""},
        NodeCase{"WholeFractionInThePrompt", [] { return WholeFractionAnswer::create(3, 1, 1, false); }, true, "3"},
        NodeCase{"WholeFractionOnACandy", [] { return WholeFractionAnswer::create(12, 4, 1, false); }, false,
                 "12|\u2015|4"},
        NodeCase{"DescribedFractionOnACandy", [] { return described(GeometryFractionAnswer::create(1, 2, 1, true)); },
                 false, ""},
        NodeCase{"DescribedFractionInThePrompt", [] { return described(GeometryFractionAnswer::create(1, 2, 1, true)); },
                 true, ""},
        NodeCase{"DescribedWholeFractionInThePrompt", [] { return described(WholeFractionAnswer::create(2, 1, 1, false)); },
                 true, ""},
        NodeCase{"ShapeHasNoNode", [] { return GeometryAnswer::create(); }, false, ""}),
    [](const ::testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.name); });

TEST_F(AnswerDisplayNodes, AnEquationIsDrawnByItsAnswer) {
    // The cast picks the Equation overload, since a bare nullptr would fit the Answer overload
    // too. The result is an empty node, not null.
    EXPECT_EQ(builder()->buildFor(static_cast<Equation*>(nullptr))->getChildrenCount(), 0u);
    Equation* blank = Equation::createBlank();
    EXPECT_EQ(builder()->buildFor(blank)->getChildrenCount(), 0u);
    Equation* candy = Equation::create();
    candy->setAnswer(FractionAnswer::create(3, 4, 1, false));
    expectStack(builder()->buildFor(candy), "3", "4", candySize());
}

TEST_F(AnswerDisplayNodes, ANumberTakesTheGivenFont) {
    SceneNode* node = builder()->buildFor(IntegralAnswer::create(7), BoxedString::create("Lato-Black.ttf"), 40);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(label(node, 0)->getFontFile(), "Lato-Black.ttf");
    // A number keeps the full 40, where a fraction would shrink to four fifths.
    EXPECT_FLOAT_EQ(label(node, 0)->getFontSize(), 40.0f);
}

// In a language whose script the designed fonts lack, numbers and messages
// take the language's own font from the font roles; the bar glyph keeps its face.
class AnswerDisplayNodesInRussian : public AnswerDisplayNodes {
protected:
    void SetUp() override {
        AnswerDisplayNodes::SetUp();
        SettingsStore::getInstance()->close();  // the language is kept in this test's own folder
        // Dropping the instance first makes the next shared call build a new one, with nothing
        // held over from an earlier test.
        LocalizationSystem::destroyInstance();
        LocalizationSystem::sharedLocalSystem()->setLanguage(std::string("ru"));
    }
    void TearDown() override {
        // English is set before the instance and the store are let go, and the base fixture is
        // taken down last, so the steps of SetUp are undone while what they need still stands.
        LocalizationSystem::sharedLocalSystem()->setLanguage(std::string("en"));
        LocalizationSystem::destroyInstance();
        SettingsStore::getInstance()->close();
        AnswerDisplayNodes::TearDown();
    }
};

TEST_F(AnswerDisplayNodesInRussian, NumbersAndMessagesUseTheLanguagesFont) {
    SceneNode* node = builder()->buildFor(FractionAnswer::create(3, 4, 1, false));
    ASSERT_EQ(node->getChildrenCount(), 3u);
    EXPECT_EQ(label(node, 0)->getFontFile(), "Lato-Black.ttf");
    EXPECT_EQ(label(node, 1)->getFontFile(), "Ubuntu-B.ttf");
    EXPECT_EQ(label(node, 2)->getFontFile(), "Lato-Black.ttf");
    EXPECT_FLOAT_EQ(label(node, 0)->getFontSize(), 21.0f);

    Answer* answer = IntegralAnswer::create(7);
    // The font is checked both as the name the answer reports and on the node it builds, so a
    // difference between the two would show.
    EXPECT_EQ(answer->getErrorMessageFont()->text(), "Lato-Black.ttf");
    EXPECT_EQ(answer->getErrorMessageFontSize(), 60);
    auto* message = dynamic_cast<TextLabel*>(answer->getFormattedErrorMessageNode());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getFontFile(), "Lato-Black.ttf");
}

}  // namespace
