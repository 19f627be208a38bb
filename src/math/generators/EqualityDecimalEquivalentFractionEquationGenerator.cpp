/*
 * Supplies the skill type class name for boards that show a fraction and take decimal candies;
 * choosing answers and building candies stay with the inherited code.
 */
#include "math/generators/EqualityDecimalEquivalentFractionEquationGenerator.h"

#include "engine/BoxedString.h"
#include "math/answers/DecimalAnswer.h"

EqualityDecimalEquivalentFractionEquationGenerator* EqualityDecimalEquivalentFractionEquationGenerator::create() { return makeAutoreleased<EqualityDecimalEquivalentFractionEquationGenerator>(); }

BoxedString* EqualityDecimalEquivalentFractionEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeDecimalEquivalentFractionModel"); }
