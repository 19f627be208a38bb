/*
 * Drives the board building in BaseEquationGenerator with a stub in place of real arithmetic, so
 * that counts, retries, the choice of skill type and the summaries can be checked exactly. The
 * stub hands out scripted correct values and marks wrong equations with their index, while the
 * base class decides how often to ask, of which skill type, and when to give up. A test scripts
 * the stub first, calls generate(), then reads the response's lists and summaries. Random draws
 * are scripted or seeded where a test depends on them, and objects made along the way live until
 * the pool is drained.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "math/answers/IntegralAnswer.h"

namespace {

// A generator whose correct texts and wrong results the test scripts; it
// records which skill type every wrong equation was asked of.
class StubGenerator : public BaseEquationGenerator {
public:
    // With the single default value the correct texts are all "1+0", so a test that keeps it gets
    // at most four correct equations unless it ignores the repetition limit.
    std::vector<int> correctValues{1};  // cycled; "v+0"
    // Counted down by failed attempts, so a test that runs the stub several times has to set it
    // again before each run.
    int wrongFailuresFirst = 0;         // this many wrong attempts fail first
    bool wrongAlwaysFails = false;
    std::vector<SkillTypeModel*> wrongAskedOf;
    std::vector<int> wrongIndexes;
    int correctCalls = 0;

    RefArray* getResultSubTypes() override { return resultSubTypesOf({1, 3}); }
    BoxedString* getSkillTypeClass() override { return BoxedString::create("SkillTypeAdditionModel"); }

    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int,
                                                           Answer* answer) override {
        // The remainder wraps the call count around the script: {1, 1, 2} gives 1, 1, 2, 1, 1, 2
        // for calls 0 to 5. The script needs at least one value, because its size is the divisor.
        const int v = correctValues[static_cast<std::size_t>(correctCalls++) % correctValues.size()];
        return make(skillType, answer, v, true);
    }
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override {
        // Recorded before the failure check, so the length of these two lists is the number of
        // attempts, failed ones included.
        wrongAskedOf.push_back(skillType);
        wrongIndexes.push_back(index);
        if (wrongAlwaysFails || wrongFailuresFirst > 0) {
            --wrongFailuresFirst;
            return nullptr;
        }
        // Carrying the index in the value lets a test find out, after the board is shuffled, which
        // attempt made an equation: 103 came from index 3.
        return make(skillType, answer, 100 + index, false);
    }

private:
    // A second number of zero still counts as an operand, so the text reads "v+0". A negative one
    // would be taken as missing and change the text.
    static Equation* make(SkillTypeModel* skillType, Answer* answer, int v, bool correct) {
        Equation* equation = Equation::create();
        equation->setSkillType(skillType);
        equation->setCorrectAnswer(answer);
        equation->setAnswer(IntegralAnswer::create(v));
        equation->setNum1(v);
        equation->setNum2(0);
        equation->setOp('+');
        equation->setIsCorrect(correct);
        return equation;
    }
};

// Holds one stub per test and the helpers that build skill types, run a generation and read its
// response. The RefPtr keeps the stub alive when a test drains the pool between its cases; skill
// types, equations and responses do not outlast that drain and must be made anew.
class CommonGeneration : public ::testing::Test {
protected:
    void SetUp() override { generator_.reset(makeAutoreleased<StubGenerator>()); }
    void TearDown() override {
        // The fixture's own reference goes first, so that nothing here still holds the stub once
        // the pool has been drained.
        generator_.reset();
        drainPool();
    }

    // At the default 40 percent a board of 10 splits into 4 correct and 6 wrong equations, the
    // split many of the tests below count on.
    static SkillTypeModel* skillType(int entityId, int percentage = 40) {
        SkillTypeColumns columns;
        columns.entityId = entityId;
        return makeSkillType("SkillTypeAdditionModel", columns, percentage);
    }

    // Fixes the topic, the chosen answer of 10 and the student id, so tests vary only the skill
    // type, the size of the board and the limit.
    EquationGeneratorResponse* generate(SkillTypeModel* skillType, int count, bool ignoreLimit = false) {
        return generator_
            ->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                skillType, makeTopic(1), IntegralAnswer::create(10), BoxedInteger::create(1), count, ignoreLimit);
    }

    static std::map<std::string, int> correctTextCounts(EquationGeneratorResponse* response) {
        std::map<std::string, int> counts;
        for (RefCounted* entry : *response->getCorrectEquations()) {
            ++counts[static_cast<Equation*>(entry)->description()->text()];
        }
        return counts;
    }

    // Checks the fillers while counting them, so a call also fails the test if a filler shows a
    // text, claims to be correct or carries a number other than -1.
    static int fillerCount(EquationGeneratorResponse* response) {
        int fillers = 0;
        for (RefCounted* entry : *response->getEquations()) {
            auto* equation = static_cast<Equation*>(entry);
            if (equation->getOp() == 'i') {
                ++fillers;
                EXPECT_EQ("", equation->description()->text());
                EXPECT_FALSE(equation->getIsCorrect());
                EXPECT_EQ(-1, equation->intAnswer());
                EXPECT_EQ(-1, equation->getNum1());
                EXPECT_EQ(-1, equation->getNum2());
            }
        }
        return fillers;
    }

    // Returns null when the skill type has no summary, which callers use to prove absence. The
    // loop runs on after a match so that a second summary for the same skill type is noticed.
    static EquationSummary* summaryOf(EquationGeneratorResponse* response, SkillTypeModel* skillType) {
        EquationSummary* found = nullptr;
        for (RefCounted* entry : *response->getEquationsSummaries()) {
            auto* summary = static_cast<EquationSummary*>(entry);
            if (summary->getSkillType() == skillType) {
                EXPECT_EQ(nullptr, found) << "one summary per skill type";
                found = summary;
            }
        }
        return found;
    }

    RefPtr<StubGenerator> generator_;
};

// The share is rounded up: 16 at 40 percent is 6.4 and gives 7, and 10 at 25 percent is 2.5 and
// gives 3. The percentage is not capped, so 150 percent of 10 asks for 15.
TEST_F(CommonGeneration, CorrectShareIsTheCeilingOfThePercentage) {
    struct ShareCase {
        const char* name;
        int count;
        int percentage;
        int correct;
    };
    const std::vector<ShareCase> cases = {
        {"sixteenAtForty", 16, 40, 7},  {"sevenAtForty", 7, 40, 3}, {"tenAtTwentyFive", 10, 25, 3},
        {"twentyAtFifty", 20, 50, 10},  {"zeroPercent", 12, 0, 0},  {"countZero", 0, 40, 0},
        {"aboveAHundred", 10, 150, 15},
    };
    for (const ShareCase& c : cases) {
        // Sixteen different values cover the largest share asked here, 15, so no text repeats and
        // the repetition limit cannot lower a count.
        generator_->correctValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        generator_->correctCalls = 0;
        EquationGeneratorResponse* response = generate(skillType(1, c.percentage), c.count);
        EXPECT_EQ(c.correct, static_cast<int>(response->getCorrectEquations()->count())) << c.name;
        // When the correct share exceeds the requested count the board grows to hold it, so 10 at
        // 150 percent ends with 15 equations instead of being cut to 10.
        EXPECT_EQ(std::max(c.count, c.correct), static_cast<int>(response->getEquations()->count())) << c.name;
        drainPool();
    }
}

// A board of 16 asks for 7 correct equations, but the fifth "1+0" is refused. The shortfall of
// three moves to the wrong share, 9 + 3 = 12, so the board keeps its size.
TEST_F(CommonGeneration, OneTextAtMostFourTimesUnlessTheLimitIsIgnored) {
    generator_->correctValues = {1};
    EquationGeneratorResponse* limited = generate(skillType(1), 16);
    EXPECT_EQ((std::map<std::string, int>{{"1+0", 4}}), correctTextCounts(limited));
    EXPECT_EQ(12u, limited->getWrongEquations()->count()) << "the wrong loop makes the other twelve";
    EXPECT_EQ(16u, limited->getEquations()->count());

    // Calls 0, 1, 3 and 4 use up the four places of "1+0", and calls 2, 5, 8 and 11 those of
    // "2+0". After that neither text is accepted, so 8 of the 15 are made.
    generator_->correctValues = {1, 1, 2};
    generator_->correctCalls = 0;
    EquationGeneratorResponse* twoTexts = generate(skillType(1), 36);  // 15 correct asked
    EXPECT_EQ((std::map<std::string, int>{{"1+0", 4}, {"2+0", 4}}), correctTextCounts(twoTexts));

    generator_->correctValues = {1};
    EquationGeneratorResponse* ignored = generate(skillType(1), 16, true);
    EXPECT_EQ((std::map<std::string, int>{{"1+0", 7}}), correctTextCounts(ignored));
}

TEST_F(CommonGeneration, WrongEquationsComeFromTheParallelPoolWithTheSkillTypeLast) {
    SkillTypeModel* own = skillType(1);
    SkillTypeModel* first = skillType(2);
    SkillTypeModel* second = skillType(3);
    addParallel(own, first);
    addParallel(own, second);
    generator_->correctValues = {1, 2, 3, 4};
    // Correct share of 10 at 40 %: 4 equations, no draws. Then six pool
    // positions (of three), then the shuffle's draws (zeros).
    ScriptedRandom random({2, 0, 1, 2, 2, 1});
    EquationGeneratorResponse* response = generate(own, 10);

    // The pool is {first, second, own}, so the scripted positions 2, 0, 1, 2, 2, 1 pick own,
    // first, second, own, own, second. Parallels keep the order in which they were added.
    const std::vector<SkillTypeModel*> expected = {own, first, second, own, own, second};
    EXPECT_EQ(expected, generator_->wrongAskedOf);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), generator_->wrongIndexes);
    for (RefCounted* entry : *response->getWrongEquations()) {
        auto* equation = static_cast<Equation*>(entry);
        // The shuffle loses the order of creation, so the index is taken back out of the value to
        // look up the skill type that was asked.
        EXPECT_EQ(equation->getSkillType(), expected[static_cast<std::size_t>(equation->getNum1() - 100)]);
    }

    ASSERT_EQ(3u, response->getEquationsSummaries()->count());
    struct SummaryCase {
        SkillTypeModel* skillType;
        int correct;
        int wrong;
    };
    // The wrong counts follow from the picks: own at indexes 0, 3 and 4, first at 1, second at 2
    // and 5. The four correct equations belong to own alone, as correct ones are not drawn from
    // the pool.
    for (const SummaryCase& c : {SummaryCase{own, 4, 3}, SummaryCase{first, 0, 1}, SummaryCase{second, 0, 2}}) {
        EquationSummary* summary = summaryOf(response, c.skillType);
        ASSERT_NE(nullptr, summary);
        EXPECT_EQ(c.correct, summary->getTotalCorrectAnswers());
        EXPECT_EQ(c.wrong, summary->getTotalWrongAnswers());
        EXPECT_EQ(generator_.get(), summary->getEquationGenerator());
        EXPECT_EQ(10, summary->getChosenAnswer()->intValue());
    }
}

// The division parallel is linked just like the addition one and differs in its class, which is
// enough to keep it from being asked and from getting a summary.
TEST_F(CommonGeneration, AParallelOfAnotherClassStaysOutOfThePool) {
    SkillTypeModel* own = skillType(1);
    SkillTypeColumns columns;
    columns.entityId = 2;
    SkillTypeModel* division = makeSkillType("SkillTypeDivisionModel", columns);
    SkillTypeModel* sameClass = skillType(3);
    addParallel(own, division);
    addParallel(own, sameClass);
    SeededRandom seeded(4);
    EquationGeneratorResponse* response = generate(own, 20);
    for (SkillTypeModel* asked : generator_->wrongAskedOf) EXPECT_NE(division, asked);
    EXPECT_EQ(nullptr, summaryOf(response, division));
    EXPECT_NE(nullptr, summaryOf(response, sameClass));
    EXPECT_EQ(2u, response->getEquationsSummaries()->count());
}

// The share of 4 is exactly what the repetition limit allows for the stub's single text, so the 4
// and 6 split holds without a longer script.
TEST_F(CommonGeneration, SkillTypeWithoutParallelsGetsOneSummary) {
    SkillTypeModel* own = skillType(1);
    EquationGeneratorResponse* response = generate(own, 10);
    ASSERT_EQ(1u, response->getEquationsSummaries()->count());
    auto* summary = static_cast<EquationSummary*>(response->getEquationsSummaries()->at(0));
    EXPECT_EQ(own, summary->getSkillType());
    EXPECT_EQ(4, summary->getTotalCorrectAnswers());
    EXPECT_EQ(6, summary->getTotalWrongAnswers());
    for (SkillTypeModel* asked : generator_->wrongAskedOf) EXPECT_EQ(own, asked);
}

// The loop of wrong attempts stops at the tenth failure. Nine failures followed by six successes
// make 15 attempts and a full wrong share; a tenth failure leaves 0 made, and six fillers bring
// the board from 4 to 10.
TEST_F(CommonGeneration, FillersCompleteTheBoardWhenWrongDrawsFail) {
    struct FillCase {
        const char* name;
        bool alwaysFails;
        int failuresFirst;
        int wrongMade;
        int fillers;
        std::size_t attempts;
    };
    const std::vector<FillCase> cases = {
        {"everyAttemptFails", true, 0, 0, 6, 10},
        {"nineFailuresStillGoOn", false, 9, 6, 0, 15},
        {"tenthFailureEndsTheLoop", false, 10, 0, 6, 10},
    };
    for (const FillCase& c : cases) {
        generator_->wrongAlwaysFails = c.alwaysFails;
        generator_->wrongFailuresFirst = c.failuresFirst;
        // The pointers recorded in the last case belong to a drained pool, and leaving them in
        // would also add to this case's attempts.
        generator_->wrongAskedOf.clear();
        // Four calls in a row cover four different values wherever the cycle stands, so
        // correctCalls need not be reset.
        generator_->correctValues = {1, 2, 3, 4};
        SkillTypeModel* own = skillType(1);
        EquationGeneratorResponse* response = generate(own, 10);
        EXPECT_EQ(10u, response->getEquations()->count()) << c.name;
        EXPECT_EQ(4u, response->getCorrectEquations()->count()) << c.name;
        EXPECT_EQ(c.fillers, fillerCount(response)) << c.name;
        EXPECT_EQ(c.attempts, generator_->wrongAskedOf.size()) << c.name;
        auto* summary = static_cast<EquationSummary*>(response->getEquationsSummaries()->at(0));
        EXPECT_EQ(c.wrongMade, summary->getTotalWrongAnswers()) << c.name << ": fillers are in no summary";
        for (RefCounted* entry : *response->getEquations()) {
            auto* equation = static_cast<Equation*>(entry);
            if (equation->getOp() == 'i') {
                EXPECT_EQ(own, equation->getSkillType()) << c.name;
            }
        }
        drainPool();
    }
}

// Two of five equations are correct and three are fillers. They carry the parallel, since own
// stands last in the pool. Both skill types still get a summary although no wrong equation was
// made.
TEST_F(CommonGeneration, FillerTakesTheFirstPoolMember) {
    generator_->wrongAlwaysFails = true;
    SkillTypeModel* own = skillType(1);
    SkillTypeModel* parallel = skillType(2);
    addParallel(own, parallel);
    EquationGeneratorResponse* response = generate(own, 5);
    EXPECT_EQ(3, fillerCount(response));
    for (RefCounted* entry : *response->getEquations()) {
        auto* equation = static_cast<Equation*>(entry);
        if (equation->getOp() == 'i') {
            EXPECT_EQ(parallel, equation->getSkillType());
        }
    }
    EXPECT_EQ(2u, response->getEquationsSummaries()->count());
}

// A null result counts as a failure just as a refused repetition does not count as an equation:
// ten calls are made, none succeeds, and the wrong loop then fills the whole board of 16.
TEST_F(CommonGeneration, CorrectLoopEndsAfterTenFailures) {
    class NoCorrect : public StubGenerator {
    public:
        int calls = 0;
        Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel*, int, Answer*) override {
            ++calls;
            return nullptr;
        }
    };
    RefPtr<NoCorrect> generator(makeAutoreleased<NoCorrect>());
    EquationGeneratorResponse* response =
        generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
            skillType(1), makeTopic(1), IntegralAnswer::create(10), nullptr, 16, false);
    EXPECT_EQ(10, generator->calls);
    EXPECT_EQ(0u, response->getCorrectEquations()->count());
    EXPECT_EQ(16u, response->getWrongEquations()->count());
}

// Only the operands trade places: 3+7 becomes 7+3 on the even draw 4, while both answers stay 10.
// The draw is used up even when the order is fixed, so that flag does not shift later draws.
TEST_F(CommonGeneration, IntFormWrapsAnswersAndSwapsOnAnEvenDraw) {
    SkillTypeModel* own = skillType(1);
    struct OrderCase {
        const char* name;
        std::uint32_t draw;
        bool canChangeOrder;
        std::string text;
    };
    const std::vector<OrderCase> cases = {
        {"evenDrawSwaps", 4, true, "7+3"},
        {"oddDrawKeeps", 5, true, "3+7"},
        {"orderFixedKeeps", 4, false, "3+7"},
    };
    for (const OrderCase& c : cases) {
        ScriptedRandom random({c.draw});
        Equation* equation =
            generator_->createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                own, 10, 10, 3, 7, nullptr, '+', c.canChangeOrder, true);
        EXPECT_EQ(c.text, equation->description()->text()) << c.name;
        EXPECT_EQ("IntegralAnswer", equation->getAnswer()->className()) << c.name;
        EXPECT_EQ(10, equation->getCorrectAnswer()->intValue()) << c.name;
        EXPECT_EQ(own, equation->getSkillType()) << c.name;
        EXPECT_TRUE(equation->getIsCorrect()) << c.name;
        EXPECT_EQ(0u, random.remaining()) << c.name << ": one draw per equation";
    }
}

}  // namespace
