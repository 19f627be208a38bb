// A new learner's review of grade and skills, played through the desktop host
// from a fresh data folder: the home makes the learner and shows the review
// over itself; the script switches every skill off, chooses the second grade
// (which switches exactly its skills on) and goes on with "Go!" into the
// story, whose first level's board then puts only those skills on its candies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

constexpr long kReviewFrame = 120;
constexpr long kFrames = 2700;

class HostSkillReview : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-skill-review-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream script(root / "script.txt");
        // Points are the screen's, from its top-left corner, in design units.
        script << "60 touch 402 481\n"    // the review's master switch: every skill off
               << "90 touch 427 216\n"    // the grade button "Grade 2"
               << "150 touch 1007 41\n"   // "Go!"
               << "300 touch 934 587\n"   // the video's skip link
               << "500 touch 549 309\n"   // the Monster planet
               << "700 touch 112 198\n";  // the level's marker
        // The hero walks over the level's walking layers to its board.
        for (long frame = 1500; frame <= 2400; frame += 150) script << frame << " touch 1006 158\n";
    }
    void TearDown() override { fs::remove_all(root); }

    std::set<int> skills(const std::string& sql) const {
        std::set<int> found;
        SqlDatabase::open((root / "data" / "tessavon-db.sqlite").string())
            .prepare(sql)
            .forEachRow([&found](const SqlRow& row) { found.insert(row.getInt(0)); });
        return found;
    }
    int queryInt(const std::string& sql) const {
        return SqlDatabase::open((root / "data" / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }

    fs::path root;
    int exitCode = -1;
};

TEST_F(HostSkillReview, ANewLearnersChoiceOfSkillsIsWhatTheFirstBoardTests) {
    const std::string out = HostRun::run("--data " + (root / "data").string() + " --seed 7 --script " +
                                             (root / "script.txt").string() + " --frames " + std::to_string(kFrames) +
                                             " --dump-tree-at " + std::to_string(kReviewFrame),
                                         &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_NE(out.find("Added default user - learner!"), std::string::npos) << out;

    // Each tap reached what it was meant for.
    for (const char* taken :
         {"[DesktopHost] frame 60: touch at (402.0, 481.0) on the screen, (402.0, 137.0) in the scene: taken by "
          "ControlSwitch name=\"\" tag=400 ",
          "[DesktopHost] frame 90: touch at (427.0, 216.0) on the screen, (427.0, 402.0) in the scene: taken by "
          "Button name=\"\" tag=93922 ",
          "[DesktopHost] frame 150: touch at (1007.0, 41.0) on the screen, (1007.0, 577.0) in the scene: taken by "
          "IconWithText name=\"\" tag=999 "}) {
        EXPECT_NE(out.find(taken), std::string::npos) << taken << "\n" << out;
    }
    const std::string review = HostRun::treeAt(out, kReviewFrame);
    EXPECT_NE(review.find("SkillFilterScene name=\"SkillFilterScene\" tag=8888"), std::string::npos) << review;
    EXPECT_NE(review.find("text=\"Review Grade and Skills For learner\""), std::string::npos) << review;
    EXPECT_TRUE(out.find("No skill filter") == std::string::npos) << out;

    // The story went on into the level's board.
    const std::size_t go = out.find("[DesktopHost] frame 150:");
    EXPECT_LT(go, out.find("ENTERING the scene: VideoScene with name: ZavoCaptureScene")) << out;
    EXPECT_NE(out.find("ENTERING the scene: PindroScene with name: TikTokLevelBoard"), std::string::npos) << out;

    // The store holds the choice: the learner is in the second grade and
    // exactly that grade's skills are on.
    EXPECT_EQ(queryInt("select gradeId from Students where login = 'learner'"), 2);
    const std::set<int> enabled = skills(
        "select st.skillId from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = st.entityId "
        "group by st.skillId having min(s.isEnabled) = 1");
    const std::set<int> secondGrade = skills(
        "select gs.skillId from Grade_Skills gs join Curriculums c on gs.curriculumId = c.entityId where "
        "gs.gradeId = 2 and c.code = 'CORE'");
    EXPECT_EQ(enabled, secondGrade);
    EXPECT_TRUE(skills("select st.skillId from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = "
                       "st.entityId group by st.skillId having max(s.isEnabled) = 1 and min(s.isEnabled) = 0")
                    .empty())
        << "no skill half on";

    // Every candy the board put down tests a skill left on.
    EXPECT_EQ(queryInt("select count(*) from GamePlays"), 1);
    const std::set<int> tested = skills(
        "select distinct st.skillId from GamePlayEquations e join SkillTypes st on e.skillTypeId = st.entityId");
    ASSERT_FALSE(tested.empty()) << out;
    for (int skill : tested) EXPECT_EQ(enabled.count(skill), 1u) << "skill " << skill;
    EXPECT_GT(queryInt("select count(*) from GamePlayEquations"), 0);
}

}  // namespace
