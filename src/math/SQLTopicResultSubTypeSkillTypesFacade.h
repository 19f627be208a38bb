#pragma once
#include <string>

#include "data/facades/SQLBaseFacade.h"
#include "data/facades/TopicResultSubTypeSkillTypesFacade.h"

class Answer;
class Equation;
class EquationGenerator;
class RefArray;
class ResultSubTypeModel;
class SkillTypeModel;
class TopicResultSubTypeModel;
class TopicResultSubTypeSkillTypes;

// Decides what a board tests for a learner: the skill type, the topic result
// sub-type (prompt and result sub-type), the answer, and how the equations
// are shared between the skill type and those practised alongside it. It owns
// no table; it combines the learner's next skill type and prompt, the learner
// facades and the generators.
class SQLTopicResultSubTypeSkillTypesFacade : public SQLBaseFacade, public TopicResultSubTypeSkillTypesFacade {
public:
    static SQLTopicResultSubTypeSkillTypesFacade* create();

    void bootstrapTable() override {}
    std::string className() const override { return "SQLTopicResultSubTypeSkillTypesFacade"; }

    // The parallel skill types first, in the store's order, the main skill
    // type last. `generators` and `referenceEquation` may be null.
    virtual TopicResultSubTypeSkillTypes* fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(
        BoxedInteger* studentId, int total, RefArray* generators, Equation* referenceEquation) override;
    // The first generator of the list that fits the skill type and the topic's
    // result sub-type chooses the answer; null when none fits.
    virtual Answer* chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(SkillTypeModel* skillType,
                                                                              BoxedInteger* studentId,
                                                                              RefArray* generators,
                                                                              TopicResultSubTypeModel* topicResultSubType) override;
    // The learner's skill types to practise alongside for this answer.
    virtual RefArray* fetchMatchingInCompleteSkillTypesSkillTypeAnswers(BoxedInteger* studentId,
                                                                         SkillTypeModel* skillType, Answer* answer) override;

    // The application strategy's choices for a learner: the next skill type
    // to test and an enabled topic result sub-type of its skill's topic.
    virtual SkillTypeModel* findSkillTypeToBeTested(BoxedInteger* studentId);
    virtual TopicResultSubTypeModel* findTopicResultSubTypeForAndSkillType(BoxedInteger* studentId,
                                                                           SkillTypeModel* skillType);

    // Steps after the skill type, topic and answer are known: the share of
    // each parallel skill type that a generator of the list serves under the
    // topic's result sub-type, and the rest for the skill type itself.
    TopicResultSubTypeSkillTypes* testingDetailsForStudentSkillTypeTopicAnswerTotal(
        BoxedInteger* studentId, SkillTypeModel* skillType, TopicResultSubTypeModel* topicResultSubType,
        Answer* answer, int total, RefArray* generators);

    // Whether a skill type's candies mean the same under a prompt as the main
    // skill type's: a multiples, factors or primes skill type only goes with
    // its own kind (under "Multiples Of 6" the factors of 6 or the equations
    // equal to 6 would be false candies, and the reverse).
    static bool canBeTestedAlongside(SkillTypeModel* skillType, SkillTypeModel* parallel);

private:
    // The first generator of the list that serves the skill type under the
    // result sub-type; null when none does.
    static EquationGenerator* generatorServing(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType,
                                               RefArray* generators);
    // Whether a generator of the list fits the skill type and the topic's
    // result sub-type.
    static bool isServedUnder(SkillTypeModel* skillType, TopicResultSubTypeModel* topicResultSubType,
                              RefArray* generators);
    // The parallel skill types that a generator serves under the prompt; the
    // others are logged and left out.
    static RefArray* parallelsServedUnder(RefArray* parallels, SkillTypeModel* skillType,
                                          TopicResultSubTypeModel* topicResultSubType, RefArray* generators);
};
