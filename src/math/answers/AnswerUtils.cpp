/*
 * Sorts answers into kinds by comparing the virtual class name with fixed texts. A subclass that
 * reports its own name is not recognised as its parent's kind, so a new answer class must be added
 * to each test it should pass.
 */
#include "math/answers/AnswerUtils.h"

#include <string>

#include "math/answers/Answer.h"

namespace {

bool isNamed(const Answer* answer, const char* name) { return answer != nullptr && answer->className() == name; }

}  // namespace

bool AnswerUtils::isIntegral(const Answer* answer) { return isNamed(answer, "IntegralAnswer"); }

bool AnswerUtils::isFloating(const Answer* answer) { return isNamed(answer, "FloatingAnswer"); }

bool AnswerUtils::isFraction(const Answer* answer) {
    return isNamed(answer, "FractionAnswer") || isNamed(answer, "GeometryFractionAnswer");
}

bool AnswerUtils::isWholeFraction(const Answer* answer) {
    return isNamed(answer, "WholeFractionAnswer") || isNamed(answer, "GeometryPartitionShapeAnswer");
}

bool AnswerUtils::isDecimal(const Answer* answer) { return isNamed(answer, "DecimalAnswer"); }

bool AnswerUtils::isFractionAddition(const Answer* answer) { return isNamed(answer, "FractionAdditionAnswer"); }

// The fraction and partition shape answers with "Geometry" in their names do not count here.
bool AnswerUtils::isGeometry(const Answer* answer) { return isNamed(answer, "GeometryAnswer"); }
