/*
 * Adds a denominator range, a multiplier range and a visual setting to the shared record, and
 * serves as the base for the more specific fraction types.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// The fraction family: denominators and the factor of equivalent fractions.
class SkillTypeFractionModel : public SkillTypeModel {
public:
    SkillTypeFractionModel() = default;
    static SkillTypeFractionModel* create();

    Q2_RECORD_FIELD(BoxedInteger, MaxDenominator, maxDenominator_)
    Q2_RECORD_FIELD(BoxedInteger, MinDenominator, minDenominator_)
    Q2_RECORD_FIELD(BoxedInteger, MinMultiplier, minMultiplier_)
    Q2_RECORD_FIELD(BoxedInteger, MaxMultiplier, maxMultiplier_)
    Q2_RECORD_FIELD(BoxedInteger, IsVisual, isVisual_)

public:
    // Subclasses override this with their own name, which SkillTypeBuilder matches as
    // discriminator.
    std::string className() const override { return "SkillTypeFractionModel"; }
    using SkillTypeModel::setValues;
    // Sixteen values. The builder calls this version by its qualified name for subclasses without
    // further columns, so a change to its parameters must be repeated there.
    virtual void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                           int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                           int skillId, int maxDenominator, int minDenominator, int minMultiplier, int maxMultiplier,
                           int isVisual);
    // The largest denominator a drawn fraction may reach after multiplying.
    int getMaxSupportedDenominator() const;
};
