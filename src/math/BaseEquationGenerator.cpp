/*
 * Builds a board's equations around one chosen answer. The correct share is made first, with a
 * limit on repeated texts; wrong equations then make up the rest, and fillers cover whatever could
 * not be generated. Subclasses supply the answer and the single equations through virtual methods
 * whose defaults return null, and both loops treat null as a failed attempt with a bounded budget.
 * Tallies live in local variables for one call, and end up in the response as one summary per
 * distinct skill type.
 */
#include "math/BaseEquationGenerator.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/models/GamePlaySkillAnalysis.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/SkillModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/RefSet.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "math/ResultSubTypeEnum.h"
#include "math/answers/AnswerUtils.h"
#include "math/answers/IntegralAnswer.h"

namespace {

std::string skillNameOf(SkillTypeModel* skillType) {
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    BoxedString* name = skill ? skill->getName() : nullptr;
    return name ? name->text() : std::string();
}

std::string resultSubTypeCodeOf(ResultSubTypeModel* resultSubType) {
    BoxedString* code = resultSubType ? resultSubType->getCode() : nullptr;
    return code ? code->text() : std::string();
}

int resultSubTypeValueOf(ResultSubTypeModel* resultSubType) {
    return resultSubType ? BaseModel::intOf(resultSubType->getSubTypeEnumValue()) : 0;
}

// Tallies compare entity ids and not pointers, so two objects for the same skill type share one
// count. A null skill type gives "0".
std::string entityKeyOf(SkillTypeModel* skillType) {
    return std::to_string(skillType ? skillType->entityIdValue() : 0);
}

}  // namespace

BaseEquationGenerator::~BaseEquationGenerator() = default;

RefArray* BaseEquationGenerator::resultSubTypesOf(std::initializer_list<int> values) {
    RefArray* list = RefArray::createWithCapacity(values.size());
    for (int value : values) {
        list->append(BoxedInteger::create(value));
    }
    return list;
}

RefArray* BaseEquationGenerator::getResultSubTypes() { return nullptr; }

// Matched as a substring of the skill type's name, so this default accepts any name that contains
// it.
BoxedString* BaseEquationGenerator::getSkillTypeClass() { return BoxedString::create("SkillTypeModel"); }

Equation* BaseEquationGenerator::createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
    SkillTypeModel* skillType, int correctAnswer, int answer, int num1, int num2, BoxedString* format, char op,
    bool canChangeOrder, bool isCorrect) {
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, IntegralAnswer::create(correctAnswer), IntegralAnswer::create(answer), num1, num2, format, op,
        canChangeOrder, isCorrect);
}

// The format argument is ignored here. Only the operands can trade places; both answers stay as
// given, so canChangeOrder suits operations whose result does not depend on order.
Equation* BaseEquationGenerator::createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
    SkillTypeModel* skillType, Answer* correctAnswer, Answer* answer, int num1, int num2, BoxedString*, char op,
    bool canChangeOrder, bool isCorrect) {
    const int order = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, 999);
    Equation* equation = Equation::create();
    equation->setSkillType(skillType);
    equation->setCorrectAnswer(correctAnswer);
    equation->setAnswer(answer);
    equation->setNum1(num1);
    equation->setNum2(num2);
    // With num1 = 3 and num2 = 5, a draw of 128 stores 5 and 3, while 129 leaves 3 and 5.
    if (canChangeOrder && order % 2 == 0) {
        equation->setNum1(num2);
        equation->setNum2(num1);
    }
    equation->setOp(op);
    equation->setIsCorrect(isCorrect);
    return equation;
}

// With this default the correct loop uses up its ten failures and adds nothing.
Equation* BaseEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel*, int, Answer*) {
    return nullptr;
}

Equation* BaseEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel*, int, Answer*) {
    return nullptr;
}

