#include "data/models/skilltypes/SkillTypePrimeModel.h"

SkillTypePrimeModel* SkillTypePrimeModel::create() { return makeAutoreleased<SkillTypePrimeModel>(); }

// Prime and composite answers carry the marker value -1.
bool SkillTypePrimeModel::isValidAnswer(Answer* answer) { return answer != nullptr && answerIntValue(answer) == -1; }
