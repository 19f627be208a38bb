/*
 * Gives a fully shaded fraction its own explanation text and the same error scene as the other
 * geometric answers. Its lookup and drawing are both delegated, so changes there show up here as
 * well.
 */
#include "math/answers/GeometryPartitionShapeAnswer.h"

#include "engine/BoxedString.h"
#include "math/answers/GeometryAnswer.h"
#include "math/answers/GeometryFractionAnswer.h"

GeometryPartitionShapeAnswer::~GeometryPartitionShapeAnswer() {
    if (errorDescription_) errorDescription_->release();
}

GeometryPartitionShapeAnswer* GeometryPartitionShapeAnswer::create(int num1, int num2, int multiplier,
                                                                   bool isVisual) {
    return makeAutoreleased<GeometryPartitionShapeAnswer>(num1, num2, multiplier, isVisual);
}

void GeometryPartitionShapeAnswer::setErrorDescription(BoxedString* errorDescription) {
    if (errorDescription != errorDescription_) assignRetained(errorDescription_, errorDescription);
}

// The shared lookup accepts either geometric kind, so the correct answer need not be a partition
// itself.
std::string GeometryPartitionShapeAnswer::getErrorMessageFromCorrectAnswer(Answer* correctAnswer) const {
    return GeometryFractionAnswer::errorDescriptionOf(correctAnswer);
}

SceneNode* GeometryPartitionShapeAnswer::getFormattedErrorMessage(BoxedString*, BoxedString*, Answer* correctAnswer) {
    // The icon comes from this answer, while the text comes from the correct one; this object's
    // own errorDescription_ is not read here.
    return GeometryAnswer::buildShapeWithExplanation(this, getIconPath(), getIconName(),
                                                     getErrorMessageFromCorrectAnswer(correctAnswer));
}
