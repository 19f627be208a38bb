#pragma once

class Answer;
class BoxedInteger;
class BoxedString;
class Equation;
class EquationGeneratorResponse;
class ResultSubTypeModel;
class SkillTypeModel;
class TopicResultSubTypeModel;

// What every equation generator offers the registry and the skill-type choice.
class EquationGenerator {
public:
    virtual ~EquationGenerator() = default;

    virtual bool canGenerateForAndResultSubType(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) = 0;
    // One correct equation for the answer, or null when none could be made.
    virtual Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) = 0;
    // One wrong equation for the answer, or null.
    virtual Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                           Answer* answer) = 0;
    // The next answer for the skill type, avoiding the previous play's
    // answer (may be null); null when there is none.
    virtual Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) = 0;
    virtual EquationGeneratorResponse* generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
        SkillTypeModel* skillType, TopicResultSubTypeModel* topicResultSubType, Answer* answer,
        BoxedInteger* studentId, int count, bool ignoreRepetitionLimit) = 0;
    virtual Answer* chooseAnswerAndStudentWithResultSubType(SkillTypeModel* skillType, BoxedInteger* studentId,
                                                            ResultSubTypeModel* resultSubType) = 0;
};
