/*
 * Holds one equation and turns its operands, operator and value into the text that is shown for
 * it. Text starts in description(), which first lets the answer write it and otherwise picks a
 * format by which operands are present, a negative operand meaning absent. Skill type, both
 * answers and the entity id are shared, retained objects that the destructor releases. The number
 * of decimals is the one piece of state that description() itself can change, and it stays fixed
 * once chosen.
 */
#include "math/Equation.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "math/answers/Answer.h"

Equation::~Equation() {
    if (skillType_) skillType_->release();
    if (correctAnswer_) correctAnswer_->release();
    if (answer_) answer_->release();
    if (gamePlayEqationEntityId_) gamePlayEqationEntityId_->release();
}

Equation* Equation::create() { return makeAutoreleased<Equation>(); }

bool Equation::init() {
    decimalFormatMode_ = -1;
    return true;
}

void Equation::setSkillType(SkillTypeModel* skillType) {
    if (skillType != skillType_) assignRetained(skillType_, skillType);
}

void Equation::setCorrectAnswer(Answer* correctAnswer) {
    if (correctAnswer != correctAnswer_) assignRetained(correctAnswer_, correctAnswer);
}

void Equation::setAnswer(Answer* answer) {
    if (answer != answer_) assignRetained(answer_, answer);
}

void Equation::setGamePlayEqationEntityId(BoxedInteger* entityId) {
    if (entityId != gamePlayEqationEntityId_) assignRetained(gamePlayEqationEntityId_, entityId);
}

int Equation::intAnswer() const { return answer_ ? answer_->intValue() : 0; }

// Builds the whole text in order to measure it, so on an undecided decimal equation this call
// already fixes the number of decimals.
int Equation::length() { return static_cast<int>(description()->length()); }

void Equation::copyFrom(Equation* other) {
    if (other == nullptr || other == this) {
        return;
    }
    // The objects behind the pointers are shared with the other equation, not duplicated. Going
    // through the setters keeps the retain counts right.
    setSkillType(other->getSkillType());
    setCorrectAnswer(other->getCorrectAnswer());
    setAnswer(other->getAnswer());
    setNum1(other->getNum1());
    setNum2(other->getNum2());
    setOp(other->getOp());
    setGamePlayEqationEntityId(other->getGamePlayEqationEntityId());
    setIsCorrect(other->getIsCorrect());
}

Equation* Equation::cloneWithAnswer(Answer* answer) {
    Equation* clone = Equation::create();
    clone->copyFrom(this);
    // Has to follow copyFrom(), which would otherwise put the old answer back. The correct flag
    // comes over unchanged, whatever answer is passed, so a caller that changes the verdict must
    // set it.
    clone->setAnswer(answer);
    return clone;
}

Equation* Equation::createBlank() {
    Equation* blank = Equation::create();
    // Operands start at 0, which counts as present, so both need -1 here. With 0, 0 and operator 0
    // the text would be a single space instead of empty.
    blank->setNum1(-1);
    blank->setNum2(-1);
    blank->setOp(0);
    blank->setIsCorrect(false);
    return blank;
}

BoxedString* Equation::description() {
    if (answer_ && answer_->canBuildEquationDescription()) {
        return answer_->description();
    }
    if (num1_ < 0) {
        if (num2_ < 0) {
            return BoxedString::create();
        }
        // Only the second operand is present, so the operator leads: '+' with 5 gives "+5".
        return BoxedString::format("%c%d", op_, num2_);
    }
    if (num2_ < 0) {
        return getEquationFormatFromOperatorWithOneNumber(op_, num1_);
    }
    return getEquationFormatFromOperatorWithTwoNumbers(op_, num1_, num2_);
}

// Here the operator selects how a lone number is shown and is never printed itself: 'p' with 7
// gives "7", 'i' gives an empty text and an unlisted operator gives one space.
BoxedString* Equation::getEquationFormatFromOperatorWithOneNumber(char op, int number) {
    switch (op) {
        case 'p':
        case 'm':
        case 'f':
        case 's':
            return BoxedString::format("%d", number);
        case 'i':
            return BoxedString::create();
        default:
            return BoxedString::create(" ");
    }
}

BoxedString* Equation::getEquationFormatFromOperatorWithTwoNumbers(char op, int first, int second) {
    switch (op) {
        case '+':
            return BoxedString::format("%d+%d", first, second);
        case '-':
            return BoxedString::format("%d-%d", first, second);
        case '*':
            return BoxedString::format("%dx%d", first, second);
        case '/':
            return BoxedString::format("%d\u00F7%d", first, second);
        case '<':
            return BoxedString::format("%d<%d", first, second);
        case '>':
            return BoxedString::format("%d>%d", first, second);
        case 'v':
            // Stacks the operands over three lines with a bar between them, so 3 and 4 read as 3
            // above 4.
            return BoxedString::format("%d\n\u2015\n%d", first, second);
        case 'd':
            return decimalText(first, second);
        default:
            return BoxedString::create(" ");
    }
}

BoxedString* Equation::decimalText(int first, int second) {
    const double value = static_cast<float>(first) / static_cast<float>(second);
    // A small first number over a larger second one gets two decimals without a draw: 3 and 20
    // give "0.15", which one decimal could not show. Storing 0 makes later calls take this branch
    // even if the operands change.
    if (decimalFormatMode_ == 0 || (decimalFormatMode_ == -1 && first <= 9 && second >= 11)) {
        decimalFormatMode_ = 0;
        return BoxedString::format("%.2f", value);
    }
    if (decimalFormatMode_ == 1) {
        return BoxedString::format("%.2f", value);
    }
    if (decimalFormatMode_ == -1) {
        // Other operands leave the choice to chance, drawn once while the mode is -1: 7 and 10
        // become "0.70" on a draw of 51 or more, otherwise "0.7". Without the stored mode,
        // repeated calls could give different texts for the same equation.
        if (TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100) >= 51) {
            decimalFormatMode_ = 1;
            return BoxedString::format("%.2f", value);
        }
        decimalFormatMode_ = 2;
        return BoxedString::format("%.1f", value);
    }
    decimalFormatMode_ = 2;
    return BoxedString::format("%.1f", value);
}

SceneNode* Equation::getFormattedErrorMessage(TopicResultSubTypeModel* topicResultSubType) {
    if (answer_ == nullptr) {
        CLSLOG("Equation %s has no value to explain", description()->cText());
        return nullptr;
    }
    // The prompt stays null without a sub-type, and the correct answer passed on below may be null
    // as well.
    BoxedString* prompt = topicResultSubType ? topicResultSubType->getPromptPrefix() : nullptr;
    return answer_->getFormattedErrorMessage(prompt, description(), correctAnswer_);
}
