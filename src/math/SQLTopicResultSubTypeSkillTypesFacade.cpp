/*
 * Turns a learner, a number of equations and a list of generators into the plan for one board. A
 * reference equation, when given, fixes the skill type and the answer; otherwise the application
 * strategy picks the skill type and a generator picks the answer. Candidates for parallel practice
 * come from the learner's summaries and pass two filters, first by meaning and then by whether a
 * generator can serve them. When there is a skill type, the counts in the plan add up to the
 * requested total.
 */
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/StudentSkillSummaryModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/EquationGenerator.h"
#include "math/SkillTypeTestingDetails.h"
#include "math/TopicResultSubTypeSkillTypes.h"
#include "math/answers/Answer.h"
#include "math/answers/AnswerUtils.h"

namespace {

// Compares exact class names, so a new number property skill type must be added here or it will be
// mixed with ordinary ones.
bool isNumberPropertyClass(const std::string& name) {
    return name == "SkillTypeMultipleModel" || name == "SkillTypeFactorModel" || name == "SkillTypePrimeModel";
}

}  // namespace

SQLTopicResultSubTypeSkillTypesFacade* SQLTopicResultSubTypeSkillTypesFacade::create() {
    return makeAutoreleased<SQLTopicResultSubTypeSkillTypesFacade>();
}

// The test gives the same result with its arguments swapped. SkillTypeFactorModel with
// SkillTypePrimeModel fails, SkillTypeFactorModel with itself passes, and two different classes
// outside the three names pass as well.
bool SQLTopicResultSubTypeSkillTypesFacade::canBeTestedAlongside(SkillTypeModel* skillType, SkillTypeModel* parallel) {
    if (skillType == nullptr || parallel == nullptr) {
        return false;
    }
    const std::string own = skillType->className();
    const std::string other = parallel->className();
    if (isNumberPropertyClass(own) || isNumberPropertyClass(other)) {
        return own == other;
    }
    return true;
}

TopicResultSubTypeSkillTypes* SQLTopicResultSubTypeSkillTypesFacade::fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(
    BoxedInteger* studentId, int total, RefArray* generators, Equation* referenceEquation) {
    // Skill type and answer must come from the same source, because the answer is chosen for that
    // skill type. The topic is looked up in both cases, and the generators still filter the
    // parallel skill types when the answer comes from the reference equation.
    SkillTypeModel* skillType =
        referenceEquation ? referenceEquation->getSkillType() : findSkillTypeToBeTested(studentId);
    TopicResultSubTypeModel* topic = findTopicResultSubTypeForAndSkillType(studentId, skillType);
    Answer* answer = referenceEquation ? referenceEquation->getAnswer()
                                       : chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(
                                             skillType, studentId, generators, topic);
    return testingDetailsForStudentSkillTypeTopicAnswerTotal(studentId, skillType, topic, answer, total, generators);
}

SkillTypeModel* SQLTopicResultSubTypeSkillTypesFacade::findSkillTypeToBeTested(BoxedInteger* studentId) {
    return AppStrategyFactory::sharedInstance()->getAppStrategy()->findSkillTypeToBeTested(studentId);
}

TopicResultSubTypeModel* SQLTopicResultSubTypeSkillTypesFacade::findTopicResultSubTypeForAndSkillType(
    BoxedInteger* studentId, SkillTypeModel* skillType) {
    return AppStrategyFactory::sharedInstance()->getAppStrategy()->findTopicResultSubTypeForAndSkillType(studentId,
                                                                                                         skillType);
}

