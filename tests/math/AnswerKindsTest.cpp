/*
 * Checks plain, whole-number and floating answers: the text they show, their int value, whether a
 * skill type accepts them and which kind test they pass. It then checks the factor lists of the
 * shared math util. Objects come from create calls and are let go by draining the pool, which the
 * fixture does after each test, so a pointer must not be kept beyond its test. The last test
 * drains the pool itself to watch the util go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/answers/Answer.h"
#include "math/answers/AnswerUtils.h"
#include "math/answers/FloatingAnswer.h"
#include "math/answers/IntegralAnswer.h"
#include "math/answers/TessavonMathUtil.h"

namespace {

class AnswerKinds : public ::testing::Test {
protected:
    void TearDown() override { drainPool(); }
};

// Unboxes the list into plain ints so that whole lists can be compared with ==. The static cast
// relies on the entries being BoxedInteger objects.
std::vector<int> factorsOf(int n) {
    std::vector<int> values;
    for (RefCounted* entry : *TessavonMathUtil::getSharedInstance()->getFactorsOf(n)) {
        values.push_back(static_cast<BoxedInteger*>(entry)->getValue());
    }
    return values;
}

TEST_F(AnswerKinds, NumericAnswersShowAndCompareTheirValue) {
    IntegralAnswer* seven = IntegralAnswer::create(7);
    EXPECT_EQ("7", seven->description()->text());
    EXPECT_EQ("7", seven->getEquationValue()->text());
    EXPECT_EQ(7, seven->intValue());
    EXPECT_EQ(12, IntegralAnswer::create(BoxedInteger::create(12))->intValue());

    FloatingAnswer* half = FloatingAnswer::create(2.5f);
    EXPECT_EQ("2.500000", half->getEquationValue()->text());
    EXPECT_EQ("2.500000", half->description()->text());
    EXPECT_EQ(2, half->intValue());
    // The fraction is cut towards zero: -2.5 gives -2, where rounding down would give -3.
    EXPECT_EQ(-2, FloatingAnswer::create(-2.5f)->intValue());

    Answer* plain = Answer::create();
    EXPECT_EQ("", plain->description()->text());
    EXPECT_EQ(0, plain->intValue());
    EXPECT_FALSE(plain->canBuildEquationDescription());
    EXPECT_EQ("Less Than", plain->getPromptPrefixFor(BoxedString::create("Less Than")));
}

TEST_F(AnswerKinds, SkillTypeAcceptsAnswersWithinItsRangeBothEndsIncluded) {
    SkillTypeColumns columns;
    columns.minAnswer = 1;
    columns.maxAnswer = 10;
    SkillTypeModel* skillType = makeSkillType("SkillTypeAdditionModel", columns);
    struct RangeCase {
        const char* name;
        Answer* answer;
        bool accepted;
    };
    // 10.25 tells the two ways of comparing apart: cut to an int it would be 10 and pass, so the
    // range has to be tested on the real value.
    const std::vector<RangeCase> cases = {
        {"lowestEnd", IntegralAnswer::create(1), true},
        {"highestEnd", IntegralAnswer::create(10), true},
        {"belowRange", IntegralAnswer::create(0), false},
        {"aboveRange", IntegralAnswer::create(11), false},
        {"floatInside", FloatingAnswer::create(9.5f), true},
        {"floatAbove", FloatingAnswer::create(10.25f), false},
        {"plainAnswerNever", Answer::create(), false},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(c.accepted, c.answer->isValidSkill(skillType)) << c.name;
        // The same question is put from the answer's side and from the record's side, and the two
        // must agree.
        EXPECT_EQ(c.accepted, skillType->isValidAnswer(c.answer)) << c.name << " through the record";
    }
}

TEST_F(AnswerKinds, KindTestsGoByExactClassName) {
    EXPECT_TRUE(AnswerUtils::isIntegral(IntegralAnswer::create(1)));
    EXPECT_FALSE(AnswerUtils::isIntegral(FloatingAnswer::create(1)));
    EXPECT_TRUE(AnswerUtils::isFloating(FloatingAnswer::create(1)));
    EXPECT_FALSE(AnswerUtils::isFraction(IntegralAnswer::create(1)));
    // The kind tests share one signature, so they can be run as a list of function pointers. Null
    // is a valid argument and gives false.
    for (auto test : {&AnswerUtils::isIntegral, &AnswerUtils::isFloating, &AnswerUtils::isFraction,
                      &AnswerUtils::isWholeFraction, &AnswerUtils::isDecimal, &AnswerUtils::isFractionAddition,
                      &AnswerUtils::isGeometry}) {
        EXPECT_FALSE(test(nullptr));
        EXPECT_FALSE(test(Answer::create()));
    }
}

TEST_F(AnswerKinds, FactorsOfANumber) {
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 6, 12}), factorsOf(12));
    EXPECT_EQ((std::vector<int>{1, 7}), factorsOf(7));
    EXPECT_EQ((std::vector<int>{1}), factorsOf(1));
    // Zero has a result of its own, a list holding just 0, and not an empty list.
    EXPECT_EQ((std::vector<int>{0}), factorsOf(0));
    EXPECT_EQ("1, 7", TessavonMathUtil::getSharedInstance()->getFactorsOfAsCSV(7)->text());
    EXPECT_EQ("1, 2, 3, 4, 6, 12", TessavonMathUtil::getSharedInstance()->getFactorsOfAsCSV(12)->text());
    // Against plain trial division for every number a board can show.
    for (int n = 2; n <= 400; ++n) {
        std::vector<int> expected;
        for (int d = 1; d <= n; ++d) {
            if (n % d == 0) expected.push_back(d);
        }
        ASSERT_EQ(expected, factorsOf(n)) << n;
    }
}

TEST_F(AnswerKinds, MathUtilIsMadeAnewAfterTheFrame) {
    TessavonMathUtil* first = TessavonMathUtil::getSharedInstance();
    EXPECT_EQ(first, TessavonMathUtil::getSharedInstance());
    // Objects are counted because comparing addresses would prove little: a new util may be given
    // the memory of the old one.
    const long before = RefCounted::liveObjectCount();
    drainPool();
    EXPECT_LT(RefCounted::liveObjectCount(), before);
    EXPECT_NE(nullptr, TessavonMathUtil::getSharedInstance());
}

}  // namespace
