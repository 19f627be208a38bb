/*
 * Extends the fraction record with a text code and offers one yes-or-no question for each of three
 * known codes. The questions all go through the same exact comparison, so at most one of them is
 * true for a record, and none is when the code is a different one.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeFractionModel.h"

// Comparing fractions; the sub-type says how.
class SkillTypeComparingFractionModel : public SkillTypeFractionModel {
public:
    SkillTypeComparingFractionModel() = default;
    static SkillTypeComparingFractionModel* create();

    Q2_RECORD_FIELD(BoxedString, DiscriminatorSubType, discriminatorSubType_)

public:
    // Must stay equal to the discriminator text in SkillTypeBuilder.
    std::string className() const override { return "SkillTypeComparingFractionModel"; }
    using SkillTypeFractionModel::setValues;
    // Seventeen values: the sixteen of the fraction record, then the sub-type. The inherited
    // shorter overloads remain callable but do not take a sub-type.
    virtual void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                           int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                           int skillId, int maxDenominator, int minDenominator, int minMultiplier, int maxMultiplier,
                           int isVisual, const std::string& discriminatorSubType);

    // Exact, case-sensitive comparison of the sub-type with `code`.
    bool isDiscriminatorSubTypeMatching(const std::string& code) const;
    bool isComparisionWith12() const { return isDiscriminatorSubTypeMatching("FRAC_COMP_12"); }
    bool isComparisionWithSD() const { return isDiscriminatorSubTypeMatching("FRAC_COMP_SD"); }
    bool isComparisionWithSN() const { return isDiscriminatorSubTypeMatching("FRAC_COMP_SN"); }
};
