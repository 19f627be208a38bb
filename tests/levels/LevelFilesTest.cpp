// Reading a level file and the common rules file into a level record, and
// what a missing or malformed file does to the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "board/records/LayerDetail.h"
#include "board/records/LayerSummary.h"
#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "levels/GameLevel.h"
#include "levels/LevelDetail.h"
#include "levels/rules/ConditionActionPair.h"

namespace {

// Parses the text and fills an autoreleased record straight from it, without search paths or the
// common rules file, so a test sees just what the given object holds. Nothing is caught here: an
// exception from the parser or from initWithJSON reaches the test.
LevelDetail* read(const std::string& text) {
    LevelDetail* detail = makeAutoreleased<LevelDetail>();
    return detail->initWithJSON(json::parse(text));
}

// The "eventName" of each rule's condition, in the record's order.
std::vector<std::string> awaitedEvents(LevelDetail* detail) {
    std::vector<std::string> names;
    // The cast below is unchecked, so this relies on the list holding nothing but
    // ConditionActionPair entries.
    for (RefCounted* entry : *detail->getConditionActionPairs()) {
        auto* rule = static_cast<ConditionActionPair*>(entry);
        names.push_back(TessavonJson::getJsonValueAsString(rule->getConditionData(), "eventName")->text());
    }
    return names;
}

class LevelFiles : public LevelFixture {};

TEST_F(LevelFiles, HeroNameIsDozeUnlessTheFileNamesOne) {
    struct Case {
        const char* file;
        const char* hero;
    };
    // A JSON null and the text "null" both count as no name, so each falls back to "Doze" just as
    // a missing member does.
    for (const Case& c : {Case{"{}", "Doze"}, Case{R"({"heroName": "Zavo"})", "Zavo"},
                          Case{R"({"heroName": null})", "Doze"}, Case{R"({"heroName": "null"})", "Doze"}}) {
        EXPECT_EQ(read(c.file)->getHeroName()->text(), c.hero) << c.file;
    }
}

TEST_F(LevelFiles, DesignModeOnlyForTheWordTrueInAnyLetterCase) {
    struct Case {
        const char* file;
        bool design;
    };
    // The JSON boolean true counts like the word. The number 1 does not, and neither does "true "
    // with its trailing blank: letter case is ignored, but blanks are not trimmed.
    for (const Case& c : {Case{R"({"designMode": "TRUE"})", true}, Case{R"({"designMode": true})", true},
                          Case{R"({"designMode": "True"})", true}, Case{R"({"designMode": "false"})", false},
                          Case{"{}", false}, Case{R"({"designMode": 1})", false},
                          Case{R"({"designMode": "yes"})", false}, Case{R"({"designMode": "true "})", false}}) {
        EXPECT_EQ(read(c.file)->isDesignMode(), c.design) << c.file;
    }
}

TEST_F(LevelFiles, LayersAreReadInOrderAndAnUnknownDirectionIsRight) {
    // Each layer lacks something different: the first has a type but a direction that matches
    // none, the second has a good direction but no type.
    LevelDetail* detail = read(R"({"layers": [{"type": "Story", "name": "A", "direction": "Sideways"},
                                              {"name": "B", "direction": "Down"}]})");
    ASSERT_EQ(detail->getLayers()->count(), 2u);
    auto* first = detail->getLayers()->atAs<LayerSummary>(0);
    auto* second = detail->getLayers()->atAs<LayerSummary>(1);
    EXPECT_EQ(first->getName()->text(), "A");
    EXPECT_EQ(first->getDirection(), kDirectionRight);
    // A missing text member reads as a string object holding "null", not as a null pointer, so
    // text() can still be called on it.
    EXPECT_EQ(second->getType()->text(), "null");
    EXPECT_EQ(second->getDirection(), kDirectionDown);
    // An object where the list of layers belongs, or a number where the rules belong, is ignored
    // without an exception and the layer list is simply empty. A real array with a bad entry is
    // treated more strictly, as the last test here shows.
    EXPECT_EQ(read(R"({"layers": {"name": "A"}, "conditionActionPairs": 3})")->getLayers()->count(), 0u);
}

