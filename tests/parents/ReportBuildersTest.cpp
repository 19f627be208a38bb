/*
 * Checks how a learner's stored skill summaries become the rows of the parents' progress report.
 * Two plain tests cover the accuracy-to-standing rule and the row object alone; the fixture tests
 * run the builders over a real database. Each fixture test edits the tables with SQL first and
 * only then asks a builder, which works from the stored state. labels() flattens rows into
 * strings, so one comparison covers order, standing, accuracy and enabled flag. The store,
 * settings, file access and random source are shared by the whole process, so TearDown undoes what
 * SetUp installs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/TessavonColor.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/SkillFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/sql/SqlStatement.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"
#include "parents/DetailReportBuilder.h"
#include "parents/ReportDetailData.h"
#include "parents/SkillReport.h"
#include "parents/StudentSkillReportDetail.h"
#include "parents/SummaryReportBuilder.h"

// The border lies at 70: 70 is doing well and 69 is struggling. Exactly 0 means not started, while
// a negative value such as -5 still counts as struggling.
TEST(StudentSkillStateRule, StandingFollowsTheAverageAccuracy) {
    struct Case {
        int accuracy;
        StudentSkillState state;
    };
    for (const Case& c : {Case{100, kStudentSkillStateDoingWell}, Case{70, kStudentSkillStateDoingWell},
                          Case{69, kStudentSkillStateStruggling}, Case{1, kStudentSkillStateStruggling},
                          Case{-5, kStudentSkillStateStruggling}, Case{0, kStudentSkillStateNotStarted}}) {
        EXPECT_EQ(StudentSkillReportDetail::computeStateFromAccuracy(c.accuracy), c.state) << c.accuracy;
    }
}

TEST(ReportDetailRow, LevelDecidesTopicAndScale) {
    struct Case {
        int level;
        bool isTopic;
        float factor;
    };
    // Levels 0 to 2 are topics and 3 and 4 are not, but the factor does not follow that split:
    // level 0 is a topic and still scales by 1.5.
    for (const Case& c : {Case{0, true, 1.5f}, Case{1, true, 1.0f}, Case{2, true, 1.0f}, Case{3, false, 1.5f},
                          Case{4, false, 1.5f}}) {
        ReportDetailData* row = ReportDetailData::create();
        row->initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillState(
            BoxedString::create("x"), nullptr, c.level, TessavonColor::greenColor(), 12, SizeF(10, 2),
            kStudentSkillStateDoingWell);
        EXPECT_EQ(row->getIsTopic(), c.isTopic) << c.level;
        EXPECT_FLOAT_EQ(row->levelMultiplicationFactor(), c.factor) << c.level;
        EXPECT_FLOAT_EQ(row->accuracyMultiplicationFactor(), 5.0f);
    }
    // This row never gets its init call, so the drain also has to cope with a row whose fields
    // were left unset.
    ReportDetailData::create();
    ReleasePool::current().drain();
}

// The builders over a real learner of the shipped database.
class ReportBuilders : public ::testing::Test {
protected:
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        // mkdtemp writes the final name over the X characters, so the pattern must be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/report-builder-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        FileAccess* files = FileAccess::getInstance();
        files->reset();
        files->setWritablePath(root_ + "/");
        files->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        SettingsStore::getInstance()->close();
        // A fixed seed makes the random draws the same on each run.
        TessavonRandom::setSource(TessavonRandom::seededSource(5));
        LearnerFacadeRegistry::installAll();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        mia = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(BoxedString::create("Mia"), 3);
        // The reference taken here keeps the learner alive across pool drains until TearDown gives
        // it back.
        mia->retain();
    }
    void TearDown() override {
        // The learner is released before the store closes and the pool drains; the folder is
        // deleted last, after settings and file access have let go of it.
        mia->release();
        SQLDataStore::closeForTesting();
        ReleasePool::current().drain();
        TessavonRandom::setSource(nullptr);
        SettingsStore::getInstance()->close();
        FileAccess::getInstance()->reset();
        std::filesystem::remove_all(root_);
    }
    void exec(const std::string& sql) { SQLDataStore::getDatabase().execute(sql); }
    // Takes a skill type id, not a skill id: type 16 belongs to skill 13, Tables of 2. The update
    // names no learner, so it changes that type's summary for every student.
    void setSummary(int skillTypeId, const char* status, int accuracy) {
        exec(std::string("update StudentSkillSummaries set status = '") + status + "', accuracy = " +
             std::to_string(accuracy) + " where skillTypeId = " + std::to_string(skillTypeId));
    }
    // A line is standing, label, then the accuracy if there is one, then "on" if enabled, as in "0
    // Tables of 2 80 on".
    static std::vector<std::string> labels(RefArray* rows) {
        std::vector<std::string> out;
        for (RefCounted* object : *rows) {
            auto* row = static_cast<ReportDetailData*>(object);
            std::string line = std::to_string(row->getStudentSkillState()) + " " + row->getLabel()->text();
            if (row->getAccuracy()) line += " " + std::to_string(row->getAccuracy()->getValue());
            if (row->getIsEnabled()) line += " on";
            out.push_back(line);
        }
        return out;
    }
    RefArray* detailRows() {
        return DetailReportBuilder::create()
            ->getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
                mia, 30, 20, SizeF(100, 30), SizeF(200, 20), SizeF(50, 20));
    }
    // Passes the same sizes as detailRows(), so differences between the two reports come from the
    // builders.
    RefArray* summaryRows() {
        return SummaryReportBuilder::create()
            ->getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
                mia, 30, 20, SizeF(100, 30), SizeF(200, 20), SizeF(50, 20));
    }
    // Only the played skills, so the not-started section is the long rest.
    void playSome() {
        setSummary(16, "COMPLETED", 80);   // Tables of 2
        setSummary(19, "COMPLETED", 90);   // Tables of 5
        setSummary(46, "COMPLETED", 70);   // Comparing fractions: 70, 70, 69 -> 69
        setSummary(47, "COMPLETED", 70);
        // The sum 209 over 3 is 69.67, and the fraction is cut. Rounding would give 70 and move
        // the skill to doing well.
        setSummary(48, "IN_PROGRESS", 69);
        setSummary(44, "COMPLETED", 75);   // Equivalent fractions: doing well, same topic
    }

    StudentModel* mia = nullptr;
    std::string root_;
};

TEST_F(ReportBuilders, DetailedRowsGoDoingWellStrugglingNotStartedWithTopicRows) {
    playSome();
    // One disabled type out of three is enough to take "on" from the skill, and from its topic row
    // in that section, but its 69 still counts in the average.
    exec("update StudentSkillSummaries set isEnabled = 0 where skillTypeId = 48");
    std::vector<std::string> rows = labels(detailRows());
    // Seven rows are compared exactly and at least one must remain for the not-started loop.
    ASSERT_GE(rows.size(), 8u);
    const std::vector<std::string> head(rows.begin(), rows.begin() + 7);
    // Fractions appears twice because a topic row is repeated in each standing that holds one of
    // its skills.
    EXPECT_EQ(head, (std::vector<std::string>{"0 Multiplication on", "0 Tables of 2 80 on", "0 Tables of 5 90 on",
                                              "0 Fractions on", "0 Equivalent fractions 75 on", "1 Fractions",
                                              "1 Comparing fractions 69"}));
    for (std::size_t i = 7; i < rows.size(); ++i) EXPECT_EQ(rows[i].substr(0, 2), "2 ") << rows[i];
}

TEST_F(ReportBuilders, DetailedRowsCarryColourSizesAndSkillIds) {
    playSome();
    RefArray* rows = detailRows();
    auto* topic = static_cast<ReportDetailData*>(rows->at(0));
    auto* skill = static_cast<ReportDetailData*>(rows->at(1));
    EXPECT_EQ(topic->getLevel(), 2);
    EXPECT_TRUE(topic->getIsTopic());
    // Topic rows carry no id, so only skill rows can be traced back to an entity.
    EXPECT_EQ(topic->getEntityId(), nullptr);
    EXPECT_EQ(skill->getLevel(), 3);
    EXPECT_EQ(skill->getEntityId()->getValue(), 13);
    EXPECT_EQ(skill->getFontSize(), 20);
    EXPECT_EQ(skill->getMaxSize(), SizeF(200, 20));
    EXPECT_EQ(skill->getColor()->getColor4B().r, 0);
    EXPECT_EQ(skill->getColor()->getColor4B().g, 255);
    auto* notStarted = static_cast<ReportDetailData*>(rows->at(rows->count() - 1));
    EXPECT_EQ(notStarted->getColor()->getColor4B().r, 166);
    EXPECT_EQ(notStarted->getAccuracy(), nullptr) << "no percentage for a skill not started";
}

TEST_F(ReportBuilders, SummaryRowsGroupATopicsSkillsWithTheirNumbers) {
    playSome();
    RefArray* rows = summaryRows();
    std::vector<std::string> all = labels(rows);
    ASSERT_GE(all.size(), 3u);
    // The two skills share the text before their number, so they become one row with the numbers
    // joined. The double space is part of the expected label.
    EXPECT_EQ(all[0], "0 Tables of  2, 5");
    // Names without a number group under their topic's name.
    EXPECT_EQ(all[1], "0 Fractions ");
    EXPECT_EQ(all[2], "1 Fractions ");
    auto* first = static_cast<ReportDetailData*>(rows->at(0));
    EXPECT_EQ(first->getLevel(), 2);
    // Twice the 200 passed in as the skill name width, with the height unchanged.
    EXPECT_EQ(first->getMaxSize(), SizeF(400, 20));
    EXPECT_EQ(first->getAccuracy(), nullptr);
    EXPECT_FALSE(first->getIsEnabled());
}

TEST_F(ReportBuilders, PlayedSkillAtZeroIsListedAsNotStartedOnTheSkillPages) {
    // The standing comes from the accuracy alone, so an average of 0 wins over the IN_PROGRESS
    // status.
    setSummary(17, "IN_PROGRESS", 0);  // Tables of 3, played and scored 0
    std::vector<std::string> rows = labels(detailRows());
    for (const std::string& row : rows) {
        if (row.find("Tables of 3") != std::string::npos) {
            EXPECT_EQ(row.substr(0, 2), "2 ") << row;
        }
    }
}

TEST_F(ReportBuilders, FilteredReportsAreOrderedByTopicSkillAndId) {
    exec("update Skills set sequence = 2 where entityId = 14");  // same topic and sequence as skill 13
    SkillFacade* skills = FacadeFactory::getSharedSkillFacadeInstance();
    RefArray* reports = RefArray::create();
    // The ids are added out of order, 14 before 13, so that the tie on topic and sequence has to
    // be settled by id.
    for (int id : {37, 14, 13, 16}) {
        SkillReport* report = SkillReport::create();
        report->initWithSkillAndAverageAndIsEnabled(
            dynamic_cast<SkillModel*>(skills->findByEntityId(BoxedInteger::create(id))), BoxedInteger::create(50),
            BoxedInteger::create(1));
        reports->append(report);
    }
    // The list is now 37, 14, 13, null, 16. Skill 16 also averages 50 and would match, so only the
    // null keeps it out of the result.
    reports->insert(nullptr, 3);  // the scan ends at the first null
    RefArray* ordered = DetailReportBuilder::create()->getFilteredSkillReportsFor(reports, kStudentSkillStateStruggling);
    std::vector<int> ids;
    for (RefCounted* object : *ordered) ids.push_back(static_cast<SkillReport*>(object)->getSkill()->entityIdValue());
    EXPECT_EQ(ids, (std::vector<int>{13, 14, 37}));
    // A null list gives an empty array, not null.
    EXPECT_TRUE(DetailReportBuilder::create()->getFilteredSkillReportsFor(nullptr, kStudentSkillStateDoingWell)->empty());
}
