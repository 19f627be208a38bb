/*
 * Keeps the list of equation generators and produces a board's equations from it. A request first
 * asks the skill types facade what to test, then offers each chosen skill type to each generator
 * in list order. Generators that accept it produce their own response, which is merged into one
 * result. The result is shuffled only after the last merge and is returned even when nothing was
 * made.
 */
#include "math/EquationGenerators.h"

#include "data/facades/TopicResultSubTypeSkillTypesFacade.h"

#include "app/CLSLOG.h"
#include "data/FacadeFactory.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/EquationGeneratorResponse.h"
#include "math/SkillTypeTestingDetails.h"
#include "math/TopicResultSubTypeSkillTypes.h"
#include "math/generators/EqualityAdditionEquationGenerator.h"
#include "math/generators/InEqualityAdditionEquationGenerator.h"
#include "math/generators/LessThanAdditionEquationGenerator.h"
#include "math/generators/GreaterThanAdditionEquationGenerator.h"
#include "math/generators/EqualityAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/InEqualityAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/LessThanAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/GreaterThanAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/EqualitySubtractionEquationGenerator.h"
#include "math/generators/InEqualitySubtractionEquationGenerator.h"
#include "math/generators/LessThanSubtractionEquationGenerator.h"
#include "math/generators/GreaterThanSubtractionEquationGenerator.h"
#include "math/generators/EqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/InEqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/LessThanSubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/GreaterThanSubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/EqualityMultiplicationEquationGenerator.h"
#include "math/generators/InEqualityMultiplicationEquationGenerator.h"
#include "math/generators/LessThanMultiplicationEquationGenerator.h"
#include "math/generators/GreaterThanMultiplicationEquationGenerator.h"
#include "math/generators/EqualityDivisionEquationGenerator.h"
#include "math/generators/InEqualityDivisionEquationGenerator.h"
#include "math/generators/LessThanDivisionEquationGenerator.h"
#include "math/generators/GreaterThanDivisionEquationGenerator.h"
#include "math/generators/EqualityMultipleEquationGenerator.h"
#include "math/generators/EqualityFactorEquationGenerator.h"
#include "math/generators/EqualityPrimeEquationGenerator.h"
#include "math/generators/InEqualityPrimeEquationGenerator.h"
#include "math/generators/EqualityFractionEquationGenerator.h"
#include "math/generators/EqualityWholeNumberFractionEquationGenerator.h"
#include "math/generators/EqualityComparisionFractionEquationGenerator.h"
#include "math/generators/LessThanFractionEquationGenerator.h"
#include "math/generators/GreaterThanFractionEquationGenerator.h"
#include "math/generators/EqualityAdditionOfFractionEquationGenerator.h"
#include "math/generators/EqualityDecimalEquivalentFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquivalentDecimalEquationGenerator.h"
#include "math/generators/GeometryNamedShapesEquationGenerator.h"
#include "math/generators/GeometryNSidedShapesEquationGenerator.h"
#include "math/generators/Geometry2D3DShapesEquationGenerator.h"
#include "math/generators/GeometryOpenCloseShapesEquationGenerator.h"
#include "math/generators/GeometryDefiningAndNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualPartsEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualSharesEquationGenerator.h"
#include "math/generators/GeometryEqualSidesShapesEquationGenerator.h"
#include "math/generators/GeometrySymmetryEquationGenerator.h"

namespace {

// Null until the first getSharedInstance() call, and again after the registry it points to is
// destroyed.
EquationGenerators* sharedRegistry = nullptr;

}  // namespace

EquationGenerators* EquationGenerators::getSharedInstance() {
    if (sharedRegistry == nullptr) {
        // The new object is autoreleased, so the extra retain below is what keeps this pointer
        // valid after the current pool is drained.
        sharedRegistry = makeAutoreleased<EquationGenerators>();
        // Kept for the whole run.
        sharedRegistry->retain();
    }
    return sharedRegistry;
}

EquationGenerators::~EquationGenerators() {
    if (generators_) generators_->release();
    // The constructor is public, so another instance may exist. Only the shared one may clear the
    // pointer, and clearing it lets the next getSharedInstance() build a new registry instead of
    // returning a dead one.
    if (sharedRegistry == this) sharedRegistry = nullptr;
}

