// Reading a level file and the common rules file into a level record, and
// what a missing or malformed file does to the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "board/records/LayerSummary.h"
#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "levels/GameLevel.h"
#include "levels/LevelDetail.h"
#include "levels/rules/ConditionActionPair.h"

namespace {

LevelDetail* read(const std::string& text) {
    LevelDetail* detail = makeAutoreleased<LevelDetail>();
    return detail->initWithJSON(json::parse(text));
}

// The "eventName" of each rule's condition, in the record's order.
std::vector<std::string> awaitedEvents(LevelDetail* detail) {
    std::vector<std::string> names;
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
    for (const Case& c : {Case{R"({"designMode": "TRUE"})", true}, Case{R"({"designMode": true})", true},
                          Case{R"({"designMode": "True"})", true}, Case{R"({"designMode": "false"})", false},
                          Case{"{}", false}, Case{R"({"designMode": 1})", false},
                          Case{R"({"designMode": "yes"})", false}, Case{R"({"designMode": "true "})", false}}) {
        EXPECT_EQ(read(c.file)->isDesignMode(), c.design) << c.file;
    }
}

TEST_F(LevelFiles, LayersAreReadInOrderAndAnUnknownDirectionIsRight) {
    LevelDetail* detail = read(R"({"layers": [{"type": "Story", "name": "A", "direction": "Sideways"},
                                              {"name": "B", "direction": "Down"}]})");
    ASSERT_EQ(detail->getLayers()->count(), 2u);
    auto* first = detail->getLayers()->atAs<LayerSummary>(0);
    auto* second = detail->getLayers()->atAs<LayerSummary>(1);
    EXPECT_EQ(first->getName()->text(), "A");
    EXPECT_EQ(first->getDirection(), kDirectionRight);
    EXPECT_EQ(second->getType()->text(), "null");
    EXPECT_EQ(second->getDirection(), kDirectionDown);
    EXPECT_EQ(read(R"({"layers": {"name": "A"}, "conditionActionPairs": 3})")->getLayers()->count(), 0u);
}

TEST_F(LevelFiles, TheLevelsOwnRulesComeBeforeTheCommonRules) {
    LevelDetail* detail = TessavonJson::getSharedInstance()->buildSceneDetailForScene(BoxedString::create("ThreeLayers"));
    ASSERT_NE(detail, nullptr);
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
    for (const Case& c : {Case{"NoSuchLevel", "flat-levels/NoSuchLevel.json cannot be read"},
                          Case{"Malformed", "flat-levels/Malformed.json cannot be read"},
                          Case{"RuleWithoutAction", "flat-levels/RuleWithoutAction.json cannot be read"},
                          Case{"BadRule", "Level BadRule: a rule cannot be read"},
                          Case{"BrokenLayer", "flat-levels/NoSuchLayer.json cannot be read"}}) {
        clearLog();
        EXPECT_EQ(GameLevel::buildLevelFor(BoxedString::create(c.level)), nullptr) << c.level;
        EXPECT_TRUE(logged(c.logged)) << c.level;
        EXPECT_TRUE(logged(std::string("Level ") + c.level + " cannot be played")) << c.level;
    }
}

TEST_F(LevelFiles, WithoutTheCommonRulesFileNoLevelIsBuilt) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "q2-lonely-level";
    std::filesystem::create_directories(folder / "flat-levels");
    std::ofstream(folder / "flat-levels" / "Lonely.json") << R"({"heroName": "Zavo"})";
    FileAccess::getInstance()->setSearchPaths({folder.string() + "/"});
    clearLog();
    EXPECT_EQ(GameLevel::buildLevelFor(BoxedString::create("Lonely")), nullptr);
    EXPECT_TRUE(logged("flat-levels/Common.json cannot be read"));
    std::filesystem::remove_all(folder);
}

TEST_F(LevelFiles, ATextMemberHoldingAnObjectIsAMalformedFile) {
    EXPECT_THROW(read(R"({"heroName": {"first": "Zavo"}})"), json::invalid_type_cast);
    EXPECT_THROW(read(R"({"conditionActionPairs": [7]})"), json::invalid_type_cast);
    EXPECT_THROW(read(R"({"conditionActionPairs": [{"action": {}}]})"), json::invalid_index);
}

}  // namespace
