#pragma once
#include <string>

#include "engine/RefCounted.h"

class SkillTypeModel;

// Turns a SkillTypes row into the record class its discriminator names.
class SkillTypeBuilder : public RefCounted {
public:
    static SkillTypeBuilder* getSharedInstance();

    SkillTypeBuilder() = default;
    ~SkillTypeBuilder() override;
    bool init() { return true; }

    // The 24 columns of a SkillTypes row in table order. A new autoreleased
    // record, or null when the discriminator names none of the seventeen
    // classes (exact, case-sensitive match).
    SkillTypeModel* buildSkillTypeModel(int entityId, const std::string& discriminator, float maxAnswer,
                                        float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                                        int minAnswersPerPlay, int maxNum1, int minNum1, int sequence,
                                        int maxParallelSkillTypes, int skillId, int isWithCarry, int maxMultiplier,
                                        int minMultiplier, int num2MultipleOf, int correctDivisor,
                                        int minFactorsRequired, int correctMultiplier, int isWithBorrow,
                                        int maxDenominator, int minDenominator, int isVisual,
                                        const std::string& discriminatorSubType);
};
