/*
 * Checks which skill types and result sub-types a generator accepts, without generating an
 * equation. The catalog supplies the generators with the class and sub-types expected of them, and
 * the builder supplies one model per discriminator. Crossing the two shows wrong acceptances as
 * well as wrong refusals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GeneratorCatalog.h"
#include "MathTestSupport.h"
#include "data/models/skilltypes/SkillTypeBuilder.h"
#include "engine/BoxedString.h"
#include "math/BaseEquationGenerator.h"

namespace {

// The fraction and geometry names matter as much as the rest: a generator must refuse each model
// whose class is not its own.
const std::vector<std::string> kDiscriminators = {
    "SkillTypeAdditionModel",
    "SkillTypeAdditionWithMultipleOfModel",
    "SkillTypeDivisionModel",
    "SkillTypeFactorModel",
    "SkillTypeMultipleModel",
    "SkillTypeMultiplicationModel",
    "SkillTypePrimeModel",
    "SkillTypeSubtractionByMultipleOfModel",
    "SkillTypeSubtractionModel",
    "SkillTypeFractionModel",
    "SkillTypeWholeNumberFractionModel",
    "SkillTypeComparingFractionModel",
    "SkillTypeAdditionOfFractionModel",
    "SkillTypeDecimalEquivalentFractionModel",
    "SkillTypeFractionEquivalentDecimalModel",
    "SkillTypeGeometryModel",
    "SkillTypeGeometricFractionModel",
};

class GeneratorFitting : public ::testing::Test {
protected:
    void TearDown() override { drainPool(); }

    // Only the discriminator varies between calls, so two models differ in fit because of their
    // class and not because of their numbers.
    static SkillTypeModel* build(const std::string& discriminator) {
        return SkillTypeBuilder::getSharedInstance()->buildSkillTypeModel(
            1, discriminator, 20, 2, 20, 2, 1, 10, 1, 1, 2, 1, 0, 3, 1, 5, 3, 2, 4, 0, 10, 2, 0, "NAMED_SHAPES");
    }
};

TEST_F(GeneratorFitting, EachGeneratorFitsExactlyItsClassAndResultSubTypes) {
    // Guards the loop, which would pass without checking anything on an empty catalog. A full pass
    // makes 28 x 17 x 6 = 2856 comparisons.
    ASSERT_EQ(28u, generatorCatalog().size());
    for (const GeneratorEntry& entry : generatorCatalog()) {
        RefPtr<BaseEquationGenerator> generator(entry.create());
        EXPECT_EQ(entry.skillTypeClass, generator->getSkillTypeClass()->text()) << entry.name;
        for (const std::string& discriminator : kDiscriminators) {
            SkillTypeModel* skillType = build(discriminator);
            ASSERT_NE(nullptr, skillType) << discriminator;
            for (int value = 1; value <= 6; ++value) {
                const bool served = std::count(entry.resultSubTypes.begin(), entry.resultSubTypes.end(), value) > 0;
                const bool expected = served && discriminator == entry.skillTypeClass;
                EXPECT_EQ(expected, generator->canGenerateForAndResultSubType(skillType, makeResultSubType(value)))
                    << entry.name << " with " << discriminator << " and result sub-type " << value;
            }
        }
        drainPool();
    }
}

TEST_F(GeneratorFitting, NullsFitNothing) {
    for (const GeneratorEntry& entry : generatorCatalog()) {
        RefPtr<BaseEquationGenerator> generator(entry.create());
        EXPECT_FALSE(generator->canGenerateForAndResultSubType(nullptr, makeResultSubType(1))) << entry.name;
        // The model is of the generator's own class, so the refusal can only come from the null
        // sub-type.
        EXPECT_FALSE(generator->canGenerateForAndResultSubType(build(entry.skillTypeClass), nullptr)) << entry.name;
    }
    // Overrides nothing, so the checks below see the defaults of the base class.
    class Plain : public BaseEquationGenerator {};
    RefPtr<Plain> plain(makeAutoreleased<Plain>());
    EXPECT_EQ("SkillTypeModel", plain->getSkillTypeClass()->text());
    EXPECT_FALSE(plain->canGenerateForAndResultSubType(build("SkillTypeAdditionModel"), makeResultSubType(1)))
        << "no result sub-types fits nothing";
}

}  // namespace
