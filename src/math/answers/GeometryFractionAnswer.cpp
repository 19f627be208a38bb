/*
 * Adds an explanation text to a fraction and shows it under the fraction's own picture after a
 * mistake. The text is read from the correct answer, not from the one picked, and the drawing is
 * left to GeometryAnswer's shared scene builder.
 */
#include "math/answers/GeometryFractionAnswer.h"

#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/answers/GeometryPartitionShapeAnswer.h"
#include "math/shapes/FractionShapeDetail.h"

GeometryFractionAnswer::~GeometryFractionAnswer() {
    if (errorDescription_) errorDescription_->release();
}

GeometryFractionAnswer* GeometryFractionAnswer::create(int num1, int num2, int multiplier, bool isVisual) {
    return makeAutoreleased<GeometryFractionAnswer>(num1, num2, multiplier, isVisual);
}

void GeometryFractionAnswer::setErrorDescription(BoxedString* errorDescription) {
    if (errorDescription != errorDescription_) assignRetained(errorDescription_, errorDescription);
}

// Two casts are needed because the two classes each keep their own error description and neither
// derives from the other. Null, another kind or an unset description all end as empty text.
std::string GeometryFractionAnswer::errorDescriptionOf(Answer* correctAnswer) {
    BoxedString* text = nullptr;
    if (auto* fraction = dynamic_cast<GeometryFractionAnswer*>(correctAnswer)) {
        text = fraction->getErrorDescription();
    } else if (auto* partition = dynamic_cast<GeometryPartitionShapeAnswer*>(correctAnswer)) {
        text = partition->getErrorDescription();
    }
    return text ? text->text() : std::string();
}

std::string GeometryFractionAnswer::getErrorMessageFromCorrectAnswer(Answer* correctAnswer) const {
    return errorDescriptionOf(correctAnswer);
}

SceneNode* GeometryFractionAnswer::getFormattedErrorMessage(BoxedString*, BoxedString*, Answer* correctAnswer) {
    return GeometryAnswer::buildShapeWithExplanation(this, getIconPath(), getIconName(),
                                                     getErrorMessageFromCorrectAnswer(correctAnswer));
}

// Unlike the base class, this never uses the caller's prefix: without a description it takes the
// picture's name.
std::string GeometryFractionAnswer::getPromptPrefixFor(BoxedString*) const {
    if (getDescription() != nullptr) return getDescription()->text();
    if (getShapeDetail() != nullptr) return getShapeDetail()->getName();
    return std::string();
}
