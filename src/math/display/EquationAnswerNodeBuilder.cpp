/*
 * Turns an answer into a node holding text labels. The short overloads settle font, size and the
 * two flags, then pass on to the five-argument one, which makes the parent node, picks a drawing
 * by the answer's kind and lets a helper add the labels. When nothing is drawn the caller gets an
 * empty node rather than null. The order of the kind tests matters: the prompt flag sends decimals
 * and whole fractions to the plain number drawing before the stacked fraction test is reached.
 */
#include "math/display/EquationAnswerNodeBuilder.h"

#include <string>

#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"
#include "math/answers/AnswerUtils.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "ui/FontUtil.h"

namespace {

EquationAnswerNodeBuilder* sharedBuilder = nullptr;

// White text with a black outline, thicker on tablets.
TextLabel* labelOf(const std::string& text, const std::string& font, float size) {
    TextLabel* label = TextLabel::create(text, font, size);
    label->setTextColor(TessavonColor::whiteColor()->getColor4B());
    // The cast drops the fraction: a factor of 1.6 gives 3.2 and so an outline of 3.
    const int outline = static_cast<int>(2.0f * TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor());
    label->enableOutline(TessavonColor::blackColor()->getColor4B(), outline);
    return label;
}

// In the fraction and whole fraction branches of buildFor a description leaves the node empty. An
// answer that is no FractionAnswer counts as having none.
bool hasDescription(Answer* answer) {
    auto* fraction = dynamic_cast<FractionAnswer*>(answer);
    return fraction != nullptr && fraction->getDescription() != nullptr;
}

}  // namespace

EquationAnswerNodeBuilder* EquationAnswerNodeBuilder::getSharedInstance() {
    if (sharedBuilder == nullptr) {
        sharedBuilder = makeAutoreleased<EquationAnswerNodeBuilder>();
        // This extra reference outlasts the autorelease. Without it the drain would free the
        // builder, and the next request would have to make another.
        sharedBuilder->retain();
    }
    return sharedBuilder;
}

EquationAnswerNodeBuilder::~EquationAnswerNodeBuilder() {
    if (sharedBuilder == this) sharedBuilder = nullptr;
}

BoxedString* EquationAnswerNodeBuilder::numberFont() { return FontUtil::numberFont(); }

int EquationAnswerNodeBuilder::candyFontSize() { return FontUtil::candyFontSize(); }

SceneNode* EquationAnswerNodeBuilder::buildFor(Equation* equation) {
    if (equation == nullptr || equation->getAnswer() == nullptr) return SceneNode::create();
    return buildFor(equation->getAnswer());
}

SceneNode* EquationAnswerNodeBuilder::buildFor(Answer* answer) {
    return buildFor(answer, numberFont(), static_cast<float>(candyFontSize()), false, false);
}

SceneNode* EquationAnswerNodeBuilder::buildFor(Answer* answer, BoxedString* fontFile, float fontSize) {
    return buildFor(answer, fontFile, fontSize, true, true);
}

SceneNode* EquationAnswerNodeBuilder::buildFor(Answer* answer, BoxedString* fontFile, float fontSize, bool scale,
                                               bool prompt) {
    SceneNode* node = SceneNode::create();
    if (answer == nullptr) return node;
    if (AnswerUtils::isIntegral(answer) || AnswerUtils::isFloating(answer)) {
        buildForNumeric(answer, fontFile, fontSize, node);
    } else if (prompt && AnswerUtils::isDecimal(answer)) {
        buildForNumeric(answer, fontFile, fontSize, node);
    } else if (prompt && AnswerUtils::isWholeFraction(answer)) {
        if (!hasDescription(answer)) buildForNumeric(answer, fontFile, fontSize, node);
    } else if (AnswerUtils::isFraction(answer) || AnswerUtils::isWholeFraction(answer)) {
        if (!hasDescription(answer)) buildForFraction(answer, fontSize, scale, node);
    } else if (AnswerUtils::isFractionAddition(answer)) {
        buildForFractionAddition(answer, fontSize, scale, node);
    }
    return node;
}

void EquationAnswerNodeBuilder::buildForNumeric(Answer* answer, BoxedString* fontFile, float fontSize,
                                                SceneNode* node) {
    BoxedString* value = answer->getEquationValue();
    // A value that reads as -1 draws nothing and leaves the node empty.
    if (value->intValue() == -1) return;
    TextLabel* label = labelOf(value->text(), fontFile ? fontFile->text() : std::string(), fontSize);
    label->setPosition(0.0f, 0.0f);
    node->addChild(label);
}

void EquationAnswerNodeBuilder::buildForFraction(Answer* answer, float fontSize, bool scale, SceneNode* node) {
    auto* fraction = dynamic_cast<FractionAnswer*>(answer);
    if (fraction == nullptr) return;
    const float size = scale ? fontSize * 0.8f : fontSize;
    // Stacked digits use the number font whatever font was given to buildFor; only the size and
    // the scale flag reach this method.
    const std::string font = numberFont()->text();
    TextLabel* numerator = labelOf(BoxedString::format("%d", fraction->getRealNum1())->text(), font, size);
    // The offsets follow each label's own height: at a height of 40 the numerator is placed 20
    // above the bar and the denominator 24 below it.
    numerator->setPosition(0.0f, 0.5f * numerator->getContentSize().height);
    TextLabel* bar = labelOf("\u2015", kBarFont, size);
    bar->setPosition(0.0f, 0.0f);
    TextLabel* denominator = labelOf(BoxedString::format("%d", fraction->getRealNum2())->text(), font, size);
    denominator->setPosition(0.0f, -0.6f * denominator->getContentSize().height);
    node->addChild(numerator);
    node->addChild(bar);
    node->addChild(denominator);
}

void EquationAnswerNodeBuilder::buildForFractionAddition(Answer* answer, float fontSize, bool scale,
                                                         SceneNode* node) {
    auto* sum = dynamic_cast<FractionAdditionAnswer*>(answer);
    if (sum == nullptr) return;
    SceneNode* left = SceneNode::create();
    SceneNode* right = SceneNode::create();
    // The operands go straight to buildForFraction, so a description on them is not looked at. A
    // missing operand leaves its side empty while the operator is still drawn.
    if (sum->getLeft()) buildForFraction(sum->getLeft(), fontSize * 0.9f, scale, left);
    if (sum->getRight()) buildForFraction(sum->getRight(), fontSize * 0.9f, scale, right);
    node->addChild(left);
    const std::string op = sum->getOp() != 0 ? std::string(1, sum->getOp()) : std::string();
    // 0.72 is 0.9 times 0.8, so with scaling on the operator matches the operands' digits: at font
    // size 50 both come out at 36.
    TextLabel* opLabel = labelOf(op, numberFont()->text(), fontSize * 0.72f);
    opLabel->setPosition(0.0f, 0.0f);
    node->addChild(opLabel, 1);
    const float width = opLabel->getContentSize().width;
    // The gap grows with the operator's width: a width of 10 puts the operands at -22 and 22.
    left->setPosition(-2.2f * width, 0.0f);
    right->setPosition(2.2f * width, 0.0f);
    node->addChild(right);
}
