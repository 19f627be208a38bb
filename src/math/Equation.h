#pragma once
#include "engine/RefCounted.h"

class Answer;
class BoxedInteger;
class BoxedString;
class SceneNode;
class SkillTypeModel;
class TopicResultSubTypeModel;

// What one candy shows: the skill type it tests, the answer the board asks
// for, its own value, up to two operands (-1 when absent) and the operator
// its text is built from. Its text is also its identity when generators count
// repeats.
class Equation : public RefCounted {
public:
    Equation() = default;
    ~Equation() override;
    static Equation* create();

    virtual SkillTypeModel* getSkillType() const { return skillType_; }
    virtual void setSkillType(SkillTypeModel* skillType);
    virtual Answer* getCorrectAnswer() const { return correctAnswer_; }
    virtual void setCorrectAnswer(Answer* correctAnswer);
    virtual Answer* getAnswer() const { return answer_; }
    virtual void setAnswer(Answer* answer);
    virtual int getNum1() const { return num1_; }
    virtual void setNum1(int num1) { num1_ = num1; }
    virtual int getNum2() const { return num2_; }
    virtual void setNum2(int num2) { num2_ = num2; }
    virtual char getOp() const { return op_; }
    virtual void setOp(char op) { op_ = op; }
    virtual BoxedInteger* getGamePlayEqationEntityId() const { return gamePlayEqationEntityId_; }
    virtual void setGamePlayEqationEntityId(BoxedInteger* entityId);
    virtual bool getIsCorrect() const { return isCorrect_; }
    virtual void setIsCorrect(bool isCorrect) { isCorrect_ = isCorrect; }
    // The value's int form; 0 without a value.
    virtual int intAnswer() const;
    // Bytes of the text.
    virtual int length();
    // Everything but the decimal text choice.
    virtual void copyFrom(Equation* other);
    virtual bool init();
    // The candy's text. The first description of a decimal equation fixes how
    // many decimals it shows, so repeated calls give the same text.
    virtual BoxedString* description();
    virtual BoxedString* getEquationFormatFromOperatorWithOneNumber(char op, int number);
    virtual BoxedString* getEquationFormatFromOperatorWithTwoNumbers(char op, int first, int second);

    // A new equation copying this one with `answer` as its value.
    Equation* cloneWithAnswer(Answer* answer);
    // The explanation the board shows when this wrong candy is eaten; null
    // without a value.
    SceneNode* getFormattedErrorMessage(TopicResultSubTypeModel* topicResultSubType);
    // No operands, no answers, no skill type, operator 0: the empty text.
    static Equation* createBlank();

    int getDecimalFormatMode() const { return decimalFormatMode_; }

private:
    BoxedString* decimalText(int first, int second);

    SkillTypeModel* skillType_ = nullptr;
    Answer* correctAnswer_ = nullptr;
    Answer* answer_ = nullptr;
    int num1_ = 0;
    int num2_ = 0;
    char op_ = 0;
    BoxedInteger* gamePlayEqationEntityId_ = nullptr;
    bool isCorrect_ = false;
    int decimalFormatMode_ = -1;
};
