// The shipped database generated from assets/seed/*.sql: every reference
// resolves, every record builds, every grade has skills in both curricula,
// and the rows the migrations and other subsystems name by code are there.
#include <set>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/StoreSession.h"
#include "data/facades/SQLSkillTypeFacade.h"
#include "data/facades/SQLTopicResultSubTypeFacade.h"
#include "data/facades/SkillFacade.h"
#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlStatement.h"

namespace {

// Opens the shipped database once the base fixture has set itself up, so the cases read seed rows
// and not rows they wrote themselves.
class ShippedDatabaseTest : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        openShippedStore();
    }
    // Collects the first column into a set, so order and duplicates vanish: comparing two sets
    // proves the same values, not the same number of rows. Where duplicates matter, a case has to
    // count them in SQL.
    std::set<std::string> texts(const std::string& sql) {
        std::set<std::string> values;
        database().prepare(sql) >> [&](const SqlRow& row) { values.insert(row.getText(0)); };
        return values;
    }
};

struct Reference {
    const char* name;
    const char* danglingRows;  // a query counting rows whose reference finds nothing
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const Reference& c, std::ostream* out) { *out << c.name; }

class SeedReferenceTest : public ShippedDatabaseTest, public ::testing::WithParamInterface<Reference> {};

TEST_P(SeedReferenceTest, Resolves) { EXPECT_EQ(queryInt(GetParam().danglingRows), 0); }

// A left join keeps a row whose partner is missing and fills the partner's columns with null, so
// testing for null counts dangling rows: a topic with domainId 9 and no such domain counts 1. A
// null reference matches nothing and would count too, which is why TopicResultSkill first leaves
// out rows without a skill, an allowed case. The Duplicate entries count repeated groups instead.
// GoogleTest takes the test names from the last argument, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    References, SeedReferenceTest,
    ::testing::Values(
        Reference{"GradeSkillGrade", "select count(*) from Grade_Skills x left join Grades g on x.gradeId = g.entityId where g.entityId is null"},
        Reference{"GradeSkillSkill", "select count(*) from Grade_Skills x left join Skills s on x.skillId = s.entityId where s.entityId is null"},
        Reference{"GradeSkillCurriculum", "select count(*) from Grade_Skills x left join Curriculums c on x.curriculumId = c.entityId where c.entityId is null"},
        Reference{"TopicDomain", "select count(*) from Topics x left join Domains d on x.domainId = d.entityId where d.entityId is null"},
        Reference{"SkillTopic", "select count(*) from Skills x left join Topics t on x.topicId = t.entityId where t.entityId is null"},
        Reference{"SkillTypeSkill", "select count(*) from SkillTypes x left join Skills s on x.skillId = s.entityId where s.entityId is null"},
        Reference{"ParallelMine", "select count(*) from ParallelSkillTypes x left join SkillTypes s on x.myParallelSkillTypeId = s.entityId where s.entityId is null"},
        Reference{"ParallelOther", "select count(*) from ParallelSkillTypes x left join SkillTypes s on x.otherParallelSkillTypeId = s.entityId where s.entityId is null"},
        Reference{"SubTypeResultType", "select count(*) from ResultSubTypes x left join ResultTypes r on x.resultTypeId = r.entityId where r.entityId is null"},
        Reference{"TopicResultSubType", "select count(*) from TopicResultSubTypes x left join ResultSubTypes r on x.resultSubTypeId = r.entityId where r.entityId is null"},
        Reference{"TopicResultTopic", "select count(*) from TopicResultSubTypes x left join Topics t on x.topicId = t.entityId where t.entityId is null"},
        Reference{"TopicResultSkill", "select count(*) from TopicResultSubTypes x left join Skills s on x.skillId = s.entityId where x.skillId is not null and s.entityId is null"},
        Reference{"TopicResultSkillOfItsTopic", "select count(*) from TopicResultSubTypes x join Skills s on x.skillId = s.entityId where s.topicId <> x.topicId"},
        Reference{"SceneWorld", "select count(*) from Scenes x left join Worlds w on x.worldId = w.entityId where w.entityId is null"},
        Reference{"SkillWithoutSkillType", "select count(*) from Skills s where not exists (select 1 from SkillTypes st where st.skillId = s.entityId)"},
        Reference{"SkillInNoGrade", "select count(*) from Skills s where not exists (select 1 from Grade_Skills gs where gs.skillId = s.entityId)"},
        Reference{"TopicWithoutPrompt", "select count(*) from Topics t where not exists (select 1 from TopicResultSubTypes x where x.topicId = t.entityId)"},
        Reference{"DuplicateGradeSkill", "select count(*) from (select 1 from Grade_Skills group by gradeId, skillId, curriculumId having count(*) > 1)"},
        Reference{"DuplicateSceneName", "select count(*) from (select 1 from Scenes group by name having count(*) > 1)"},
        Reference{"DuplicateSceneSequence", "select count(*) from (select 1 from Scenes group by sequence having count(*) > 1)"}),
    [](const ::testing::TestParamInfo<Reference>& info) { return std::string(info.param.name); });

