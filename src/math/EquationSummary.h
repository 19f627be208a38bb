/*
 * Keeps a running tally for one pairing of skill type, answer and equation generator. The init
 * method sets the three links and both starting totals in one call, and the two increment methods
 * then move the totals as equations are counted. The getters hand back the stored pointers as they
 * are, so a caller can receive null from an object that was only created.
 */
#pragma once
#include "engine/RefCounted.h"

class Answer;
class BaseEquationGenerator;
class SkillTypeModel;

// How many correct and wrong equations one skill type got from one generator
// in one generation.
class EquationSummary : public RefCounted {
public:
    EquationSummary() = default;
    ~EquationSummary() override;
    static EquationSummary* create();

    virtual SkillTypeModel* getSkillType() const { return skillType_; }
    virtual void setSkillType(SkillTypeModel* skillType);
    virtual Answer* getChosenAnswer() const { return chosenAnswer_; }
    virtual void setChosenAnswer(Answer* chosenAnswer);
    virtual BaseEquationGenerator* getEquationGenerator() const { return equationGenerator_; }
    virtual void setEquationGenerator(BaseEquationGenerator* equationGenerator);
    virtual int getTotalCorrectAnswers() const { return totalCorrectAnswers_; }
    virtual void setTotalCorrectAnswers(int total) { totalCorrectAnswers_ = total; }
    virtual int getTotalWrongAnswers() const { return totalWrongAnswers_; }
    virtual void setTotalWrongAnswers(int total) { totalWrongAnswers_ = total; }
    virtual EquationSummary* initWithSkillTypeAndAnswersAndAllAnswersAndGeneratorAndTotalCorrectAnswersAndTotalWrongAnswers(
        SkillTypeModel* skillType, Answer* answer, BaseEquationGenerator* generator, int totalCorrectAnswers,
        int totalWrongAnswers);
    virtual EquationSummary* incrementTotalCorrectAnswers();
    virtual EquationSummary* incrementTotalWrongAnswers();
    virtual bool init() { return true; }

private:
    // Null until a setter or the long init method fills them.
    SkillTypeModel* skillType_ = nullptr;
    Answer* chosenAnswer_ = nullptr;
    BaseEquationGenerator* equationGenerator_ = nullptr;
    // Both totals start at zero, so counting can begin on an object that was given no totals.
    int totalCorrectAnswers_ = 0;
    int totalWrongAnswers_ = 0;
};
