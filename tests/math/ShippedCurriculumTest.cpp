/*
 * Copies the shipped database to a temporary folder, reads its skill types, prompts and parallel
 * pairs into memory, and tests the catalog generators against them. SetUp fills the lists, built
 * turns a row into a record, and promptsFor finds the prompts that can appear with it. The first
 * two tests compare generators with records and prompts from both directions; the third makes
 * seeded boards and examines their candies. Generators sit in a RefPtr, so they outlast the
 * drainPool calls in the loops.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CandyTruth.h"
#include "GeneratorCatalog.h"
#include "MathTestSupport.h"
#include "data/models/skilltypes/SkillTypeBuilder.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/Answer.h"

// The shipped database reaches every whole-number, multiple, factor and prime
// generator from a skill type some grade learns, under the prompt whose text
// the explanations expect, and its parameters make truthful boards.
namespace {

// One SkillTypes row joined with its skill. Topic and percentage come from Skills, and taught is
// true when at least one Grade_Skills row names the skill.
struct SkillTypeRow {
    int id = 0;
    std::string discriminator;
    SkillTypeColumns columns;
    int skillId = 0;
    int topicId = 0;
    int percentage = 0;
    bool taught = false;
    std::string raw[24];
};

// A prompt that a topic can show. A skillId of 0 stands for a null column: the prompt then holds
// for every skill of the topic.
struct PromptRow {
    int topicId = 0;
    int skillId = 0;
    std::string prompt;
    int subTypeEnumValue = 0;
};

// The second test passes over all other classes, because it demands exactly one catalog generator
// for each prompt.
const std::set<std::string> kOurClasses = {
    "SkillTypeAdditionModel",       "SkillTypeAdditionWithMultipleOfModel", "SkillTypeSubtractionModel",
    "SkillTypeSubtractionByMultipleOfModel", "SkillTypeMultiplicationModel", "SkillTypeDivisionModel",
    "SkillTypeMultipleModel",       "SkillTypeFactorModel",                 "SkillTypePrimeModel",
};

// Derives the prompt text from the class name, exact names before prefixes. The order matters:
// InEqualityPrimeEquationGenerator also starts with InEquality, so testing that prefix first would
// give Not Equal To instead of Select All Composite. A name that matches nothing, such as
// EqualityAdditionEquationGenerator, ends at Equal To.
std::string expectedPromptOf(const std::string& generator) {
    if (generator == "EqualityMultipleEquationGenerator") return "Multiples Of";
    if (generator == "EqualityFactorEquationGenerator") return "Factors Of";
    if (generator == "EqualityPrimeEquationGenerator") return "Select All Primes";
    if (generator == "InEqualityPrimeEquationGenerator") return "Select All Composite";
    if (generator.rfind("InEquality", 0) == 0) return "Not Equal To";
    if (generator.rfind("LessThan", 0) == 0) return "Less Than";
    if (generator.rfind("GreaterThan", 0) == 0) return "Greater Than";
    return "Equal To";
}

class ShippedCurriculum : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array.
        char pattern[] = "/tmp/q2-math-curriculum-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        const std::string shipped = std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite";
        ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
        std::filesystem::copy_file(shipped, root_ + "/copy.sqlite");
        SqlDatabase db = SqlDatabase::open(root_ + "/copy.sqlite");

        db.prepare("select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, "
                   "st.minWrongAnswer, st.maxNum1, st.minNum1, st.isWithCarry, st.maxMultiplier, st.minMultiplier, "
                   "st.num2MultipleOf, st.correctDivisor, st.minFactorsRequired, st.correctMultiplier, "
                   "st.isWithBorrow, st.skillId, s.topicId, s.percentageCorrectAnswerPerPlay, "
                   "(select count(*) from Grade_Skills gs where gs.skillId = st.skillId) "
                   "from SkillTypes st join Skills s on s.entityId = st.skillId")
            .forEachRow([&](const SqlRow& row) {
                SkillTypeRow r;
                // The indexes follow the select list, so a column added in the middle shifts every
                // number after it.
                r.id = row.getInt(0);
                r.discriminator = row.getText(1);
                SkillTypeColumns& c = r.columns;
                c.entityId = r.id;
                c.maxAnswer = row.getFloat(2);
                c.minAnswer = row.getFloat(3);
                c.maxWrongAnswer = row.getFloat(4);
                c.minWrongAnswer = row.getFloat(5);
                c.maxNum1 = row.getInt(6);
                c.minNum1 = row.getInt(7);
                c.isWithCarry = row.getInt(8);
                c.maxMultiplier = row.getInt(9);
                c.minMultiplier = row.getInt(10);
                c.num2MultipleOf = row.getInt(11);
                c.correctDivisor = row.getInt(12);
                c.minFactorsRequired = row.getInt(13);
                c.correctMultiplier = row.getInt(14);
                c.isWithBorrow = row.getInt(15);
                r.skillId = row.getInt(16);
                r.topicId = row.getInt(17);
                r.percentage = row.getInt(18);
                r.taught = row.getInt(19) > 0;
                skillTypes_.push_back(r);
            });
        db.prepare("select trst.topicId, ifnull(trst.skillId, 0), trst.promptPrefix, rst.subTypeEnumValue "
                   "from TopicResultSubTypes trst join ResultSubTypes rst on rst.entityId = trst.resultSubTypeId")
            .forEachRow([&](const SqlRow& row) {
                prompts_.push_back({row.getInt(0), row.getInt(1), row.getText(2), row.getInt(3)});
            });
        // Pairs are read in one direction: a row (4, 9) makes 9 a parallel of 4, but not 4 of 9.
        db.prepare("select myParallelSkillTypeId, otherParallelSkillTypeId from ParallelSkillTypes")
            .forEachRow([&](const SqlRow& row) { parallels_[row.getInt(0)].push_back(row.getInt(1)); });
    }

    void TearDown() override {
        drainPool();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::vector<PromptRow> promptsFor(const SkillTypeRow& st) const {
        std::vector<PromptRow> result;
        for (const PromptRow& p : prompts_) {
            if (p.topicId == st.topicId && (p.skillId == 0 || p.skillId == st.skillId)) result.push_back(p);
        }
        return result;
    }

    // Builds the record through SkillTypeBuilder from the shipped discriminator. The literals fill
    // columns this fixture does not read: 4 answers per play, sequence 1, 2 parallels, and zero or
    // empty values for the denominators, the visual flag and the sub type.
    static SkillTypeModel* built(const SkillTypeRow& st) {
        const SkillTypeColumns& c = st.columns;
        return SkillTypeBuilder::getSharedInstance()->buildSkillTypeModel(
            st.id, st.discriminator, c.maxAnswer, c.minAnswer, c.maxWrongAnswer, c.minWrongAnswer, 4, c.maxNum1,
            c.minNum1, 1, 2, st.skillId, c.isWithCarry, c.maxMultiplier, c.minMultiplier, c.num2MultipleOf,
            c.correctDivisor, c.minFactorsRequired, c.correctMultiplier, c.isWithBorrow, 0, 0, 0, "");
    }

    // The pointer leads into skillTypes_, which no test changes, so it holds for the whole test.
    // An unknown id gives nullptr.
    const SkillTypeRow* row(int id) const {
        for (const SkillTypeRow& st : skillTypes_) {
            if (st.id == id) return &st;
        }
        return nullptr;
    }

    std::string root_;
    std::vector<SkillTypeRow> skillTypes_;
    std::vector<PromptRow> prompts_;
    std::map<int, std::vector<int>> parallels_;
};

// Counts the pairs of taught skill type and prompt that a generator accepts. Each accepted pair
// must carry the expected text, and there must be at least one, so a generator that no grade can
// meet fails too.
TEST_F(ShippedCurriculum, EveryGeneratorIsReachedUnderItsOwnPrompt) {
    ASSERT_FALSE(skillTypes_.empty());
    for (const GeneratorEntry& entry : generatorCatalog()) {
        RefPtr<BaseEquationGenerator> generator(entry.create());
        int reached = 0;
        for (const SkillTypeRow& st : skillTypes_) {
            if (!st.taught) continue;
            SkillTypeModel* record = built(st);
            ASSERT_NE(nullptr, record) << st.discriminator;
            for (const PromptRow& p : promptsFor(st)) {
                if (!generator->canGenerateForAndResultSubType(record, makeResultSubType(p.subTypeEnumValue))) continue;
                ++reached;
                EXPECT_EQ(expectedPromptOf(entry.name), p.prompt)
                    << entry.name << " on skill type " << st.id << " under the wrong prompt";
            }
        }
        EXPECT_GT(reached, 0) << entry.name << " is reached from no taught skill type";
        drainPool();
    }
}

// Goes the other way, from prompt to generator, and includes skill types no grade learns. With no
// fitting generator the prompt would have no board; with two, the choice would depend on their
// order.
TEST_F(ShippedCurriculum, EveryPromptOfOurSkillTypesHasAGenerator) {
    for (const SkillTypeRow& st : skillTypes_) {
        if (kOurClasses.count(st.discriminator) == 0) continue;
        SkillTypeModel* record = built(st);
        const std::vector<PromptRow> prompts = promptsFor(st);
        EXPECT_FALSE(prompts.empty()) << "skill type " << st.id << " has no prompt";
        for (const PromptRow& p : prompts) {
            int fitting = 0;
            for (const GeneratorEntry& entry : generatorCatalog()) {
                RefPtr<BaseEquationGenerator> generator(entry.create());
                // The bool adds 0 or 1, so fitting ends as the number of generators that accept
                // this pair.
                fitting += generator->canGenerateForAndResultSubType(record, makeResultSubType(p.subTypeEnumValue));
            }
            EXPECT_EQ(1, fitting) << "skill type " << st.id << " under \"" << p.prompt << "\"";
        }
        drainPool();
    }
}

// Makes 25 boards for each skill type of the generator's class, taught or not, and gathers the
// problems into one message for each generator.
TEST_F(ShippedCurriculum, ShippedParametersMakeTruthfulBoards) {
    const int kRuns = 25;
    for (const GeneratorEntry& entry : generatorCatalog()) {
        RefPtr<BaseEquationGenerator> generator(entry.create());
        int problems = 0;
        int candies = 0;
        std::ostringstream first;
        for (const SkillTypeRow& st : skillTypes_) {
            if (st.discriminator != entry.skillTypeClass) continue;
            for (int run = 0; run < kRuns; ++run) {
                // The seed depends only on skill type and run, so a failing board can be made
                // again: skill type 12 in run 3 uses 12003. Runs stay below 1000, so two skill
                // types never share a seed.
                SeededRandom seeded(static_cast<std::uint32_t>(st.id * 1000 + run));
                SkillTypeModel* skillType = makeSkillType(st.discriminator, st.columns, st.percentage);
                // A skill type without parallels gets an empty list from operator[], and the loop
                // does not run. A parallel with no row or no record is left out.
                for (int other : parallels_[st.id]) {
                    if (const SkillTypeRow* p = row(other)) {
                        if (SkillTypeModel* parallel = makeSkillType(p->discriminator, p->columns, p->percentage)) {
                            addParallel(skillType, parallel);
                        }
                    }
                }
                const int subType = entry.resultSubTypes.front();
                Answer* answer = generator->chooseAnswerWithLastSessionAnswerAndResultSubType(
                    skillType, nullptr, makeResultSubType(subType));
                if (answer == nullptr) {
                    // Every problem is counted, but only the first five are written out: eight
                    // problems report 8 and show five lines.
                    if (problems++ < 5) first << "skill type " << st.id << ": no answer\n";
                    continue;
                }
                EquationGeneratorResponse* response =
                    generator
                        ->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                            skillType, makeTopic(subType), answer, nullptr, 36, false);
                for (RefCounted* item : *response->getEquations()) {
                    auto* e = static_cast<Equation*>(item);
                    if (e->getOp() == 'i') continue;
                    ++candies;
                    for (const std::string& problem : candyProblems(entry.name, e, answer->intValue())) {
                        if (problems++ < 5) first << "skill type " << st.id << ": " << problem << "\n";
                    }
                }
                drainPool();
            }
        }
        EXPECT_EQ(0, problems) << entry.name << ":\n" << first.str();
        // Without this, a generator whose class matches no skill type would pass with zero
        // problems.
        EXPECT_GT(candies, 0) << entry.name;
    }
}

}  // namespace
