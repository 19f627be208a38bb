#pragma once
#include <string>

#include "engine/Geometry.h"
#include "math/answers/Answer.h"

class FractionShapeDetail;

// A fraction num1/num2 as drawn, shown with both parts multiplied by
// `multipler` ((num1 x multipler)/(num2 x multipler)); its value is
// num1/num2. A visual fraction is shown as a partitioned shape.
class FractionAnswer : public Answer {
public:
    FractionAnswer() = default;
    ~FractionAnswer() override;
    static FractionAnswer* create(int num1, int num2, int multiplier, bool isVisual);
    // Copies the numbers and the visual flag only.
    static FractionAnswer* create(FractionAnswer* other);

    bool init() override { return true; }
    virtual bool init(int num1, int num2, int multiplier, bool isVisual);
    std::string className() const override { return "FractionAnswer"; }
    // The displayed numerator, a bar (U+2015) between line breaks, the
    // displayed denominator.
    BoxedString* description() const override;
    // num1 / num2 as "%.3f"; 0 without a denominator.
    BoxedString* getEquationValue() const override;
    SceneNode* getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                        Answer* correctAnswer) override;
    // The description when set, else the given prefix.
    std::string getPromptPrefixFor(BoxedString* promptPrefix) const override;
    bool canBuildEquationDescription() const override { return true; }

    virtual int getNum1() const { return num1_; }
    virtual void setNum1(int num1) { num1_ = num1; }
    virtual int getNum2() const { return num2_; }
    virtual void setNum2(int num2) { num2_ = num2; }
    virtual int getMultipler() const { return multipler_; }
    virtual void setMultipler(int multipler) { multipler_ = multipler; }
    virtual bool getIsVisual() const { return isVisual_; }
    virtual void setIsVisual(bool isVisual) { isVisual_ = isVisual; }
    virtual FractionShapeDetail* getShapeDetail() const { return shapeDetail_; }
    virtual void setShapeDetail(FractionShapeDetail* shapeDetail);
    virtual BoxedString* getDescription() const { return description_; }
    virtual void setDescription(BoxedString* description);
    virtual BoxedString* getIcoName() const { return icoName_; }
    virtual void setIcoName(BoxedString* icoName);
    virtual int getRealNum1() const { return num1_ * multipler_; }
    virtual int getRealNum2() const { return num2_ * multipler_; }
    // The picture, "=" and the fraction written out.
    virtual SceneNode* buildVisualWrongAnswerPrompt();
    // This fraction, " !=" and the board's answer.
    virtual SceneNode* buildNonVisualWrongAnswerPrompt(Answer* correctAnswer);
    // This fraction written out, anchored at its right edge.
    virtual SceneNode* getNumericLeftPart(float fontSize, BoxedString* font, const SizeF& windowSize);

    // The picture's frame-name format; null without a picture.
    BoxedString* getIconPath();
    // Chosen once (the picture may pick a variation) and kept; null without a picture.
    BoxedString* getIconName();

protected:
    // The value as an exact ratio for the texts: num1 / num2.
    double value() const;

private:
    int num1_ = 0;
    int num2_ = 0;
    int multipler_ = 1;
    bool isVisual_ = false;
    FractionShapeDetail* shapeDetail_ = nullptr;
    BoxedString* description_ = nullptr;
    BoxedString* icoName_ = nullptr;
};
