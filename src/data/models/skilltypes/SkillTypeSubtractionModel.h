/*
 * Declares a subtraction record that adds a borrow flag to the shared generator values and
 * inherits its answer check unchanged.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// A subtraction, with or without borrowing.
class SkillTypeSubtractionModel : public SkillTypeModel {
public:
    SkillTypeSubtractionModel() = default;
    static SkillTypeSubtractionModel* create();

    Q2_RECORD_FIELD(BoxedInteger, IsWithBorrow, isWithBorrow_)

public:
    std::string className() const override { return "SkillTypeSubtractionModel"; }
    using SkillTypeModel::setValues;
    // The inherited overload stays callable but does not touch the borrow flag.
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int isWithBorrow);
};
