/*
 * Makes rounds in which shapes cut into one number of equal parts are told apart from shapes cut
 * into another. The chooser draws a part count from the record's num1 range and stores it in the
 * answer as both numbers of a fraction, so 4 parts become 4 over 4. The two candy methods read the
 * count back from that answer, and the generator itself holds no state between calls. When the
 * record asks for visuals, answer and candies get a picture from the included shapes, and none is
 * returned without one.
 */
#include "math/generators/GeometryPartitionShapeIntoEqualPartsEquationGenerator.h"

#include <string>

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryFractionAnswer.h"
#include "math/answers/GeometryPartitionShapeAnswer.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ShapeDetailBuilder.h"

namespace {

// The chooser and both candy methods test against this count, so a change here reaches prompts as
// well as candies.
constexpr int kAvoidedParts = 7;

// A missing field reads as 0. For the part bounds this matters because the draws below refuse any
// count under 1.
int intField(const BoxedInteger* value) { return value ? value->getValue() : 0; }

bool isVisual(SkillTypeGeometryModel* record) { return intField(record->getIsVisual()) == 1; }

// The count sits in the second number of the fraction. A null answer or one of another class gives
// 0, which both candy methods refuse as below 1.
int partsOf(Answer* answer) {
    auto* fraction = dynamic_cast<FractionAnswer*>(answer);
    return fraction ? fraction->getNum2() : 0;
}

}  // namespace

GeometryPartitionShapeIntoEqualPartsEquationGenerator* GeometryPartitionShapeIntoEqualPartsEquationGenerator::create() {
    return makeAutoreleased<GeometryPartitionShapeIntoEqualPartsEquationGenerator>();
}

bool GeometryPartitionShapeIntoEqualPartsEquationGenerator::onCanGenerateFor(SkillTypeModel* skillType,
                                                                             ResultSubTypeModel*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    return record != nullptr && (record->isRectAndCircleEqualParts() || record->isShapesEqualParts());
}

RefArray* GeometryPartitionShapeIntoEqualPartsEquationGenerator::getIncludedShapes(SkillTypeModel* skillType) {
    ShapeDetailBuilder* builder = ShapeDetailBuilder::getSharedInstance();
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    // Only a rectangle and circle record narrows the choice to three names. Any other record, and
    // also a null one, gets the full set of fraction shapes.
    if (record != nullptr && record->isRectAndCircleEqualParts()) {
        return builder->getFilteredFractionShapes({"Circle", "Square", "Rectangle"});
    }
    return builder->getFractionShapes();
}

Answer* GeometryPartitionShapeIntoEqualPartsEquationGenerator::chooseNextAnswerAndReference(SkillTypeModel* skillType,
                                                                                             BoxedString*) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    if (record == nullptr) return nullptr;
    RefArray* included = getIncludedShapes(record);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    // Drawing again lets a range with unusable counts still succeed: from 6 to 8, a 7 is skipped
    // and a later 6 or 8 is taken. A range of 7 to 7 uses up the draws and ends at the log line
    // with null.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int k = random->randomBetweenAnd(intField(record->getMinNum1()), intField(record->getMaxNum1()));
        // A shape needs at least one part; no picture has seven.
        if (k < 1 || k == kAvoidedParts) continue;
        // All k of the k parts are taken, so the fraction is the whole shape, and partsOf can
        // later recover k from it.
        GeometryPartitionShapeAnswer* answer = GeometryPartitionShapeAnswer::create(k, k, 1, isVisual(record));
        if (answer->getIsVisual()) {
            FractionShapeDetail* picture =
                ShapeDetailBuilder::getSharedInstance()->buildFractionShapeDetailFor(answer, included);
            // A count without a picture costs one draw only, as another count may still be
            // drawable.
            if (picture == nullptr) continue;
            answer->setShapeDetail(picture);
        }
        const std::string parts = std::to_string(k);
        answer->setDescription(localizedFormat("Shapes with %d equal parts", {parts}));
        answer->setErrorDescription(localizedFormat("does not have %d equal parts", {parts}));
        return answer;
    }
    CLSLOG("No part count from %d to %d can be drawn for skill type %d", intField(record->getMinNum1()),
           intField(record->getMaxNum1()), record->entityIdValue());
    return nullptr;
}

Equation* GeometryPartitionShapeIntoEqualPartsEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    const int k = partsOf(answer);
    // These are the chooser's own limits, repeated because the answer comes in from the caller.
    if (record == nullptr || k < 1 || k == kAvoidedParts) return nullptr;
    CLSLOG("########The values correct: %d, %d", k, k);
    GeometryPartitionShapeAnswer* candy = GeometryPartitionShapeAnswer::create(k, k, 1, isVisual(record));
    if (candy->getIsVisual()) {
        FractionShapeDetail* picture =
            ShapeDetailBuilder::getSharedInstance()->buildFractionShapeDetailFor(candy, getIncludedShapes(record));
        // The answer fixes the count, so there is no other k to turn to and the method gives up.
        if (picture == nullptr) return nullptr;
        candy->setShapeDetail(picture);
    }
    // The last argument marks the candy as correct; the wrong method makes the same call with its
    // own count and false there.
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, answer, candy, k, k, nullptr, 'v', false, true);
}

Equation* GeometryPartitionShapeIntoEqualPartsEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    SkillTypeGeometryModel* record = geometryRecordOf(skillType);
    const int k = partsOf(answer);
    if (record == nullptr || k < 1) return nullptr;
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    const int low = intField(record->getMinNum1());
    const int high = intField(record->getMaxNum1());
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int w = random->randomIntBetweenAndExcluding(low, high, k);
        // A w equal to k would be a right candy marked wrong, so it is tested again even though
        // the draw excludes it. For k = 3 in a range of 2 to 4, only 2 and 4 can pass.
        if (w < 1 || w == k || w == kAvoidedParts) continue;
        CLSLOG("########The values wrong: %d, %d", w, w);
        GeometryFractionAnswer* candy = GeometryFractionAnswer::create(w, w, 1, isVisual(record));
        if (candy->getIsVisual()) {
            FractionShapeDetail* picture =
                ShapeDetailBuilder::getSharedInstance()->buildFractionShapeDetailFor(candy, getIncludedShapes(record));
            // A failed picture ends the method at once, while the chooser would go on to its next
            // draw, so callers must expect null here.
            if (picture == nullptr) return nullptr;
            candy->setShapeDetail(picture);
        }
        return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
            skillType, answer, candy, w, w, nullptr, 'v', false, false);
    }
    return nullptr;
}