TEST_F(ShippedDatabaseTest, EverySkillTypeRowBuildsAndEveryDiscriminatorIsUsed) {
    std::set<std::string> classes;
    int rows = 0;
    database().prepare("select * from SkillTypes") >> [&](const SqlRow& row) {
        ++rows;
        SkillTypeModel* record = SQLSkillTypeFacade::build(row);
        // ASSERT_NE leaves the lambda and not the test, so a null record ends the work on this row
        // before className is called.
        ASSERT_NE(record, nullptr) << row.getText(1);
        classes.insert(record->className());
    };
    EXPECT_GT(rows, 17);
    // A class whose last row is dropped from the seed lowers this count, even if the number of
    // rows stays well above 17.
    EXPECT_EQ(classes.size(), 17u);
    EXPECT_FALSE(logged("names no skill-type class"));
}

TEST_F(ShippedDatabaseTest, EverySubTypeCodeHasASkillType) {
    // Codes are looked up one by one from the list, so further codes in the table do not fail the
    // test; a new code needs an entry here to be covered.
    const std::set<std::string> used = texts("select discriminatorSubType from SkillTypes where discriminatorSubType is not null");
    for (const char* code : {"FRAC_COMP_12", "FRAC_COMP_SD", "FRAC_COMP_SN", "PART_SHAPE_N_SHARES", "PART_RECT_CIR_N_SHARES",
                             "NAMED_SHAPES", "NAMED_SHAPES_ROTATED", "N_SIDED_SHAPES", "N_SIDED_SHAPES_ROTATED", "2D_3D",
                             "O_C", "DEF_NON_DEF_ATTR_ROTATED", "NON_DEF_ATTR_ROTATED", "PART_RECT_CIR_N_EQUAL",
                             "PART_SHAPE_N_EQUAL", "NAMED_EQUAL_SIDES", "N_EQUAL_SIDES", "SYMMETRY"}) {
        EXPECT_TRUE(used.count(code)) << code;
    }
}

TEST_F(ShippedDatabaseTest, SkillTypeParametersAreSane) {
    RefArray* all = RefArray::create();
    database().prepare("select * from SkillTypes") >> [&](const SqlRow& row) { all->append(SQLSkillTypeFacade::build(row)); };
    for (RefCounted* element : *all) {
        auto* t = static_cast<SkillTypeModel*>(element);
        const std::string what = t->className() + " " + std::to_string(t->entityIdValue());
        // These bounds are dereferenced directly, so each row has to have them set. Equal bounds
        // are allowed and fix the value.
        EXPECT_LE(t->getMinAnswer()->getValue(), t->getMaxAnswer()->getValue()) << what;
        EXPECT_LE(t->getMinWrongAnswer()->getValue(), t->getMaxWrongAnswer()->getValue()) << what;
        EXPECT_LE(BaseModel::intOf(t->getMinNum1()), BaseModel::intOf(t->getMaxNum1())) << what;
        EXPECT_GT(BaseModel::intOf(t->getMinAnswersPerPlay()), 0) << what;
        // Applies to the fraction type and classes derived from it; other records skip the block.
        // A minimum of at least 1 together with minimum <= maximum keeps the maximum above 0 as
        // well, so no denominator within the bounds can be 0.
        if (auto* fraction = dynamic_cast<SkillTypeFractionModel*>(t)) {
            EXPECT_GE(BaseModel::intOf(fraction->getMinDenominator()), 1) << what;
            EXPECT_LE(BaseModel::intOf(fraction->getMinDenominator()), BaseModel::intOf(fraction->getMaxDenominator())) << what;
            EXPECT_GE(BaseModel::intOf(fraction->getMinMultiplier()), 1) << what;
            EXPECT_LE(BaseModel::intOf(fraction->getMinMultiplier()), BaseModel::intOf(fraction->getMaxMultiplier())) << what;
            EXPECT_GT(fraction->getMaxSupportedDenominator(), 0) << what;
        }
    }
}

