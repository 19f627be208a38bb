#pragma once
#include "data/facades/BaseFacade.h"

class Answer;
class BoxedInteger;
class Equation;
class RefArray;
class SkillTypeModel;
class TopicResultSubTypeModel;
class TopicResultSubTypeSkillTypes;

// The equation generators' chooser of what a board tests for a learner: the
// skill type, the topic's result sub-type, the answer and the share of each
// parallel skill type (no table of its own).
class TopicResultSubTypeSkillTypesFacade : public virtual BaseFacade {
public:
    // The parallel skill types first, in the store's order, the main skill
    // type last. `generators` and `referenceEquation` may be null.
    virtual TopicResultSubTypeSkillTypes* fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(
        BoxedInteger* studentId, int total, RefArray* generators, Equation* referenceEquation) = 0;
    // The first generator of the list that fits the skill type and the topic's
    // result sub-type chooses the answer; null when none fits.
    virtual Answer* chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(
        SkillTypeModel* skillType, BoxedInteger* studentId, RefArray* generators,
        TopicResultSubTypeModel* topicResultSubType) = 0;
    // The learner's skill types to practise alongside for this answer.
    virtual RefArray* fetchMatchingInCompleteSkillTypesSkillTypeAnswers(BoxedInteger* studentId,
                                                                         SkillTypeModel* skillType,
                                                                         Answer* answer) = 0;
};
