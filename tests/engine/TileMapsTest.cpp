// Tile maps read from TMX files: size, object groups and their objects'
// properties, with positions turned to the node convention (y up).
#include <gtest/gtest.h>

#include "NodeTestScene.h"
#include "engine/FileAccess.h"
#include "engine/NodeTreeDump.h"
#include "engine/TileMap.h"
#include "engine/TileMapObjectGroup.h"
#include "engine/XmlReader.h"

namespace {

class TileMaps : public NodeTestScene {
protected:
    // Points the search path at the fixture maps instead of the temporary folder, for the rest of
    // the test. The result is null if the map cannot be read, so callers check it first.
    TileMap* worldMap() {
        FileAccess::getInstance()->setSearchPaths({std::string(Q2_TESTS_DIR) + "/engine/fixtures/maps/"});
        return TileMap::create("monster/map/map.tmx");
    }
};

TEST_F(TileMaps, AMapKnowsItsSizeLayersAndObjectGroupsInFileOrder) {
    TileMap* map = worldMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), SizeF(30, 20));
    EXPECT_EQ(map->getTileSize(), SizeF(32, 32));
    // The content size is tiles times tile size: 30 * 32 = 960 and 20 * 32 = 640.
    EXPECT_EQ(map->getContentSize(), SizeF(960, 640));
    EXPECT_EQ(map->getLayerNames(), std::vector<std::string>{"Ground"});
    EXPECT_EQ(map->getProperties().getString("world"), "Monster");
    ASSERT_EQ(map->getObjectGroups().size(), 2u);
    EXPECT_EQ(map->getObjectGroups()[0]->getGroupName(), "Gecko");
    // Looking a group up by name gives the same object as its place in the list, and an unknown
    // name gives null.
    EXPECT_EQ(map->getObjectGroup("Rivuzidi"), map->getObjectGroups()[1]);
    EXPECT_EQ(map->getObjectGroup("DarkMagician"), nullptr);
    EXPECT_EQ(map->getObjectGroup("Rivuzidi")->getProperties().getString("note"),
              "the \"second\" level & its path");
}

TEST_F(TileMaps, ObjectsGiveTheirPositionsWithYUpAndTheirProperties) {
    TileMap* map = worldMap();
    ASSERT_NE(map, nullptr);
    TileMapObjectGroup* gecko = map->getObjectGroup("Gecko");
    PropertyMap origin = gecko->getObject("origin");
    EXPECT_FLOAT_EQ(origin.getFloat("x"), 80.5f);
    // TMX counts y downward from the top, so a point at 560 in a map 640 high stands at 80.
    EXPECT_FLOAT_EQ(origin.getFloat("y"), 640.0f - 560.0f);
    // This property has a declared type, so it is kept as an Int; the one in the other group below
    // has none and stays a String.
    EXPECT_EQ(origin.get("isFlipped")->getKind(), PropertyValue::Kind::Int);
    EXPECT_EQ(origin.getInt("isFlipped"), 1);
    EXPECT_EQ(origin.getInt("id"), 2);
    // A rectangle stands on its lowest corner.
    PropertyMap last = gecko->getObject("lastStep");
    // For a rectangle the height is taken off as well, since its TMX y is the top edge: 640 - 470
    // - 10 = 160.
    EXPECT_FLOAT_EQ(last.getFloat("y"), 640.0f - 470.0f - 10.0f);
    EXPECT_FLOAT_EQ(last.getFloat("width"), 20.0f);
    // A property without a type is a text, read as a number when asked.
    PropertyMap other = map->getObjectGroup("Rivuzidi")->getObject("origin");
    EXPECT_EQ(other.get("isFlipped")->getKind(), PropertyValue::Kind::String);
    EXPECT_EQ(other.getInt("isFlipped"), 0);
    EXPECT_EQ(map->getObjectGroup("Rivuzidi")->getObject("revediz").getString("type"), "marker");
    // An unknown object gives an empty property map, so hasObject() is the clearer way to ask
    // whether one exists.
    EXPECT_TRUE(gecko->getObject("shortcut").empty());
    EXPECT_FALSE(gecko->hasObject("shortcut"));
    EXPECT_FALSE(origin.has("isHidden"));
    // The second argument is returned only because the property is absent.
    EXPECT_EQ(origin.getInt("isHidden", -5), -5);
}

