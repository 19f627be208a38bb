/*
 * Supplies what sets decimal boards with fraction candies apart from their base: the skill type
 * class name and an answer built as a decimal.
 */
#include "math/generators/EqualityFractionEquivalentDecimalEquationGenerator.h"

#include "engine/BoxedString.h"
#include "math/answers/DecimalAnswer.h"

EqualityFractionEquivalentDecimalEquationGenerator* EqualityFractionEquivalentDecimalEquationGenerator::create() { return makeAutoreleased<EqualityFractionEquivalentDecimalEquationGenerator>(); }

BoxedString* EqualityFractionEquivalentDecimalEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeFractionEquivalentDecimalModel"); }

// The numbers still arrive as a fraction, so 3 and 10 describe the board's 0.3.
Answer* EqualityFractionEquivalentDecimalEquationGenerator::buildAnswer(SkillTypeModel* skillType, int numerator, int denominator, int multiplier) {
    return DecimalAnswer::create(numerator, denominator, multiplier, isVisual(skillType));
}
