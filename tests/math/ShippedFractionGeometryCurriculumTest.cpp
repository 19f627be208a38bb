/*
 * Reads the shipped skill types and prompts from a copy of the database and tries the whole
 * generator registry against them. SetUp makes two records from each row: one through
 * SkillTypeBuilder, which decides whether a generator fits, and one from the test helpers, which
 * boards are made from. The test walks generator, skill type and prompt in that order, and from
 * registry index 28 on it also makes ten seeded boards for each fitting pair. The records sit in
 * RefPtrs, so they outlast the drain after each generator.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "RegistryTable.h"
#include "data/models/skilltypes/SkillTypeBuilder.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/RefArray.h"
#include "math/BaseEquationGenerator.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"

// Every one of the 46 generators is reached from a skill type that some
// grade learns, under one of the prompts of its topic, and the fraction,
// decimal and geometry ones make boards with correct and wrong candies from
// the shipped parameters.
namespace {

// The first record must exist for every row. The second is tested for null only just before a
// board is made from it.
struct ShippedSkillType {
    int id = 0;
    bool taught = false;
    int topicId = 0;
    int skillId = 0;
    RefPtr<SkillTypeModel> record;
    // The same parameters on a record whose skill lives in memory, for boards.
    RefPtr<SkillTypeModel> inMemory;
};

// A skillId of 0 stands for a null column and lets the prompt go with every skill of its topic.
struct ShippedPrompt {
    int topicId = 0;
    int skillId = 0;
    int subTypeEnumValue = 0;
};

class ShippedFractionGeometryCurriculum : public ShapeSheetsFixture {
protected:
    void SetUp() override {
        ShapeSheetsFixture::SetUp();
        char pattern[] = "/tmp/q2-math2-curriculum-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::copy_file(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite", root_ + "/copy.sqlite");
        SqlDatabase db = SqlDatabase::open(root_ + "/copy.sqlite");
        db.prepare("select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, "
                   "st.minWrongAnswer, st.minAnswersPerPlay, st.maxNum1, st.minNum1, st.sequence, "
                   "st.maxParallelSkillTypes, st.skillId, st.isWithCarry, st.maxMultiplier, st.minMultiplier, "
                   "st.num2MultipleOf, st.correctDivisor, st.minFactorsRequired, st.correctMultiplier, st.isWithBorrow, "
                   "st.maxDenominator, st.minDenominator, st.isVisual, st.discriminatorSubType, s.topicId, "
                   "(select count(*) from Grade_Skills gs where gs.skillId = st.skillId) "
                   "from SkillTypes st join Skills s on s.entityId = st.skillId")
            .forEachRow([&](const SqlRow& r) {
                ShippedSkillType st;
                st.id = r.getInt(0);
                st.skillId = r.getInt(11);
                st.topicId = r.getInt(24);
                st.taught = r.getInt(25) > 0;
                st.record.reset(SkillTypeBuilder::getSharedInstance()->buildSkillTypeModel(
                    st.id, r.getText(1), r.getFloat(2), r.getFloat(3), r.getFloat(4), r.getFloat(5), r.getInt(6),
                    r.getInt(7), r.getInt(8), r.getInt(9), r.getInt(10), r.getInt(11), r.getInt(12), r.getInt(13),
                    r.getInt(14), r.getInt(15), r.getInt(16), r.getInt(17), r.getInt(18), r.getInt(19), r.getInt(20),
                    r.getInt(21), r.getInt(22), r.getText(23)));
                const std::string discriminator = r.getText(1);
                if (discriminator == "SkillTypeGeometryModel") {
                    // minNum1, column 8, goes in before maxNum1, column 7, the reverse of the
                    // select list and of the builder call above.
                    st.inMemory.reset(makeGeometrySkillType(r.getText(23), r.getInt(22), r.getInt(8), r.getInt(7), st.id));
                } else {
                    // Every row that is not geometry comes this way, whole-number classes
                    // included. What the helper gives for those does not matter unless a generator
                    // from index 28 on accepts the row.
                    FractionColumns c;
                    c.entityId = st.id;
                    c.maxAnswer = r.getFloat(2);
                    c.minAnswer = r.getFloat(3);
                    c.maxWrongAnswer = r.getFloat(4);
                    c.minWrongAnswer = r.getFloat(5);
                    c.maxNum1 = r.getInt(7);
                    c.minNum1 = r.getInt(8);
                    c.maxMultiplier = r.getInt(13);
                    c.minMultiplier = r.getInt(14);
                    c.maxDenominator = r.getInt(20);
                    c.minDenominator = r.getInt(21);
                    c.isVisual = r.getInt(22);
                    c.subType = r.getText(23);
                    st.inMemory.reset(makeFractionSkillType(discriminator, c));
                }
                skillTypes_.push_back(st);
            });
        db.prepare("select trst.topicId, ifnull(trst.skillId, 0), rst.subTypeEnumValue from TopicResultSubTypes trst "
                   "join ResultSubTypes rst on rst.entityId = trst.resultSubTypeId")
            .forEachRow([&](const SqlRow& r) { prompts_.push_back({r.getInt(0), r.getInt(1), r.getInt(2)}); });
    }
    void TearDown() override {
        // The records are let go while the base fixture is still set up.
        skillTypes_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        ShapeSheetsFixture::TearDown();
    }

    std::string root_;
    std::vector<ShippedSkillType> skillTypes_;
    std::vector<ShippedPrompt> prompts_;
};

TEST_F(ShippedFractionGeometryCurriculum, EveryRegistryGeneratorIsReachedFromATaughtSkillType) {
    ASSERT_FALSE(skillTypes_.empty());
    RefArray* generators = EquationGenerators::getSharedInstance()->getGenerators();
    // Names for the failure messages are looked up in registryTable by the generator's position,
    // so the two lists must have the same length before the loop starts.
    ASSERT_EQ(generators->count(), registryTable().size());
    for (std::size_t i = 0; i < generators->count(); ++i) {
        auto* generator = static_cast<BaseEquationGenerator*>(generators->at(i));
        // The first 28 generators are only tested for being reached. With 46 in the registry,
        // boards are made for indexes 28 to 45.
        const bool ours = i >= 28;
        int reached = 0;
        int boards = 0;
        for (const ShippedSkillType& st : skillTypes_) {
            // Asserted before the taught test, so a row that the builder cannot turn into a record
            // fails even when no grade learns it.
            ASSERT_TRUE(st.record) << st.id;
            if (!st.taught) continue;
            for (const ShippedPrompt& p : prompts_) {
                // For a skill type of topic 3 and skill 12, the prompts (3, 0) and (3, 12) stay,
                // while (3, 13) and those of other topics are passed over.
                if (p.topicId != st.topicId || (p.skillId != 0 && p.skillId != st.skillId)) continue;
                TopicResultSubTypeModel* topic = makeTopic(p.subTypeEnumValue);
                if (!generator->canGenerateForAndResultSubType(st.record.get(), topic->getResultSubType())) continue;
                ++reached;
                if (!ours) continue;
                // The shipped parameters make a board of this generator.
                for (unsigned s = 0; s < 10; ++s) {
                    // Each pair gets the same seeds 0 to 9, so a failing board can be made again
                    // from its loop number.
                    SeededRandom seed(s);
                    ASSERT_TRUE(st.inMemory) << st.id;
                    Answer* answer = generator->chooseAnswerWithLastSessionAnswerAndResultSubType(
                        st.inMemory.get(), nullptr, topic->getResultSubType());
                    // Asserted rather than expected, because the board below is made from this
                    // answer.
                    ASSERT_NE(answer, nullptr) << registryTable()[i].name << " on skill type " << st.id;
                    EquationGeneratorResponse* response =
                        generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                            st.inMemory.get(), topic, answer, nullptr, 36, false);
                    EXPECT_FALSE(response->getCorrectEquations()->empty())
                        << registryTable()[i].name << " on skill type " << st.id;
                    int wrong = 0;
                    // Equations whose op is 'i' add nothing, so a wrong list made up of those
                    // alone fails the expectation below.
                    for (RefCounted* e : *response->getWrongEquations()) wrong += static_cast<Equation*>(e)->getOp() != 'i';
                    EXPECT_GT(wrong, 0) << registryTable()[i].name << " on skill type " << st.id;
                    ++boards;
                }
            }
        }
        EXPECT_GT(reached, 0) << registryTable()[i].name << " is reached from no taught skill type";
        // The boards counter stays at 0 for the earlier generators, so it is looked at only for
        // those that make boards.
        if (ours) {
            EXPECT_GT(boards, 0) << registryTable()[i].name;
        }
        drain();
    }
}

}  // namespace
