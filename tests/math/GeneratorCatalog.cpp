/*
 * Lists the equation generators as table rows, so that code can walk over them without naming each
 * class. A row joins a class name, a function that creates the generator, the name of a skill type
 * model and a list of integers. The rows hold no generator themselves; one comes into being when a
 * row's function is called. Adding a generator takes both its include here and a row in the table,
 * and an include without a row leaves the class out of the catalog without any compile error.
 */
#include "GeneratorCatalog.h"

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

// Hands out a reference to one shared table, not a copy. The table is built on the first call, and
// since C++11 that initialization is thread-safe even if several threads arrive together. Later
// calls return the same vector, which is const, so references to its rows and iterators over them
// stay valid until static objects are destroyed at program exit. Code that runs during that
// destruction should not rely on it.
const std::vector<GeneratorEntry>& generatorCatalog() {
    // The cast gives every lambda the same return type and makes the compiler check that the class
    // derives from BaseEquationGenerator. Nothing checks the strings, so a copied row needs its
    // name, class and skill type changed together. Rows come in fours for addition, subtraction,
    // multiplication, division and the two multiple-of variants: Equality has {1, 3}, InEquality
    // {2, 4}, LessThan {5} and GreaterThan {6}, so each group covers 1 to 6 without repeats. The
    // multiple, factor and prime rows differ: the Equality ones list just 1, and InEqualityPrime
    // just 2.
    static const std::vector<GeneratorEntry> catalog = {
        {"EqualityAdditionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityAdditionEquationGenerator::create()); }, "SkillTypeAdditionModel", {1, 3}},
        {"InEqualityAdditionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualityAdditionEquationGenerator::create()); }, "SkillTypeAdditionModel", {2, 4}},
        {"LessThanAdditionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(LessThanAdditionEquationGenerator::create()); }, "SkillTypeAdditionModel", {5}},
        {"GreaterThanAdditionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(GreaterThanAdditionEquationGenerator::create()); }, "SkillTypeAdditionModel", {6}},
        {"EqualityAdditionWithMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityAdditionWithMultipleOfEquationGenerator::create()); }, "SkillTypeAdditionWithMultipleOfModel", {1, 3}},
        {"InEqualityAdditionWithMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualityAdditionWithMultipleOfEquationGenerator::create()); }, "SkillTypeAdditionWithMultipleOfModel", {2, 4}},
        {"LessThanAdditionWithMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(LessThanAdditionWithMultipleOfEquationGenerator::create()); }, "SkillTypeAdditionWithMultipleOfModel", {5}},
        {"GreaterThanAdditionWithMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(GreaterThanAdditionWithMultipleOfEquationGenerator::create()); }, "SkillTypeAdditionWithMultipleOfModel", {6}},
        {"EqualitySubtractionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualitySubtractionEquationGenerator::create()); }, "SkillTypeSubtractionModel", {1, 3}},
        {"InEqualitySubtractionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualitySubtractionEquationGenerator::create()); }, "SkillTypeSubtractionModel", {2, 4}},
        {"LessThanSubtractionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(LessThanSubtractionEquationGenerator::create()); }, "SkillTypeSubtractionModel", {5}},
        {"GreaterThanSubtractionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(GreaterThanSubtractionEquationGenerator::create()); }, "SkillTypeSubtractionModel", {6}},
        {"EqualitySubtractionByMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualitySubtractionByMultipleOfEquationGenerator::create()); }, "SkillTypeSubtractionByMultipleOfModel", {1, 3}},
        {"InEqualitySubtractionByMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualitySubtractionByMultipleOfEquationGenerator::create()); }, "SkillTypeSubtractionByMultipleOfModel", {2, 4}},
        {"LessThanSubtractionByMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(LessThanSubtractionByMultipleOfEquationGenerator::create()); }, "SkillTypeSubtractionByMultipleOfModel", {5}},
        {"GreaterThanSubtractionByMultipleOfEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(GreaterThanSubtractionByMultipleOfEquationGenerator::create()); }, "SkillTypeSubtractionByMultipleOfModel", {6}},
        {"EqualityMultiplicationEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityMultiplicationEquationGenerator::create()); }, "SkillTypeMultiplicationModel", {1, 3}},
        {"InEqualityMultiplicationEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualityMultiplicationEquationGenerator::create()); }, "SkillTypeMultiplicationModel", {2, 4}},
        {"LessThanMultiplicationEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(LessThanMultiplicationEquationGenerator::create()); }, "SkillTypeMultiplicationModel", {5}},
        {"GreaterThanMultiplicationEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(GreaterThanMultiplicationEquationGenerator::create()); }, "SkillTypeMultiplicationModel", {6}},
        {"EqualityDivisionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityDivisionEquationGenerator::create()); }, "SkillTypeDivisionModel", {1, 3}},
        {"InEqualityDivisionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualityDivisionEquationGenerator::create()); }, "SkillTypeDivisionModel", {2, 4}},
        {"LessThanDivisionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(LessThanDivisionEquationGenerator::create()); }, "SkillTypeDivisionModel", {5}},
        {"GreaterThanDivisionEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(GreaterThanDivisionEquationGenerator::create()); }, "SkillTypeDivisionModel", {6}},
        {"EqualityMultipleEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityMultipleEquationGenerator::create()); }, "SkillTypeMultipleModel", {1}},
        {"EqualityFactorEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityFactorEquationGenerator::create()); }, "SkillTypeFactorModel", {1}},
        {"EqualityPrimeEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(EqualityPrimeEquationGenerator::create()); }, "SkillTypePrimeModel", {1}},
        {"InEqualityPrimeEquationGenerator", [] { return static_cast<BaseEquationGenerator*>(InEqualityPrimeEquationGenerator::create()); }, "SkillTypePrimeModel", {2}},
    };
    // Returning by reference is sound because the vector is static and outlives the call. Rows
    // keep the order written above, so a loop over the catalog visits the generators in the same
    // sequence on each run, starting with EqualityAdditionEquationGenerator and ending with
    // InEqualityPrimeEquationGenerator. Moving a row changes that sequence for a caller that
    // depends on position.
    return catalog;
}
