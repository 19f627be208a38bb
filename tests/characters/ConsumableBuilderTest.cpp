// The builder picks the consumable class by the answer the equation
// carries, and by type name for power-ups.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/Candy.h"
#include "characters/consumables/ConsumableBuilder.h"
#include "characters/consumables/FireDoubleConsumable.h"
#include "characters/consumables/FractionConsumable.h"
#include "characters/consumables/GeometryConsumable.h"
#include "characters/consumables/HealthConsumable.h"
#include "ConsumablesFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "math/answers/DecimalAnswer.h"
#include "math/answers/FloatingAnswer.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/answers/GeometryFractionAnswer.h"
#include "math/answers/GeometryPartitionShapeAnswer.h"
#include "math/answers/IntegralAnswer.h"
#include "math/answers/WholeFractionAnswer.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// What a case expects and what madeOf reports. Nothing stands for a null as well as for a
// consumable of none of the three classes, so a test that must tell these apart has to look at the
// pointer itself.
enum class Made { Candy, Fraction, Geometry, Nothing };

// The answer is held as a function and not as a pointer, because the table is filled during static
// initialisation, before any fixture is set up. Each test calls it and gets an answer made within
// its own run.
struct AnswerCase {
    const char* name;
    std::function<Answer*()> answer;
    Made made;
};

// GoogleTest finds this by argument type when it prints a parameter. Without it a failure would
// show the raw bytes of the struct. It has to stay in the namespace of AnswerCase to be found.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// The order of the casts matters for an object that fits several of them: Geometry and Fraction
// are tried before Candy, so the more special kind is reported.
Made madeOf(BaseConsumable* consumable) {
    if (consumable == nullptr) return Made::Nothing;
    if (dynamic_cast<GeometryConsumable*>(consumable)) return Made::Geometry;
    if (dynamic_cast<FractionConsumable*>(consumable)) return Made::Fraction;
    if (dynamic_cast<Candy*>(consumable)) return Made::Candy;
    return Made::Nothing;
}

GeometryAnswer* square() {
    GeometryAnswer* answer = GeometryAnswer::create(TwoDimentionalShapeDetail::create("Square", "square", 4));
    // The icon name has no file ending; the test expects the frame square_blue.png from it.
    answer->setIcoName(BoxedString::create("square_blue"));
    return answer;
}

// No answer and the plain numbers give a candy, and the fraction answers give a fraction candy,
// including GeometryFraction and PartitionShape in spite of their names. The bare Answer belongs
// to none of these and must give no consumable. A new answer class needs a row here with a name of
// its own.
const std::vector<AnswerCase> kAnswerCases = {
    {"NoAnswer", [] { return nullptr; }, Made::Candy},
    {"Integral", [] { return IntegralAnswer::create(7); }, Made::Candy},
    {"Floating", [] { return FloatingAnswer::create(1.5f); }, Made::Candy},
    {"Decimal", [] { return DecimalAnswer::create(3, 10, 1, false); }, Made::Candy},
    {"Fraction", [] { return FractionAnswer::create(1, 2, 1, false); }, Made::Fraction},
    {"GeometryFraction", [] { return GeometryFractionAnswer::create(1, 4, 1, false); }, Made::Fraction},
    {"WholeFraction", [] { return WholeFractionAnswer::create(5, 2, 1, false); }, Made::Fraction},
    {"PartitionShape", [] { return GeometryPartitionShapeAnswer::create(1, 3, 1, false); }, Made::Fraction},
    {"FractionAddition",
     [] { return FractionAdditionAnswer::create(FractionAnswer::create(1, 4, 1, false),
                                                FractionAnswer::create(2, 4, 1, false)); },
     Made::Fraction},
    {"Geometry", [] { return square(); }, Made::Geometry},
    {"AnyOther", [] { return Answer::create(); }, Made::Nothing},
};

}  // namespace

class ConsumableKinds : public ConsumablesFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsumableKinds, TheAnswerChoosesTheConsumable) {
    const AnswerCase& c = GetParam();
    // The operands are 1 + 2 in every case, so a different consumable can only come from the
    // answer.
    Equation* equation = equationOf(1, '+', 2, c.answer());
    BaseConsumable* made = ConsumableBuilder::getSharedInstance()->buildConsumableWithEquationAndIndex(
        BaseConsumable::kCorrectTag, equation, cell(2, 3), PointF(100.0f, 50.0f), 4);
    EXPECT_EQ(madeOf(made), c.made);
    // Expected for the bare Answer alone. The log line must name the class of the answer that was
    // refused, and the return keeps the checks below from dereferencing null.
    if (made == nullptr) {
        EXPECT_TRUE(logged("no consumable for the answer Answer"));
        return;
    }
    EXPECT_EQ(made->getEquation(), equation);
    // The identifier is the text of the cell handed in, here column 2 and row 3.
    EXPECT_EQ(made->getIdentifier()->text(), "2x3");
    EXPECT_EQ(made->getTag(), BaseConsumable::kCorrectTag);
    EXPECT_EQ(made->getPosition(), PointF(100.0f, 50.0f));
    // The others take the cycle's kind.
    if (c.made == Made::Candy) {
        EXPECT_EQ(made->getIndex(), 4);
    }
    // The answer's icon name plus ".png" serves as the frame name and as the consumable type, so
    // square_blue is expected as square_blue.png in both places. The font size of a shape candy is
    // 0.
    if (c.made == Made::Geometry) {
        ASSERT_NE(made->getIconSprite(), nullptr);
        EXPECT_EQ(made->getIconSprite()->getFrameName(), "square_blue.png");
        EXPECT_EQ(made->getConsumableType()->text(), "square_blue.png");
        EXPECT_EQ(made->getFontSize(), 0.0f);
    }
}