Answer* SQLTopicResultSubTypeSkillTypesFacade::chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(
    SkillTypeModel* skillType, BoxedInteger* studentId, RefArray* generators,
    TopicResultSubTypeModel* topicResultSubType) {
    if (generators == nullptr || skillType == nullptr) {
        return nullptr;
    }
    // A missing topic is passed on as a null result sub-type, so a generator may still choose an
    // answer. isServedUnder is stricter and refuses a null result sub-type.
    ResultSubTypeModel* resultSubType = topicResultSubType ? topicResultSubType->getResultSubType() : nullptr;
    EquationGenerator* generator = generatorServing(skillType, resultSubType, generators);
    return generator ? generator->chooseAnswerAndStudentWithResultSubType(skillType, studentId, resultSubType)
                     : nullptr;
}

// Each early exit returns an empty array and not null, because the caller loops over the result
// without a check.
RefArray* SQLTopicResultSubTypeSkillTypesFacade::fetchMatchingInCompleteSkillTypesSkillTypeAnswers(
    BoxedInteger* studentId, SkillTypeModel* skillType, Answer* answer) {
    RefArray* parallels = RefArray::create();
    if (skillType == nullptr || answer == nullptr || AnswerUtils::isGeometry(answer)) {
        return parallels;
    }
    const float value = static_cast<float>(answer->getEquationValue()->doubleValue());
    SkillTypeFacade* skillTypes = FacadeFactory::getSharedSkillTypeFacadeInstance();
    StudentSkillSummaryFacade* summaries = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance();
    // The search uses the record read again by its id, while the limit and the class comparison
    // below use the object passed in. The cast also gives null when the id leads to a record of
    // another type.
    auto* fresh = skillTypes ? dynamic_cast<SkillTypeModel*>(skillTypes->findByEntityId(skillType->getEntityId()))
                             : nullptr;
    if (fresh == nullptr || summaries == nullptr) {
        CLSLOG("No parallel skill types for skill type %d: its record or the summaries cannot be read",
               skillType->entityIdValue());
        return parallels;
    }
    const int limit = BaseModel::intOf(skillType->getMaxParallelSkillTypes());
    // The limit goes into the search, before the filter below. A match dropped by the filter is
    // not replaced, so fewer parallels than the limit can remain.
    RefArray* matches = summaries->findMatchingSkillTypesBySkillTypeAndAnswer(studentId, fresh, value, limit);
    if (matches == nullptr) {
        return parallels;
    }
    for (RefCounted* entry : *matches) {
        auto* parallel = dynamic_cast<SkillTypeModel*>(entry);
        // An entry that is not a skill type becomes null in the cast, fails this test and is
        // skipped without a log line. What is left can therefore be cast statically later on.
        if (canBeTestedAlongside(skillType, parallel)) {
            parallels->append(parallel);
        } else if (parallel != nullptr) {
            CLSLOG("Skill type %d (%s) is not tested alongside skill type %d (%s): its candies mean something else",
                   parallel->entityIdValue(), parallel->className().c_str(), skillType->entityIdValue(),
                   skillType->className().c_str());
        }
    }
    return parallels;
}

bool SQLTopicResultSubTypeSkillTypesFacade::isServedUnder(SkillTypeModel* skillType,
                                                           TopicResultSubTypeModel* topicResultSubType,
                                                           RefArray* generators) {
    ResultSubTypeModel* resultSubType = topicResultSubType ? topicResultSubType->getResultSubType() : nullptr;
    if (skillType == nullptr || resultSubType == nullptr || generators == nullptr) {
        return false;
    }
    return generatorServing(skillType, resultSubType, generators) != nullptr;
}

// List order decides when several generators fit. Entries of another type are skipped. The list
// itself must not be null, which both callers check first; the result sub-type may be null.
EquationGenerator* SQLTopicResultSubTypeSkillTypesFacade::generatorServing(SkillTypeModel* skillType,
                                                                           ResultSubTypeModel* resultSubType,
                                                                           RefArray* generators) {
    for (RefCounted* entry : *generators) {
        auto* generator = dynamic_cast<EquationGenerator*>(entry);
        if (generator && generator->canGenerateForAndResultSubType(skillType, resultSubType)) {
            return generator;
        }
    }
    return nullptr;
}