TEST_F(LevelFiles, TheLevelsOwnRulesComeBeforeTheCommonRules) {
    LevelDetail* detail = TessavonJson::getSharedInstance()->buildSceneDetailForScene(BoxedString::create("ThreeLayers"));
    ASSERT_NE(detail, nullptr);
    // This has to stop the test when it fails, because the lines below index entries 0 and 1.
    ASSERT_EQ(detail->getConditionActionPairs()->count(), 2u);
    // The fixture level's rule awaits kOnLevelBegin without further events;
    // the common file's rule lists further events.
    auto* own = detail->getConditionActionPairs()->atAs<ConditionActionPair>(0);
    auto* common = detail->getConditionActionPairs()->atAs<ConditionActionPair>(1);
    EXPECT_FALSE(own->getConditionData().has("gameEvents"));
    EXPECT_TRUE(common->getConditionData().has("gameEvents"));
    // The common file's world and music do not reach the level.
    EXPECT_EQ(detail->getWorld()->text(), "monster");
    EXPECT_EQ(detail->getMusic()->text(), "Assets/audio/music/three-layers.mp3");

    // With no world to report, the level answers with the text "null" and does not borrow the one
    // in the common file. Its rule list still has one entry, awaiting kOnLevelBegin.
    LevelDetail* bare = TessavonJson::getSharedInstance()->buildSceneDetailForScene(BoxedString::create("NoLayers"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(awaitedEvents(bare), std::vector<std::string>{"kOnLevelBegin"});
    EXPECT_EQ(bare->getWorld()->text(), "null");
}

TEST_F(LevelFiles, AnUnreadableFileLeavesNoLevelAndOneLogLine) {
    struct Case {
        const char* level;
        const char* logged;
    };
    // The expected text tells where building stopped. A rule without an action is reported against
    // the level file, a bad rule against the level's name, and a broken layer against the layer
    // file that the level refers to.
    for (const Case& c : {Case{"NoSuchLevel", "flat-levels/NoSuchLevel.json cannot be read"},
                          Case{"Malformed", "flat-levels/Malformed.json cannot be read"},
                          Case{"RuleWithoutAction", "flat-levels/RuleWithoutAction.json cannot be read"},
                          Case{"BadRule", "Level BadRule: a rule cannot be read"},
                          Case{"BrokenLayer", "flat-levels/NoSuchLayer.json cannot be read"}}) {
        // logged() searches all lines gathered since the last clearing, so this limits the checks
        // to the build that follows.
        clearLog();
        EXPECT_EQ(GameLevel::buildLevelFor(BoxedString::create(c.level)), nullptr) << c.level;
        EXPECT_TRUE(logged(c.logged)) << c.level;
        // Whatever the cause, a second text naming the level must be logged besides the specific
        // reason.
        EXPECT_TRUE(logged(std::string("Level ") + c.level + " cannot be played")) << c.level;
    }
}

TEST_F(LevelFiles, WithoutTheCommonRulesFileNoLevelIsBuilt) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "q2-lonely-level";
    std::filesystem::create_directories(folder / "flat-levels");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(folder / "flat-levels" / "Lonely.json") << R"({"heroName": "Zavo"})";
    // This replaces the whole list of search paths, so the common rules file among the fixtures
    // can no longer be found. Lonely.json itself is readable, which leaves the common file as the
    // reason for the refusal.
    FileAccess::getInstance()->setSearchPaths({folder.string() + "/"});
    clearLog();
    EXPECT_EQ(GameLevel::buildLevelFor(BoxedString::create("Lonely")), nullptr);
    EXPECT_TRUE(logged("flat-levels/Common.json cannot be read"));
    std::filesystem::remove_all(folder);
}

// A number of a layer file that the layer computes with (a cell, a count of
// shots or steps, the columns of a cut land row) outside its bounds makes the
// file malformed: it is reported and no layer is built from it.
TEST_F(LevelFiles, ALayerFileWithANumberOutOfItsBoundsIsRefused) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "q2-layer-numbers";
    std::filesystem::create_directories(folder / "flat-levels");
    FileAccess::getInstance()->addSearchPath(folder.string() + "/", true);
    // Builds the text of a layer file around four pasted pieces of JSON. They go in as raw text,
    // so a number such as 2e9 or 1e39 reaches the parser exactly as written. Lands and characters
    // each begin with a fixed valid entry, so the piece under test is the second one and the
    // reader has to check beyond the first.
    const auto layer = [](const std::string& character, const std::string& candies, const std::string& lands,
                          const std::string& rewind) {
        return R"({"world": "monster", "rewindPosition": )" + rewind + R"(, "lands": [{"file": "Row1.png"}, )" + lands +
               R"(], "characters": [{"name": "Doze", "type": "Doze", "position": [0, 1]}, )" + character +
               R"(], "consumables": [{"isWithEquation": 1, "correctAnswerCount": 2, "type": "Candy", "positions": )" +
               candies + "}]}";
    };
    // These three pieces are within bounds. Each failing case swaps one piece, or the rewind
    // position, and keeps the rest, so the refusal can be traced to that piece.
    const std::string monster = R"({"name": "T", "type": "TikTok", "position": [4, 2], "shotsNeeded": 1, "movementRange": 2})";
    const std::string candies = "[[2, 0], [3, 2]]";
    const std::string land = R"({"file": "Row2.png", "isCut": 1, "validPositions": [0, 1, 2]})";
    struct Case {
        const char* name;
        std::string file;
        // A fragment to look for in the log, so a case may leave out the bounds that follow the
        // number.
        const char* reason;  // "" when the layer is built
    };
    // The values fail in different ways: 3000000000 exceeds the 2147483647 of a 32-bit int, 1e39
    // exceeds the largest float of about 3.4e38, while -7 and 300 fit both types and break just
    // the stated bounds. Messages repeat the number as the file spells it, 2e9 and not 2000000000.
    // Candy positions and the rewind position are both reported under the name "position".
    const Case cases[] = {
        {"WithinBounds", layer(monster, candies, land, "[0, 1]"), ""},
        {"ShotsPastAnInt",
         layer(R"({"name": "T", "type": "TikTok", "position": [4, 2], "shotsNeeded": 3000000000})", candies, land,
               "[0, 1]"),
         "\"shotsNeeded\" is 3000000000, outside 0..10000 for a count"},
        {"NegativeShots", layer(R"({"name": "T", "type": "TikTok", "position": [4, 2], "shotsNeeded": -7})", candies,
                                land, "[0, 1]"),
         "\"shotsNeeded\" is -7"},
        {"RoamingFarther", layer(R"({"name": "T", "type": "TikTok", "position": [4, 2], "movementRange": 2e9})",
                                 candies, land, "[0, 1]"),
         "\"movementRange\" is 2e9"},
        {"MonsterFarOff", layer(R"({"name": "T", "type": "TikTok", "position": [1e10, 2]})", candies, land, "[0, 1]"),
         "\"position\" is 1e10, outside -100..100 for a cell of a layer"},
        {"CandyFarOff", layer(monster, "[[2, -500]]", land, "[0, 1]"), "\"position\" is -500, outside -100..100"},
        {"RewindFarOff", layer(monster, candies, land, "[300, 0]"), "\"position\" is 300, outside -100..100"},
        {"RewindPastAFloat", layer(monster, candies, land, "[1e39, 0]"), "\"position\" is 1e39"},
        {"LandColumnFarOff", layer(monster, candies, R"({"file": "Row2.png", "isCut": 1, "validPositions": [2000000000, -5]})", "[0, 1]"),
         "\"validPositions\" is 2000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder / "flat-levels" / (std::string(c.name) + ".json")) << c.file;
        // The searched folder gains a file on each pass, so entries that FileAccess has cached are
        // dropped before the next lookup.
        FileAccess::getInstance()->purgeCachedEntries();
        clearLog();
        LayerDetail* detail = TessavonJson::getSharedInstance()->buildLayerDetailFor(BoxedString::create(c.name));
        // The case within bounds shows that the template itself is accepted. Without it, a mistake
        // in the template could make every other case pass for the wrong reason.
        if (*c.reason == '\0') {
            EXPECT_NE(detail, nullptr);
            continue;
        }
        EXPECT_EQ(detail, nullptr);
        EXPECT_TRUE(logged(std::string("Layer file flat-levels/") + c.name + ".json cannot be read: ")) << c.file;
        EXPECT_TRUE(logged(c.reason)) << c.file;
    }
    std::filesystem::remove_all(folder);
}

// read() lets the exceptions through, so their types can be told apart here: a value of the wrong
// kind, such as an object for a name or 7 for a rule, gives invalid_type_cast, while a rule object
// with an empty action and no condition gives invalid_index.
TEST_F(LevelFiles, ATextMemberHoldingAnObjectIsAMalformedFile) {
    EXPECT_THROW(read(R"({"heroName": {"first": "Zavo"}})"), json::invalid_type_cast);
    EXPECT_THROW(read(R"({"conditionActionPairs": [7]})"), json::invalid_type_cast);
    EXPECT_THROW(read(R"({"conditionActionPairs": [{"action": {}}]})"), json::invalid_index);
}

}  // namespace
