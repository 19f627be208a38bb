/*
 * Runs the whole-number generators of the catalogue over a table of skill-type ranges and checks
 * each board they make. configs() supplies the ranges, and a generator takes the entries whose
 * discriminator equals its skill type class. Each run sets up a seeded random source and fresh
 * records, has the generator choose an answer, then hands that answer back to it to build the
 * board. The candies are judged against the same answer, and problems gather in one Failures per
 * generator and config. Candy totals at the end show that no generator got through on fillers
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CandyTruth.h"
#include "GeneratorCatalog.h"
#include "MathTestSupport.h"
#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/Answer.h"

// Every candy of every whole-number generator, over many seeded boards: the
// text a child reads is worked out here from scratch and must agree with the
// candy's value, with whether eating it is right, with the carry and borrow
// rules and with the skill type's ranges.
namespace {

// One board setup: the ranges of the main record, those of its parallel record, and the share of
// correct candies. The discriminator decides which generators run it, so it must match a
// skillTypeClass of the catalogue exactly.
struct Config {
    std::string name;
    std::string discriminator;
    SkillTypeColumns columns;
    // Ranges of the second record added beside the main one. Several setups pass the same columns
    // for both, and then the two records differ only in their entity id.
    SkillTypeColumns parallel;
    bool foreignParallel = false;
    // Upper limit for correct candies, as a percentage of the board, not a number of candies.
    int percentage = 40;
};

// Arguments come in pairs of minimum and maximum: answer, wrong answer, first number. The columns
// not set here keep their defaults, so a caller adds carry, multiple or divisor settings
// afterwards.
SkillTypeColumns cols(float minA, float maxA, float minW, float maxW, int minN, int maxN) {
    SkillTypeColumns c;
    c.minAnswer = minA;
    c.maxAnswer = maxA;
    c.minWrongAnswer = minW;
    c.maxWrongAnswer = maxW;
    c.minNum1 = minN;
    c.maxNum1 = maxN;
    return c;
}

std::vector<Config> configs() {
    std::vector<Config> all;
    // Both column sets are taken by value, so stamping the ids here leaves the caller's c and p
    // untouched for reuse. Ids 1 and 2, with 3 for the foreign record, keep the records of a board
    // distinct.
    auto add = [&](const std::string& name, const std::string& discriminator, SkillTypeColumns c,
                   SkillTypeColumns parallel, bool foreign = false, int percentage = 40) {
        c.entityId = 1;
        parallel.entityId = 2;
        all.push_back({name, discriminator, c, parallel, foreign, percentage});
    };
    SkillTypeColumns c;

    // Each cols() call replaces c as a whole, so a setting such as isWithCarry from one setup does
    // not leak into the next.
    c = cols(5, 18, 2, 18, 0, 20);
    SkillTypeColumns p = cols(3, 12, 2, 15, 1, 15);
    add("additionNoCarry", "SkillTypeAdditionModel", c, p);
    c = cols(20, 99, 10, 99, 1, 99);
    c.isWithCarry = 1;
    p = c;
    p.isWithCarry = 0;
    add("additionWithCarryForeignParallel", "SkillTypeAdditionModel", c, p, true, 50);
    // The answer range holds the single value 10, while the wrong answers span 2 to 9 and so never
    // include it.
    c = cols(10, 10, 2, 9, 1, 10);
    add("additionOnlyTenNoCarry", "SkillTypeAdditionModel", c, c);

    c = cols(20, 60, 12, 70, 0, 60);
    c.num2MultipleOf = 10;
    c.minMultiplier = 1;
    c.maxMultiplier = 5;
    // The parallel record starts as a copy, so it differs from the main one only in the multiple:
    // 5 against 10.
    p = c;
    p.num2MultipleOf = 5;
    add("addTens", "SkillTypeAdditionWithMultipleOfModel", c, p);
    c = cols(10, 50, 5, 55, 0, 50);
    c.num2MultipleOf = 5;
    c.minMultiplier = 2;
    c.maxMultiplier = 6;
    add("addFivesForeignParallel", "SkillTypeAdditionWithMultipleOfModel", c, c, true);

    c = cols(2, 15, 2, 18, 0, 20);
    p = cols(1, 10, 2, 12, 0, 12);
    add("subtractionNoBorrow", "SkillTypeSubtractionModel", c, p);
    c = cols(10, 80, 5, 90, 0, 100);
    c.isWithBorrow = 1;
    add("subtractionWithBorrowForeignParallel", "SkillTypeSubtractionModel", c, c, true, 50);
    c = cols(2, 30, 2, 40, 0, 30);
    add("subtractionWrongAboveMaxNum1", "SkillTypeSubtractionModel", c, c);

    c = cols(10, 80, 5, 90, 0, 100);
    c.num2MultipleOf = 10;
    c.minMultiplier = 1;
    c.maxMultiplier = 9;
    p = c;
    p.num2MultipleOf = 20;
    add("takeAwayTens", "SkillTypeSubtractionByMultipleOfModel", c, p);
    c = cols(5, 40, 3, 45, 0, 50);
    c.num2MultipleOf = 5;
    c.minMultiplier = 0;
    add("takeAwayFivesFromZeroForeignParallel", "SkillTypeSubtractionByMultipleOfModel", c, c, true);

    // The answer range follows from the table: 4 times 2 is 8 and 4 times 5 is 20. The test checks
    // the chosen answer against the factor range 2 to 5, so the two ranges have to be kept in
    // step.
    c = cols(8, 20, 4, 4, 2, 5);
    c.correctMultiplier = 4;
    p = cols(6, 15, 3, 3, 2, 5);
    p.correctMultiplier = 3;
    add("tableOfFour", "SkillTypeMultiplicationModel", c, p);
    c = cols(42, 70, 7, 7, 6, 10);
    c.correctMultiplier = 7;
    add("tableOfSevenUpper", "SkillTypeMultiplicationModel", c, c, true);
    c = cols(3, 30, 1, 10, 1, 10);
    c.correctMultiplier = 3;
    add("tableOfThreeWithVaryingFactor", "SkillTypeMultiplicationModel", c, c);

    c = cols(1, 10, 3, 3, 1, 10);
    c.correctDivisor = 3;
    p = cols(1, 10, 4, 4, 1, 10);
    p.correctDivisor = 4;
    add("divideByThree", "SkillTypeDivisionModel", c, p);
    // The wrong range starts at 0, so zero is among the values offered for wrong divisors.
    c = cols(2, 12, 0, 6, 2, 12);
    c.correctDivisor = 5;
    add("divideByFiveWrongDivisorsFromZero", "SkillTypeDivisionModel", c, c, true);
    return all;
}

// A foreign record in the pool: its generator cannot use its own fields, and
// must stay truthful (or make nothing).
SkillTypeModel* foreignRecord(const std::string& discriminator) {
    // The record is a plain subtraction one, unless the board itself is plain subtraction; then it
    // is an addition one. Either way its class differs from the board's.
    SkillTypeColumns c = cols(2, 30, 2, 30, 1, 12);
    c.entityId = 3;
    return makeSkillType(discriminator == "SkillTypeSubtractionModel" ? "SkillTypeAdditionModel"
                                                                       : "SkillTypeSubtractionModel",
                         c);
}

// Counts every problem but keeps the text of the first five, so a generator that goes wrong on
// thousands of candies still gives a readable message.
struct Failures {
    int count = 0;
    std::ostringstream first;
    void note(const std::string& where, const std::string& what) {
        // The comparison uses the count before the increment, so counts 0 to 4 are written and the
        // sixth problem is only counted.
        if (count++ < 5) first << where << ": " << what << "\n";
    }
};

class WholeNumberGeneratorProperty : public ::testing::Test {
protected:
    void TearDown() override { drainPool(); }
};

TEST_F(WholeNumberGeneratorProperty, EveryCandyTellsTheTruth) {
    const int kRuns = 120;
    const int kCount = 36;
    int boards = 0;
    int candies = 0;
    std::map<std::string, int> candiesPerGenerator;
    for (const GeneratorEntry& entry : generatorCatalog()) {
        // configs() has no setup for these three classes. The loop at the end must skip the same
        // ones, or their candy count of 0 would fail there.
        if (entry.skillTypeClass == "SkillTypeMultipleModel" || entry.skillTypeClass == "SkillTypeFactorModel" ||
            entry.skillTypeClass == "SkillTypePrimeModel") {
            continue;
        }
        RefPtr<BaseEquationGenerator> generator(entry.create());
        for (const Config& config : configs()) {
            if (config.discriminator != entry.skillTypeClass) continue;
            Failures failures;
            for (int run = 0; run < kRuns; ++run) {
                // The seed mixes the run with the number of boards made so far, so run 3 of two
                // setups does not start from the same seed. Adding or reordering setups therefore
                // shifts the seeds of those after them. The object stays in scope for the whole
                // run and covers all its sub-types.
                SeededRandom seeded(static_cast<std::uint32_t>(run * 7919 + boards));
                SkillTypeModel* skillType = makeSkillType(config.discriminator, config.columns, config.percentage);
                addParallel(skillType, makeSkillType(config.discriminator, config.parallel, config.percentage));
                if (config.foreignParallel) addParallel(skillType, foreignRecord(config.discriminator));
                for (int subType : entry.resultSubTypes) {
                    ResultSubTypeModel* resultSubType = makeResultSubType(subType);
                    // Every third run passes no last answer; the others pass a text from "5" to
                    // "24", such as "6" for run 1.
                    BoxedString* last = run % 3 == 0 ? nullptr : BoxedString::format("%d", 5 + run % 20);
                    Answer* answer =
                        generator->chooseAnswerWithLastSessionAnswerAndResultSubType(skillType, last, resultSubType);
                    const std::string where = entry.name + "/" + config.name + "/run " + std::to_string(run) +
                                              "/sub-type " + std::to_string(subType);
                    // Without an answer there is nothing to judge a board by, so the sub-type is
                    // recorded as a failure and skipped before the pointer is used.
                    if (answer == nullptr) {
                        failures.note(where, "no answer");
                        continue;
                    }
                    const long b = answer->intValue();
                    // The smallest answer accepted for this sub-type is 3.
                    if (subType == 5 && b <= 2) failures.note(where, "answer too small for less than");
                    if (entry.skillTypeClass == "SkillTypeMultiplicationModel") {
                        const int c = config.columns.correctMultiplier;
                        // For the table of four, 12 passes because 12 / 4 = 3 lies within 2 to 5,
                        // while 24 gives 6 and 14 leaves a remainder, so both fail.
                        if (b % c != 0 || !within(b / c, config.columns.minNum1, config.columns.maxNum1)) {
                            failures.note(where, "answer outside the table");
                        }
                    } else if (!within(b, static_cast<long>(config.columns.minAnswer),
                                       static_cast<long>(config.columns.maxAnswer))) {
                        failures.note(where, "answer outside the answer range");
                    }
                    // The last argument lifts the repetition limit on even runs, which is why the
                    // repeats are checked on odd runs only.
                    EquationGeneratorResponse* response =
                        generator
                            ->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                                skillType, makeTopic(subType), answer, nullptr, kCount, run % 2 == 0);
                    ++boards;
                    // Fillers count towards the size, so a generator that runs out of candies must
                    // still return exactly 36 entries.
                    if (static_cast<int>(response->getEquations()->count()) != kCount) {
                        failures.note(where, "board of " + std::to_string(response->getEquations()->count()));
                    }
                    // The share is rounded up: 40 percent of 36 is 14.4, which allows 15 correct
                    // candies, and 50 percent allows 18. Fewer is accepted.
                    const int share = static_cast<int>(std::ceil(kCount * config.percentage / 100.0));
                    if (static_cast<int>(response->getCorrectEquations()->count()) > share) {
                        failures.note(where, "too many correct candies");
                    }
                    std::map<std::string, int> repeats;
                    for (RefCounted* item : *response->getEquations()) {
                        auto* e = static_cast<Equation*>(item);
                        // The operator 'i' marks a filler. It must be neither correct nor carry
                        // text, and it is left out of the candy totals so that they measure real
                        // candies.
                        if (e->getOp() == 'i') {
                            if (e->getIsCorrect() || !e->description()->text().empty()) {
                                failures.note(where, "a filler that shows something");
                            }
                            continue;
                        }
                        // Repeats are counted by the text shown, and for correct candies only; a
                        // wrong candy may recur without being noted.
                        if (e->getIsCorrect()) ++repeats[e->description()->text()];
                        for (const std::string& problem : candyProblems(entry.name, e, b)) {
                            failures.note(where, problem);
                        }
                        ++candies;
                        ++candiesPerGenerator[entry.name];
                    }
                    if (run % 2 == 1) {
                        for (const auto& repeat : repeats) {
                            // Four candies with the same text are allowed, the fifth is too many.
                            if (repeat.second > 4) failures.note(where, repeat.first + " repeated");
                        }
                    }
                }
                drainPool();
            }
            // Checked after all runs of a setup, so one message sums up the generator and setup
            // together.
            EXPECT_EQ(0, failures.count) << entry.name << " with " << config.name << ":\n" << failures.first.str();
        }
    }
    // Every generator made plenty of real candies (not only fillers).
    for (const GeneratorEntry& entry : generatorCatalog()) {
        if (entry.skillTypeClass == "SkillTypeMultipleModel" || entry.skillTypeClass == "SkillTypeFactorModel" ||
            entry.skillTypeClass == "SkillTypePrimeModel") {
            continue;
        }
        // Indexing the map gives 0 for a generator that made no candy, so one whose class has no
        // setup in configs() fails here instead of going unnoticed.
        EXPECT_GT(candiesPerGenerator[entry.name], 2000) << entry.name;
    }
    EXPECT_GT(candies, 50000);
}

}  // namespace
