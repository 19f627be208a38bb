#pragma once
#include <initializer_list>

#include "engine/RefCounted.h"
#include "math/EquationGenerator.h"

class BoxedFloat;
class RefArray;
class RefDictionary;

// What all generators share: the fitting rule, the answer choice for a
// learner, the correct share of a count with its limit on repeats, wrong
// equations drawn from the parallel skill types, and the fillers that complete
// a board. A generator only says which skill-type class and result sub-types
// it serves and how it builds one answer, one correct and one wrong equation.
// Generators hold no state; one instance serves every board.
class BaseEquationGenerator : public RefCounted, public EquationGenerator {
public:
    // A text seen this many times among the correct equations of one
    // generation is not accepted again (unless the limit is ignored).
    static constexpr int kMaxRepetitions = 4;
    // The tenth failed attempt ends a correct or wrong loop.
    static constexpr int kMaxFailures = 10;
    // Redraws of a too-small answer for a "less than" board, and repeats
    // dropped by the correct loop, are bounded by this.
    static constexpr int kMaxRedraws = 100;

    BaseEquationGenerator() = default;
    ~BaseEquationGenerator() override;

    // BoxedInteger ResultSubTypeEnum values served; null fits nothing.
    virtual RefArray* getResultSubTypes();
    // The skill-type class name the generator serves.
    virtual BoxedString* getSkillTypeClass();
    // The int form wraps both answers as IntegralAnswers.
    virtual Equation* createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        SkillTypeModel* skillType, int correctAnswer, int answer, int num1, int num2, BoxedString* format, char op,
        bool canChangeOrder, bool isCorrect);
    // The operands are swapped when `canChangeOrder` is true and an even
    // number of 0..999 comes up (the number is drawn for every equation).
    virtual Equation* createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        SkillTypeModel* skillType, Answer* correctAnswer, Answer* answer, int num1, int num2, BoxedString* format,
        char op, bool canChangeOrder, bool isCorrect);
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
    virtual bool init() { return true; }
    bool canGenerateForAndResultSubType(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType) override;
    EquationGeneratorResponse* generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
        SkillTypeModel* skillType, TopicResultSubTypeModel* topicResultSubType, Answer* answer,
        BoxedInteger* studentId, int count, bool ignoreRepetitionLimit) override;
    virtual void generateCorrectEquationsAnswersCountResponseWithResultSubTypeWithIgnoreRepetitionLimit(
        SkillTypeModel* skillType, Answer* answer, int count, EquationGeneratorResponse* response,
        ResultSubTypeModel* resultSubType, bool ignoreRepetitionLimit);
    virtual void incrementEquationCountForEquation(RefDictionary* counts, Equation* equation);
    virtual bool allKindsOfEuqationsHaveBeenGeneratedFor(RefDictionary* counts);
    virtual int getEquationCountFromForEquation(RefDictionary* counts, Equation* equation);
    Answer* chooseAnswerAndStudentWithResultSubType(SkillTypeModel* skillType, BoxedInteger* studentId,
                                                    ResultSubTypeModel* resultSubType) override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    virtual bool onCanGenerateFor(SkillTypeModel* skillType, ResultSubTypeModel* resultSubType);
    virtual bool shouldIgnoreRepetitionLimit(SkillTypeModel* skillType);

    // The answer choice once the learner's previous answer is known (null when
    // there is none): what chooseAnswerAndStudentWithResultSubType does after
    // reading the learner's last play.
    Answer* chooseAnswerWithLastSessionAnswerAndResultSubType(SkillTypeModel* skillType,
                                                              BoxedString* lastSessionMinAnswer,
                                                              ResultSubTypeModel* resultSubType);

protected:
    // A new list of the given result sub-type values.
    static RefArray* resultSubTypesOf(std::initializer_list<int> values);
};
