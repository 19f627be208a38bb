/*
 * Declares a record that narrows the base answer check to products of one stored number. The
 * extended setValues supplies that number, and isValidAnswer reads it on each call.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// A times table: products of correctMultiplier.
class SkillTypeMultiplicationModel : public SkillTypeModel {
public:
    SkillTypeMultiplicationModel() = default;
    static SkillTypeMultiplicationModel* create();

    Q2_RECORD_FIELD(BoxedInteger, CorrectMultiplier, correctMultiplier_)

public:
    std::string className() const override { return "SkillTypeMultiplicationModel"; }
    using SkillTypeModel::setValues;
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int correctMultiplier);
    // Virtual in the base, so callers holding a SkillTypeModel pointer get the narrower check too.
    bool isValidAnswer(Answer* answer) override;
};
