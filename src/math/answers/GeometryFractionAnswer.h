#pragma once
#include <string>

#include "math/answers/FractionAnswer.h"

// A fraction shown as a shape cut into equal shares; the board's answer of
// the equal-shares and equal-parts exercises carries the explanation shown
// under an eaten wrong candy.
class GeometryFractionAnswer : public FractionAnswer {
public:
    GeometryFractionAnswer() = default;
    ~GeometryFractionAnswer() override;
    static GeometryFractionAnswer* create(int num1, int num2, int multiplier, bool isVisual);

    std::string className() const override { return "GeometryFractionAnswer"; }
    // The eaten candy's shape with the board answer's explanation under it.
    SceneNode* getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                        Answer* correctAnswer) override;
    // The description, else the picture's name, else empty.
    std::string getPromptPrefixFor(BoxedString* promptPrefix) const override;

    virtual BoxedString* getErrorDescription() const { return errorDescription_; }
    virtual void setErrorDescription(BoxedString* errorDescription);

    // The error description of a geometric fraction or partition answer;
    // empty for any other kind.
    std::string getErrorMessageFromCorrectAnswer(Answer* correctAnswer) const;
    // Shared with the partition answer.
    static std::string errorDescriptionOf(Answer* correctAnswer);

private:
    BoxedString* errorDescription_ = nullptr;
};