void EquationGenerators::setGenerators(RefArray* generators) {
    if (generators != generators_) assignRetained(generators_, generators);
}

bool EquationGenerators::init() {
    // The capacity comes from kGeneratorCount, which matches the number of entries below. Change
    // the constant whenever an entry is added or removed.
    RefArray* generators = RefArray::createWithCapacity(kGeneratorCount);
    // The element type is spelled out because the create() calls return pointers to different
    // classes, from which no common type would be deduced. The order matters: generators are tried
    // in it, and for a skill type that several accept, the last one merged decides the answer of
    // the response. Each entry must derive from BaseEquationGenerator, since the generation loop
    // casts without a check.
    for (RefCounted* generator : std::initializer_list<RefCounted*>{
             EqualityAdditionEquationGenerator::create(),
             InEqualityAdditionEquationGenerator::create(),
             LessThanAdditionEquationGenerator::create(),
             GreaterThanAdditionEquationGenerator::create(),
             EqualityAdditionWithMultipleOfEquationGenerator::create(),
             InEqualityAdditionWithMultipleOfEquationGenerator::create(),
             LessThanAdditionWithMultipleOfEquationGenerator::create(),
             GreaterThanAdditionWithMultipleOfEquationGenerator::create(),
             EqualitySubtractionEquationGenerator::create(),
             InEqualitySubtractionEquationGenerator::create(),
             LessThanSubtractionEquationGenerator::create(),
             GreaterThanSubtractionEquationGenerator::create(),
             EqualitySubtractionByMultipleOfEquationGenerator::create(),
             InEqualitySubtractionByMultipleOfEquationGenerator::create(),
             LessThanSubtractionByMultipleOfEquationGenerator::create(),
             GreaterThanSubtractionByMultipleOfEquationGenerator::create(),
             EqualityMultiplicationEquationGenerator::create(),
             InEqualityMultiplicationEquationGenerator::create(),
             LessThanMultiplicationEquationGenerator::create(),
             GreaterThanMultiplicationEquationGenerator::create(),
             EqualityDivisionEquationGenerator::create(),
             InEqualityDivisionEquationGenerator::create(),
             LessThanDivisionEquationGenerator::create(),
             GreaterThanDivisionEquationGenerator::create(),
             EqualityMultipleEquationGenerator::create(),
             EqualityFactorEquationGenerator::create(),
             EqualityPrimeEquationGenerator::create(),
             InEqualityPrimeEquationGenerator::create(),
             EqualityFractionEquationGenerator::create(),
             EqualityWholeNumberFractionEquationGenerator::create(),
             EqualityComparisionFractionEquationGenerator::create(),
             LessThanFractionEquationGenerator::create(),
             GreaterThanFractionEquationGenerator::create(),
             EqualityAdditionOfFractionEquationGenerator::create(),
             EqualityDecimalEquivalentFractionEquationGenerator::create(),
             EqualityFractionEquivalentDecimalEquationGenerator::create(),
             GeometryNamedShapesEquationGenerator::create(),
             GeometryNSidedShapesEquationGenerator::create(),
             Geometry2D3DShapesEquationGenerator::create(),
             GeometryOpenCloseShapesEquationGenerator::create(),
             GeometryDefiningAndNonDefiningAttributeEquationGenerator::create(),
             GeometryNonDefiningAttributeEquationGenerator::create(),
             GeometryPartitionShapeIntoEqualPartsEquationGenerator::create(),
             GeometryPartitionShapeIntoEqualSharesEquationGenerator::create(),
             GeometryEqualSidesShapesEquationGenerator::create(),
             GeometrySymmetryEquationGenerator::create(),
         }) {
        generators->append(generator);
    }
    setGenerators(generators);
    return true;
}

// With no sub-type given, the one that comes with the chosen skill types is used.
EquationGeneratorResponse* EquationGenerators::generateForTotalEquations(BoxedInteger* studentId, int total) {
    return generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
        studentId, total, nullptr, nullptr, true);
}

