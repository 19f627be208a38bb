#pragma once
#include "engine/RefCounted.h"

class Answer;
class BoxedString;
class Equation;
class RefArray;
class SceneNode;
class TopicResultSubTypeModel;

// The equations of one board with the answer it asks for, one summary per
// skill type and generator that took part, and the prompt's topic result
// sub-type.
class EquationGeneratorResponse : public RefCounted {
public:
    EquationGeneratorResponse() = default;
    ~EquationGeneratorResponse() override;
    static EquationGeneratorResponse* create();

    // Equation objects, correct and wrong mixed.
    virtual RefArray* getEquations() const { return equations_; }
    virtual void setEquations(RefArray* equations);
    virtual Answer* getAnswer() const { return answer_; }
    virtual void setAnswer(Answer* answer);
    // EquationSummary objects.
    virtual RefArray* getEquationsSummaries() const { return equationsSummaries_; }
    virtual void setEquationsSummaries(RefArray* summaries);
    virtual TopicResultSubTypeModel* getTopicResultSubType() const { return topicResultSubType_; }
    virtual void setTopicResultSubType(TopicResultSubTypeModel* topicResultSubType);
    // Appends the other's equations and summaries and takes its answer; null
    // changes nothing.
    virtual void mergeFrom(EquationGeneratorResponse* other);
    virtual EquationGeneratorResponse* initWithTopicResultSubType(TopicResultSubTypeModel* topicResultSubType);
    virtual void randomizeEquations();
    virtual void assignAnswer(Answer* answer);
    virtual BoxedString* getAllCombinedAnswers();
    virtual RefArray* getCorrectEquations();
    virtual RefArray* getWrongEquations();
    // Tag -1 (a filler) gives the plain "Wrong Answer" label; any other tag
    // the equation's own explanation.
    virtual SceneNode* getErrorMessageEquationAnswer(Equation* equation, int tag);
    // Makes exactly `desiredCorrect` equations correct by overwriting
    // equations of the other kind with copies; positions stay.
    virtual void adjustCorrectAndWrongEquations(int desiredCorrect);
    virtual bool init() { return true; }

private:
    RefArray* equationsWhereCorrectIs(bool isCorrect) const;

    RefArray* equations_ = nullptr;
    Answer* answer_ = nullptr;
    RefArray* equationsSummaries_ = nullptr;
    TopicResultSubTypeModel* topicResultSubType_ = nullptr;
};