TEST_F(TileMaps, AScaledMapPutsAnObjectsPointWhereItsNodeStands) {
    TileMap* map = worldMap();
    map->setScale(0.5f);
    map->setPosition(PointF(-50, -30));
    scene_->addChild(map);
    PropertyMap marker = map->getObjectGroup("Gecko")->getObject("revediz");
    PointF inMap(marker.getFloat("x"), marker.getFloat("y"));
    PointF onScreen = map->toWorldSpace(inMap);
    // The scale applies before the position: 120 * 0.5 - 50 = 10, and for y (640 - 500) * 0.5 - 30
    // = 40.
    EXPECT_NEAR(onScreen.x, 120.0f * 0.5f - 50.0f, 1e-3f);
    EXPECT_NEAR(onScreen.y, (640.0f - 500.0f) * 0.5f - 30.0f, 1e-3f);
    // The size in the dump is the unscaled content size, although the map is shown at half scale.
    EXPECT_EQ(NodeTreeDump::describeNode(map),
              "TileMap name=\"\" tag=-1 pos=(-50,-30) size=(960,640) visible map=\"monster/map/map.tmx\" tiles=30x20 "
              "groups=2");
}

TEST_F(TileMaps, AMissingOrMalformedMapGivesNullAndOneLogLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* reason;
    };
    // Each reason is a fragment that the log line must contain, so rewording a message in the
    // reader can break a case here. In the bad object the x value is a one followed by the letter
    // O. The last group shows two ranges: 0 to 10000 for sizes and plus or minus 1e6 for
    // positions, with the value quoted as the file wrote it.
    const Case cases[] = {
        {"no file", nullptr, "not found"},
        {"not xml", "just text", "an element was expected"},
        {"another root", R"(<tileset name="x"/>)", "not <map>"},
        {"isometric", R"(<map orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8"/>)",
         "orthogonal"},
        {"no width", R"(<map height="2" tilewidth="8" tileheight="8"/>)", "number width"},
        {"bad object x",
         R"(<map width="2" height="2" tilewidth="8" tileheight="8"><objectgroup name="g"><object x="1O"/></objectgroup></map>)",
         "number x"},
        {"unclosed", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><objectgroup name="g">)", "missing"},
        {"crossed tags", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><a></b></map>)", "</a> expected"},
        {"unknown entity", R"(<map width="2" height="2" tilewidth="8" tileheight="8" note="&nbsp;"/>)",
         "unknown entity"},
        // Numbers beyond what the map's sizes and points may be.
        {"1e300 tiles wide", R"(<map width="1e300" height="2" tilewidth="8" tileheight="8"/>)",
         "<map> \"width\" is 1e300, outside 0..10000 for a size of a tile map"},
        {"tiles of 1e30 points", R"(<map width="2" height="2" tilewidth="8" tileheight="1e30"/>)",
         "\"tileheight\" is 1e30, outside 0..10000"},
        {"a negative size", R"(<map width="2" height="-2" tilewidth="8" tileheight="8"/>)",
         "\"height\" is -2, outside 0..10000"},
        {"an object far off",
         R"(<map width="2" height="2" tilewidth="8" tileheight="8"><objectgroup name="g"><object y="-3e9"/></objectgroup></map>)",
         "<object> \"y\" is -3e9, outside -1e+06..1e+06 for a position"},
        {"an object of 1e300 points",
         R"(<map width="2" height="2" tilewidth="8" tileheight="8"><objectgroup name="g"><object width="1e300"/></objectgroup></map>)",
         "\"width\" is 1e300, outside"},
    };
    for (const Case& c : cases) {
        // Clearing in each round lets the count below stand for this case alone.
        AndroidLog::clear();
        if (c.text != nullptr) assets_.write("maps/bad.tmx", c.text);
        EXPECT_EQ(TileMap::create(c.text ? "maps/bad.tmx" : "maps/none.tmx"), nullptr) << c.name;
        // This has to be an ASSERT: the next statement takes the last log line, which must exist.
        ASSERT_EQ(logLinesTagged("TileMap"), 1u) << c.name;
        EXPECT_NE(AndroidLog::lines().back().text.find(c.reason), std::string::npos)
            << c.name << ": " << AndroidLog::lines().back().text;
    }
}

