/*
 * Creates autoreleased records that add no values to SkillTypeModel.
 */
#include "data/models/skilltypes/SkillTypeMultipleModel.h"

SkillTypeMultipleModel* SkillTypeMultipleModel::create() { return makeAutoreleased<SkillTypeMultipleModel>(); }