bool BaseEquationGenerator::canGenerateForAndResultSubType(SkillTypeModel* skillType,
                                                           ResultSubTypeModel* resultSubType) {
    if (skillType == nullptr || resultSubType == nullptr) {
        return false;
    }
    BoxedString* skillTypeClass = getSkillTypeClass();
    if (skillTypeClass == nullptr || skillType->getName().find(skillTypeClass->text()) == std::string::npos) {
        return false;
    }
    RefArray* served = getResultSubTypes();
    if (served == nullptr || !resultSubType->isOneOf(served)) {
        return false;
    }
    // The subclass hook is asked last, so it can count on both arguments being non-null and on
    // class and sub-type already matching.
    return onCanGenerateFor(skillType, resultSubType);
}

// Aims for count equations in total. With count 10 and a 60 percent share, 6 are correct and 4
// wrong; if only 4 correct ones can be made, the wrong target rises to 6. The student id is not
// used here.
EquationGeneratorResponse* BaseEquationGenerator::generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
    SkillTypeModel* skillType, TopicResultSubTypeModel* topicResultSubType, Answer* answer, BoxedInteger*,
    int count, bool ignoreRepetitionLimit) {
    EquationGeneratorResponse* response = EquationGeneratorResponse::create()->initWithTopicResultSubType(topicResultSubType);
    response->assignAnswer(answer);

    ResultSubTypeModel* resultSubType = topicResultSubType ? topicResultSubType->getResultSubType() : nullptr;
    generateCorrectEquationsAnswersCountResponseWithResultSubTypeWithIgnoreRepetitionLimit(
        skillType, answer, count, response, resultSubType, ignoreRepetitionLimit);
    RefArray* equations = response->getEquations();
    // Taken from the list and not from the percentage, because the correct loop may stop short of
    // its target.
    const int correctCount = static_cast<int>(equations->count());

    // Wrong equations come from the parallel skill types and the skill type
    // itself, last. A parallel skill type of a class this generator does not
    // serve cannot be built from (a times table has no divisor), so it stays
    // out of the pool rather than spend the failure budget.
    std::vector<SkillTypeModel*> pool;
    if (skillType) {
        BoxedString* servedClass = getSkillTypeClass();
        if (RefSet* parallels = skillType->getMyParallelSkillTypes()) {
            for (RefCounted* entry : *parallels) {
                auto* parallel = dynamic_cast<SkillTypeModel*>(entry);
                if (parallel == nullptr) {
                    continue;
                }
                if (servedClass && parallel->getName().find(servedClass->text()) != std::string::npos) {
                    pool.push_back(parallel);
                } else {
                    CLSLOG("Parallel skill type %d (%s) gives no wrong equations for skill type %d",
                           parallel->entityIdValue(), parallel->getName().c_str(), skillType->entityIdValue());
                }
            }
        }
        // Added without the class check, so the pool is empty only when there is no skill type.
        pool.push_back(skillType);
    }
    // One tally per distinct skill type, in the order first met.
    std::vector<std::string> keys;
    std::vector<SkillTypeModel*> members;
    std::vector<int> wrongCounts;
    // Duplicates stay in the pool and keep their extra chance of being drawn; only the tallies are
    // merged.
    for (SkillTypeModel* member : pool) {
        const std::string key = entityKeyOf(member);
        bool known = false;
        for (const std::string& existing : keys) {
            known = known || existing == key;
        }
        if (!known) {
            keys.push_back(key);
            members.push_back(member);
            wrongCounts.push_back(0);
        }
    }

    // Zero or negative when the correct equations already fill the count, in which case the loop
    // below does not run.
    const int wrongTarget = count - correctCount;
    int wrongMade = 0;
    int failures = 0;
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    while (!pool.empty() && wrongMade < wrongTarget) {
        // Both bounds are inclusive, hence the size minus one.
        const int position = random->randomBetweenAnd(0, static_cast<int>(pool.size()) - 1);
        SkillTypeModel* member = pool[static_cast<std::size_t>(position)];
        // The index passed is the number of wrong equations made so far, so a failed attempt is
        // retried with the same index, possibly for another skill type.
        Equation* wrong = generateWrongEquationForIndexChosenAnswersAllAnswers(member, wrongMade, answer);
        if (wrong == nullptr) {
            // Failures add up over the whole pool and a success does not reset them; without this
            // limit a generator that keeps returning null would loop forever.
            if (++failures >= kMaxFailures) {
                break;
            }
            continue;
        }
        equations->append(wrong);
        const std::string key = entityKeyOf(member);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) {
                ++wrongCounts[i];
            }
        }
        ++wrongMade;
    }

    // The first parallel skill type if one was accepted, otherwise the skill type itself, or null
    // for an empty pool.
    SkillTypeModel* fillerSkillType = pool.empty() ? nullptr : pool.front();
    // Guarantees at least count entries even when generation gave up early. Fillers carry -1 for
    // operands and answers and are marked incorrect. They enter no tally, so the totals in the
    // summaries can add up to less than count.
    while (static_cast<int>(equations->count()) < count) {
        equations->append(createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
            fillerSkillType, -1, -1, -1, -1, nullptr, 'i', false, false));
    }

    // Done once the list is complete: until now it holds the correct equations first, then the
    // wrong ones, then the fillers.
    response->randomizeEquations();

    const std::string ownKey = entityKeyOf(skillType);
    for (std::size_t i = 0; i < members.size(); ++i) {
        EquationSummary* summary = EquationSummary::create();
        // Correct equations are credited only to the requested skill type; parallel ones get 0
        // there and just their own wrong count. Members without a single wrong equation still get
        // a summary.
        summary->initWithSkillTypeAndAnswersAndAllAnswersAndGeneratorAndTotalCorrectAnswersAndTotalWrongAnswers(
            members[i], answer, this, keys[i] == ownKey ? correctCount : 0, wrongCounts[i]);
        response->getEquationsSummaries()->append(summary);
    }
    return response;
}

