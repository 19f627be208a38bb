/*
 * Writes small layer files into the asset folder and checks the records built from them. A name
 * goes through load to the shared JSON reader, which either gives a complete record or null with a
 * log line naming the file. There is no partial result: damaged text and a member of the wrong
 * shape are refused just like a missing file.
 */
#include <gtest/gtest.h>

#include <string>

#include "FoundationTestFixture.h"
#include "app/TessavonJson.h"
#include "board/records/CharacterDetail.h"
#include "board/records/LandDetail.h"
#include "board/records/LayerDetail.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"

// Layer files read from the asset folder's "flat-levels/".
class LayerFileLoading : public FoundationTest {
protected:
    // Takes the bare name; the folder and the ".json" ending are added by the reader, so
    // "MonsterLayer2" reads flat-levels/MonsterLayer2.json.
    static LayerDetail* load(const std::string& name) {
        return TessavonJson::getSharedInstance()->buildLayerDetailFor(BoxedString::create(name));
    }
};

TEST_F(LayerFileLoading, LayerFileBecomesItsRecord) {
    // The middle land is an empty object. It must still become a record, or Row4.png would move
    // from index 2 to index 1 in the strip.
    writeAsset("flat-levels/MonsterLayer2.json", R"({
        "world": "monster",
        "characters": [{"name": "TikTok", "position": [4, 1]}],
        "lands": [{"file": "Row1.png"}, {}, {"file": "Row4.png", "isCut": 1, "validPositions": [0, 1]}]
    })");
    LayerDetail* layer = load("MonsterLayer2");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getWorld()->text(), "monster");
    ASSERT_EQ(layer->getCharacters()->count(), 1u);
    EXPECT_EQ(layer->getCharacters()->atAs<CharacterDetail>(0)->getPointPosition(), PointF(4, 1));
    ASSERT_EQ(layer->getLands()->count(), 3u);
    EXPECT_TRUE(layer->getLands()->atAs<LandDetail>(0)->hasRow());
    EXPECT_FALSE(layer->getLands()->atAs<LandDetail>(1)->hasRow()) << "a gap in the strip keeps its place";
    EXPECT_TRUE(layer->getLands()->atAs<LandDetail>(2)->isBroken());
    // Releases the pooled objects the test made, so the layer pointer must not be used after this.
    ReleasePool::current().drain();
}

TEST_F(LayerFileLoading, UnreadableLayerFilesGiveNoRecordAndALogLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* logged;
    };
    // Cut stops inside its lands array, while WrongKind is well-formed JSON whose rewindPosition
    // does not fit the record.
    const Case cases[] = {
        {"Missing", nullptr, "Layer file flat-levels/Missing.json cannot be read"},
        {"Empty", "", "Layer file flat-levels/Empty.json cannot be read"},
        {"Cut", R"({"world": "fire", "lands": [)", "Layer file flat-levels/Cut.json cannot be read"},
        {"WrongKind", R"({"world": "fire", "rewindPosition": [2]})",
         "Layer file flat-levels/WrongKind.json cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) writeAsset(std::string("flat-levels/") + c.name + ".json", c.text);
        EXPECT_EQ(load(c.name), nullptr);
        // The expected line contains the file's name, so a line logged by an earlier case cannot
        // satisfy a later one.
        EXPECT_TRUE(logged(c.logged));
    }
    ReleasePool::current().drain();
}
