/*
 * Records which generator worked on which skill type and answer, with running totals of correct
 * and wrong equations. The init method fills the record in one go, and the increment methods then
 * count up from the totals it set.
 */
#include "math/EquationSummary.h"

#include "data/models/skilltypes/SkillTypeModel.h"
#include "math/BaseEquationGenerator.h"
#include "math/answers/Answer.h"

EquationSummary::~EquationSummary() {
    // A summary that was only created still has null fields, hence the checks.
    if (skillType_) skillType_->release();
    if (chosenAnswer_) chosenAnswer_->release();
    if (equationGenerator_) equationGenerator_->release();
}

EquationSummary* EquationSummary::create() { return makeAutoreleased<EquationSummary>(); }

void EquationSummary::setSkillType(SkillTypeModel* skillType) {
    if (skillType != skillType_) assignRetained(skillType_, skillType);
}

void EquationSummary::setChosenAnswer(Answer* chosenAnswer) {
    if (chosenAnswer != chosenAnswer_) assignRetained(chosenAnswer_, chosenAnswer);
}

void EquationSummary::setEquationGenerator(BaseEquationGenerator* equationGenerator) {
    // Retained like every other field, so the destructor's release is balanced.
    if (equationGenerator != equationGenerator_) assignRetained(equationGenerator_, equationGenerator);
}

EquationSummary* EquationSummary::initWithSkillTypeAndAnswersAndAllAnswersAndGeneratorAndTotalCorrectAnswersAndTotalWrongAnswers(
    SkillTypeModel* skillType, Answer* answer, BaseEquationGenerator* generator, int totalCorrectAnswers,
    int totalWrongAnswers) {
    setSkillType(skillType);
    setChosenAnswer(answer);
    setEquationGenerator(generator);
    // The totals are overwritten, not added to, so calling this again restarts the count.
    setTotalCorrectAnswers(totalCorrectAnswers);
    setTotalWrongAnswers(totalWrongAnswers);
    return this;
}

// Returns the summary itself so that calls can be chained: from a total of 3, two chained calls
// give 5.
EquationSummary* EquationSummary::incrementTotalCorrectAnswers() {
    ++totalCorrectAnswers_;
    return this;
}

EquationSummary* EquationSummary::incrementTotalWrongAnswers() {
    ++totalWrongAnswers_;
    return this;
}