// The lambda makes the case name the last part of the test name, as in
// ByAnswer/ConsumableKinds.TheAnswerChoosesTheConsumable/Integral. GoogleTest therefore needs the
// names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(ByAnswer, ConsumableKinds, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

class ConsumableTypes : public ConsumablesFixture {};

TEST_F(ConsumableTypes, PowerUpTypesGivePowerConsumablesAndAnyOtherACandy) {
    ConsumableBuilder* builder = ConsumableBuilder::getSharedInstance();
    auto build = [&](const char* type, int index) {
        return builder->buildConsumableWithTypeAndIndex(BoxedString::create(type), BaseConsumable::kCorrectTag,
                                                        Equation::createBlank(), cell(0, 0), PointF(), index);
    };
    // These two builds must stay next to each other and in this order. Both are given index 6, but
    // the health power-up has to come out one step after the fire one in a cycle of seven, with 0
    // following 6.
    BaseConsumable* fire = build("FireDouble", 6);
    BaseConsumable* health = build("Health", 6);
    EXPECT_NE(dynamic_cast<FireDoubleConsumable*>(fire), nullptr);
    EXPECT_NE(dynamic_cast<HealthConsumable*>(health), nullptr);
    // Power consumables take the next kind, whatever index they are given.
    EXPECT_EQ(health->getIndex(), (fire->getIndex() + 1) % 7);
    // None of these is the name of a power-up, so the result must be a candy. Unlike a power-up it
    // keeps the index it is given, and index 6 shows yellow_rectangle.png.
    for (const char* type : {"Candy", "Star", ""}) {
        BaseConsumable* candy = build(type, 6);
        EXPECT_NE(dynamic_cast<Candy*>(candy), nullptr) << type;
        EXPECT_EQ(dynamic_cast<FractionConsumable*>(candy), nullptr) << type;
        EXPECT_EQ(candy->getIndex(), 6) << type;
        EXPECT_EQ(candy->getIconSprite()->getFrameName(), "yellow_rectangle.png") << type;
    }
    // A null type together with a null equation must still give a candy and not a null.
    EXPECT_NE(dynamic_cast<Candy*>(builder->buildConsumableWithTypeAndIndex(
                  nullptr, 0, nullptr, cell(0, 0), PointF(), 0)),
              nullptr);
    // The answer outranks the type: a whole-number equation of type "Health" is a health power-up.
    EXPECT_NE(dynamic_cast<HealthConsumable*>(builder->buildConsumableWithEquationAndIndex(
                  BoxedString::create("Health"), 0, equationOf(1, '+', 1), cell(0, 0), PointF(), 0)),
              nullptr);
    EXPECT_EQ(ConsumableBuilder::getSharedInstance(), builder);
}

TEST_F(ConsumableTypes, PowerMarkersByClass) {
    ConsumableBuilder* builder = ConsumableBuilder::getSharedInstance();
    // A contentScale of 0 or less means that the scale is not checked, as with the -1 of Candy.
    // Being a power-up and giving one are separate columns because Health is a power-up whose
    // getPowerUp gives null; only FireDouble returns an object there.
    struct Case {
        const char* name;
        BaseConsumable* consumable;
        bool notPowerUp;
        bool canFire;
        bool givesPowerUp;
        float contentScale;
    };
    // The answer 1/2 makes this a fraction candy, while the equation of the Candy row has no
    // answer at all.
    Equation* fraction = equationOf(1, '+', 2, FractionAnswer::create(1, 2, 1, false));
    const std::vector<Case> cases = {
        {"Candy", builder->buildConsumableWithEquationAndIndex(0, equationOf(1, '+', 1), cell(0, 0), PointF(), 1),
         true, true, false, -1.0f},
        {"Fraction", builder->buildConsumableWithEquationAndIndex(0, fraction, cell(0, 0), PointF(), 1), true, true,
         false, 1.0f},
        {"FireDouble",
         builder->buildConsumableWithTypeAndIndex(BoxedString::create("FireDouble"), 0, nullptr, cell(0, 0),
                                                  PointF(), 0),
         false, false, true, 2.5f},
        {"Health",
         builder->buildConsumableWithTypeAndIndex(BoxedString::create("Health"), 0, nullptr, cell(0, 0), PointF(), 0),
         false, false, false, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null here ends the whole test and not just this case, so the rows after it go
        // unchecked.
        ASSERT_NE(c.consumable, nullptr);
        // Two accessors for one fact, held to the same expected value so that they cannot drift
        // apart.
        EXPECT_EQ(c.consumable->isNotPowerUp(), c.notPowerUp);
        EXPECT_EQ(c.consumable->getIsNotPowerUp(), c.notPowerUp);
        EXPECT_EQ(c.consumable->canFireShot(), c.canFire);
        EXPECT_EQ(c.consumable->getPowerUp() != nullptr, c.givesPowerUp);
        if (c.contentScale > 0.0f) {
            EXPECT_FLOAT_EQ(c.consumable->getContentScale(), c.contentScale);
        }
    }
    // A new power-up on every call.
    EXPECT_NE(cases[2].consumable->getPowerUp(), cases[2].consumable->getPowerUp());
}
