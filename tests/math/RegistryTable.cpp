/*
 * Holds the expected pairing of generators with skill types and result sub-types as plain data,
 * for tests to compare the real registry with. A row joins a generator's class name, a function
 * that recognises an instance of that class, the name of the skill-type class it serves and the
 * sub-type enum values it is meant for. The generator headers are all needed because a
 * dynamic_cast to a class requires its full definition. A new generator therefore needs both its
 * include and its row here.
 */
#include "RegistryTable.h"

#include "math/generators/EqualityAdditionEquationGenerator.h"
#include "math/generators/InEqualityAdditionEquationGenerator.h"
#include "math/generators/LessThanAdditionEquationGenerator.h"
#include "math/generators/GreaterThanAdditionEquationGenerator.h"
#include "math/generators/EqualityAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/InEqualityAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/LessThanAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/GreaterThanAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/EqualitySubtractionEquationGenerator.h"
#include "math/generators/InEqualitySubtractionEquationGenerator.h"
#include "math/generators/LessThanSubtractionEquationGenerator.h"
#include "math/generators/GreaterThanSubtractionEquationGenerator.h"
#include "math/generators/EqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/InEqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/LessThanSubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/GreaterThanSubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/EqualityMultiplicationEquationGenerator.h"
#include "math/generators/InEqualityMultiplicationEquationGenerator.h"
#include "math/generators/LessThanMultiplicationEquationGenerator.h"
#include "math/generators/GreaterThanMultiplicationEquationGenerator.h"
#include "math/generators/EqualityDivisionEquationGenerator.h"
#include "math/generators/InEqualityDivisionEquationGenerator.h"
#include "math/generators/LessThanDivisionEquationGenerator.h"
#include "math/generators/GreaterThanDivisionEquationGenerator.h"
#include "math/generators/EqualityMultipleEquationGenerator.h"
#include "math/generators/EqualityFactorEquationGenerator.h"
#include "math/generators/EqualityPrimeEquationGenerator.h"
#include "math/generators/InEqualityPrimeEquationGenerator.h"
#include "math/generators/EqualityFractionEquationGenerator.h"
#include "math/generators/EqualityWholeNumberFractionEquationGenerator.h"
#include "math/generators/EqualityComparisionFractionEquationGenerator.h"
#include "math/generators/LessThanFractionEquationGenerator.h"
#include "math/generators/GreaterThanFractionEquationGenerator.h"
#include "math/generators/EqualityAdditionOfFractionEquationGenerator.h"
#include "math/generators/EqualityDecimalEquivalentFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquivalentDecimalEquationGenerator.h"
#include "math/generators/GeometryNamedShapesEquationGenerator.h"
#include "math/generators/GeometryNSidedShapesEquationGenerator.h"
#include "math/generators/Geometry2D3DShapesEquationGenerator.h"
#include "math/generators/GeometryOpenCloseShapesEquationGenerator.h"
#include "math/generators/GeometryDefiningAndNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualPartsEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualSharesEquationGenerator.h"
#include "math/generators/GeometryEqualSidesShapesEquationGenerator.h"
#include "math/generators/GeometrySymmetryEquationGenerator.h"

