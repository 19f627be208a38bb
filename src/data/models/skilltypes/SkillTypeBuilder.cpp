/*
 * Picks a record class by comparing the discriminator with a fixed list of names, then creates and
 * fills a record of that class. The shared columns are first packed into a Row, and one of three
 * templates passes them on: common for classes with no further columns, fraction for those filled
 * by the fraction base, and withColumns for those with a setValues of their own. Columns the
 * chosen class does not use are dropped. The builder itself is reached through a lazily created
 * shared instance.
 */
#include "data/models/skilltypes/SkillTypeBuilder.h"

#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionOfFractionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "data/models/skilltypes/SkillTypeDecimalEquivalentFractionModel.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "data/models/skilltypes/SkillTypeFactorModel.h"
#include "data/models/skilltypes/SkillTypeFractionEquivalentDecimalModel.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "data/models/skilltypes/SkillTypeMultipleModel.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "data/models/skilltypes/SkillTypePrimeModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "data/models/skilltypes/SkillTypeWholeNumberFractionModel.h"

namespace {
// Null until the first getSharedInstance call, and again after the shared builder is destroyed.
SkillTypeBuilder* sharedBuilder = nullptr;

// The eleven columns every skill type uses.
struct Row {
    // The member order matters: buildSkillTypeModel fills this struct by position.
    int entityId;
    float maxAnswer, minAnswer, maxWrongAnswer, minWrongAnswer;
    int minAnswersPerPlay, maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId;
};

// The classes without columns of their own.
template <class T>
T* common(const Row& r) {
    T* record = T::create();
    if (record != nullptr) {
        // The qualified call names the base version directly, so neither an overload in T nor a
        // virtual override is chosen.
        record->SkillTypeModel::setValues(r.entityId, r.maxAnswer, r.minAnswer, r.maxWrongAnswer, r.minWrongAnswer,
                                          r.minAnswersPerPlay, r.maxNum1, r.minNum1, r.sequence,
                                          r.maxParallelSkillTypes, r.skillId);
    }
    return record;
}

// For classes that add nothing to the fraction columns. T must derive from SkillTypeFractionModel,
// and minMultiplier comes before maxMultiplier.
template <class T>
T* fraction(const Row& r, int maxDenominator, int minDenominator, int minMultiplier, int maxMultiplier, int isVisual) {
    T* record = T::create();
    if (record != nullptr) {
        // Names the fraction version explicitly, so the sixteen values are stored the same way for
        // each T.
        record->SkillTypeFractionModel::setValues(r.entityId, r.maxAnswer, r.minAnswer, r.maxWrongAnswer,
                                                  r.minWrongAnswer, r.minAnswersPerPlay, r.maxNum1, r.minNum1,
                                                  r.sequence, r.maxParallelSkillTypes, r.skillId, maxDenominator,
                                                  minDenominator, minMultiplier, maxMultiplier, isVisual);
    }
    return record;
}

// The classes with columns of their own, after the eleven shared ones.
template <class T, class... Extra>
T* withColumns(const Row& r, const Extra&... extra) {
    // The extra values are forwarded in the order given, so each caller must follow the order of
    // T's own setValues. Their number and types select the overload: one extra int for a division
    // makes twelve arguments.
    T* record = T::create();
    if (record != nullptr) {
        record->setValues(r.entityId, r.maxAnswer, r.minAnswer, r.maxWrongAnswer, r.minWrongAnswer, r.minAnswersPerPlay,
                          r.maxNum1, r.minNum1, r.sequence, r.maxParallelSkillTypes, r.skillId, extra...);
    }
    return record;
}
}  // namespace

SkillTypeBuilder* SkillTypeBuilder::getSharedInstance() {
    // Created on first use; later calls return the same builder until it is destroyed.
    if (sharedBuilder == nullptr) sharedBuilder = new SkillTypeBuilder();
    return sharedBuilder;
}

SkillTypeBuilder::~SkillTypeBuilder() {
    // Only the shared builder clears the pointer. Destroying a separately created builder leaves
    // the shared one in place, and clearing here lets the next getSharedInstance call create a new
    // one instead of returning a dangling pointer.
    if (sharedBuilder == this) sharedBuilder = nullptr;
}