void BaseEquationGenerator::generateCorrectEquationsAnswersCountResponseWithResultSubTypeWithIgnoreRepetitionLimit(
    SkillTypeModel* skillType, Answer* answer, int count, EquationGeneratorResponse* response, ResultSubTypeModel*,
    bool ignoreRepetitionLimit) {
    SkillModel* skill = skillType ? skillType->getSkill() : nullptr;
    if (skill == nullptr) {
        CLSLOG("No skill for skill type %d: no correct equations", skillType ? skillType->entityIdValue() : 0);
        return;
    }
    const int percentage = BaseModel::intOf(skill->getPercentageCorrectAnswerPerPlay());
    const int product = count * percentage;
    // Rounded up, and divided as a double so the fraction survives: 7 equations at 50 percent give
    // 350 / 100.0 = 3.5, so 4 are correct.
    const int target = static_cast<int>(std::ceil(static_cast<double>(product) / 100.0));

    RefDictionary* counts = RefDictionary::create();
    RefArray* equations = response->getEquations();
    // Either the caller's flag or the subclass hook is enough to lift the limit.
    const bool ignoreLimit = ignoreRepetitionLimit || shouldIgnoreRepetitionLimit(skillType);
    int accepted = 0;
    int failures = 0;
    int dropped = 0;
    while (accepted < target) {
        // The index advances only on acceptance, so a failed or dropped draw is followed by
        // another with the same index.
        Equation* equation = generateCorrectEquationForIndexChosenAnswers(skillType, accepted, answer);
        if (equation == nullptr) {
            if (++failures >= kMaxFailures) {
                break;
            }
            continue;
        }
        const int seen = getEquationCountFromForEquation(counts, equation);
        // Texts seen 0 to 3 times pass, so the fifth copy of a text is the first to be dropped.
        if (ignoreLimit || seen < kMaxRepetitions) {
            incrementEquationCountForEquation(counts, equation);
            equations->append(equation);
            ++accepted;
            continue;
        }
        // Only texts drawn so far are considered. If two texts have come up and both stand at 4,
        // the loop ends; if one stands at 2, drawing goes on in the hope of getting it again.
        if (allKindsOfEuqationsHaveBeenGeneratedFor(counts)) {
            break;
        }
        // Covers the case where some text remains below the limit but hardly ever comes up; the
        // hundredth dropped draw ends the loop with fewer equations than the target.
        if (++dropped >= kMaxRedraws) {
            CLSLOG("Correct equations keep repeating for skill type %d: %d of %d made",
                   skillType->entityIdValue(), accepted, target);
            break;
        }
    }
}

