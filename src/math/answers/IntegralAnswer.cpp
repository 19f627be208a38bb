/*
 * Wraps an int as an answer, printing it in plain decimal and testing it against a skill type's
 * limits.
 */
#include "math/answers/IntegralAnswer.h"

#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

IntegralAnswer* IntegralAnswer::create(int value) { return makeAutoreleased<IntegralAnswer>(value); }

IntegralAnswer* IntegralAnswer::create(BoxedInteger* value) {
    // A null box becomes 0, so the result is still a usable answer.
    return makeAutoreleased<IntegralAnswer>(value ? value->getValue() : 0);
}

BoxedString* IntegralAnswer::description() const { return getEquationValue(); }

BoxedString* IntegralAnswer::getEquationValue() const { return BoxedString::format("%d", value_); }

bool IntegralAnswer::isValidSkill(SkillTypeModel* skillType) const {
    if (skillType == nullptr || skillType->getMinAnswer() == nullptr || skillType->getMaxAnswer() == nullptr) {
        return false;
    }
    // Compared as float, which is exact up to 16777216; 16777217 would round to that number.
    const float value = static_cast<float>(value_);
    return skillType->getMinAnswer()->getValue() <= value && value <= skillType->getMaxAnswer()->getValue();
}