// The row for "SkillTypeDivisionModel" with correctDivisor 7, for instance, yields a division
// record with the eleven shared values and the 7; its carry, borrow and fraction columns are
// ignored. A new skill type needs its include, a branch here and a template that matches its
// columns.
SkillTypeModel* SkillTypeBuilder::buildSkillTypeModel(int entityId, const std::string& discriminator, float maxAnswer,
                                                      float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                                                      int minAnswersPerPlay, int maxNum1, int minNum1, int sequence,
                                                      int maxParallelSkillTypes, int skillId, int isWithCarry,
                                                      int maxMultiplier, int minMultiplier, int num2MultipleOf,
                                                      int correctDivisor, int minFactorsRequired, int correctMultiplier,
                                                      int isWithBorrow, int maxDenominator, int minDenominator,
                                                      int isVisual, const std::string& discriminatorSubType) {
    // Filled by position in the order of Row's members. Two swapped floats or two swapped ints
    // would go unnoticed by the compiler.
    const Row r{entityId, maxAnswer, minAnswer, maxWrongAnswer,        minWrongAnswer, minAnswersPerPlay,
                maxNum1,  minNum1,   sequence,  maxParallelSkillTypes, skillId};
    const std::string& d = discriminator;

    if (d == "SkillTypeAdditionModel") {
        return withColumns<SkillTypeAdditionModel>(r, isWithCarry);
    }
    if (d == "SkillTypeAdditionWithMultipleOfModel") {
        // The multipliers are passed minimum first, although this method receives the maximum
        // first.
        return withColumns<SkillTypeAdditionWithMultipleOfModel>(r, num2MultipleOf, minMultiplier, maxMultiplier,
                                                                   isWithCarry);
    }
    if (d == "SkillTypeDivisionModel") {
        return withColumns<SkillTypeDivisionModel>(r, correctDivisor);
    }
    if (d == "SkillTypeFactorModel") {
        return withColumns<SkillTypeFactorModel>(r, minFactorsRequired);
    }
    // Has no columns beyond the shared eleven, so the other arguments are not passed on.
    if (d == "SkillTypeMultipleModel") return common<SkillTypeMultipleModel>(r);
    if (d == "SkillTypeMultiplicationModel") {
        return withColumns<SkillTypeMultiplicationModel>(r, correctMultiplier);
    }
    if (d == "SkillTypePrimeModel") return common<SkillTypePrimeModel>(r);
    if (d == "SkillTypeSubtractionByMultipleOfModel") {
        // Here the order is maximum, minimum, then the number to multiply, unlike the addition
        // counterpart above. Each order follows the setValues of its class and must not be aligned
        // with the other.
        return withColumns<SkillTypeSubtractionByMultipleOfModel>(r, maxMultiplier, minMultiplier, num2MultipleOf,
                                                                    isWithBorrow);
    }
    if (d == "SkillTypeSubtractionModel") {
        return withColumns<SkillTypeSubtractionModel>(r, isWithBorrow);
    }
    // The plain fraction type and the four subclasses filled by the same template differ just in
    // the class created; the columns are identical.
    if (d == "SkillTypeFractionModel") {
        return fraction<SkillTypeFractionModel>(r, maxDenominator, minDenominator, minMultiplier, maxMultiplier,
                                                isVisual);
    }
    if (d == "SkillTypeWholeNumberFractionModel") {
        return fraction<SkillTypeWholeNumberFractionModel>(r, maxDenominator, minDenominator, minMultiplier,
                                                           maxMultiplier, isVisual);
    }
    if (d == "SkillTypeComparingFractionModel") {
        // Uses withColumns although it is a fraction type, because the fraction template has no
        // place for the sub-type and would leave it unset.
        return withColumns<SkillTypeComparingFractionModel>(r, maxDenominator, minDenominator, minMultiplier, maxMultiplier,
                                                            isVisual, discriminatorSubType);
    }
    if (d == "SkillTypeAdditionOfFractionModel") {
        return fraction<SkillTypeAdditionOfFractionModel>(r, maxDenominator, minDenominator, minMultiplier,
                                                          maxMultiplier, isVisual);
    }
    if (d == "SkillTypeDecimalEquivalentFractionModel") {
        return fraction<SkillTypeDecimalEquivalentFractionModel>(r, maxDenominator, minDenominator, minMultiplier,
                                                                 maxMultiplier, isVisual);
    }
    if (d == "SkillTypeFractionEquivalentDecimalModel") {
        return fraction<SkillTypeFractionEquivalentDecimalModel>(r, maxDenominator, minDenominator, minMultiplier,
                                                                 maxMultiplier, isVisual);
    }
    if (d == "SkillTypeGeometryModel") {
        // Takes the visual setting and the sub-type but no denominators or multipliers.
        return withColumns<SkillTypeGeometryModel>(r, isVisual, discriminatorSubType);
    }
    if (d == "SkillTypeGeometricFractionModel") {
        // Takes the full fraction columns and the sub-type, in the same order as the comparing
        // type.
        return withColumns<SkillTypeGeometricFractionModel>(r, maxDenominator, minDenominator, minMultiplier, maxMultiplier,
                                                            isVisual, discriminatorSubType);
    }
    // An unknown or empty discriminator ends here, so callers must check for null before using the
    // record.
    return nullptr;
}