TEST_F(ShippedDatabaseTest, EveryGradeHasSkillsInBothCurricula) {
    SkillFacade* skills = FacadeFactory::getSharedSkillFacadeInstance();
    for (const char* curriculum : {"CORE", "CBSE"}) {
        // findByGradeId takes no curriculum; the code comes from this source, which therefore has
        // to be replaced before the query. The lambda stays installed after its loop pass, so it
        // copies the pointer, which refers to a literal and remains valid.
        StoreSession::setCurriculumCodeSource([curriculum] { return std::string(curriculum); });
        for (int grade = 1; grade <= 6; ++grade) {
            EXPECT_GT(skills->findByGradeId(BoxedInteger::create(grade))->count(), 2u) << curriculum << " grade " << grade;
        }
    }
}

TEST_F(ShippedDatabaseTest, EverySkillOfEveryTopicHasAPrompt) {
    auto* prompts = static_cast<SQLTopicResultSubTypeFacade*>(FacadeFactory::getSharedTopicResultSubTypeFacadeInstance());
    database().prepare("select topicId, entityId, code from Skills") >> [&](const SqlRow& row) {
        // Which prompt the random pick returns does not matter, as long as there is one. This asks
        // per skill, while the TopicWithoutPrompt rule is content with one prompt anywhere in the
        // topic, even one tied to a different skill.
        EXPECT_NE(prompts->getRandomTopicResultSubTypeFor(BoxedInteger::create(row.getInt(0)), BoxedInteger::create(row.getInt(1))),
                  nullptr)
            << row.getText(2);
    };
}

TEST_F(ShippedDatabaseTest, NamedRowsAreThere) {
    EXPECT_EQ(texts("select code from Curriculums"), (std::set<std::string>{"CORE", "CBSE"}));
    EXPECT_EQ(queryInt("select entityId from Curriculums where code = 'CORE'"), 1);
    EXPECT_EQ(texts("select code from Grades"), (std::set<std::string>{"KG", "G1", "G2", "G3", "G4", "G5"}));
    // Ids do not follow the order of the grades: KG has 6 and so comes last in the loop over ids 1
    // to 6 in EveryGradeHasSkillsInBothCurricula.
    EXPECT_EQ(queryInt("select entityId from Grades where code = 'KG'"), 6);
    EXPECT_EQ(queryText("select code || '|' || name from Domains where entityId = 3"), "FD|Fractions and Decimals");
    EXPECT_EQ(queryText("select code || '|' || name from Domains where entityId = 4"), "GEOMETRY|Geometry");
    EXPECT_EQ(queryInt("select count(*) from Domains"), 4);
    for (const char* topic : {"MUL", "FRACTIONS", "DECIMALS", "GEOMETRY"}) {
        EXPECT_EQ(queryInt(std::string("select count(*) from Topics where code = '") + topic + "'"), 1) << topic;
    }
    EXPECT_EQ(queryText("select discriminator from SkillTypes st join Skills s on st.skillId = s.entityId where s.code = 'PRIM_100'"),
              "SkillTypePrimeModel");
    EXPECT_EQ(queryInt("select count(*) from ResultTypes where code = 'EQ'"), 1);
    // The inner select removes repeats and sorts, so the text shows the whole range of values: a
    // gap, such as a missing 4, or a new 7 would change it.
    EXPECT_EQ(queryText("select group_concat(subTypeEnumValue, ',') from (select distinct subTypeEnumValue from "
                        "ResultSubTypes order by 1)"),
              "1,2,3,4,5,6");
    const std::set<std::string> prefixes = texts("select promptPrefix from TopicResultSubTypes");
    for (const char* prefix : {"Equal To", "Not Equal To", "Less Than", "Greater Than", "Multiples Of", "Factors Of",
                               "Select All Primes", "Select All Composite"}) {
        EXPECT_TRUE(prefixes.count(prefix)) << prefix;
    }
}

