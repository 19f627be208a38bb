// The row handlers that copy new curriculum content from a scratch copy of the
// shipped database into a learner's database (steps 59 and 60).
#include <cstdio>

#include "MigrationFixture.h"
#include "data/SQLSchema.h"
#include "data/migrations/MigrationContentCopier.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlStatement.h"

namespace {

using Copier = MigrationContentCopier::Copier;
using Values = std::vector<MigrationContentCopier::Value>;

// Both bounds are strict, so sequences 101 to 129 match. The geometry select below starts at 121,
// so a topic at 125 is picked by both, and the duplicate test relies on that overlap.
const char* const kFractionTopics = "select * from Topics t where t.sequence > 100 AND t.sequence < 130 order by t.entityid";
const char* const kGeometryTopics = "select * from Topics t where t.sequence > 120 order by t.entityid";
// The join only filters by topic code; the selected columns all come from the prompt row. Both
// placeholders must be bound, so callers pass exactly two codes.
const char* const kPrompts =
    "select trst.* from TopicResultSubTypes trst join Topics t on trst.topicId = t.entityId where t.code in (?, ?) "
    "order by trst.entityId";
const char* const kSkills =
    "select s.* from Skills s join Topics t on s.topicId = t.entityId where t.code in (?, ?) order by s.entityId";
// The columns are named one by one and correctMultiplier is not among them, which is why the case
// that copies these rows expects NULL there.
const char* const kSkillTypes =
    "select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, st.minWrongAnswer, "
    "st.minAnswersPerPlay, st.maxNum1, st.minNum1, st.sequence, st.maxParallelSkillTypes, st.skillId, "
    "st.maxDenominator, st.minDenominator, st.minMultiplier, st.maxMultiplier, st.isVisual, st.discriminatorSubType "
    "from SkillTypes st join Skills s on st.skillId = s.entityId join Topics t on s.topicId = t.entityId where t.code "
    "in (?, ?) order by st.entityId";
// Selects by a range of skill ids with both ends included, so binding 62 and 67 covers skills 62
// to 67. It carries the multiplier and divisor in place of the fraction columns.
const char* const kTimesTableSkillTypes =
    "select st.entityId, st.discriminator, st.maxAnswer, st.minAnswer, st.maxWrongAnswer, st.minWrongAnswer, "
    "st.minAnswersPerPlay, st.maxNum1, st.minNum1, st.sequence, st.maxParallelSkillTypes, st.skillId, "
    "st.correctMultiplier, st.correctDivisor from SkillTypes st where st.skillId >= ? AND st.skillId <= ? order by "
    "st.entityId";
const char* const kGradeSkills =
    "select gs.* from Grade_Skills gs join Skills s on gs.skillId = s.entityId join Topics t on s.topicId = t.entityId "
    "where t.code in (?, ?) order by gs.entityId";
// Chooses grade skills by grade code, while the selects around it go by the topic of the skill.
// One row can satisfy both conditions, so the same grade skill can reach the copier twice.
const char* const kKindergartenGradeSkills =
    "select gs.* from Grade_Skills gs join Grades g on gs.gradeId = g.entityId where g.code in (?) order by "
    "gs.entityId";
const char* const kGeometryGradeSkills =
    "select gs.* from Grade_Skills gs join Skills s on gs.skillId = s.entityId join Topics t on s.topicId = t.entityId "
    "where t.code in (?) order by gs.entityId";

// Each test works on two files: a scratch database filled with the edge-case content as the
// source, and a learner database that has tables but no rows. Anything read back from the learner
// database was therefore put there by the copier or by the test itself.
class ContentCopier : public MigrationFixture {
protected:
    void SetUp() override {
        MigrationFixture::SetUp();
        buildDatabase(scratchPath(), kEdgeCaseContent, true);
        freshLearnerDatabase();
    }
    // An empty learner database of today's schema.
    void freshLearnerDatabase() {
        // The create statements need a file without tables, so an earlier one is deleted first.
        // The result is ignored because on the first call there may be nothing to delete.
        std::remove(databasePath().c_str());
        SqlDatabase learner = SqlDatabase::open(databasePath());
        for (const char* create : SQLSchema::kAll) learner.execute(create);
    }
    std::string scratchPath() const { return dataFolder() + "scratch.sqlite"; }
    // Opens both databases anew for each call. Tests use the result as a temporary, so no copier
    // lives on past its statement, and the learner file can be replaced between cases.
    MigrationContentCopier copier() const {
        return MigrationContentCopier(SqlDatabase::open(scratchPath()), SqlDatabase::open(databasePath()));
    }
};

struct CopyCase {
    const char* name;
    Copier copier;
    const char* source;
    Values values;
    // A select whose columns are joined with | in the expected rows. Columns wrapped in quote()
    // tell NULL from empty text: the first prints NULL, the second ''.
    const char* written;  // read back from the learner database
    std::vector<std::string> rows;
};

// Runs every row handler on its own select and compares both the reported number of inserts and
// the stored rows with the table of cases.
TEST_F(ContentCopier, WritesEachRowAsItsTableExpects) {
    const std::vector<CopyCase> cases = {
        {"TopicsKeepTheirIdsAndNullTextsBecomeEmpty", Copier::TopicA, kFractionTopics, {},
         "select entityId, code, quote(subCategory), sequence, domainId from Topics order by entityId",
         {"7|FRACTIONS|'Fractions'|101|3", "8|DECIMALS|''|110|3", "10|MEASURE|'Measurement'|125|3"}},
        {"SkillsKeepTheirIdsAndNullNumbersBecomeZero", Copier::Skill, kSkills, {std::string("FRACTIONS"), std::string("DECIMALS")},
         "select * from Skills order by entityId",
         {"34|FRAC_UNIT|24|70|12|Unit fractions|40|1|7", "40|FRAC_DEC|20|75|10|Fractions as decimals|35|1|8"}},
        {"PromptsWithoutASkillOrWithSkillZeroAreWrittenWithoutOne", Copier::TopicResultSubType, kPrompts,
         {std::string("FRACTIONS"), std::string("DECIMALS")},
         "select entityId, promptPrefix, resultSubTypeId, topicId, quote(skillId) from TopicResultSubTypes order by "
         "entityId",
         {"21|Equal To|1|7|NULL", "22|Less Than|5|7|NULL", "23|Greater Than|6|7|5", "24|Equal To|1|8|40"}},
        {"SkillTypesCarryTheFractionColumns", Copier::SkillType, kSkillTypes,
         {std::string("FRACTIONS"), std::string("DECIMALS")},
         "select entityId, discriminator, minAnswersPerPlay, maxNum1, minNum1, sequence, maxParallelSkillTypes, "
         "skillId, maxDenominator, minDenominator, minMultiplier, maxMultiplier, isVisual, quote(discriminatorSubType), "
         "quote(correctMultiplier) from SkillTypes order by entityId",
         {"42|SkillTypeFractionModel|4|1|1|140|1|34|8|2|1|1|1|''|NULL",
          "52|SkillTypeDecimalEquivalentFractionModel|4|9|1|170|2|40|10|10|1|3|0|'TENTHS'|NULL"}},
        {"TimesTablesWriteTheMultiplierOrBelowOneTheDivisor", Copier::TimesTableSkillType, kTimesTableSkillTypes,
         {62, 67},
         "select entityId, discriminator, skillId, quote(correctMultiplier), quote(correctDivisor) from SkillTypes "
         "order by entityId",
         {"35|SkillTypeMultiplicationModel|62|7|NULL", "37|SkillTypeDivisionModel|64|NULL|3",
          "38|SkillTypeDivisionModel|64|NULL|4"}},
        {"GradeSkillsGetNewIds", Copier::GradeSkill, kGradeSkills, {std::string("FRACTIONS"), std::string("DECIMALS")},
         "select * from Grade_Skills order by entityId", {"1|3|34|1", "2|3|34|2", "3|4|40|1"}},
        {"ParallelSkillTypesKeepTheirIds", Copier::ParallelSkillType,
         "select pst.* from ParallelSkillTypes pst order by pst.entityId", {},
         "select * from ParallelSkillTypes order by entityId", {"7|35|37", "8|37|35"}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases write to SkillTypes and read the whole table back. Without a new database,
        // rows 42 and 52 of the fraction case would turn up among the times tables.
        freshLearnerDatabase();
        const int inserted = copier().copy(c.source, c.values, c.copier);
        // The table was empty before the copy, so the number of inserts has to equal the number of
        // expected rows.
        EXPECT_EQ(inserted, static_cast<int>(c.rows.size()));
        EXPECT_EQ(rows(c.written), c.rows);
    }
}

// An answer range is stored as a float widened to double: 0.1 arrives as about 0.1000000015. A
// copy that kept double precision would store 0.1 itself and fail here. 0.25 is exact in both
// precisions, so it is written without a cast.
TEST_F(ContentCopier, AnswerRangesArriveAsTheirNearestSinglePrecisionValues) {
    copier().copy(kSkillTypes, {std::string("FRACTIONS"), std::string("DECIMALS")}, Copier::SkillType);
    copier().copy(kTimesTableSkillTypes, {62, 67}, Copier::TimesTableSkillType);
    struct Range {
        int skillType;
        const char* column;
        double stored;
    };
    for (const Range& range : {Range{42, "maxAnswer", static_cast<double>(0.1f)},
                               Range{42, "maxWrongAnswer", static_cast<double>(0.3f)},
                               Range{42, "minWrongAnswer", static_cast<double>(0.7f)},
                               Range{52, "minAnswer", 0.25}, Range{38, "minWrongAnswer", static_cast<double>(0.1f)}}) {
        // A column name cannot be bound as a parameter, so it is joined into the text; the id is
        // bound as usual.
        SqlStatement read = learnerDatabase().prepare(std::string("select ") + range.column +
                                                      " from SkillTypes where entityId = ?");
        read << range.skillType;
        // A missing value becomes -1, which none of the expected ranges equals, so it fails the
        // comparison instead of passing as zero.
        const double value = read.readDouble().value_or(-1);
        // The comparison is exact on purpose. A tolerance would hide the difference between single
        // and double precision.
        EXPECT_EQ(value, range.stored) << range.skillType << " " << range.column;
    }
    EXPECT_NE(static_cast<double>(0.1f), 0.1);  // the case is worth having
}

TEST_F(ContentCopier, NeverInsertsARowTwice) {
    // Topic 10 (sequence 125) is in the windows of both steps.
    EXPECT_EQ(copier().copy(kFractionTopics, {}, Copier::TopicA), 3);
    // The select finds topics 9 and 10, but 10 came with the fraction topics, so only 9 counts as
    // inserted. Skipped rows are logged and left out of the returned number.
    EXPECT_EQ(copier().copy(kGeometryTopics, {}, Copier::TopicB), 1);
    EXPECT_EQ(rows("select entityId from Topics order by entityId"), (std::vector<std::string>{"7", "8", "9", "10"}));
    EXPECT_TRUE(clsLogged("Topics row 10 is in the learner database already: not copied again"));

    // (KG, 42, CORE) is both a geometry and a kindergarten grade skill.
    EXPECT_EQ(copier().copy(kGeometryGradeSkills, {std::string("GEOMETRY")}, Copier::GradeSkill), 2);
    // Grade skills get new ids, so a duplicate is recognised by grade, skill and curriculum
    // together. (6, 42, 1) is already there and only (6, 66, 1) is added, while (1, 42, 2) stays a
    // separate row.
    EXPECT_EQ(copier().copy(kKindergartenGradeSkills, {std::string("KG")}, Copier::GradeSkill), 1);
    EXPECT_EQ(rows("select gradeId || ' ' || skillId || ' ' || curriculumId from Grade_Skills order by entityId"),
              (std::vector<std::string>{"6 42 1", "1 42 2", "6 66 1"}));
    EXPECT_TRUE(clsLogged("Grade skill (grade 6, skill 42, curriculum 1) is in the learner database already"));

    // The same statement a second time adds nothing.
    for (Copier kind : {Copier::Skill, Copier::TopicResultSubType, Copier::SkillType, Copier::GradeSkill}) {
        // The last branch serves GradeSkill without naming it. A kind added to the loop needs its
        // own branch, or it would be given grade skill rows.
        const char* source = kind == Copier::Skill                ? kSkills
                             : kind == Copier::TopicResultSubType ? kPrompts
                             : kind == Copier::SkillType          ? kSkillTypes
                                                                  : kGradeSkills;
        const Values fractions = {std::string("FRACTIONS"), std::string("DECIMALS")};
        const int first = copier().copy(source, fractions, kind);
        // Without this check, a select that finds nothing would make the zero of the second copy
        // meaningless.
        EXPECT_GT(first, 0);
        EXPECT_EQ(copier().copy(source, fractions, kind), 0);
    }
}

// A row under a copied id that an earlier release wrote with NULL where the
// copier reads 0 or "" is the same row; a NULL where it reads anything else
// is another row, and the copy fails.
TEST_F(ContentCopier, ANullInTheLearnerDatabaseMatchesOnlyWhatTheCopierReadsForIt) {
    const Values fractions = {std::string("FRACTIONS"), std::string("DECIMALS")};
    ASSERT_GT(copier().copy(kSkillTypes, fractions, Copier::SkillType), 0);
    int nulled = 0;
    // Skill type 42 has a minAnswer of 0 and no discriminatorSubType.
    for (const char* column : {"minAnswer", "discriminatorSubType"}) {
        // The extra condition changes the row only if it holds the 0 or empty text that the copier
        // writes. With other content the update touches nothing and the count below falls short of
        // 2.
        const std::string sql = std::string("update SkillTypes set ") + column + " = NULL where entityId = 42 and " +
                                column + " in (0, '')";
        // The number of changed rows belongs to the connection that ran the update, so both calls
        // go through one handle.
        SqlDatabase learner = learnerDatabase();
        learner.execute(sql);
        nulled += learner.changes();
    }
    ASSERT_EQ(nulled, 2) << "the case needs NULLs of both kinds";
    EXPECT_EQ(count("select count(*) from SkillTypes where entityId = 42 and discriminatorSubType is null"), 1);

    // Zero means that row 42 was accepted as the same row despite its two NULLs, neither inserted
    // again nor treated as a conflict.
    EXPECT_EQ(copier().copy(kSkillTypes, fractions, Copier::SkillType), 0);
    EXPECT_TRUE(clsLogged("SkillTypes row 42 is in the learner database already: not copied again"));

    // The source has SkillTypeFractionModel here, which is neither 0 nor empty, so this NULL makes
    // row 42 a different row and the copy throws.
    learnerDatabase().execute("update SkillTypes set discriminator = NULL where entityId = 42");
    EXPECT_THROW(copier().copy(kSkillTypes, fractions, Copier::SkillType), std::runtime_error);
}

TEST_F(ContentCopier, AFailingInsertStopsTheCopyAndReachesTheStep) {
    // A learner database whose SkillTypes predates the fraction columns.
    SqlDatabase learner = SqlDatabase::open(databasePath());
    learner.execute("drop table SkillTypes");
    // Only the id and the discriminator remain, so an insert that names the other skill type
    // columns is rejected by SQLite.
    learner.execute("create table SkillTypes (entityId integer primary key autoincrement not null, discriminator text)");
    EXPECT_THROW(copier().copy(kSkillTypes, {std::string("FRACTIONS"), std::string("DECIMALS")}, Copier::SkillType),
                 SqlException);
    // The exception left no partly copied rows behind.
    EXPECT_EQ(count("select count(*) from SkillTypes"), 0);
}

}  // namespace
