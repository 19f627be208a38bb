/*
 * Checks how an equation generator response starts out, merges, shuffles and rebalances its
 * equations. Each test builds responses from pairs of a number and a correctness mark, then
 * compares the equations' texts, so both the content and the order of the list are verified.
 * Random draws are scripted, which makes the shuffle predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "math/answers/IntegralAnswer.h"

namespace {

class GenerationResponse : public ::testing::Test {
protected:
    // Drains the pool after each test, so pointers obtained from create() must not be kept beyond
    // it.
    void TearDown() override { drainPool(); }

    // Equations "k+0" for k in values, correct where marked.
    static EquationGeneratorResponse* responseOf(const std::vector<std::pair<int, bool>>& equations) {
        // Starts without a topic result sub-type, so the equations appended below are the whole
        // content.
        EquationGeneratorResponse* response = EquationGeneratorResponse::create()->initWithTopicResultSubType(nullptr);
        for (const auto& e : equations) {
            Equation* equation = Equation::create();
            equation->setNum1(e.first);
            equation->setNum2(0);
            equation->setOp('+');
            // Zero is the second operand, so the answer equals the first number and the number
            // alone identifies the equation.
            equation->setAnswer(IntegralAnswer::create(e.first));
            equation->setIsCorrect(e.second);
            response->getEquations()->append(equation);
        }
        return response;
    }

    // Keeps list order, so comparisons also catch misplaced entries. The cast is unchecked: the
    // array must hold nothing but Equation objects.
    static std::vector<std::string> texts(RefArray* equations) {
        std::vector<std::string> result;
        for (RefCounted* entry : *equations) result.push_back(static_cast<Equation*>(entry)->description()->text());
        return result;
    }

    static int correctCount(EquationGeneratorResponse* response) {
        return static_cast<int>(response->getCorrectEquations()->count());
    }
};

// The answer exists from the start: its class is the base Answer and its combined text is empty.
TEST_F(GenerationResponse, StartsEmptyWithAPlainAnswer) {
    EquationGeneratorResponse* response = EquationGeneratorResponse::create()->initWithTopicResultSubType(nullptr);
    EXPECT_EQ(0u, response->getEquations()->count());
    EXPECT_EQ(0u, response->getEquationsSummaries()->count());
    EXPECT_EQ("Answer", response->getAnswer()->className());
    EXPECT_EQ(0u, response->getCorrectEquations()->count());
    EXPECT_EQ(0u, response->getWrongEquations()->count());
    EXPECT_EQ("", response->getAllCombinedAnswers()->text());
}

TEST_F(GenerationResponse, MergeAppendsInOrderAndTakesTheOthersAnswer) {
    EquationGeneratorResponse* first = responseOf({{1, true}, {2, false}});
    first->assignAnswer(IntegralAnswer::create(5));
    EquationGeneratorResponse* second = responseOf({{3, false}, {4, true}});
    Answer* otherAnswer = IntegralAnswer::create(9);
    second->assignAnswer(otherAnswer);
    second->getEquationsSummaries()->append(EquationSummary::create());

    // Merging null must change nothing: still two equations and the answer 5.
    first->mergeFrom(nullptr);
    EXPECT_EQ(2u, first->getEquations()->count());
    EXPECT_EQ("5", first->getAllCombinedAnswers()->text());

    first->mergeFrom(second);
    EXPECT_EQ((std::vector<std::string>{"1+0", "2+0", "3+0", "4+0"}), texts(first->getEquations()));
    // Compares pointers, so the merged response must hold the very same answer object, not an
    // equal copy.
    EXPECT_EQ(otherAnswer, first->getAnswer());
    EXPECT_EQ(1u, first->getEquationsSummaries()->count());
    // The correct and wrong lists follow the merged order, which mixes entries from both
    // responses.
    EXPECT_EQ((std::vector<std::string>{"1+0", "4+0"}), texts(first->getCorrectEquations()));
    EXPECT_EQ((std::vector<std::string>{"2+0", "3+0"}), texts(first->getWrongEquations()));
}

TEST_F(GenerationResponse, ShuffleSwapsDrawnPairsHalfTheCountPlusOneTimes) {
    EquationGeneratorResponse* response = responseOf({{0, true}, {1, true}, {2, true}, {3, true}, {4, true}});
    // 5 / 2 + 1 = 3 swaps: (0,4), (1,3), (2,2).
    ScriptedRandom random({0, 4, 1, 3, 2, 2, 7});
    response->randomizeEquations();
    // The first swap gives 4,1,2,3,0 and the second 4,3,2,1,0; the third swaps position 2 with
    // itself.
    EXPECT_EQ((std::vector<std::string>{"4+0", "3+0", "2+0", "1+0", "0+0"}), texts(response->getEquations()));
    // Six values are drawn in pairs, so the trailing 7 must remain; a different count would mean
    // extra or missing swaps.
    EXPECT_EQ(1u, random.remaining());

    // A single equation still draws one pair, since 1 / 2 + 1 = 1, and the 5 is left over.
    EquationGeneratorResponse* single = responseOf({{8, true}});
    ScriptedRandom one({0, 0, 5});
    single->randomizeEquations();
    EXPECT_EQ((std::vector<std::string>{"8+0"}), texts(single->getEquations()));
    EXPECT_EQ(1u, one.remaining());
}

// The total never changes: surplus entries of one kind are replaced by copies of the other, from
// the front. In threeOfTenToFive, two more correct ones are needed, so wrong entries 1 and 3
// become copies of correct entries 0 and 2.
TEST_F(GenerationResponse, BalancingOverwritesTheOtherKindInOrder) {
    struct BalanceCase {
        const char* name;
        std::vector<std::pair<int, bool>> equations;
        int desired;
        std::vector<std::string> textsAfter;
        int correctAfter;
    };
    // In fourToTwo, 0 and 1 both become the only wrong equation, 2. In sourcesWrapAround, the
    // single correct equation is used twice. The last two rows have no equation of the kind to
    // copy, so the list stays as it was and the desired count is not reached.
    const std::vector<BalanceCase> cases = {
        {"threeOfTenToFive",
         {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}, {6, false}, {7, false}, {8, false},
          {9, false}},
         5,
         {"0+0", "0+0", "2+0", "2+0", "4+0", "5+0", "6+0", "7+0", "8+0", "9+0"},
         5},
        {"fourToTwo",
         {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}},
         2,
         {"2+0", "2+0", "2+0", "3+0", "4+0"},
         2},
        {"sourcesWrapAround",
         {{0, true}, {1, false}, {2, false}, {3, false}},
         3,
         {"0+0", "0+0", "0+0", "3+0"},
         3},
        {"alreadyBalanced", {{0, true}, {1, false}}, 1, {"0+0", "1+0"}, 1},
        {"noSourceToCopySkips", {{0, false}, {1, false}}, 1, {"0+0", "1+0"}, 0},
        {"nothingWrongToCopySkips", {{0, true}, {1, true}}, 0, {"0+0", "1+0"}, 2},
    };
    for (const BalanceCase& c : cases) {
        EquationGeneratorResponse* response = responseOf(c.equations);
        response->adjustCorrectAndWrongEquations(c.desired);
        EXPECT_EQ(c.textsAfter, texts(response->getEquations())) << c.name;
        // Texts alone would not show whether the correctness mark was copied too, so the count is
        // checked as well.
        EXPECT_EQ(c.correctAfter, correctCount(response)) << c.name;
        // Releases each case's objects before the next one; response must not be used after this.
        drainPool();
    }
}

}  // namespace
