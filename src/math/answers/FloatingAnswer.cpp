/*
 * Holds a single-precision number and hands it to the rest of the game as six-decimal text, which
 * the skill range test also reads.
 */
#include "math/answers/FloatingAnswer.h"

#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

FloatingAnswer* FloatingAnswer::create(float value) { return makeAutoreleased<FloatingAnswer>(value); }

BoxedString* FloatingAnswer::description() const { return getEquationValue(); }

BoxedString* FloatingAnswer::getEquationValue() const {
    return BoxedString::format("%f", static_cast<double>(value_));
}

bool FloatingAnswer::isValidSkill(SkillTypeModel* skillType) const {
    if (skillType == nullptr || skillType->getMinAnswer() == nullptr || skillType->getMaxAnswer() == nullptr) {
        return false;
    }
    // The value as the comparisons see it: read back from its text.
    const float value = getEquationValue()->floatValue();
    // Both ends count as inside, and the rounding comes first: 0.0000004 prints as "0.000000" and
    // is compared as 0.
    return skillType->getMinAnswer()->getValue() <= value && value <= skillType->getMaxAnswer()->getValue();
}
