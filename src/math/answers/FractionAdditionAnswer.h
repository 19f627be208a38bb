#pragma once
#include <string>

#include "math/answers/Answer.h"

class FractionAnswer;

// A sum of two fractions with equal denominators, written left, operator,
// right.
class FractionAdditionAnswer : public Answer {
public:
    FractionAdditionAnswer() = default;
    ~FractionAdditionAnswer() override;
    // The sum left + right.
    static FractionAdditionAnswer* create(FractionAnswer* left, FractionAnswer* right);
    // Both sides are the answer (the operator stays unset); null unless the
    // answer is a fraction. The generators reach the fraction through getLeft.
    static FractionAdditionAnswer* create(Answer* answer);

    bool init() override { return true; }
    std::string className() const override { return "FractionAdditionAnswer"; }
    BoxedString* description() const override;
    // The sum of both sides' values, "%.3f".
    BoxedString* getEquationValue() const override;
    // The sum, "=" and the fraction it makes.
    SceneNode* getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                        Answer* correctAnswer) override;
    bool canBuildEquationDescription() const override { return true; }

    virtual FractionAnswer* getLeft() const { return left_; }
    virtual void setLeft(FractionAnswer* left);
    virtual FractionAnswer* getRight() const { return right_; }
    virtual void setRight(FractionAnswer* right);
    virtual char getOp() const { return op_; }
    virtual void setOp(char op) { op_ = op; }

private:
    FractionAnswer* left_ = nullptr;
    FractionAnswer* right_ = nullptr;
    char op_ = 0;
};