// Built on the first call and kept until the program ends, so callers can hold on to the reference
// and to single rows. As a local static it is ready whenever it is first asked for, even when that
// happens while test cases are being registered before main. The language guarantees that
// concurrent first calls build it once.
const std::vector<RegistryRow>& registryTable() {
    // Addition, subtraction, multiplication, division and the two multiple-of classes have four
    // rows each, which split sub-types 1 to 6 without overlap: {1, 3}, {2, 4}, {5} and {6}. Other
    // classes cover fewer; the comparing-fraction class has no row for 2 or 4. Nine geometry rows
    // share both SkillTypeGeometryModel and {1, 3}, so class and sub-type together do not single
    // out a row there. The lambdas capture nothing and give false for a null pointer, but true for
    // a subclass as well.
    static const std::vector<RegistryRow> table = {
        {"EqualityAdditionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityAdditionEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionModel", {1, 3}},
        {"InEqualityAdditionEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualityAdditionEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionModel", {2, 4}},
        {"LessThanAdditionEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanAdditionEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionModel", {5}},
        {"GreaterThanAdditionEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanAdditionEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionModel", {6}},
        {"EqualityAdditionWithMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityAdditionWithMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionWithMultipleOfModel", {1, 3}},
        {"InEqualityAdditionWithMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualityAdditionWithMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionWithMultipleOfModel", {2, 4}},
        {"LessThanAdditionWithMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanAdditionWithMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionWithMultipleOfModel", {5}},
        {"GreaterThanAdditionWithMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanAdditionWithMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionWithMultipleOfModel", {6}},
        {"EqualitySubtractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualitySubtractionEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionModel", {1, 3}},
        {"InEqualitySubtractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualitySubtractionEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionModel", {2, 4}},
        {"LessThanSubtractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanSubtractionEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionModel", {5}},
        {"GreaterThanSubtractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanSubtractionEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionModel", {6}},
        {"EqualitySubtractionByMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualitySubtractionByMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionByMultipleOfModel", {1, 3}},
        {"InEqualitySubtractionByMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualitySubtractionByMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionByMultipleOfModel", {2, 4}},
        {"LessThanSubtractionByMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanSubtractionByMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionByMultipleOfModel", {5}},
        {"GreaterThanSubtractionByMultipleOfEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanSubtractionByMultipleOfEquationGenerator*>(g) != nullptr; }, "SkillTypeSubtractionByMultipleOfModel", {6}},
        {"EqualityMultiplicationEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityMultiplicationEquationGenerator*>(g) != nullptr; }, "SkillTypeMultiplicationModel", {1, 3}},
        {"InEqualityMultiplicationEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualityMultiplicationEquationGenerator*>(g) != nullptr; }, "SkillTypeMultiplicationModel", {2, 4}},
        {"LessThanMultiplicationEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanMultiplicationEquationGenerator*>(g) != nullptr; }, "SkillTypeMultiplicationModel", {5}},
        {"GreaterThanMultiplicationEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanMultiplicationEquationGenerator*>(g) != nullptr; }, "SkillTypeMultiplicationModel", {6}},
        {"EqualityDivisionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityDivisionEquationGenerator*>(g) != nullptr; }, "SkillTypeDivisionModel", {1, 3}},
        {"InEqualityDivisionEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualityDivisionEquationGenerator*>(g) != nullptr; }, "SkillTypeDivisionModel", {2, 4}},
        {"LessThanDivisionEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanDivisionEquationGenerator*>(g) != nullptr; }, "SkillTypeDivisionModel", {5}},
        {"GreaterThanDivisionEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanDivisionEquationGenerator*>(g) != nullptr; }, "SkillTypeDivisionModel", {6}},
        {"EqualityMultipleEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityMultipleEquationGenerator*>(g) != nullptr; }, "SkillTypeMultipleModel", {1}},
        {"EqualityFactorEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityFactorEquationGenerator*>(g) != nullptr; }, "SkillTypeFactorModel", {1}},
        {"EqualityPrimeEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityPrimeEquationGenerator*>(g) != nullptr; }, "SkillTypePrimeModel", {1}},
        {"InEqualityPrimeEquationGenerator", [](RefCounted* g) { return dynamic_cast<InEqualityPrimeEquationGenerator*>(g) != nullptr; }, "SkillTypePrimeModel", {2}},
        {"EqualityFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeFractionModel", {1, 3}},
        {"EqualityWholeNumberFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityWholeNumberFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeWholeNumberFractionModel", {1}},
        {"EqualityComparisionFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityComparisionFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeComparingFractionModel", {1, 3}},
        {"LessThanFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<LessThanFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeComparingFractionModel", {5}},
        {"GreaterThanFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<GreaterThanFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeComparingFractionModel", {6}},
        {"EqualityAdditionOfFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityAdditionOfFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeAdditionOfFractionModel", {1, 3}},
        {"EqualityDecimalEquivalentFractionEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityDecimalEquivalentFractionEquationGenerator*>(g) != nullptr; }, "SkillTypeDecimalEquivalentFractionModel", {1, 3}},
        {"EqualityFractionEquivalentDecimalEquationGenerator", [](RefCounted* g) { return dynamic_cast<EqualityFractionEquivalentDecimalEquationGenerator*>(g) != nullptr; }, "SkillTypeFractionEquivalentDecimalModel", {1, 3}},
        {"GeometryNamedShapesEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryNamedShapesEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometryNSidedShapesEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryNSidedShapesEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"Geometry2D3DShapesEquationGenerator", [](RefCounted* g) { return dynamic_cast<Geometry2D3DShapesEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometryOpenCloseShapesEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryOpenCloseShapesEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometryDefiningAndNonDefiningAttributeEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryDefiningAndNonDefiningAttributeEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometryNonDefiningAttributeEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryNonDefiningAttributeEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometryPartitionShapeIntoEqualPartsEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryPartitionShapeIntoEqualPartsEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometryPartitionShapeIntoEqualSharesEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryPartitionShapeIntoEqualSharesEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometricFractionModel", {1, 3}},
        {"GeometryEqualSidesShapesEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometryEqualSidesShapesEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
        {"GeometrySymmetryEquationGenerator", [](RefCounted* g) { return dynamic_cast<GeometrySymmetryEquationGenerator*>(g) != nullptr; }, "SkillTypeGeometryModel", {1, 3}},
    };
    // To trace one lookup: SkillTypePrimeModel with sub-type 2 matches only the
    // InEqualityPrimeEquationGenerator row, whose function must then return true for the generator
    // under test. With sub-type 1 the EqualityPrimeEquationGenerator row matches, and with 3 to 6
    // no row does. The table is handed out as const, so one test cannot change what another one
    // reads.
    return table;
}
