/*
 * Builds boards that ask for the factors of a number: an answer with enough factors is drawn
 * first, then a candy shows one number that does or does not divide it. The answer's factor list,
 * fetched again for each candy, drives both sides: a correct candy takes an entry from it, a wrong
 * one is drawn from the wrong-answer range with that list excluded. Null means that no answer or
 * candy could be made.
 */
#include "math/generators/EqualityFactorEquationGenerator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeFactorModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/ResultSubTypeEnum.h"
#include "math/answers/IntegralAnswer.h"
#include "math/answers/TessavonMathUtil.h"

namespace {

// Entries that are not boxed integers are skipped rather than treated as an error.
bool listHolds(const RefArray* list, int value) {
    for (RefCounted* entry : *list) {
        auto* number = dynamic_cast<BoxedInteger*>(entry);
        if (number && number->getValue() == value) {
            return true;
        }
    }
    return false;
}

// The factors of the answer, or null when it has none to show.
RefArray* factorsOfAnswer(Answer* answer) {
    // Stopping zero and negatives here lets both candy methods count on a positive answer, which
    // has at least the factor 1.
    if (answer == nullptr || answer->intValue() <= 0) {
        CLSLOG("Factors of %d: no candy", answer ? answer->intValue() : 0);
        return nullptr;
    }
    return TessavonMathUtil::getSharedInstance()->getFactorsOf(answer->intValue());
}

}  // namespace

EqualityFactorEquationGenerator* EqualityFactorEquationGenerator::create() {
    return makeAutoreleased<EqualityFactorEquationGenerator>();
}

RefArray* EqualityFactorEquationGenerator::getResultSubTypes() { return resultSubTypesOf({kResultSubTypeEqual}); }

BoxedString* EqualityFactorEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeFactorModel"); }

Answer* EqualityFactorEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                      BoxedString* lastSessionMinAnswer) {
    if (skillType == nullptr) {
        return nullptr;
    }
    auto* factorSkill = dynamic_cast<SkillTypeFactorModel*>(skillType);
    // Without a factor record or a set minimum the requirement is 0, so the first positive number
    // drawn is accepted.
    const int required =
        factorSkill && factorSkill->getMinFactorsRequired() ? factorSkill->getMinFactorsRequired()->getValue() : 0;
    RefArray* excluded = RefArray::create();
    excluded->append(BoxedInteger::create(-1));
    if (lastSessionMinAnswer) {
        excluded->append(BoxedInteger::create(lastSessionMinAnswer->intValue()));
    }
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    TessavonMathUtil* math = TessavonMathUtil::getSharedInstance();
    // Rejected numbers join the exclusions so that later draws can move on. With a minimum of 4, a
    // draw of 9 (factors 1, 3, 9) is rejected and excluded, while 10 (1, 2, 5, 10) is accepted.
    for (int attempt = 0; attempt < kMaxAnswerTries; ++attempt) {
        BoxedInteger* n =
            random->randomBetweenAndExcludingNumbers(skillType->getMinAnswer(), skillType->getMaxAnswer(), excluded);
        // The sign test has to come first: it keeps zero and negatives away from the factor
        // lookup.
        if (n->getValue() > 0 && static_cast<int>(math->getFactorsOf(n->getValue())->count()) >= required) {
            return IntegralAnswer::create(n);
        }
        if (!listHolds(excluded, n->getValue())) {
            excluded->append(n);
        }
    }
    CLSLOG("No number with %d factors in the answers of skill type %d", required, skillType->entityIdValue());
    return nullptr;
}

Equation* EqualityFactorEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                       int, Answer* answer) {
    RefArray* factors = factorsOfAnswer(answer);
    if (factors == nullptr) {
        return nullptr;
    }
    // The upper bound is the last index, hence the minus 1: the six factors of 12 give 0 to 5.
    const int index = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(factors->count()) - 1);
    const int factor = static_cast<BoxedInteger*>(factors->at(static_cast<std::size_t>(index)))->getValue();
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, answer->intValue(), factor, factor, -1, nullptr, 'f', false, true);
}

Equation* EqualityFactorEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    RefArray* factors = factorsOfAnswer(answer);
    if (factors == nullptr || skillType == nullptr) {
        return nullptr;
    }
    BoxedInteger* n = TessavonRandom::getSharedInstance()->randomBetweenAndExcludingNumbers(
        skillType->getMinWrongAnswer(), skillType->getMaxWrongAnswer(), factors);
    // A range holding nothing but factors leaves no valid number to draw, so the result is checked
    // again: for 12, a returned 4 gives null, while 5 becomes a candy.
    if (listHolds(factors, n->getValue())) {
        return nullptr;
    }
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, answer->intValue(), n->getValue(), n->getValue(), -1, nullptr, 'f', false, false);
}
