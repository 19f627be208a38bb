#pragma once
#include "engine/RefCounted.h"

class BaseEquationGenerator;
class BoxedInteger;
class Equation;
class EquationGeneratorResponse;
class RefArray;
class SkillTypeTestingDetails;
class TopicResultSubTypeModel;

// The one registry of the 46 equation generators, in a fixed order, and the
// entry point of equation generation: for a learner it asks what the board
// tests (skill types, answer and counts), lets every generator that fits a
// skill type and the board's result sub-type make that skill type's share,
// and merges the shares into one shuffled response.
class EquationGenerators : public RefCounted {
public:
    static constexpr int kGeneratorCount = 46;

    // Created on first use and kept for the run.
    static EquationGenerators* getSharedInstance();

    EquationGenerators() = default;
    ~EquationGenerators() override;

    // BaseEquationGenerator objects, in registry order.
    virtual RefArray* getGenerators() const { return generators_; }
    virtual void setGenerators(RefArray* generators);
    // No reference equation, no topic result sub-type, repeats allowed.
    virtual EquationGeneratorResponse* generateForTotalEquations(BoxedInteger* studentId, int total);
    // `referenceEquation` and `topicResultSubType` may be null. Never null;
    // empty when nothing could be chosen.
    virtual EquationGeneratorResponse* generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
        BoxedInteger* studentId, int total, Equation* referenceEquation, TopicResultSubTypeModel* topicResultSubType,
        bool ignoreRepetitionLimit);
    virtual bool init();
    // One generator's share for one skill type, merged into `response`.
    virtual void generateEquationsForWithGeneratorWithTopicResultSubTypeWithStudentIdMergeIntoResponseWithIgnoreRepetitionLimit(
        SkillTypeTestingDetails* details, BaseEquationGenerator* generator, TopicResultSubTypeModel* topicResultSubType,
        BoxedInteger* studentId, EquationGeneratorResponse* response, bool ignoreRepetitionLimit);

private:
    RefArray* generators_ = nullptr;
};
