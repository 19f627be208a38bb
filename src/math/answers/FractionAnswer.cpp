/*
 * Keeps a fraction as numerator, denominator and a display multiplier, and turns it into text, a
 * numeric value or an explanation scene. After a mistake, control splits: a visual fraction with a
 * picture shows that picture equal to its written form, while the others are set against the
 * correct answer with " !=". The picture, description and icon name are shared objects that the
 * setters take hold of and the destructor releases. The icon name is looked up on first use and
 * then reused.
 */
#include "math/answers/FractionAnswer.h"

#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/display/EquationAnswerNodeBuilder.h"
#include "math/shapes/FractionShapeDetail.h"

FractionAnswer::~FractionAnswer() {
    if (shapeDetail_) shapeDetail_->release();
    if (description_) description_->release();
    if (icoName_) icoName_->release();
}

FractionAnswer* FractionAnswer::create(int num1, int num2, int multiplier, bool isVisual) {
    return makeAutoreleased<FractionAnswer>(num1, num2, multiplier, isVisual);
}

FractionAnswer* FractionAnswer::create(FractionAnswer* other) {
    if (other == nullptr) return nullptr;
    return create(other->getNum1(), other->getNum2(), other->getMultipler(), other->getIsVisual());
}

bool FractionAnswer::init(int num1, int num2, int multiplier, bool isVisual) {
    setNum1(num1);
    setNum2(num2);
    setMultipler(multiplier);
    setIsVisual(isVisual);
    return true;
}

// Setting the object already held changes nothing; otherwise the slot takes over the one reference
// that the destructor later releases. The other two setters follow the same rule.
void FractionAnswer::setShapeDetail(FractionShapeDetail* shapeDetail) {
    if (shapeDetail != shapeDetail_) assignRetained(shapeDetail_, shapeDetail);
}

void FractionAnswer::setDescription(BoxedString* description) {
    if (description != description_) assignRetained(description_, description);
}

void FractionAnswer::setIcoName(BoxedString* icoName) {
    if (icoName != icoName_) assignRetained(icoName_, icoName);
}

double FractionAnswer::value() const {
    return num2_ == 0 ? 0.0 : static_cast<double>(num1_) / static_cast<double>(num2_);
}

// Uses the multiplied parts: 1/2 with multiplier 3 prints 3 over 6, while the equation value stays
// that of 1/2.
BoxedString* FractionAnswer::description() const {
    return BoxedString::format("%d\n\u2015\n%d", getRealNum1(), getRealNum2());
}

// The multiplier cancels out of the ratio, so the stored parts are enough: 2/3 gives "0.667"
// whatever the multiplier.
BoxedString* FractionAnswer::getEquationValue() const {
    const float ratio = num2_ == 0 ? 0.0f : static_cast<float>(num1_) / static_cast<float>(num2_);
    return BoxedString::format("%.3f", static_cast<double>(ratio));
}

SceneNode* FractionAnswer::getFormattedErrorMessage(BoxedString*, BoxedString*, Answer* correctAnswer) {
    // A visual answer without a picture (the decimal and sum candies get
    // none) is explained in writing.
    if (isVisual_ && shapeDetail_ != nullptr) {
        return buildVisualWrongAnswerPrompt();
    }
    return buildNonVisualWrongAnswerPrompt(correctAnswer);
}

// Reads the stored description_, not description(), so a fraction without one falls back to the
// caller's prefix and never to its own digits.
std::string FractionAnswer::getPromptPrefixFor(BoxedString* promptPrefix) const {
    if (description_ != nullptr) return description_->text();
    return promptPrefix ? promptPrefix->text() : std::string();
}

BoxedString* FractionAnswer::getIconPath() { return shapeDetail_ ? shapeDetail_->getIconPath() : nullptr; }

BoxedString* FractionAnswer::getIconName() {
    // A kept name wins even after setShapeDetail brings in another picture, so set the picture
    // before the first call here, or set the name again with it.
    if (icoName_ != nullptr) return icoName_;
    if (shapeDetail_ == nullptr) return nullptr;
    setIcoName(shapeDetail_->getIconNameFor(this));
    return icoName_;
}

SceneNode* FractionAnswer::buildVisualWrongAnswerPrompt() {
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    const float w = window.width;
    SceneNode* node = SceneNode::create();
    BoxedString* path = getIconPath();
    BoxedString* name = getIconName();
    if (path != nullptr && name != nullptr) {
        // Without a path, a name or a matching sprite frame the scene is still built, just without
        // the icon.
        if (Sprite* icon = Sprite::createWithSpriteFrameName(BaseShapeDetail::frameNameFor(path, name))) {
            const float width = icon->getContentSize().width;
            // Scales the icon to a tenth of the window's width: at 1000 wide, a 200-wide sprite
            // gets 100 / 200 = 0.5. The check avoids dividing by a zero width.
            if (width > 0.0f) icon->setScale(w / 10.0f / width);
            icon->setPosition(-w / 15.0f, 0.0f);
            node->addChild(icon);
        }
    }
    const std::string font = getErrorMessageFont()->text();
    const float size = static_cast<float>(getErrorMessageFontSize());
    TextLabel* equals = TextLabel::create("=", font, size);
    equals->setPosition(w * 0.2f / 20.0f, 0.0f);
    equals->setAnchorPoint(PointF(0.5f, 0.65f));
    node->addChild(equals);
    // The visual flag is turned off on a copy, because this answer may still be in use and must
    // stay visual.
    FractionAnswer* written = FractionAnswer::create(this);
    written->setIsVisual(false);
    SceneNode* fraction =
        EquationAnswerNodeBuilder::getSharedInstance()->buildFor(written, getErrorMessageFont(), size);
    fraction->setPosition(w * 1.2f / 20.0f, 0.0f);
    fraction->setAnchorPoint(PointF(0.0f, 0.5f));
    node->addChild(fraction);
    return node;
}

// The " !=" sits at 0 and both fractions are placed from its position. At a window width of 1040
// the left one is at -65 and the right one at 80.
SceneNode* FractionAnswer::buildNonVisualWrongAnswerPrompt(Answer* correctAnswer) {
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    const float w = window.width;
    const float size = static_cast<float>(getErrorMessageFontSize());
    SceneNode* node = SceneNode::create();
    TextLabel* notEqual = TextLabel::create(" !=", getErrorMessageFont()->text(), size);
    notEqual->setPosition(0.0f, 0.0f);
    notEqual->setAnchorPoint(PointF(0.5f, 0.65f));
    node->addChild(notEqual);
    SceneNode* left = getNumericLeftPart(size, getErrorMessageFont(), window);
    left->setPosition(notEqual->getPositionX() - w * 0.0625f, 0.0f);
    node->addChild(left);
    SceneNode* right =
        EquationAnswerNodeBuilder::getSharedInstance()->buildFor(correctAnswer, getErrorMessageFont(), size);
    right->setAnchorPoint(PointF(0.0f, 0.5f));
    right->setPosition(notEqual->getPositionX() + w / 13.0f, 0.0f);
    node->addChild(right);
    return node;
}

SceneNode* FractionAnswer::getNumericLeftPart(float fontSize, BoxedString* font, const SizeF&) {
    SceneNode* left = EquationAnswerNodeBuilder::getSharedInstance()->buildFor(this, font, fontSize);
    // Anchoring at the right edge makes a wider fraction grow leftward, away from the " !=".
    left->setAnchorPoint(PointF(1.0f, 0.5f));
    return left;
}