TEST(PropertyValues, EachKindReadsAsTheOthers) {
    struct Case {
        const char* name;
        PropertyValue value;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Conversion to int cuts toward zero, so 2.75 gives 2 and -1.5 gives -1. A text is read from
    // its leading number, so 12abc gives 12 and revediz gives 0. It also keeps its spelling: 0.500
    // stays 0.500, while the bool true turns into 1. 1e30 does not fit an int and gives 0, yet
    // still reads as a float.
    const Case cases[] = {
        {"int", PropertyValue::fromTyped("int", "3"), 3, 3.0f, "3"},
        {"float", PropertyValue::fromTyped("float", "2.75"), 2, 2.75f, "2.75"},
        {"negative float truncates", PropertyValue::fromFloat(-1.5f), -1, -1.5f, "-1.5"},
        {"bool", PropertyValue::fromTyped("bool", "true"), 1, 1.0f, "1"},
        {"text of a number", PropertyValue::fromTyped("", "0.500"), 0, 0.5f, "0.500"},
        {"text with a number first", PropertyValue::fromString("12abc"), 12, 12.0f, "12abc"},
        {"plain text", PropertyValue::fromTyped("string", "revediz"), 0, 0.0f, "revediz"},
        {"huge number", PropertyValue::fromString("1e30"), 0, 1e30f, "1e30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat) << c.name;
        EXPECT_EQ(c.value.asString(), c.asString) << c.name;
    }
}

TEST(XmlReading, TextEntitiesCdataAndCommentsComeOutAsWritten) {
    XmlReader::Element root;
    std::string error;
    // The input packs several rules into one element: a byte order mark, a single-quoted attribute
    // with an entity, a decimal and a hexadecimal character reference, a comment, a CDATA section
    // and a child in the middle of the text.
    ASSERT_TRUE(XmlReader::parse("\xEF\xBB\xBF<?xml version=\"1.0\"?><a k='x &lt; y'>one &#233;<!-- no --><![CDATA[<two>]]>"
                                 "<b/>&#x4E2D;</a>",
                                 root, error))
        << error;
    EXPECT_EQ(root.attribute("k"), "x < y");
    // The comment vanishes, the CDATA content keeps its angle brackets, and the text on both sides
    // of the child is joined. The character references come out as UTF-8: 233 as C3 A9 and 4E2D as
    // E4 B8 AD.
    EXPECT_EQ(root.text, "one \xC3\xA9<two>\xE4\xB8\xAD");
    ASSERT_NE(root.child("b"), nullptr);
    EXPECT_EQ(root.child("c"), nullptr);
    EXPECT_EQ(root.attribute("missing", "fallback"), "fallback");
    // Only one root element is allowed, so the second one makes the whole parse fail.
    EXPECT_FALSE(XmlReader::parse("<a></a><b/>", root, error));
    EXPECT_NE(error.find("after the root"), std::string::npos) << error;
    std::string deep;
    // None of the 300 elements is closed, yet the error expected is the one about depth, so the
    // limit must be reached before the end of the text.
    for (int i = 0; i < 300; ++i) deep += "<d>";
    EXPECT_FALSE(XmlReader::parse(deep, root, error));
    EXPECT_NE(error.find("too deeply"), std::string::npos) << error;
}

}  // namespace
