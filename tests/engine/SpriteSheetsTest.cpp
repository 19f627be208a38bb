/*
 * Checks how sprite frames get from a plist file, or from a sheet registered in code, into the
 * shared frame cache, and how image sizes are looked up. A typical test writes its input into a
 * temporary asset folder, requests it by relative path, and compares the resulting frames, sizes
 * and log lines. The cache, the size registry and the log are shared by all tests in the process,
 * so the fixture empties them before each one. Refused input is checked twice: by the false result
 * and by the number of log lines under the class's tag.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/PlistReader.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "TempAssetFolder.h"

namespace {

const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <!-- the layout with frame / offset / sourceSize -->
        <key>play.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{100,40}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{104,46}</string>
        </dict>
        <key>stop &amp; go.png</key>
        <dict>
            <key>frame</key><string>{{110,4},{30,30}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{30,30}</string>
        </dict>
        <key>star.png</key>
        <dict>
            <key>textureRect</key><string>{{0,50},{20,22}}</string>
            <key>spriteOffset</key><string>{0,1}</string>
            <key>spriteSourceSize</key><string>{20,24}</string>
            <key>textureRotated</key><false/>
            <key>aliases</key><array><string>shine.png</string></array>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>3</integer>
        <key>textureFileName</key><string>buttons-sheet.png</string>
    </dict>
</dict>
</plist>
)";

// Builds the deeply nested plists below; zero or negative times gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class SpriteSheetsTest : public ::testing::Test {
protected:
    // assets_ is constructed before this runs, so the search path already points at the temporary
    // folder here.
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        cache()->reset();
        ImageSizeRegistry::getInstance()->clear();
        AndroidLog::clear();
    }
    // The cache lets go of its frames first; draining the pool then ends the autoreleased
    // references that are still pending.
    void TearDown() override {
        cache()->reset();
        ImageSizeRegistry::getInstance()->clear();
        ReleasePool::current().drain();
    }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
    // Counts the lines since the last AndroidLog::clear() whose tag matches exactly, so a test
    // with several rounds has to clear the log in each.
    static std::size_t logLinesTagged(const std::string& tag) {
        std::size_t n = 0;
        for (const auto& line : AndroidLog::lines()) n += line.tag == tag ? 1 : 0;
        return n;
    }
    // As a fixture member it outlives TearDown, so the folder is deleted only after the cache and
    // registry have been emptied.
    TempAssetFolder assets_;
};

TEST_F(SpriteSheetsTest, FramesComeFromThePlistFileWithTheirGeometry) {
    assets_.write("Assets/image/tessavon/buttons/buttons.plist", kSheetPlist);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("Assets/image/tessavon/buttons/buttons.plist"));
    SpriteFrame* play = cache()->getSpriteFrameByName("play.png");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getRect(), RectF(2, 4, 100, 40));
    EXPECT_EQ(play->getOffset(), PointF(1, -2));
    // The rectangle above stays 100 x 40 as written: a rotated frame does not get its width and
    // height swapped on reading.
    EXPECT_TRUE(play->isRotated());
    EXPECT_EQ(play->getOriginalSize(), SizeF(104, 46));
    // The plist names only buttons-sheet.png; the frame reports it joined to the plist's own
    // directory.
    EXPECT_EQ(play->getTextureFileName(), "Assets/image/tessavon/buttons/buttons-sheet.png");
    EXPECT_EQ(play->getName(), "play.png");
    ASSERT_NE(cache()->getSpriteFrameByName("stop & go.png"), nullptr);  // entities decoded

    SpriteFrame* star = cache()->getSpriteFrameByName("star.png");
    ASSERT_NE(star, nullptr);
    // The original size 20 x 24 comes from spriteSourceSize and differs from the 20 x 22
    // textureRect, so mixing up the two keys would show here.
    EXPECT_EQ(star->getOriginalSize(), SizeF(20, 24));
    EXPECT_EQ(star->getOffset(), PointF(0, 1));
    EXPECT_EQ(cache()->getSpriteFrameByName("shine.png"), star);  // an alias is the same frame
    // Three frames plus one alias: the count is of names, not of distinct frames.
    EXPECT_EQ(cache()->frameCount(), 4u);
}

TEST_F(SpriteSheetsTest, ASheetUnderARelativeSearchPathIsReadOnce) {
    assets_.write("Assets/image/tessavon/geometry/geometry.plist", kSheetPlist);
    const std::filesystem::path previous = std::filesystem::current_path();
    // The asset folder named from its parent, as a host's "--assets build/assets" does.
    const std::filesystem::path root(assets_.root());
    // The working directory belongs to the whole process. It is changed only for the lookup and
    // put back before the first expectation, which is why the result is held in a variable.
    std::filesystem::current_path(root.parent_path());
    // For a root such as /tmp/abc the search path becomes "abc/", which resolves only while /tmp
    // is the working directory.
    FileAccess::getInstance()->setSearchPaths({root.filename().string() + "/"});
    const bool added = cache()->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(added);
    EXPECT_NE(cache()->getSpriteFrameByName("play.png"), nullptr);
    // A sheet that cannot be loaded logs a line under this tag, so zero lines means the relative
    // path was resolved without a miss.
    EXPECT_EQ(logLinesTagged("SpriteFrameCache"), 0u);
}

TEST_F(SpriteSheetsTest, ASheetSavedWithAByteOrderMarkReadsTheSame) {
    // The three UTF-8 mark bytes come before the XML declaration and must be skipped by the
    // reader. The std::string wrapper is needed because two C strings cannot be added.
    assets_.write("Assets/bom.plist", std::string("\xEF\xBB\xBF") + kSheetPlist);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("Assets/bom.plist"));
    EXPECT_NE(cache()->getSpriteFrameByName("play.png"), nullptr);
}

TEST_F(SpriteSheetsTest, RegisteredSheetsFillTheCacheWhenNoFileExists) {
    // The first entry gives just a size, the second its rectangle, rotation, offset and original
    // size.
    ImageSizeRegistry::getInstance()->registerSheet(
        "Assets/image/tessavon/loading/waitspinner.plist",
        {{"waitspinner_1.gif", SizeF(64, 64)},
         {"waitspinner_2.gif", RectF(64, 0, 64, 64), false, PointF(), SizeF(64, 64)}});
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("Assets/image/tessavon/loading/waitspinner.plist"));
    SpriteFrame* second = cache()->getSpriteFrameByName("waitspinner_2.gif");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getRect(), RectF(64, 0, 64, 64));
    // A registered sheet has no metadata to name its texture, so the name is the plist path with
    // .png as its extension.
    EXPECT_EQ(second->getTextureFileName(), "Assets/image/tessavon/loading/waitspinner.png");
    // The sheet's texture becomes a known image as large as the frames reach.
    SizeF texture;
    ASSERT_TRUE(ImageSizeRegistry::getInstance()->imageSize("Assets/image/tessavon/loading/waitspinner.png", texture));
    // The second frame starts at x 64 and is 64 wide, so the frames reach 128; both are 64 high.
    EXPECT_EQ(texture, SizeF(128, 64));
}

TEST_F(SpriteSheetsTest, AFileOnDiskWinsOverARegisteredSheet) {
    assets_.write("Assets/sheet.plist", kSheetPlist);
    // The registration uses the same path as the file, so exactly one of the two sources can
    // supply the frames. For single images the order is the other way round: there the registered
    // size wins.
    ImageSizeRegistry::getInstance()->registerSheet("Assets/sheet.plist", {{"other.png", SizeF(1, 1)}});
    cache()->addSpriteFramesWithFile("Assets/sheet.plist");
    EXPECT_NE(cache()->getSpriteFrameByName("play.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("other.png"), nullptr);
}

TEST_F(SpriteSheetsTest, RequestsAreRecordedInOrderEvenForMissingSheets) {
    ImageSizeRegistry::getInstance()->registerSheet("a.plist", {{"a.png", SizeF(1, 1)}});
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("a.plist"));
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("missing.plist"));
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("a.plist"));
    // The record keeps repeats and failed requests, so it tells what was asked for, not what was
    // loaded.
    EXPECT_EQ(cache()->requestedSheets(), (std::vector<std::string>{"a.plist", "missing.plist", "a.plist"}));
    EXPECT_EQ(logLinesTagged("SpriteFrameCache"), 1u);
    // Adding a.plist a second time succeeds but adds no second frame for the same name.
    EXPECT_EQ(cache()->frameCount(), 1u);
}

TEST_F(SpriteSheetsTest, ARemovedFrameIsGoneUntilItsSheetIsAddedAgain) {
    ImageSizeRegistry::getInstance()->registerSheet("world.plist",
                                                    {{"sky1.png", SizeF(10, 10)}, {"lava.png", SizeF(5, 5)}});
    cache()->addSpriteFramesWithFile("world.plist");
    SpriteFrame* lava = cache()->getSpriteFrameByName("lava.png");
    cache()->removeSpriteFrameByName("sky1.png");
    cache()->removeSpriteFrameByName("not-there.png");  // quietly nothing
    EXPECT_EQ(cache()->getSpriteFrameByName("sky1.png"), nullptr);
    // Adding the sheet again fills in only the names that are gone: sky1.png comes back, while
    // lava.png keeps its frame object and earlier pointers to it still match.
    cache()->addSpriteFramesWithFile("world.plist");
    EXPECT_NE(cache()->getSpriteFrameByName("sky1.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("lava.png"), lava);  // frames still cached are kept
}

TEST_F(SpriteSheetsTest, TheCacheKeepsItsFramesAlive) {
    SpriteFrame* frame = SpriteFrame::create("t.png", RectF(0, 0, 4, 4));
    cache()->addSpriteFrame(frame, "t.png");
    // Draining ends the reference that create() left to the pool. The count of 1 below is
    // therefore the cache's own, and without it the frame would be destroyed here.
    ReleasePool::current().drain();
    ASSERT_EQ(cache()->getSpriteFrameByName("t.png"), frame);
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    EXPECT_EQ(frame->getName(), "t.png");
}

TEST_F(SpriteSheetsTest, AMalformedSheetLogsOneLineAndChangesNothing) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The inputs fail at different stages: XML syntax, plist elements and values, then the sheet's
    // structure. In the sheet with bad.png a valid ok.png comes first and still must not appear,
    // so a sheet is added whole or not at all. The 5000 nested arrays are closed properly and are
    // refused for their depth alone.
    const std::vector<Case> cases = {
        {"not XML", "frames = {}"},
        {"unclosed dict", "<plist><dict><key>frames</key><dict>"},
        {"unknown element", "<plist><dict><key>frames</key><thing/></dict></plist>"},
        {"bad number", "<plist><dict><key>n</key><integer>12x</integer></dict></plist>"},
        {"no frames dictionary", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"a frame that is not a dictionary",
         "<plist><dict><key>frames</key><dict><key>ok.png</key><dict><key>frame</key>"
         "<string>{{0,0},{1,1}}</string></dict><key>bad.png</key><string>x</string></dict></dict></plist>"},
        {"5000 nested arrays",
         "<plist><dict><key>frames</key><dict/><key>deep</key>" + repeated("<array>", 5000) +
             repeated("</array>", 5000) + "</dict></plist>"},
        {"5000 nested dictionaries, unclosed", "<plist>" + repeated("<dict><key>k</key>", 5000)},
    };
    // One frame is cached beforehand, so the loop can tell an unchanged cache from an emptied one.
    ImageSizeRegistry::getInstance()->registerSheet("kept.plist", {{"kept.png", SizeF(2, 2)}});
    cache()->addSpriteFramesWithFile("kept.plist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AndroidLog::clear();
        assets_.write("bad.plist", c.text);
        // Each round rewrites the same path, so what FileAccess has cached is dropped before the
        // next read.
        FileAccess::getInstance()->purgeCachedEntries();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile("bad.plist"));
        EXPECT_EQ(logLinesTagged("SpriteFrameCache"), 1u);
        EXPECT_EQ(cache()->frameNames(), (std::vector<std::string>{"kept.png"}));
    }
}

TEST_F(SpriteSheetsTest, PlistNumbersAreReadFromBraceTexts) {
    // Nesting is flattened: the numbers come out in reading order, whatever braces surround them.
    EXPECT_EQ(PlistReader::numbersIn("{{2,4},{10.5,-20}}"), (std::vector<float>{2, 4, 10.5f, -20}));
    EXPECT_EQ(PlistReader::numbersIn("{3, -1}"), (std::vector<float>{3, -1}));
    EXPECT_TRUE(PlistReader::numbersIn("{}").empty());
}

// One image file and the expected answer; size is compared only when found is true.
struct ImageCase {
    const char* name;
    std::string bytes;
    bool found;
    SizeF size;
    std::size_t logLines;
};

TEST_F(SpriteSheetsTest, ImageSizesComeFromPngHeaders) {
    // 300 needs two bytes (0x012C), so a wrong byte order would show. The 40 letters are longer
    // than the 29 bytes pngHeader() makes, so that case is refused for its content and not its
    // length. A width of zero is refused although the header is otherwise well formed.
    const std::vector<ImageCase> cases = {
        {"a PNG header", TempAssetFolder::pngHeader(300, 120), true, {300, 120}, 0},
        {"a large PNG", TempAssetFolder::pngHeader(4096, 2048), true, {4096, 2048}, 0},
        {"not a PNG", std::string(40, 'j'), false, {}, 1},
        {"too short", "\x89PNG", false, {}, 1},
        {"zero width", TempAssetFolder::pngHeader(0, 5), false, {}, 1},
    };
    int n = 0;
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        AndroidLog::clear();
        // Each case gets a path of its own, img0.png, img1.png and so on, so no answer can come
        // from an earlier case.
        std::string path = "Assets/img" + std::to_string(n++) + ".png";
        assets_.write(path, c.bytes);
        SizeF size;
        EXPECT_EQ(ImageSizeRegistry::getInstance()->imageSize(path, size), c.found);
        if (c.found) {
            EXPECT_EQ(size, c.size);
        }
        EXPECT_EQ(logLinesTagged("ImageSizeRegistry"), c.logLines);
    }
    SizeF none;
    EXPECT_FALSE(ImageSizeRegistry::getInstance()->imageSize("Assets/nowhere.png", none));
}

TEST_F(SpriteSheetsTest, ARegisteredImageNeedsNoFileAndWinsOverOne) {
    assets_.writePng("Assets/bg.png", 10, 10);
    // The file says 10 x 10 and the registry 1024 x 768, so the expected size shows which source
    // was used.
    ImageSizeRegistry::getInstance()->registerImage("Assets/bg.png", SizeF(1024, 768));
    ImageSizeRegistry::getInstance()->registerImage("Assets/virtual.png", SizeF(8, 8));
    SizeF size;
    ASSERT_TRUE(ImageSizeRegistry::getInstance()->imageSize("Assets/bg.png", size));
    EXPECT_EQ(size, SizeF(1024, 768));
    ASSERT_TRUE(ImageSizeRegistry::getInstance()->imageSize("Assets/virtual.png", size));
    EXPECT_EQ(size, SizeF(8, 8));
}

}  // namespace
