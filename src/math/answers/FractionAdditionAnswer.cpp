/*
 * Joins two fractions into one answer that can print itself, give its numeric value and lay out
 * the worked sum after a mistake. Both sides are held by reference: the setters take the reference
 * and the destructor gives it back. The texts cope with a missing side, and the error scene then
 * leaves out the total.
 */
#include "math/answers/FractionAdditionAnswer.h"

#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/TextLabel.h"
#include "math/answers/FractionAnswer.h"
#include "math/display/EquationAnswerNodeBuilder.h"

FractionAdditionAnswer::~FractionAdditionAnswer() {
    if (left_) left_->release();
    if (right_) right_->release();
}

FractionAdditionAnswer* FractionAdditionAnswer::create(FractionAnswer* left, FractionAnswer* right) {
    FractionAdditionAnswer* sum = makeAutoreleased<FractionAdditionAnswer>();
    sum->setLeft(left);
    sum->setRight(right);
    sum->setOp('+');
    return sum;
}

// Left and right become the same object, held once per side, so the destructor's two releases
// balance. With the operator at 0, description() prints the fraction twice with nothing between.
FractionAdditionAnswer* FractionAdditionAnswer::create(Answer* answer) {
    auto* fraction = dynamic_cast<FractionAnswer*>(answer);
    if (fraction == nullptr) return nullptr;
    FractionAdditionAnswer* sum = makeAutoreleased<FractionAdditionAnswer>();
    sum->setLeft(fraction);
    sum->setRight(fraction);
    return sum;
}

void FractionAdditionAnswer::setLeft(FractionAnswer* left) {
    if (left != left_) assignRetained(left_, left);
}

void FractionAdditionAnswer::setRight(FractionAnswer* right) {
    if (right != right_) assignRetained(right_, right);
}

BoxedString* FractionAdditionAnswer::description() const {
    std::string text = left_ ? left_->description()->text() : std::string();
    if (op_ != 0) text += op_;
    if (right_) text += right_->description()->text();
    return BoxedString::create(text);
}

// Each side is read back from its own three-decimal text before adding, so 1/3 + 1/3 gives 0.333 +
// 0.333 = "0.666". A missing side counts as 0.
BoxedString* FractionAdditionAnswer::getEquationValue() const {
    const float left = left_ ? left_->getEquationValue()->floatValue() : 0.0f;
    const float right = right_ ? right_->getEquationValue()->floatValue() : 0.0f;
    return BoxedString::format("%.3f", static_cast<double>(left + right));
}

SceneNode* FractionAdditionAnswer::getFormattedErrorMessage(BoxedString*, BoxedString*, Answer*) {
    const float w = SceneDirector::getInstance()->getWinSize().width;
    const float size = static_cast<float>(getErrorMessageFontSize());
    EquationAnswerNodeBuilder* builder = EquationAnswerNodeBuilder::getSharedInstance();
    SceneNode* node = SceneNode::create();
    SceneNode* sum = builder->buildFor(this, getErrorMessageFont(), size);
    // Offsets are shares of the window width: at 1000 wide the sum is placed at -50, "=" at 45 and
    // the total at 90.
    sum->setPosition(-w / 20.0f, 0.0f);
    sum->setAnchorPoint(PointF(0.0f, 0.5f));
    node->addChild(sum);
    TextLabel* equals = TextLabel::create("=", getErrorMessageFont()->text(), size);
    equals->setPosition(w * 0.9f / 20.0f, 0.0f);
    equals->setAnchorPoint(PointF(0.5f, 0.65f));
    node->addChild(equals);
    if (left_ != nullptr && right_ != nullptr) {
        // Only the left denominator and multiplier are used, so both sides must share them. 1/4 +
        // 2/4 with multiplier 2 becomes num1 3, num2 4, displayed as 6 over 8.
        FractionAnswer* total = FractionAnswer::create(left_->getNum1() + right_->getNum1(), left_->getNum2(),
                                                       left_->getMultipler(), left_->getIsVisual());
        SceneNode* result = builder->buildFor(total, getErrorMessageFont(), size);
        result->setPosition(w * 1.8f / 20.0f, 0.0f);
        result->setAnchorPoint(PointF(0.0f, 0.5f));
        node->addChild(result);
    }
    return node;
}
