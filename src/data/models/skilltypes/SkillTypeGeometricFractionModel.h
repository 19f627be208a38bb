/*
 * Declares a fraction record told apart from its siblings by a text code instead of by further
 * subclasses. The long setValues stores that code after the inherited values, and each named query
 * compares it with one literal.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeFractionModel.h"

// Equal shares of shapes; the sub-type says which exercise.
class SkillTypeGeometricFractionModel : public SkillTypeFractionModel {
public:
    SkillTypeGeometricFractionModel() = default;
    static SkillTypeGeometricFractionModel* create();

    Q2_RECORD_FIELD(BoxedString, DiscriminatorSubType, discriminatorSubType_)

public:
    std::string className() const override { return "SkillTypeGeometricFractionModel"; }
    using SkillTypeFractionModel::setValues;
    // The using line above keeps the inherited overloads visible, which this declaration would
    // otherwise hide; calling one of those leaves the sub-type as it was.
    virtual void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                           int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                           int skillId, int maxDenominator, int minDenominator, int minMultiplier, int maxMultiplier,
                           int isVisual, const std::string& discriminatorSubType);

    // Exact, case-sensitive comparison of the sub-type with `code`.
    bool isDiscriminatorSubTypeMatching(const std::string& code) const;
    bool isShapesEqualShares() const { return isDiscriminatorSubTypeMatching("PART_SHAPE_N_SHARES"); }
    bool isRectAndCircleEqualShares() const { return isDiscriminatorSubTypeMatching("PART_RECT_CIR_N_SHARES"); }
};
