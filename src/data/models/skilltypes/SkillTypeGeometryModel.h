/*
 * Declares a geometry record whose exercise is picked by a text code held in the row. setValues
 * stores the code, and the named queries each compare it with their own literal through one shared
 * helper. As the literals all differ and the comparison is exact, at most one query is true for a
 * record, and an unknown code makes them all false.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// Shapes; the sub-type says which exercise.
class SkillTypeGeometryModel : public SkillTypeModel {
public:
    SkillTypeGeometryModel() = default;
    static SkillTypeGeometryModel* create();

    Q2_RECORD_FIELD(BoxedInteger, IsVisual, isVisual_)
    Q2_RECORD_FIELD(BoxedString, DiscriminatorSubType, discriminatorSubType_)

public:
    std::string className() const override { return "SkillTypeGeometryModel"; }
    using SkillTypeModel::setValues;
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int isVisual, const std::string& discriminatorSubType);

    // Exact, case-sensitive comparison of the sub-type with `code`.
    bool isDiscriminatorSubTypeMatching(const std::string& code) const;
    // Whole texts are compared, not prefixes: NAMED_SHAPES_ROTATED makes isNamedShapesRotated true
    // and leaves this one false.
    bool isNamedShapes() const { return isDiscriminatorSubTypeMatching("NAMED_SHAPES"); }
    bool isNamedShapesRotated() const { return isDiscriminatorSubTypeMatching("NAMED_SHAPES_ROTATED"); }
    bool isNSidedShapes() const { return isDiscriminatorSubTypeMatching("N_SIDED_SHAPES"); }
    bool isNSidedShapesRotated() const { return isDiscriminatorSubTypeMatching("N_SIDED_SHAPES_ROTATED"); }
    bool is2D3DShapes() const { return isDiscriminatorSubTypeMatching("2D_3D"); }
    bool isOpenCloseShapes() const { return isDiscriminatorSubTypeMatching("O_C"); }
    bool isDefiningAndNonDefiningShapes() const { return isDiscriminatorSubTypeMatching("DEF_NON_DEF_ATTR_ROTATED"); }
    bool isNonDefiningShapes() const { return isDiscriminatorSubTypeMatching("NON_DEF_ATTR_ROTATED"); }
    // The equal-parts codes end in EQUAL; the similar codes ending in SHARES belong to
    // SkillTypeGeometricFractionModel and match nothing here.
    bool isRectAndCircleEqualParts() const { return isDiscriminatorSubTypeMatching("PART_RECT_CIR_N_EQUAL"); }
    bool isShapesEqualParts() const { return isDiscriminatorSubTypeMatching("PART_SHAPE_N_EQUAL"); }
    bool isNamedShapesEqualSides() const { return isDiscriminatorSubTypeMatching("NAMED_EQUAL_SIDES"); }
    bool isNShapesEqualSides() const { return isDiscriminatorSubTypeMatching("N_EQUAL_SIDES"); }
    bool isSymmetry() const { return isDiscriminatorSubTypeMatching("SYMMETRY"); }
};