TEST_F(ShippedDatabaseTest, TopicSequencesKeepTheMigrationWindowsApart) {
    // Fractions and decimals are copied from 100 < sequence < 130, geometry from sequence > 120.
    EXPECT_EQ(texts("select code from Topics where sequence > 100 and sequence < 130"),
              (std::set<std::string>{"FRACTIONS", "DECIMALS"}));
    // The two ranges overlap at 121 to 129, where a topic would fall into both. The check above
    // allows fractions and decimals alone from 101 to 129, and this one allows geometry alone
    // above 120, so together they keep 121 to 129 empty. A topic at 125 would appear in both
    // results and break at least one of them.
    EXPECT_EQ(texts("select code from Topics where sequence > 120"), (std::set<std::string>{"GEOMETRY"}));
    // Looks at all topics of domain 3 and not just the two codes above, so a new one has to get a
    // sequence from 101 to 120.
    EXPECT_EQ(queryInt("select count(*) from Topics where domainId = 3 and (sequence < 101 or sequence > 120)"), 0);
}

TEST_F(ShippedDatabaseTest, TimesTablesAndDivisionToTwelveAreSkills62To67) {
    // Makes sure the six skills exist. The query after it would pass on an empty result, because
    // its lambda would never run; that each skill has a skill type is left to the
    // SkillWithoutSkillType rule.
    EXPECT_EQ(queryInt("select count(*) from Skills where entityId between 62 and 67"), 6);
    database().prepare("select st.discriminator, st.correctMultiplier, st.correctDivisor from SkillTypes st where "
                       "st.skillId between 62 and 67") >>
        [](const SqlRow& row) {
            const std::string discriminator = row.getText(0);
            // A row sets the operand of its own kind and leaves the other null: a multiplication
            // row has a multiplier of at least 1 and no divisor, a division row the reverse.
            // Another discriminator fails in the else branch.
            if (discriminator == "SkillTypeMultiplicationModel") {
                EXPECT_GE(row.getInt(1), 1);
                EXPECT_TRUE(row.isNull(2));
            } else {
                EXPECT_EQ(discriminator, "SkillTypeDivisionModel");
                EXPECT_TRUE(row.isNull(1));
                EXPECT_GE(row.getInt(2), 1);
            }
        };
}

// The pair query near the end joins scenes of an earlier world with scenes of a later one and
// counts pairs in the wrong order: a Monster scene at 190 would pair with MonsterWorldEndScene at
// 180 and count 1.
TEST_F(ShippedDatabaseTest, TheStoryHasFourWorldsAndItsScenes) {
    EXPECT_EQ(queryText("select group_concat(name, ',') from (select name from Worlds order by sequence)"),
              "Monster,Magic,Fire,Light");
    EXPECT_EQ(queryText("select group_concat(sequence, ',') from (select sequence from Worlds order by sequence)"), "1,2,3,4");
    EXPECT_EQ(texts("select type from Scenes"),
              (std::set<std::string>{"PindroScene", "GameLevel", "PlanetsLayer", "VideoScene"}));
    EXPECT_EQ(queryInt("select count(distinct worldId) from Scenes"), 4);
    struct Video {
        const char* name;
        int sequence;
        const char* world;
    };
    // A world's end scene belongs to the world after it: MonsterWorldEndScene sits at 180 in
    // Magic. That is why finishing SecretsRevealedLevel already moves a learner to the next world.
    // Light has no successor, so LightWorldEndScene stays in Light.
    for (const Video& v : {Video{"ZavoCaptureScene", 10, "Monster"}, Video{"MonsterWorldEndScene", 180, "Magic"},
                           Video{"MagicWorldEndScene", 383, "Fire"}, Video{"FireWorldEndScene", 435, "Light"},
                           Video{"LightWorldEndScene", 500, "Light"}}) {
        EXPECT_EQ(queryText(std::string("select s.sequence || '|' || w.name || '|' || s.type from Scenes s join Worlds w on "
                                        "s.worldId = w.entityId where s.name = '") + v.name + "'"),
                  std::to_string(v.sequence) + "|" + v.world + "|VideoScene");
    }
    // A world's scenes lie between those of the worlds around it.
    EXPECT_EQ(queryInt("select count(*) from Scenes a join Worlds wa on a.worldId = wa.entityId, Scenes b join Worlds wb "
                       "on b.worldId = wb.entityId where wa.sequence < wb.sequence and a.sequence > b.sequence"),
              0);
    EXPECT_EQ(queryInt("select count(*) from Scenes where name = 'ZavuvuCaptureScene'"), 0);
}

}  // namespace