// Equations with the same description count as one kind. Asking also registers an unknown text
// with 0, so the dictionary changes on a mere lookup.
int BaseEquationGenerator::getEquationCountFromForEquation(RefDictionary* counts, Equation* equation) {
    const std::string key = equation->description()->text();
    auto* stored = counts->getAs<BoxedInteger>(key);
    if (stored == nullptr) {
        counts->set(key, BoxedInteger::create(0));
        return 0;
    }
    return stored->getValue();
}

void BaseEquationGenerator::incrementEquationCountForEquation(RefDictionary* counts, Equation* equation) {
    const int seen = getEquationCountFromForEquation(counts, equation);
    counts->set(equation->description()->text(), BoxedInteger::create(seen + 1));
}

// Answers true for an empty dictionary. The correct loop asks only after a refusal, when at least
// one text has been recorded.
bool BaseEquationGenerator::allKindsOfEuqationsHaveBeenGeneratedFor(RefDictionary* counts) {
    for (const auto& entry : counts->entries()) {
        auto* stored = dynamic_cast<BoxedInteger*>(entry.second);
        if (stored == nullptr || stored->getValue() < kMaxRepetitions) {
            return false;
        }
    }
    return true;
}

Answer* BaseEquationGenerator::chooseAnswerAndStudentWithResultSubType(SkillTypeModel* skillType,
                                                                      BoxedInteger* studentId,
                                                                      ResultSubTypeModel* resultSubType) {
    BoxedString* lastSessionMinAnswer = nullptr;
    if (GamePlaySkillFacade* plays = FacadeFactory::getSharedGamePlaySkillFacadeInstance()) {
        GamePlaySkillAnalysis* analysis = plays->findLastGamePlaySkillAnalysisForAndStudent(skillType, studentId);
        // Without an earlier play this stays null, and the choice goes ahead with no previous
        // answer to take into account.
        lastSessionMinAnswer = analysis ? analysis->getLastSessionMinAnswer() : nullptr;
    } else {
        CLSLOG("No game-play skill facade: the previous answer is not avoided");
    }
    return chooseAnswerWithLastSessionAnswerAndResultSubType(skillType, lastSessionMinAnswer, resultSubType);
}

Answer* BaseEquationGenerator::chooseAnswerWithLastSessionAnswerAndResultSubType(SkillTypeModel* skillType,
                                                                                BoxedString* lastSessionMinAnswer,
                                                                                ResultSubTypeModel* resultSubType) {
    for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
        Answer* answer = chooseNextAnswerAndReference(skillType, lastSessionMinAnswer);
        // Null ends the search at once and is not redrawn, unlike an answer that is merely too
        // small.
        if (answer == nullptr) {
            CLSLOG("########## Alert: no chosen answers: SkillType: %s, ResultType: %s ##############",
                   skillNameOf(skillType).c_str(), resultSubTypeCodeOf(resultSubType).c_str());
            return nullptr;
        }
        // An answer of 2 or less leaves too few smaller numbers for "less than".
        if (AnswerUtils::isFraction(answer) || answer->intValue() > 2 ||
            resultSubTypeValueOf(resultSubType) != kResultSubTypeLessThan) {
            CLSLOG("Chosen Answer: %d, SkillType: %s, ResultType: %s", answer->intValue(),
                   skillNameOf(skillType).c_str(), resultSubTypeCodeOf(resultSubType).c_str());
            return answer;
        }
    }
    CLSLOG("########## Alert: no chosen answers: SkillType: %s, ResultType: %s ##############",
           skillNameOf(skillType).c_str(), resultSubTypeCodeOf(resultSubType).c_str());
    // Running out of redraws looks the same to the caller as having no answer, so null must be
    // handled in both cases.
    return nullptr;
}

// A subclass has to override this to offer answers; with the default, choosing an answer ends in
// null on the first attempt.
Answer* BaseEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel*, BoxedString*) { return nullptr; }

bool BaseEquationGenerator::onCanGenerateFor(SkillTypeModel*, ResultSubTypeModel*) { return true; }

bool BaseEquationGenerator::shouldIgnoreRepetitionLimit(SkillTypeModel*) { return false; }
