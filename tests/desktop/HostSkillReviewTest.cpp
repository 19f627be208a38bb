// A new learner made by touch through the desktop host from a fresh data
// folder, then that learner's review of grade and skills: the script switches
// every skill off, chooses the second grade (which switches exactly its
// skills on) and goes on with "Go!" into the story, whose first level's
// board then puts only those skills on its candies.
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

constexpr long kReviewFrame = 240;
constexpr long kFrames = 2900;

class HostSkillReview : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-skill-review-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream script(root / "script.txt");
        // Points are the screen's, from its top-left corner, in design units.
        script << "20 touch 1007 41\n"    // the review of the learner the home makes: "Go!"
               << "40 key 6\n"            // the story's first video left for the home
               << "60 touch 988 62\n"     // the home's learner button: the learner choice
               << "120 touch 549 530\n"   // its "New" button: the add pop-up
               << "180 type Mia\n"        // the name
               << "200 touch 998 150\n"   // "Go!": Mia is made and logged in
               << "260 touch 402 481\n"   // her review's master switch: every skill off
               << "290 touch 427 216\n"   // the grade button "Grade 2"
               << "350 touch 1007 41\n"   // "Go!"
               << "500 touch 934 587\n"   // the video's skip link
               << "700 touch 549 309\n"   // the Monster planet
               << "900 touch 112 198\n";  // the level's marker
        // The hero walks over the level's walking layers to its board.
        for (long frame = 1700; frame <= 2600; frame += 150) script << frame << " touch 1006 158\n";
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

TEST_F(HostSkillReview, ALearnerMadeByTouchChoosesSkillsThatTheFirstBoardTests) {
    const std::string out = HostRun::run("--data " + (root / "data").string() + " --seed 7 --script " +
                                             (root / "script.txt").string() + " --frames " + std::to_string(kFrames) +
                                             " --dump-tree-at " + std::to_string(kReviewFrame),
                                         &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_NE(out.find("Added default user - learner!"), std::string::npos) << out;
    EXPECT_NE(out.find("typed M*** (3) into CustomUIEditBox"), std::string::npos) << out;

    // Each tap reached what it was meant for.
    for (const char* taken :
         {"[DesktopHost] frame 200: touch at (998.0, 150.0) on the screen, (998.0, 468.0) in the scene: taken by "
          "IconWithText name=\"\" tag=999 ",
          "[DesktopHost] frame 260: touch at (402.0, 481.0) on the screen, (402.0, 137.0) in the scene: taken by "
          "ControlSwitch name=\"\" tag=400 ",
          "[DesktopHost] frame 290: touch at (427.0, 216.0) on the screen, (427.0, 402.0) in the scene: taken by "
          "Button name=\"\" tag=93922 ",
          "[DesktopHost] frame 350: touch at (1007.0, 41.0) on the screen, (1007.0, 577.0) in the scene: taken by "
          "IconWithText name=\"\" tag=999 "}) {
        EXPECT_NE(out.find(taken), std::string::npos) << taken << "\n" << out;
    }
    const std::string review = HostRun::treeAt(out, kReviewFrame);
    EXPECT_NE(review.find("SkillFilterScene name=\"SkillFilterScene\" tag=8888"), std::string::npos) << review;
    EXPECT_NE(review.find("text=\"Review Grade and Skills For Mia\""), std::string::npos) << review;
    EXPECT_TRUE(out.find("No skill filter") == std::string::npos) << out;
    EXPECT_EQ(HostRun::missingAssetLines(out), "");

    // The story went on into the level's board.
    const std::size_t go = out.find("[DesktopHost] frame 350:");
    EXPECT_LT(go, out.find("ENTERING the scene: VideoScene with name: ZavoCaptureScene", go)) << out;
    EXPECT_NE(out.find("ENTERING the scene: PindroScene with name: TikTokLevelBoard"), std::string::npos) << out;

    // The store holds the choice: Mia is in the second grade and exactly that
    // grade's skills are on for her.
    EXPECT_EQ(queryInt("select gradeId from Students where login = 'Mia'"), 2);
    const std::string mia = "(select entityId from Students where login = 'Mia')";
    const std::set<int> enabled = skills(
        "select st.skillId from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = st.entityId "
        "where s.studentId = " + mia + " group by st.skillId having min(s.isEnabled) = 1");
    const std::set<int> secondGrade = skills(
        "select gs.skillId from Grade_Skills gs join Curriculums c on gs.curriculumId = c.entityId where "
        "gs.gradeId = 2 and c.code = 'CORE'");
    EXPECT_EQ(enabled, secondGrade);
    EXPECT_TRUE(skills("select st.skillId from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = "
                       "st.entityId where s.studentId = " + mia +
                       " group by st.skillId having max(s.isEnabled) = 1 and min(s.isEnabled) = 0")
                    .empty())
        << "no skill half on";

    // Every candy the board put down for her tests a skill left on.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where studentId = " + mia), 1);
    const std::set<int> tested = skills(
        "select distinct st.skillId from GamePlayEquations e join SkillTypes st on e.skillTypeId = st.entityId "
        "join GamePlays p on e.gamePlayId = p.entityId where p.studentId = " + mia);
    ASSERT_FALSE(tested.empty()) << out;
    for (int skill : tested) EXPECT_EQ(enabled.count(skill), 1u) << "skill " << skill;
    EXPECT_GT(queryInt("select count(*) from GamePlayEquations"), 0);
}

}  // namespace
