/*
 * Plays many seeded boards of the multiple, factor, prime and composite generators and collects
 * every broken rule as text. For each configuration one generator serves 300 runs, and each run
 * first chooses an answer and then builds a board of 36 around it. The answer is checked against
 * the configured ranges and each candy against the answer. Records live in the release pool and
 * are dropped at the end of a run, while the generator is held across runs, so state it keeps from
 * one board to the next is exercised too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CandyTruth.h"
#include "GeneratorCatalog.h"
#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/Answer.h"

// Multiples, factors, primes and composites: every candy shows one number,
// checked here by plain arithmetic against the prompt.
namespace {

// Decides which rules the chosen answer must meet: the first two ask about a positive number, the
// last two ask about a property and carry -1 instead.
enum class Prompt { MultiplesOf, FactorsOf, SelectAllPrimes, SelectAllComposite };

struct Config {
    std::string name;
    std::string generator;
    Prompt prompt;
    SkillTypeColumns columns;
};

// Takes each range as minimum then maximum: correct answers, wrong answers, num1. Columns not
// named here keep their defaults, and a minFactors of 0 asks for no least number of factors.
SkillTypeColumns cols(float minA, float maxA, float minW, float maxW, int minN, int maxN, int minFactors = 0) {
    SkillTypeColumns c;
    c.minAnswer = minA;
    c.maxAnswer = maxA;
    c.minWrongAnswer = minW;
    c.maxWrongAnswer = maxW;
    c.minNum1 = minN;
    c.maxNum1 = maxN;
    c.minFactorsRequired = minFactors;
    return c;
}

// Besides ordinary ranges these cover the edges: ranges that start at 0 or 1, which are neither
// prime nor composite, and a wrong range without a single wrong number. In
// factorsWrongRangeOnlyFactors the answer can only be 12 and the wrong range is 1 to 4, all of
// which divide 12. The test's parallel skill type widens that range to 14, where 5 is the first
// number that does not divide 12.
std::vector<Config> configs() {
    return {
        {"multiplesUpToHundred", "EqualityMultipleEquationGenerator", Prompt::MultiplesOf, cols(2, 100, 2, 100, 2, 10)},
        {"multiplesSmall", "EqualityMultipleEquationGenerator", Prompt::MultiplesOf, cols(3, 30, 1, 40, 3, 5)},
        {"multiplesFromZero", "EqualityMultipleEquationGenerator", Prompt::MultiplesOf, cols(0, 50, 0, 60, 0, 9)},
        {"factorsWithFourFactors", "EqualityFactorEquationGenerator", Prompt::FactorsOf, cols(4, 60, 1, 60, 1, 10, 4)},
        {"factorsWrongFromZero", "EqualityFactorEquationGenerator", Prompt::FactorsOf, cols(2, 30, 0, 40, 1, 10, 2)},
        {"factorsWrongRangeOnlyFactors", "EqualityFactorEquationGenerator", Prompt::FactorsOf,
         cols(12, 12, 1, 4, 1, 10, 2)},
        {"primesFromOne", "EqualityPrimeEquationGenerator", Prompt::SelectAllPrimes, cols(1, 50, 1, 50, 1, 10)},
        {"primesFromZero", "EqualityPrimeEquationGenerator", Prompt::SelectAllPrimes, cols(0, 20, 0, 30, 1, 10)},
        {"compositesFromOne", "InEqualityPrimeEquationGenerator", Prompt::SelectAllComposite, cols(1, 50, 1, 50, 1, 10)},
        {"compositesFromZero", "InEqualityPrimeEquationGenerator", Prompt::SelectAllComposite,
         cols(0, 20, 0, 30, 1, 10)},
    };
}

// A name that is not in the catalogue yields its first entry, so the names in configs() must match
// the catalogue exactly. The result refers into the catalogue and is not a copy.
const GeneratorEntry& entryNamed(const std::string& name) {
    for (const GeneratorEntry& entry : generatorCatalog()) {
        if (entry.name == name) return entry;
    }
    return generatorCatalog().front();
}

class NumberPropertyGeneratorProperty : public ::testing::Test {
protected:
    void TearDown() override { drainPool(); }
};

TEST_F(NumberPropertyGeneratorProperty, EveryCandyTellsTheTruth) {
    const int kRuns = 300;
    const int kCount = 36;
    std::map<std::string, int> candiesPerGenerator;
    for (const Config& config : configs()) {
        const GeneratorEntry& entry = entryNamed(config.generator);
        const std::string discriminator = entry.skillTypeClass;
        RefPtr<BaseEquationGenerator> generator(entry.create());
        int problems = 0;
        std::ostringstream first;
        // Counts every problem but keeps the text of the first five only, so a generator that
        // fails on each candy still gives a readable message.
        auto note = [&](const std::string& what) {
            if (problems++ < 5) first << what << "\n";
        };
        for (int run = 0; run < kRuns; ++run) {
            // Each run has its own fixed seed, 17 for run 0 and 104746 for run 1, so a failure
            // named by its run number can be repeated. The random source is put back when the
            // iteration ends, also after a continue.
            SeededRandom seeded(static_cast<std::uint32_t>(run * 104729 + 17));
            SkillTypeColumns own = config.columns;
            own.entityId = 1;
            SkillTypeModel* skillType = makeSkillType(discriminator, own);
            SkillTypeColumns other = config.columns;
            other.entityId = 2;
            // The parallel differs from the main skill type in its id and in a wrong range that
            // reaches 10 further, so wrong candies may come from a wider range than the main row
            // allows.
            other.maxWrongAnswer += 10;
            addParallel(skillType, makeSkillType(discriminator, other));
            const int subType = entry.resultSubTypes.front();
            // Even runs have no answer from a last session. Odd runs pass an odd number from 3 to
            // 13: run 1 gives "3", run 11 gives "13" and run 13 gives "3" again.
            BoxedString* last = run % 2 == 0 ? nullptr : BoxedString::format("%d", 2 + run % 12);
            Answer* answer =
                generator->chooseAnswerWithLastSessionAnswerAndResultSubType(skillType, last, makeResultSubType(subType));
            const std::string where = config.name + "/run " + std::to_string(run);
            if (answer == nullptr) {
                note(where + ": no answer");
                continue;
            }
            const long asked = answer->intValue();
            if (config.prompt == Prompt::SelectAllPrimes || config.prompt == Prompt::SelectAllComposite) {
                // Prime and composite boards name no number, and -1 is what the answer must hold
                // in its place.
                if (asked != -1) note(where + ": a property board asks for a number");
            } else if (asked <= 0) {
                note(where + ": asks about " + std::to_string(asked));
            }
            // Together with the check above, a minNum1 of 0 still leaves 1 as the least number
            // that may be asked: multiplesFromZero accepts 1 to 9.
            if (config.prompt == Prompt::MultiplesOf && !within(asked, own.minNum1, own.maxNum1)) {
                note(where + ": multiples of a number outside minNum1..maxNum1");
            }
            if (config.prompt == Prompt::FactorsOf) {
                int factors = 0;
                // Counts divisors by trying each number up to the answer itself. For 12 these are
                // 1, 2, 3, 4, 6 and 12, so the count is 6 and a required minimum of 4 is met.
                for (long d = 1; d <= asked; ++d) factors += asked % d == 0;
                if (factors < own.minFactorsRequired) note(where + ": too few factors in the answer");
                if (!within(asked, static_cast<long>(own.minAnswer), static_cast<long>(own.maxAnswer))) {
                    note(where + ": answer outside the answer range");
                }
            }
            EquationGeneratorResponse* response =
                generator
                    ->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                        skillType, makeTopic(subType), answer, nullptr, kCount, false);
            if (static_cast<int>(response->getEquations()->count()) != kCount) note(where + ": short board");
            std::map<std::string, int> repeats;
            for (RefCounted* item : *response->getEquations()) {
                auto* e = static_cast<Equation*>(item);
                // Entries with this op count towards the 36 but show nothing to check.
                if (e->getOp() == 'i') continue;
                // Only correct candies are counted, by the text they show, so wrong ones may
                // repeat freely.
                if (e->getIsCorrect()) ++repeats[e->description()->text()];
                for (const std::string& problem : candyProblems(config.generator, e, asked)) {
                    note(where + ": " + problem);
                }
                ++candiesPerGenerator[config.generator];
            }
            for (const auto& repeat : repeats) {
                // The same correct text may appear four times on a board; the fifth is a problem.
                if (repeat.second > 4) note(where + ": " + repeat.first + " repeated");
            }
            // Releases the records, answer and board of this run. None of them may be touched
            // afterwards, so this has to follow the repeat check and every other use of the board.
            drainPool();
        }
        EXPECT_EQ(0, problems) << config.name << ":\n" << first.str();
    }
    for (const auto& name : {"EqualityMultipleEquationGenerator", "EqualityFactorEquationGenerator",
                             "EqualityPrimeEquationGenerator", "InEqualityPrimeEquationGenerator"}) {
        // Guards against a pass with nothing checked. One configuration gives at most 300 times
        // 36, or 10800 candies, and each generator has at least two, so the floor leaves ample
        // room for skipped entries.
        EXPECT_GT(candiesPerGenerator[name], 5000) << name;
    }
}

}  // namespace