EquationGeneratorResponse* EquationGenerators::generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
    BoxedInteger* studentId, int total, Equation* referenceEquation, TopicResultSubTypeModel* topicResultSubType,
    bool ignoreRepetitionLimit) {
    // The facade may be missing. The choice then stays null, the generation loop is skipped and
    // the caller gets an empty response.
    TopicResultSubTypeSkillTypesFacade* chooser = FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance();
    TopicResultSubTypeSkillTypes* choice =
        chooser ? chooser->fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(
                      studentId, total, generators_, referenceEquation)
                : nullptr;
    if (chooser == nullptr) {
        CLSLOG("No chooser of skill types: the board gets no equations");
    }
    // A sub-type from the caller wins over the chosen one. This has to be settled before the
    // response is created, because the response stores it and later takes the prompt of its error
    // messages from it.
    if (topicResultSubType == nullptr && choice != nullptr) {
        topicResultSubType = choice->getTopicResultSubType();
    }
    // Created whether or not anything could be chosen, so callers can use the result without a
    // null check.
    EquationGeneratorResponse* response =
        EquationGeneratorResponse::create()->initWithTopicResultSubType(topicResultSubType);
    RefArray* details = choice ? choice->getSkillTypes() : nullptr;
    ResultSubTypeModel* resultSubType = topicResultSubType ? topicResultSubType->getResultSubType() : nullptr;
    // Generators are matched on skill type and result sub-type together, so without a result
    // sub-type none can be asked and the board stays empty.
    if (details != nullptr && resultSubType != nullptr) {
        for (RefCounted* entry : *details) {
            auto* detail = dynamic_cast<SkillTypeTestingDetails*>(entry);
            // An entry of another type, or a null one, is passed over and the remaining skill
            // types still get their turn.
            if (detail == nullptr) continue;
            // The search does not stop at the first match. Each generator that accepts the skill
            // type is asked for the detail's full count: with a count of 4 and two matches, both
            // are asked for 4.
            for (RefCounted* member : *generators_) {
                // Unchecked cast, valid because init() fills the list with such generators. A list
                // passed to setGenerators() has to keep to the same rule.
                auto* generator = static_cast<BaseEquationGenerator*>(member);
                if (generator->canGenerateForAndResultSubType(detail->getSkillType(), resultSubType)) {
                    generateEquationsForWithGeneratorWithTopicResultSubTypeWithStudentIdMergeIntoResponseWithIgnoreRepetitionLimit(
                        detail, generator, topicResultSubType, studentId, response, ignoreRepetitionLimit);
                }
            }
        }
    }
    // The list exists even when nothing was merged, since initWithTopicResultSubType() created it
    // and mergeFrom() only appends to it.
    const int made = static_cast<int>(response->getEquations()->count());
    // A shortfall is logged and not made up: a request for 10 that yields 7 returns those 7. A
    // surplus is neither logged nor cut, so callers should not count on exactly the requested
    // number.
    if (made < total) {
        CLSLOG("The board asked for %d equations and got %d", total, made);
    }
    // Merging leaves the equations in blocks by skill type and generator. Shuffling here, after
    // the last block, mixes them across the whole board, while a shuffle inside the loop would
    // leave later blocks at the end.
    response->randomizeEquations();
    return response;
}

void EquationGenerators::generateEquationsForWithGeneratorWithTopicResultSubTypeWithStudentIdMergeIntoResponseWithIgnoreRepetitionLimit(
    SkillTypeTestingDetails* details, BaseEquationGenerator* generator, TopicResultSubTypeModel* topicResultSubType,
    BoxedInteger* studentId, EquationGeneratorResponse* response, bool ignoreRepetitionLimit) {
    // Returns without touching the response when one of the three is null. The sub-type and
    // student id are not checked here and go to the generator as they are.
    if (details == nullptr || generator == nullptr || response == nullptr) return;
    // The skill type, answer and count come from the detail, the rest from the board's request. A
    // generator that returns null adds nothing and leaves the current answer in place, because
    // mergeFrom() ignores null. Otherwise the answer of the generator's response replaces the one
    // held so far.
    response->mergeFrom(
        generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
            details->getSkillType(), topicResultSubType, details->getAnswer(), studentId, details->getCount(),
            ignoreRepetitionLimit));
}
