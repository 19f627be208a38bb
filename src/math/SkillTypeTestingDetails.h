/*
 * Carries one line of a board's plan from the facade that splits the equations to the code that
 * reads the split. The init method returns the object itself, so creating and filling it can be
 * chained in one expression.
 */
#pragma once
#include "engine/RefCounted.h"

class Answer;
class SkillTypeModel;

// One skill type of a board: the answer it is tested with and how many
// equations it gives.
class SkillTypeTestingDetails : public RefCounted {
public:
    SkillTypeTestingDetails() = default;
    ~SkillTypeTestingDetails() override;
    static SkillTypeTestingDetails* create();

    virtual SkillTypeModel* getSkillType() const { return skillType_; }
    virtual void setSkillType(SkillTypeModel* skillType);
    virtual Answer* getAnswer() const { return answer_; }
    virtual void setAnswer(Answer* answer);
    virtual int getCount() const { return count_; }
    virtual void setCount(int count) { count_ = count; }
    virtual SkillTypeTestingDetails* initWithSkillTypeAndAnswersAndCount(SkillTypeModel* skillType, Answer* answer,
                                                                         int count);
    virtual bool init() { return true; }

private:
    SkillTypeModel* skillType_ = nullptr;
    // Stays null for a board that gets fillers.
    Answer* answer_ = nullptr;
    // Can be 0 when a parallel skill type's share rounds down to nothing.
    int count_ = 0;
};
