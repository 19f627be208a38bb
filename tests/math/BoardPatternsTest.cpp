/*
 * Checks how a board gets its candy pattern: the learner's level and the game mode give an
 * effective level, that level picks a group from the four-row or the six-row file, and a pattern
 * of the group says which cells hold candies. The fixture installs a fake level facade, so tests
 * set levels by hand. Some tests read the shipped files, others write small or broken ones to a
 * temporary folder and look at the log. Files are written before the generator is asked for, as it
 * lives until the pool is drained.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <ostream>
#include <string>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/models/StudentLevelModel.h"
#include "engine/BoxedValues.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "math/patterns/PatternDetail.h"
#include "math/patterns/PatternDetailsForStudentLevel.h"
#include "math/patterns/PatternGenerator.h"

namespace {

// Learner levels by id, as the level facade would read them.
class FakeLevels : public RefCounted, public StudentLevelFacade {
public:
    std::map<int, int> levels;
    // An unknown learner gets a model without values, not null, and a null id is looked up as 0.
    StudentLevelModel* findByStudentId(BoxedInteger* studentId) override {
        StudentLevelModel* level = StudentLevelModel::create();
        const int id = studentId ? studentId->getValue() : 0;
        // The count is tested first because levels[id] would add a missing id to the map.
        if (levels.count(id)) level->setValues(id, levels[id], 0, 0, id);
        return level;
    }
    StudentLevelModel* getLevelFor(BoxedInteger* studentId) override { return findByStudentId(studentId); }
    // The methods from here on just complete the interface: they store nothing, and those with a
    // result return null or a newly created object.
    void incrementStudentLevel(BoxedInteger*) override {}
    void bootstrapForStudent(BoxedInteger*) override {}
    BaseModel* findByEntityId(BoxedInteger*) override { return nullptr; }
    RefArray* findByEntityIds(RefArray*) override { return RefArray::create(); }
    BaseModel* findByObjectId(BoxedString*) override { return nullptr; }
    RefSet* findByObjectIds(RefSet*) override { return RefSet::create(); }
    BoxedString* projectStringObjectId(BaseModel*) override { return BoxedString::create(); }
    void updateSetRemoteId(BoxedInteger*, BoxedString*) override {}
    void deleteByEntityId(BoxedInteger*) override {}
    void updateFieldsByEntityId(BoxedInteger*, RefDictionary*) override {}
    void bootstrapTable() override {}
};

class BoardPatterns : public ShapeSheetsFixture {
protected:
    void SetUp() override {
        ShapeSheetsFixture::SetUp();
        previous_ = FacadeFactory::getSharedStudentLevelFacadeInstance();
        // The earlier facade is held during the test so that it can be put back. The cast goes
        // across from the interface to RefCounted, and a facade that has no reference count is
        // left as it is.
        if (auto* counted = dynamic_cast<RefCounted*>(previous_)) counted->retain();
        levels_ = new FakeLevels();
        FacadeFactory::install<StudentLevelFacade>(levels_);
        // Gives up the reference that came from new, which relies on install having taken one of
        // its own. From here levels_ is a borrowed pointer, good until TearDown installs the
        // earlier facade.
        levels_->release();
    }
    void TearDown() override {
        // The earlier facade goes back in before its extra reference is dropped. The other way
        // round it could be destroyed before the factory holds it.
        FacadeFactory::install<StudentLevelFacade>(previous_);
        if (auto* counted = dynamic_cast<RefCounted*>(previous_)) counted->release();
        if (!folder_.empty()) {
            // The overload with an error code does not throw, so a folder that cannot be removed
            // does not break the rest of the teardown.
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
        ShapeSheetsFixture::TearDown();
    }

    // Serves both pattern files from a folder of the test's own.
    void usePatternFiles(const std::string& four, const std::string& six) {
        // mkdtemp writes the unique ending over the six X characters, so it needs a writable array
        // and not a string literal.
        char pattern[] = "/tmp/q2-patterns-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ + "/Assets/json");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the generator reads it.
        std::ofstream(folder_ + "/Assets/json/board_patterns~4.json") << four;
        std::ofstream(folder_ + "/Assets/json/board_patterns~6.json") << six;
        FileAccess::getInstance()->setSearchPaths({folder_ + "/"});
    }

    static PatternDetailsForStudentLevel* group(int minLevel) {
        PatternDetailsForStudentLevel* g = PatternDetailsForStudentLevel::create();
        g->setMinLevel(minLevel);
        // The list stays empty because groupForLevel is tested on levels alone.
        g->setPatterns(RefArray::create());
        return g;
    }

    // Registers a learner with the fake and returns the id: level 7 becomes learner 107. Since id
    // and level differ, code that mixed them up would give a wrong group.
    BoxedInteger* learnerAt(int level) {
        const int id = 100 + level;
        levels_->levels[id] = level;
        return BoxedInteger::create(id);
    }

    FakeLevels* levels_ = nullptr;
    StudentLevelFacade* previous_ = nullptr;
    std::string folder_;
};

struct LevelCase {
    const char* name;
    int level;
    int mode;
    // The level the generator should work with after the mode has been taken into account.
    int effective;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class EffectiveLevels : public BoardPatterns, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EffectiveLevels, StoryBoardsStayLowAndOtherModesStartHigh) {
    // The RefPtr holds a reference of its own, so the generator stays alive for the length of the
    // test.
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    EXPECT_EQ(generator->getLevelForAndMode(learnerAt(GetParam().level), GetParam().mode), GetParam().effective);
}

// The rows fit min(level, 3) for mode 0 and max(level, 4) for modes 1, 2 and 4: level 7 falls to 3
// in mode 0, level 2 rises to 4 in mode 1, and level 9 stays 9 in mode 2.
INSTANTIATE_TEST_SUITE_P(Levels, EffectiveLevels,
                         ::testing::Values(LevelCase{"StoryLevelOne", 1, 0, 1}, LevelCase{"StoryLevelSeven", 7, 0, 3},
                                           LevelCase{"SoloLevelTwo", 2, 1, 4}, LevelCase{"OnlineLevelNine", 9, 2, 9},
                                           LevelCase{"TwoPlayersLevelFive", 5, 4, 5}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(BoardPatterns, AGroupAppliesUpToTheNextGroupsLevel) {
    RefArray* groups = RefArray::createWith({group(1), group(3), group(5)});
    // The group with the highest minLevel not above the level wins: 4 lies between 3 and 5 and
    // takes 3. The last group has no upper end, so 9 takes 5.
    EXPECT_EQ(PatternGenerator::groupForLevel(groups, 4)->getMinLevel(), 3);
    EXPECT_EQ(PatternGenerator::groupForLevel(groups, 9)->getMinLevel(), 5);
    EXPECT_EQ(PatternGenerator::groupForLevel(groups, 3)->getMinLevel(), 3);
    EXPECT_EQ(PatternGenerator::groupForLevel(groups, 1)->getMinLevel(), 1);
    // A level below the first group gives null, not the nearest group, and so does an empty list.
    // Callers have to expect that.
    EXPECT_EQ(PatternGenerator::groupForLevel(RefArray::createWith({group(2)}), 1), nullptr);
    EXPECT_EQ(PatternGenerator::groupForLevel(RefArray::create(), 4), nullptr);
}

struct ShippedCase {
    const char* name;
    int level;
    int mode;
    int rows;
    // The minLevel of the expected group, which is how a group is told apart here, and not its
    // index.
    int group;
    int candies;
};

void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.name; }

class ShippedPatternGroups : public BoardPatterns, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedPatternGroups, TheLearnersGroupIsChosen) {
    const ShippedCase& c = GetParam();
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    BoxedInteger* learner = learnerAt(c.level);
    EXPECT_EQ(generator->choosePatternStudentLevelForAndModeAndMaxRows(learner, c.mode, c.rows)->getMinLevel(), c.group);
    // The choice within a group is random, so twenty seeds are tried to reach different patterns.
    // A fixed seed for each round makes a failure repeatable.
    for (unsigned s = 0; s < 20; ++s) {
        SeededRandom seed(s);
        PatternDetail* pattern = generator->generateBoardPatternForAndModeAndMaxRows(learner, c.mode, c.rows);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->getTotalEquations(), c.candies);
        // Any row count other than 4 is served from the six-row file, so a request for five rows
        // gets an arrangement of six.
        EXPECT_EQ(pattern->getArrangement()->count(), static_cast<std::size_t>(c.rows == 4 ? 4 : 6));
    }
}

// In SoloLevelTwoSixRows, level 2 in mode 1 is raised to 4, the group starting at 4 is taken, and
// its patterns hold 24 candies.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedPatternGroups,
    ::testing::Values(ShippedCase{"StoryLevelOneSixRows", 1, 0, 6, 1, 12},
                      ShippedCase{"StoryLevelSevenSixRows", 7, 0, 6, 3, 20},
                      ShippedCase{"SoloLevelTwoSixRows", 2, 1, 6, 4, 24},
                      ShippedCase{"NearbyLevelNineSixRows", 9, 3, 6, 9, 32},
                      ShippedCase{"StoryLevelOneFourRows", 1, 0, 4, 1, 8},
                      ShippedCase{"StoryLevelSevenFourRows", 7, 0, 4, 3, 12},
                      ShippedCase{"SoloLevelTwoFourRows", 2, 1, 4, 4, 14},
                      ShippedCase{"OnlineLevelNineFourRows", 9, 2, 4, 9, 18},
                      ShippedCase{"FiveRowsReadTheSixRowFile", 1, 0, 5, 1, 12}),
    [](const ::testing::TestParamInfo<ShippedCase>& info) { return std::string(info.param.name); });

TEST_F(BoardPatterns, ShippedPatternsFitTheirBoards) {
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    for (int rows : {4, 6}) {
        RefArray* groups = generator->getPatternDetailsFor(rows);
        ASSERT_GE(groups->count(), 4u) << rows;
        // Starting from 0 also requires the first group to begin at level 1 or higher and its
        // boards to hold at least one candy.
        int previousLevel = 0;
        int previousCandies = 0;
        for (RefCounted* entry : *groups) {
            auto* g = static_cast<PatternDetailsForStudentLevel*>(entry);
            EXPECT_GT(g->getMinLevel(), previousLevel);
            previousLevel = g->getMinLevel();
            // Has to stop the test on failure, because the first pattern is read after the inner
            // loop.
            ASSERT_FALSE(g->getPatterns()->empty());
            for (RefCounted* p : *g->getPatterns()) {
                auto* pattern = static_cast<PatternDetail*>(p);
                ASSERT_EQ(pattern->getArrangement()->count(), static_cast<std::size_t>(rows));
                int candies = 0;
                for (int row = 0; row < rows; ++row) {
                    EXPECT_EQ(static_cast<RefArray*>(pattern->getArrangement()->at(row))->count(), 6u);
                    // The bool counts as 0 or 1, so the sum is the number of candies, worked out
                    // apart from the total the pattern reports.
                    for (int column = 0; column < 6; ++column) candies += pattern->hasEquationAtY(row, column);
                }
                EXPECT_EQ(candies, pattern->getTotalEquations());
                EXPECT_GT(candies, previousCandies) << "rising levels get fuller boards";
            }
            // Updated after the inner loop, so patterns are compared with the group before and not
            // with others of their own group.
            previousCandies = static_cast<PatternDetail*>(g->getPatterns()->at(0))->getTotalEquations();
        }
    }
}

TEST_F(BoardPatterns, OnesAreCandiesAndAnythingElseIsEmpty) {
    usePatternFiles("[]", R"([{"minLevel": 1.9, "patterns": [[[1, 0, 2], [2, 1, 1], [0, 0, 0]]]}])");
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    RefArray* six = generator->getPatternDetails6();
    ASSERT_EQ(six->count(), 1u);
    auto* g = static_cast<PatternDetailsForStudentLevel*>(six->at(0));
    // A level with a fraction is cut, not rounded: 1.9 becomes 1.
    EXPECT_EQ(g->getMinLevel(), 1);
    auto* pattern = static_cast<PatternDetail*>(g->getPatterns()->at(0));
    // The ones are at row 0 column 0 and at row 1 columns 1 and 2, which makes 3. The cells
    // holding 2 are not counted.
    EXPECT_EQ(pattern->getTotalEquations(), 3);
    EXPECT_TRUE(pattern->hasEquationAtY(0, 0));
    EXPECT_FALSE(pattern->hasEquationAtY(0, 2));
    EXPECT_TRUE(pattern->hasEquationAtY(1, 2));
    // Places outside the arrangement read as empty, so callers may ask about a row or column past
    // either end.
    EXPECT_FALSE(pattern->hasEquationAtY(3, 0));
    EXPECT_FALSE(pattern->hasEquationAtY(0, 6));
    EXPECT_FALSE(pattern->hasEquationAtY(-1, 0));
    // The four-row file holds no group: no pattern, nothing placed.
    EXPECT_EQ(generator->generateBoardPatternForAndModeAndMaxRows(learnerAt(1), 0, 4), nullptr);
    EXPECT_TRUE(logged("No board pattern for learner"));
}

TEST_F(BoardPatterns, AGroupWithoutPatternsGivesNoPattern) {
    usePatternFiles(R"([{"minLevel": 1, "patterns": []}])", "[]");
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    // Here a group is found, as level 2 takes the group starting at 1, but its list is empty. The
    // result is the same null as with no group.
    EXPECT_EQ(generator->generateBoardPatternForAndModeAndMaxRows(learnerAt(2), 0, 4), nullptr);
}

TEST_F(BoardPatterns, MalformedFilesKeepWhatIsWellFormed) {
    usePatternFiles(R"({"minLevel": 1})",
                    R"([7, {"patterns": []}, {"minLevel": "two", "patterns": []},
                        {"minLevel": 1, "patterns": [3, [[1, "x", 1], 5, [1]]]}])");
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    EXPECT_TRUE(generator->getPatternDetails4()->empty());
    EXPECT_TRUE(logged("the top value is not an array"));
    RefArray* six = generator->getPatternDetails6();
    // Of the four entries just the last survives: 7 is not an object, the second has no level and
    // the third has a text for one.
    ASSERT_EQ(six->count(), 1u);
    EXPECT_TRUE(logged("a group is not an object"));
    EXPECT_TRUE(logged("lacks a numeric \"minLevel\""));
    RefArray* patterns = static_cast<PatternDetailsForStudentLevel*>(six->at(0))->getPatterns();
    // The 3 in the pattern list is no pattern and is left out, while a bad row inside a pattern
    // keeps its place as an empty row.
    ASSERT_EQ(patterns->count(), 1u);
    auto* pattern = static_cast<PatternDetail*>(patterns->at(0));
    // The text cell and the row that is no row are empty; the rows below keep their place.
    EXPECT_EQ(pattern->getTotalEquations(), 3);
    EXPECT_FALSE(pattern->hasEquationAtY(0, 1));
    EXPECT_FALSE(pattern->hasEquationAtY(1, 0));
    EXPECT_TRUE(pattern->hasEquationAtY(2, 0));
}

TEST_F(BoardPatterns, NumbersBeyondTheRangeOfIntAreRefused) {
    // The values are chosen near and far beyond int: -2147483649 is one below the lowest int, and
    // 4294967297 is 2^32 + 1, which would wrap to 1 and pass for a candy if it were cut to 32
    // bits.
    usePatternFiles(R"([{"minLevel": 1e10, "patterns": [[[1]]]}, {"minLevel": -2147483649, "patterns": [[[1]]]},
                        {"minLevel": 2, "patterns": [[[1, 4294967297, 1e300, -1e20, 1]]]}])",
                    "[]");
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    RefArray* four = generator->getPatternDetails4();
    ASSERT_EQ(four->count(), 1u) << "the groups whose level is beyond int are skipped";
    EXPECT_TRUE(logged("a group's \"minLevel\" is out of range"));
    auto* g = static_cast<PatternDetailsForStudentLevel*>(four->at(0));
    EXPECT_EQ(g->getMinLevel(), 2);
    auto* pattern = static_cast<PatternDetail*>(g->getPatterns()->at(0));
    // The ones in columns 0 and 4 remain. The three oversized cells between them are empty but
    // still take up their columns.
    EXPECT_EQ(pattern->getTotalEquations(), 2);
    for (int column = 1; column <= 3; ++column) EXPECT_FALSE(pattern->hasEquationAtY(0, column)) << column;
    EXPECT_TRUE(pattern->hasEquationAtY(0, 4));
    EXPECT_TRUE(logged("a cell is out of range; it is empty"));
}

TEST_F(BoardPatterns, MissingOrBrokenFilesGiveNoPatterns) {
    // An empty file is reported as not found, while text that does not parse is reported as not
    // JSON. In both cases the group list is empty, not null.
    usePatternFiles("not json", "");
    RefPtr<PatternGenerator> generator(PatternGenerator::getSharedInstance());
    EXPECT_TRUE(generator->getPatternDetails4()->empty());
    EXPECT_TRUE(generator->getPatternDetails6()->empty());
    EXPECT_TRUE(logged("are not JSON"));
    EXPECT_TRUE(logged("not found"));
    EXPECT_EQ(generator->generateBoardPatternForAndModeAndMaxRows(learnerAt(1), 0, 6), nullptr);
}

TEST_F(BoardPatterns, TheGeneratorLivesOneFrameAndIsReadAgainAfter) {
    PatternGenerator* first = PatternGenerator::getSharedInstance();
    EXPECT_EQ(PatternGenerator::getSharedInstance(), first);
    // The RefPtr keeps the pattern alive through the drain. The pointer named first is not held
    // this way and must not be used after it.
    RefPtr<PatternDetail> pattern(first->generateBoardPatternForAndModeAndMaxRows(learnerAt(1), 0, 6));
    drain();
    // The pattern a board took outlives the generator.
    EXPECT_EQ(pattern->getTotalEquations(), 12);
    usePatternFiles("[]", R"([{"minLevel": 1, "patterns": [[[1]]]}])");
    PatternGenerator* second = PatternGenerator::getSharedInstance();
    // The new six-row file has a single candy, so a total of 1 instead of 12 shows that the second
    // generator read the files anew.
    EXPECT_EQ(second->generateBoardPatternForAndModeAndMaxRows(learnerAt(1), 0, 6)->getTotalEquations(), 1);
}

}  // namespace