// Keeps the order of the incoming list. Without a topic, a result sub-type or generators nothing
// is served, so the main skill type is left to take the whole board.
RefArray* SQLTopicResultSubTypeSkillTypesFacade::parallelsServedUnder(RefArray* parallels, SkillTypeModel* skillType,
                                                                      TopicResultSubTypeModel* topicResultSubType,
                                                                      RefArray* generators) {
    RefArray* served = RefArray::create();
    for (RefCounted* entry : *parallels) {
        auto* parallel = static_cast<SkillTypeModel*>(entry);
        if (isServedUnder(parallel, topicResultSubType, generators)) {
            served->append(parallel);
        } else {
            CLSLOG("Skill type %d is not tested alongside skill type %d: no generator makes its candies under \"%s\"",
                   parallel->entityIdValue(), skillType->entityIdValue(),
                   topicResultSubType && topicResultSubType->getPromptPrefix()
                       ? topicResultSubType->getPromptPrefix()->text().c_str()
                       : "");
        }
    }
    return served;
}

TopicResultSubTypeSkillTypes* SQLTopicResultSubTypeSkillTypesFacade::testingDetailsForStudentSkillTypeTopicAnswerTotal(
    BoxedInteger* studentId, SkillTypeModel* skillType, TopicResultSubTypeModel* topicResultSubType, Answer* answer,
    int total, RefArray* generators) {
    // The result is given this array while it is still empty, and the entries are appended
    // afterwards. Every return below can then hand back the same result object, even when no entry
    // was added.
    RefArray* details = RefArray::create();
    TopicResultSubTypeSkillTypes* result =
        TopicResultSubTypeSkillTypes::create()->initWithTopicResultSubTypeWithSkillTypes(topicResultSubType, details);
    if (skillType == nullptr) {
        CLSLOG("No skill type to test for learner %d", BaseModel::intOf(studentId));
        return result;
    }
    if (answer == nullptr) {
        // The generators make nothing without an answer: the board is filled.
        CLSLOG("No answer for skill type %d: the board gets fillers", skillType->entityIdValue());
        // The entry carries the full total although its answer is null, so a reader of the counts
        // still sees the requested board size.
        details->append(SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(skillType, nullptr, total));
        return result;
    }
    // A share no generator can make would leave the board short.
    RefArray* parallels = parallelsServedUnder(
        fetchMatchingInCompleteSkillTypesSkillTypeAnswers(studentId, skillType, answer), skillType, topicResultSubType,
        generators);
    // The added one stands for the main skill type and also keeps the divisor above zero. With
    // more parallels than equations the share is 0: 3 equations and 3 parallels give 3 / 4 = 0,
    // and the main skill type gets all 3.
    const int share = total / (static_cast<int>(parallels->count()) + 1);
    StudentSkillSummaryFacade* summaries = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance();
    int sum = 0;
    for (RefCounted* entry : *parallels) {
        auto* parallel = static_cast<SkillTypeModel*>(entry);
        // No summary counts as not completed, so such a parallel keeps its full share.
        StudentSkillSummaryModel* summary =
            summaries ? summaries->findByStudentIdAndSkillTypeId(studentId, parallel->getEntityId()) : nullptr;
        const bool completed = summary != nullptr && summary->isCompleted();
        // A completed skill type gets half a share with the fraction cut off: a share of 3 gives
        // 1, and a share of 1 gives 0. An entry with a count of 0 is still appended.
        const int count = static_cast<int>(static_cast<float>(share) * (completed ? 0.5f : 1.0f));
        details->append(SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(parallel, answer, count));
        sum += count;
    }
    // Taking the rest by subtraction gives the main skill type what division and halving left
    // over. For 10 equations and two parallels, one of them completed, the share is 3, the
    // parallels get 1 and 3, and the main skill type gets 6.
    details->append(SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(skillType, answer, total - sum));
    return result;
}
