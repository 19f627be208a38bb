/*
 * Drives the whole path from a learner's stored progress to a finished board, using the real
 * tables. Each case creates fresh learners, leaves one skill type open to them and asks the shared
 * EquationGenerators for a board with nothing but the learner id and a count. The response is then
 * compared with the database for its topic and pool, with its own answer for the truth of the
 * candies, and with its summaries for the totals. Each board has a fixed seed, so a failing case
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>

#include "FractionGeometryRecords.h"
#include "ShippedDatabaseFixture.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "math/EquationSummary.h"
#include "math/answers/AnswerUtils.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"

// A learner on the shipped database whose next skill type is one of the
// fraction, decimal, geometry or whole-number ones: one registry call gives
// the board its 36 shuffled equations of that skill type, with summaries that
// tally them, and the fraction boards tell the truth.
namespace {

// The name becomes part of the test's name, so it may hold letters, digits and underscores only
// and must be unique in the list.
struct TargetCase {
    const char* name;
    int skillTypeId;
};

// GoogleTest finds this by argument type and prints the case by name; without it the raw bytes of
// the struct would appear.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// Each case is a run of the same test body with another skill type. The database handle db_ comes
// from the fixture base and serves the direct queries that the board is checked against.
class RegistryOnShippedDatabase : public ShippedDatabaseFixture, public ::testing::WithParamInterface<TargetCase> {
protected:
    // Reads the first value of the first row; -1 stands for no value.
    int queryInt(const std::string& sql) { return db_.prepare(sql).readInt().value_or(-1); }

    // A new learner whose only open skill type is `skillTypeId`.
    BoxedInteger* learnerTesting(int skillTypeId, int board) {
        GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G3"));
        // The name joins skill type and board, such as "learner11-0", so each board gets a learner
        // without progress from an earlier one. When the grade code is not found, 3 is used as the
        // grade id.
        StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
            BoxedString::create("learner" + std::to_string(skillTypeId) + "-" + std::to_string(board)), grade ? grade->entityIdValue() : 3);
        const int id = learner->entityIdValue();
        // Closes everything except the target, and the next update opens the target as not
        // started. Both change existing rows only, so the learner must have been created with its
        // summaries before this point.
        db_.execute("update StudentSkillSummaries set isEnabled = 0 where studentId = " + std::to_string(id) +
                    " and skillTypeId <> " + std::to_string(skillTypeId));
        db_.execute("update StudentSkillSummaries set isEnabled = 1, status = 'NOT_STARTED' where studentId = " +
                    std::to_string(id) + " and skillTypeId = " + std::to_string(skillTypeId));
        return BoxedInteger::create(id);
    }

    // The skill types that may appear on a board: the target and the ones listed as its parallels.
    // Rows are followed in one direction and one step only, so parallels of parallels stay out.
    // The set drops duplicates.
    std::set<int> poolOf(int skillTypeId) {
        std::set<int> pool = {skillTypeId};
        db_.prepare("select otherParallelSkillTypeId from ParallelSkillTypes where myParallelSkillTypeId = " +
                    std::to_string(skillTypeId))
            .forEachRow([&](const SqlRow& row) { pool.insert(row.getInt(0)); });
        return pool;
    }

};

TEST_P(RegistryOnShippedDatabase, OneCallGivesTheBoardItsShuffledEquations) {
    const int target = GetParam().skillTypeId;
    const std::set<int> pool = poolOf(target);
    int shuffled = 0;
    for (unsigned board = 0; board < 6; ++board) {
        // Seeds 100 to 105, one for each board, set before the learner is made so that every later
        // draw in this round is repeatable.
        TessavonRandom::setSource(TessavonRandom::seededSource(100 + board));
        BoxedInteger* learner = learnerTesting(target, static_cast<int>(board));
        // The two null arguments leave the reference equation and the topic open, so the registry
        // has to work out both skill type and topic from the learner's summaries.
        EquationGeneratorResponse* response =
            EquationGenerators::getSharedInstance()
                ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                    learner, 36, nullptr, nullptr, false);
        ASSERT_EQ(response->getEquations()->count(), 36u) << "board " << board;
        TopicResultSubTypeModel* topic = response->getTopicResultSubType();
        ASSERT_NE(topic, nullptr);
        // The registry chose the topic by itself, so it is checked through the tables: the
        // sub-type row must belong to the same topic as the skill behind the target.
        EXPECT_EQ(queryInt("select topicId from TopicResultSubTypes where entityId = " +
                           std::to_string(topic->entityIdValue())),
                  queryInt("select s.topicId from SkillTypes st join Skills s on s.entityId = st.skillId where "
                           "st.entityId = " + std::to_string(target)));
        Answer* answer = response->getAnswer();
        ASSERT_NE(answer, nullptr);
        const int kind = topic->getResultSubType()->getSubTypeEnumValue()->getValue();
        // Reads the answer's text as an exact number. Answers that cannot be read that way leave
        // ok false, and the value check in the loop is skipped for their boards.
        const Reading asked = readShown(answer->description()->text());
        int correct = 0;
        int wrong = 0;
        int firstWrong = -1;
        int lastCorrect = -1;
        int position = 0;
        for (RefCounted* entry : *response->getEquations()) {
            auto* equation = static_cast<Equation*>(entry);
            // Counted before the skip below, so skipped entries take up a position too. Positions
            // start at 1, which leaves -1 free to mean not seen yet.
            ++position;
            if (equation->getOp() == 'i') continue;
            // A candy may come from a parallel skill type, so membership in the pool is required
            // and not equality with the target.
            EXPECT_TRUE(pool.count(equation->getSkillType()->entityIdValue())) << equation->getSkillType()->entityIdValue();
            if (equation->getIsCorrect()) {
                ++correct;
                lastCorrect = position;
            } else {
                ++wrong;
                if (firstWrong < 0) firstWrong = position;
            }
            // Fraction and decimal boards, worked out exactly.
            // (A partition board asks for a count of parts, not a value.)
            if (asked.ok && !AnswerUtils::isGeometry(answer) && answer->className() != "GeometryPartitionShapeAnswer") {
                const Reading shown = readShown(equation->description()->text());
                ASSERT_TRUE(shown.ok) << equation->description()->text();
                // The sub-type decides the comparison: 5 wants smaller values, 6 larger ones and
                // any other kind equal ones. With one half asked and kind 5, a candy showing 1/3
                // holds and must be marked correct, while 2/4 does not hold and must be marked
                // wrong.
                const bool holds = kind == 5 ? shown.value < asked.value
                                   : kind == 6 ? shown.value > asked.value
                                               : shown.value == asked.value;
                EXPECT_EQ(holds, equation->getIsCorrect())
                    << asked.value.text() << " against " << equation->description()->text();
            }
        }
        EXPECT_GT(correct, 0);
        EXPECT_GT(wrong, 0);
        // Adds 1 when some wrong candy stands before the last correct one. Correct, wrong, correct
        // gives 2 < 3 and counts; correct, correct, wrong gives 3 < 2 and does not, since that is
        // the order of an unshuffled board.
        shuffled += firstWrong < lastCorrect;
        int tallyCorrect = 0;
        int tallyWrong = 0;
        ASSERT_FALSE(response->getEquationsSummaries()->empty());
        // A board may have several summaries, for instance one for each skill type in the pool, so
        // the totals are added up before they are compared. The chosen answer is compared by
        // pointer: each summary must refer to the very object in the response.
        for (RefCounted* entry : *response->getEquationsSummaries()) {
            auto* summary = static_cast<EquationSummary*>(entry);
            EXPECT_TRUE(pool.count(summary->getSkillType()->entityIdValue()));
            EXPECT_EQ(summary->getChosenAnswer(), answer);
            tallyCorrect += summary->getTotalCorrectAnswers();
            tallyWrong += summary->getTotalWrongAnswers();
        }
        EXPECT_EQ(tallyCorrect, correct);
        EXPECT_EQ(tallyWrong, wrong);
        // Comes last in the round because the response, its equations and the answer are still
        // read by the checks above.
        drain();
    }
    // A fair shuffle can by chance leave all correct candies in front, so one board of the six may
    // look unshuffled.
    EXPECT_GE(shuffled, 5);
}

// Each number is the entityId of a row in SkillTypes, so the list depends on the shipped data. The
// 29 cases play six boards each, 174 in all. The lambda at the end turns the case name into the
// suffix of the test name, in place of a plain index.
INSTANTIATE_TEST_SUITE_P(
    SkillTypes, RegistryOnShippedDatabase,
    ::testing::Values(TargetCase{"AdditionWithCarrying", 11}, TargetCase{"TablesOfTwo", 16}, TargetCase{"Multiples", 39},
                      TargetCase{"Primes", 41}, TargetCase{"UnitFractionPictures", 42},
                      TargetCase{"WholeNumbersAsFractions", 43}, TargetCase{"EquivalentFractions", 44},
                      TargetCase{"EquivalentFractionPictures", 45}, TargetCase{"ComparingWithAHalf", 46},
                      TargetCase{"ComparingLikeDenominators", 47}, TargetCase{"ComparingLikeNumerators", 48},
                      TargetCase{"AddingLikeFractions", 49}, TargetCase{"EqualSharesOfShapes", 50},
                      TargetCase{"EqualSharesOfRectanglesAndCircles", 51}, TargetCase{"FractionsAsDecimals", 52},
                      TargetCase{"DecimalsAsFractions", 53}, TargetCase{"NamedShapes", 54},
                      TargetCase{"NamedShapesTurned", 55}, TargetCase{"FlatAndSolid", 56},
                      TargetCase{"CountingSides", 57}, TargetCase{"CountingSidesTurned", 58},
                      TargetCase{"OpenAndClosed", 59}, TargetCase{"ColourAndKind", 60}, TargetCase{"ColourOnly", 61},
                      TargetCase{"EqualPartsOfRectanglesAndCircles", 62}, TargetCase{"EqualPartsOfShapes", 63},
                      TargetCase{"NamedEqualSides", 64}, TargetCase{"CountedEqualSides", 65},
                      TargetCase{"Symmetry", 66}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

}  // namespace
