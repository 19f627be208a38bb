/*
 * Checks borderline rules of the geometry generators: which shapes fit a board and which are
 * offered as wrong, what prompt and error words a board carries, and which part counts and
 * pictures turn up. The fixture looks a shape up by name, wraps it in a board answer and tallies
 * the candies a generator draws for it, while other tests let the generator choose its own board.
 * A SeededRandom or ScriptedRandom object is created ahead of the draws it governs, so a failing
 * case can be replayed. Claims about what does or doesn't appear rest on hundreds of seeds.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/generators/GeometryDefiningAndNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryEqualSidesShapesEquationGenerator.h"
#include "math/generators/GeometryNSidedShapesEquationGenerator.h"
#include "math/generators/GeometryNamedShapesEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualPartsEquationGenerator.h"
#include "math/generators/GeometrySymmetryEquationGenerator.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeAttribute.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

class GeometryBoardEdgeCases : public ShapeSheetsFixture {
protected:
    // Scans the catalogue in order and returns the first shape with exactly this name, or nullptr
    // when none has it. The cast is unchecked, so the catalogue passed in must hold nothing but
    // BaseShapeDetail objects.
    static BaseShapeDetail* named(RefArray* catalogue, const std::string& name) {
        for (RefCounted* entry : *catalogue) {
            auto* shape = static_cast<BaseShapeDetail*>(entry);
            if (shape->getName() == name) return shape;
        }
        return nullptr;
    }
    static BaseShapeDetail* flat(const std::string& name) {
        return named(ShapeDetailBuilder::getSharedInstance()->getTwoDimentionalShapes(), name);
    }
    // A board answer for a flat shape, as the choice makes it.
    static GeometryAnswer* boardOf(BaseShapeDetail* shape, const std::string& colour = "") {
        // An empty colour leaves the colour attribute unset, which is how the tests about kind,
        // sides or symmetry build their boards; the blue squares test is the one that passes a
        // colour.
        GeometryAnswer* answer = GeometryAnswer::create(shape);
        if (!colour.empty()) answer->setAttribute(ShapeAttribute::create(ShapeAttributeType::Color, colour));
        return answer;
    }
    static std::string shapeOf(Equation* candy) {
        // Needs a candy whose answer is a GeometryAnswer. Candies of the equal parts boards carry
        // a FractionAnswer, which this unchecked cast would misread.
        return static_cast<GeometryAnswer*>(candy->getAnswer())->getShapeDetail()->getName();
    }
    static std::string prefixOf(Equation* candy) {
        return static_cast<GeometryAnswer*>(candy->getAnswer())->getShapeDetail()->getPrefix();
    }
    // The shapes of `draws` candies of one kind for the board answer.
    template <class Generator>
    std::map<std::string, int> candies(SkillTypeModel* skillType, Answer* board, bool correct, int draws = 400) {
        // Tallies candies under "prefix:name" keys such as "square:Square", so a shape that kept
        // its name but changed its picture prefix would become a separate entry and upset the size
        // checks. One generator serves the whole run of draws.
        RefPtr<Generator> generator(Generator::create());
        std::map<std::string, int> seen;
        for (int i = 0; i < draws; ++i) {
            // Seeding with the loop index gives each draw its own fixed starting point, and the
            // object lives to the end of the iteration, so it covers the generate call below.
            SeededRandom seed(static_cast<unsigned>(i));
            Equation* candy = correct ? generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, board)
                                      : generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, board);
            // Draws that yield no candy are left out, so the tallied counts may add up to less
            // than `draws`.
            if (candy == nullptr) continue;
            EXPECT_EQ(candy->getIsCorrect(), correct);
            ++seen[prefixOf(candy) + ":" + shapeOf(candy)];
        }
        return seen;
    }
};

// A square has what a rectangle needs, so on a rectangle board it must come up among the correct
// candies and stay out of the wrong ones. Both directions are checked, because a generator
// comparing plain names would fail each of them.
TEST_F(GeometryBoardEdgeCases, AllRectanglesTakesSquaresAndNeverGivesThemAsWrong) {
    SkillTypeModel* skillType = makeGeometrySkillType("NAMED_SHAPES");
    GeometryAnswer* board = boardOf(flat("Rectangle"));
    const auto correct = candies<GeometryNamedShapesEquationGenerator>(skillType, board, true);
    EXPECT_EQ(correct.size(), 2u);
    EXPECT_TRUE(correct.count("rectangle:Rectangle"));
    EXPECT_TRUE(correct.count("square:Square"));
    const auto wrong = candies<GeometryNamedShapesEquationGenerator>(skillType, board, false);
    EXPECT_FALSE(wrong.count("square:Square"));
    EXPECT_FALSE(wrong.count("rectangle:Rectangle"));
    // The exact size fails both when one of the other shapes stops being drawn and when an extra
    // one slips in.
    EXPECT_EQ(wrong.size(), 6u);
}

// The reverse of the rectangle board: a rectangle need not be a square, so here a single shape is
// correct and the rectangle has to be available as a wrong candy.
TEST_F(GeometryBoardEdgeCases, AllSquaresGivesRectanglesAsWrong) {
    SkillTypeModel* skillType = makeGeometrySkillType("NAMED_SHAPES");
    GeometryAnswer* board = boardOf(flat("Square"));
    const auto correct = candies<GeometryNamedShapesEquationGenerator>(skillType, board, true);
    EXPECT_EQ(correct.size(), 1u);
    EXPECT_TRUE(correct.count("square:Square"));
    EXPECT_TRUE(candies<GeometryNamedShapesEquationGenerator>(skillType, board, false).count("rectangle:Rectangle"));
}

TEST_F(GeometryBoardEdgeCases, NSidedNeverAsksForCirclesButMayShowThemAsWrong) {
    SkillTypeModel* skillType = makeGeometrySkillType("N_SIDED_SHAPES");
    RefPtr<GeometryNSidedShapesEquationGenerator> generator(GeometryNSidedShapesEquationGenerator::create());
    std::set<std::string> prompts;
    for (unsigned s = 0; s < 300; ++s) {
        SeededRandom seed(s);
        // With nullptr as the reference there is no earlier prompt to avoid, so each seed chooses
        // freely.
        auto* board = static_cast<GeometryAnswer*>(generator->chooseNextAnswerAndReference(skillType, nullptr));
        EXPECT_NE(board->getShapeDetail()->getName(), "Circle");
        prompts.insert(board->getDescription()->text());
    }
    // Comparing whole sets proves two things at once: each of these five prompts is reachable, and
    // no other prompt, such as one for a shape without sides, was produced in 300 choices.
    EXPECT_EQ(prompts, (std::set<std::string>{"3 Sided Shapes", "4 Sided Shapes", "5 Sided Shapes", "6 Sided Shapes",
                                              "10 Sided Shapes"}));
    EXPECT_TRUE(candies<GeometryNSidedShapesEquationGenerator>(skillType, boardOf(flat("Square")), false)
                    .count("circle:Circle"));
}

// The board shape is a diamond, yet what counts is four sides of equal length, so the square is
// just as correct. Rectangles and quadrilaterals have the right number of sides but not equal
// ones, which makes them the telling wrong candies.
TEST_F(GeometryBoardEdgeCases, FourEqualSidesAreDiamondsAndSquares) {
    SkillTypeModel* skillType = makeGeometrySkillType("N_EQUAL_SIDES");
    GeometryAnswer* board = boardOf(flat("Diamond"));
    const auto correct = candies<GeometryEqualSidesShapesEquationGenerator>(skillType, board, true);
    EXPECT_EQ(correct.size(), 2u);
    EXPECT_TRUE(correct.count("diamond:Diamond") && correct.count("square:Square"));
    // Twice the default number of draws, since five different wrong shapes must each turn up at
    // least once.
    const auto wrong = candies<GeometryEqualSidesShapesEquationGenerator>(skillType, board, false, 800);
    EXPECT_TRUE(wrong.count("rectangle:Rectangle"));
    EXPECT_TRUE(wrong.count("quad:Quadrilateral"));
    EXPECT_TRUE(wrong.count("triangle:Triangle") && wrong.count("hexa:Hexagon") && wrong.count("circle:Circle"));
    EXPECT_FALSE(wrong.count("diamond:Diamond") || wrong.count("square:Square"));
}

// A square can be a wrong candy on this board as long as its colour differs. The test therefore
// allows squares but requires another colour, both in the attribute and in the picture name.
TEST_F(GeometryBoardEdgeCases, AWrongSquareOnABlueSquaresBoardIsNeverBlue) {
    SkillTypeModel* skillType = makeGeometrySkillType("DEF_NON_DEF_ATTR_ROTATED");
    GeometryAnswer* board = boardOf(flat("Square"), "blue");
    RefPtr<GeometryDefiningAndNonDefiningAttributeEquationGenerator> generator(
        GeometryDefiningAndNonDefiningAttributeEquationGenerator::create());
    int squares = 0;
    int made = 0;
    for (unsigned s = 0; s < 1000; ++s) {
        SeededRandom seed(s);
        Equation* candy = generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, board);
        ASSERT_NE(candy, nullptr);
        ++made;
        auto* shown = static_cast<GeometryAnswer*>(candy->getAnswer());
        if (shapeOf(candy) == "Square") {
            ++squares;
            EXPECT_NE(shown->getAttribute()->getStringValue(), "blue");
            // Searching with rfind from position 0 is a starts-with test, so "square_blue copy"
            // would be caught too.
            EXPECT_EQ(shown->getIconName()->text().rfind("square_blue", 0), std::string::npos);
        }
        EXPECT_TRUE(shown->getRotated());
    }
    // One in five starts from the square itself, one in eight of the rest draws it.
    EXPECT_GT(squares, made * 22 / 100);
    // The expected share is 1/5 + 4/5 × 1/8 = 0.3, or about 300 squares in 1000 candies. The
    // limits, above 220 and below 380, leave room for random spread and still notice a changed
    // weighting.
    EXPECT_LT(squares, made * 38 / 100);
}

TEST_F(GeometryBoardEdgeCases, SymmetryCandiesShowTheAskedKindInAllItsPictures) {
    SkillTypeModel* skillType = makeGeometrySkillType("SYMMETRY");
    GeometryAnswer* board =
        boardOf(named(ShapeDetailBuilder::getSharedInstance()->getSymmetryTwoDimentionalShapes(), "Asymmetrical"));
    RefPtr<GeometrySymmetryEquationGenerator> generator(GeometrySymmetryEquationGenerator::create());
    std::set<std::string> pictures;
    for (unsigned s = 0; s < 400; ++s) {
        SeededRandom seed(s);
        Equation* candy = generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, board);
        ASSERT_NE(candy, nullptr);
        EXPECT_EQ(shapeOf(candy), "Asymmetrical");
        std::string icon = static_cast<GeometryAnswer*>(candy->getAnswer())->getIconName()->text();
        // Cuts the " copy" ending so that two variants of a picture count once: "asymmetrical_3
        // copy" becomes "asymmetrical_3". Without that ending, find returns npos and substr keeps
        // the whole name.
        pictures.insert(icon.substr(0, icon.find(" copy")));
    }
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_TRUE(pictures.count("asymmetrical_1") && pictures.count("asymmetrical_8"));
}

// One row of inputs and expected texts. `all` picks between the "All ..." wording and the folding
// wording, and for the folding wording the error text is the prompt of the opposite kind.
struct SymmetryWording {
    bool all;
    bool symmetrical;
    const char* prompt;
    const char* error;
};

TEST_F(GeometryBoardEdgeCases, SymmetryPromptsMatchTheAskedKind) {
    RefPtr<GeometrySymmetryEquationGenerator> generator(GeometrySymmetryEquationGenerator::create());
    const SymmetryWording table[] = {
        {true, true, "All Symmetrical", "is not a Symmetrical Shape"},
        {true, false, "All Asymmetrical", "is not a Asymmetrical Shape"},
        {false, true, "Can be folded in half", "Cannot be folded in half"},
        {false, false, "Cannot be folded in half", "Can be folded in half"},
    };
    for (const SymmetryWording& w : table) {
        EXPECT_EQ(generator->getPromptFor(w.all, w.symmetrical), w.prompt);
        EXPECT_EQ(generator->getErrorPromptFor(w.all, w.symmetrical), w.error);
    }
}

// The allowed range runs from 6 to 8, so 7 lies inside it and has to be skipped both when a board
// is chosen and when a wrong candy is made. That leaves 6 and 8, and the exact sets also demand
// that both are reached.
TEST_F(GeometryBoardEdgeCases, EqualPartsNeverChooseOrShowSeven) {
    SkillTypeModel* skillType = makeGeometrySkillType("PART_SHAPE_N_EQUAL", 1, 6, 8);
    RefPtr<GeometryPartitionShapeIntoEqualPartsEquationGenerator> generator(
        GeometryPartitionShapeIntoEqualPartsEquationGenerator::create());
    std::set<int> asked;
    std::set<int> shown;
    for (unsigned s = 0; s < 300; ++s) {
        SeededRandom seed(s);
        auto* board = static_cast<FractionAnswer*>(generator->chooseNextAnswerAndReference(skillType, nullptr));
        ASSERT_NE(board, nullptr);
        asked.insert(board->getNum2());
        Equation* wrong = generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, board);
        ASSERT_NE(wrong, nullptr);
        shown.insert(wrong->getNum2());
    }
    EXPECT_EQ(asked, (std::set<int>{6, 8}));
    EXPECT_EQ(shown, (std::set<int>{6, 8}));
}

// Equal lower and upper limits fix the count at 5, so the shape is the only thing left to vary.
// Both the chosen board and the candy made for it must then be circles.
TEST_F(GeometryBoardEdgeCases, FivePartsOfRectanglesAndCirclesAreAlwaysCircles) {
    SkillTypeModel* skillType = makeGeometrySkillType("PART_RECT_CIR_N_EQUAL", 1, 5, 5);
    RefPtr<GeometryPartitionShapeIntoEqualPartsEquationGenerator> generator(
        GeometryPartitionShapeIntoEqualPartsEquationGenerator::create());
    for (unsigned s = 0; s < 100; ++s) {
        SeededRandom seed(s);
        auto* board = static_cast<FractionAnswer*>(generator->chooseNextAnswerAndReference(skillType, nullptr));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getShapeDetail()->getName(), "Circle");
        EXPECT_EQ(board->getDescription()->text(), "Shapes with 5 equal parts");
        Equation* candy = generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, board);
        ASSERT_NE(candy, nullptr);
        auto* parts = static_cast<FractionAnswer*>(candy->getAnswer());
        EXPECT_EQ(parts->getShapeDetail()->getName(), "Circle");
        EXPECT_EQ(parts->getIconName()->text().rfind("circle_5_5", 0), 0u);
    }
}

TEST_F(GeometryBoardEdgeCases, ThePreviousPromptIsNotAskedAgainAndNoReferenceTakesTheFirstDraw) {
    SkillTypeModel* skillType = makeGeometrySkillType("NAMED_SHAPES");
    RefPtr<GeometryNamedShapesEquationGenerator> generator(GeometryNamedShapesEquationGenerator::create());
    {
        // The braces end this script's lifetime before the next one is set up, so the two scripted
        // sequences don't mix.
        ScriptedRandom script({4});  // the square
        Answer* first = generator->chooseNextAnswerAndReference(skillType, nullptr);
        EXPECT_EQ(first->description()->text(), "All Squares");
        EXPECT_EQ(static_cast<GeometryAnswer*>(first)->getErrorDescription()->text(), "is not a Square");
    }
    {
        ScriptedRandom script({4, 3});  // the square, refused, then the rectangle
        // The previous board is identified by its prompt text. The first scripted draw leads to
        // "All Squares" again, is turned down and logged, and the second value then decides the
        // board.
        Answer* next = generator->chooseNextAnswerAndReference(skillType, BoxedString::create("All Squares"));
        EXPECT_EQ(next->description()->text(), "All Rectangles");
        EXPECT_TRUE(logged("########Not choosing an answer that was chosen previously!"));
    }
}

TEST_F(GeometryBoardEdgeCases, ShapeBoardsRepeatCandiesFreely) {
    // Only a circle is a circle: every correct candy reads "Circle".
    SkillTypeModel* skillType = makeGeometrySkillType("NAMED_SHAPES");
    RefPtr<GeometryNamedShapesEquationGenerator> generator(GeometryNamedShapesEquationGenerator::create());
    SeededRandom seed(9);
    // Asks for 36 equations although one shape alone can be correct. Reaching 15 correct ones is
    // possible only if the same shape may come back, even with the last argument false.
    EquationGeneratorResponse* response =
        generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
            skillType, makeTopic(1), boardOf(flat("Circle")), nullptr, 36, false);
    EXPECT_EQ(response->getCorrectEquations()->count(), 15u);
}

TEST_F(GeometryBoardEdgeCases, AnEatenWrongShapeIsShownAboveTheBoardsExplanation) {
    SkillTypeModel* skillType = makeGeometrySkillType("NAMED_SHAPES");
    RefPtr<GeometryNamedShapesEquationGenerator> generator(GeometryNamedShapesEquationGenerator::create());
    SeededRandom seed(2);
    Answer* board = nullptr;
    // Keeps choosing under one seed until the squares board appears, at most 50 times. The null
    // test comes first so that the first pass doesn't read a missing board, and the assertion
    // after the loop stops the test if the squares never came.
    for (int i = 0; i < 50 && (board == nullptr || board->description()->text() != "All Squares"); ++i) {
        board = generator->chooseNextAnswerAndReference(skillType, nullptr);
    }
    ASSERT_EQ(board->description()->text(), "All Squares");
    Equation* wrong = generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, board);
    ASSERT_NE(wrong, nullptr);
    // The wrong candy's own answer builds the message, but the board is passed along too: the
    // picture comes from the candy and the words from the board.
    SceneNode* scene = wrong->getAnswer()->getFormattedErrorMessage(BoxedString::create("Equal To"),
                                                                    wrong->description(), board);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    auto* icon = dynamic_cast<Sprite*>(scene->getChildren()[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFrameName(), static_cast<GeometryAnswer*>(wrong->getAnswer())->getIconName()->text() + ".png");
    // The scale follows the window width; a width of 1280, for instance, would give 1280 / 10 /
    // 128 = 1.0.
    EXPECT_FLOAT_EQ(icon->getScale(), kWinWidth / 10.0f / 128.0f);
    EXPECT_FLOAT_EQ(icon->getPositionY(), kWinHeight * 0.125f);
    auto* explanation = dynamic_cast<TextLabel*>(scene->getChildren()[1]);
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->getString(), "is not a Square");
    EXPECT_FLOAT_EQ(explanation->getAnchorPoint().y, 1.0f);
}

}  // namespace
