#pragma once
#include <string>

#include "math/answers/WholeFractionAnswer.h"

// A whole shape cut into k equal parts (k/k), the board's answer and the
// correct candies of the equal-parts exercise.
class GeometryPartitionShapeAnswer : public WholeFractionAnswer {
public:
    GeometryPartitionShapeAnswer() = default;
    ~GeometryPartitionShapeAnswer() override;
    static GeometryPartitionShapeAnswer* create(int num1, int num2, int multiplier, bool isVisual);

    std::string className() const override { return "GeometryPartitionShapeAnswer"; }
    // The eaten candy's shape with the board answer's explanation under it.
    SceneNode* getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                        Answer* correctAnswer) override;

    virtual BoxedString* getErrorDescription() const { return errorDescription_; }
    virtual void setErrorDescription(BoxedString* errorDescription);

    std::string getErrorMessageFromCorrectAnswer(Answer* correctAnswer) const;

private:
    BoxedString* errorDescription_ = nullptr;
};
