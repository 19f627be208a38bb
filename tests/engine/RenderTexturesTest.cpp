// Render textures: drawing into them, their image as a texture, and saving
// to a file with the callback in the next frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "NodeTestScene.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using RenderTextures = NodeTestScene;

TEST_F(RenderTextures, ItsImageIsATextureThatSpritesShow) {
    RenderTexture* target = RenderTexture::create(64, 32);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), SizeF(64, 32));
    ASSERT_NE(target->getSprite(), nullptr);
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    EXPECT_EQ(target->getSprite()->getContentSize(), SizeF(64, 32));
    // A second sprite can show the same image, because it shares the texture and its name. Each
    // render texture has a name of its own, as the check further down shows.
    Sprite* copy = Sprite::createWithTexture(target->getTexture());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), SizeF(64, 32));
    EXPECT_EQ(copy->getTextureFileName(), target->getTexture()->getName());
    EXPECT_NE(RenderTexture::create(64, 32)->getTexture()->getName(), target->getTexture()->getName());
    EXPECT_EQ(RenderTexture::create(0, 32), nullptr);
}

TEST_F(RenderTextures, SizesOutsideOneTo16384PointsAreRefusedWithALogLine) {
    struct Case {
        int width;
        int height;
        bool made;
    };
    // Both limits are inclusive. Each bad case breaks the rule in one dimension only, so width and
    // height are each tested alone.
    for (const Case& c : {Case{16384, 16384, true}, Case{1, 1, true}, Case{16385, 16, false}, Case{16, 16385, false},
                          Case{-4, 16, false}, Case{16, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        AndroidLog::clear();
        EXPECT_EQ(RenderTexture::create(c.width, c.height) != nullptr, c.made);
        EXPECT_EQ(logLinesTagged("RenderTexture"), c.made ? 0u : 1u);
    }
}

TEST_F(RenderTextures, WhatIsVisitedBetweenBeginAndEndIsDrawnIntoIt) {
    image("a.png", SizeF(8, 8));
    RenderTexture* target = RenderTexture::create(16, 16);
    Sprite* a = Sprite::create("a.png");
    Sprite* b = Sprite::create("a.png");
    a->addChild(b);
    target->beginWithClear(0, 0, 0, 0);
    a->visit();
    target->end();
    // Visiting `a` also visits its child `b`, hence two commands.
    EXPECT_EQ(target->getDrawnCommandCount(), 2u);
    a->visit();  // outside begin/end: not in the image
    // A plain `begin` keeps what was drawn before, so `b` makes the count 3. `beginWithClear`
    // starts again from 0.
    target->begin();
    b->visit();
    target->end();
    EXPECT_EQ(target->getDrawnCommandCount(), 3u);
    target->beginWithClear(1, 1, 1, 1);
    target->end();
    EXPECT_EQ(target->getDrawnCommandCount(), 0u);
    EXPECT_EQ(target->getClearColor(), Color4F(1, 1, 1, 1));
}

TEST_F(RenderTextures, SavingWritesAPngOfItsSizeAndCallsBackInTheNextFrame) {
    RenderTexture* target = RenderTexture::create(48, 20);
    int calls = 0;
    std::string savedPath;
    bool ok = false;
    ASSERT_TRUE(target->saveToFile("blurred.png", [&](RenderTexture* rt, const std::string& path, bool saved) {
        EXPECT_EQ(rt, target);
        ++calls;
        savedPath = path;
        ok = saved;
    }));
    // The save has been accepted, but its callback waits for the next frame.
    EXPECT_EQ(calls, 0);
    drain();  // the owner's reference goes: the pending save keeps it
    tick(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(savedPath, FileAccess::getInstance()->getWritablePath() + "blurred.png");
    SizeF size;
    std::string error;
    ASSERT_TRUE(ImageSizeRegistry::readPngSize(savedPath, size, error)) << error;
    EXPECT_EQ(size, SizeF(48, 20));
    // Signature, IHDR, IDAT (zlib header, one stored block of the rows, Adler-32), IEND.
    EXPECT_EQ(std::filesystem::file_size(savedPath), 8u + 25u + (12u + 2u + 5u + 20u * (1 + 48 * 4) + 4u) + 12u);
    tick(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RenderTextures, ANameThatLeavesTheWritableFolderIsRefusedAndStillCalledBack) {
    // An empty name, an absolute path, a step upwards at the start or in the middle, a backslash
    // and an empty path segment are all refused.
    const char* names[] = {"", "/tmp/q2-escape.png", "../escape.png", "shots/../../escape.png", "a\\b.png", "shots//a.png"};
    for (const char* name : names) {
        AndroidLog::clear();
        RenderTexture* target = RenderTexture::create(4, 4);
        int calls = 0;
        // Starts as true, so the check below fails unless the callback really reports false.
        bool ok = true;
        EXPECT_FALSE(target->saveToFile(name, [&](RenderTexture*, const std::string&, bool saved) {
            ++calls;
            ok = saved;
        })) << name;
        EXPECT_EQ(logLinesTagged("RenderTexture"), 1u) << name;
        // A refusal returns false at once, yet its callback still comes a frame later. The tick
        // must come inside the loop, because the callback writes to locals of this pass.
        tick(1);
        EXPECT_EQ(calls, 1) << name;
        EXPECT_FALSE(ok) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/q2-escape.png"));
    EXPECT_FALSE(std::filesystem::exists(FileAccess::getInstance()->getWritablePath() + "../escape.png"));
}

TEST_F(RenderTextures, AFailedWriteIsReportedToTheCallback) {
    RenderTexture* target = RenderTexture::create(4, 4);
    bool ok = true;
    // The name itself is acceptable, so the call returns true. The folder does not exist, and the
    // failed write shows only in the callback's last argument.
    EXPECT_TRUE(target->saveToFile("no-such-folder/a.png", [&](RenderTexture*, const std::string&, bool saved) {
        ok = saved;
    }));
    tick(1);
    EXPECT_FALSE(ok);
}

TEST_F(RenderTextures, ASaveWhoseCallbackIsDroppedUnrunLetsGoOfTheTexture) {
    RenderTexture* target = RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    // The test's own reference keeps the texture alive, so its count can still be read after the
    // save is dropped.
    target->retain();
    const unsigned held = target->getReferenceCount();
    bool called = false;
    EXPECT_TRUE(target->saveToFile("dropped.png", [&](RenderTexture*, const std::string&, bool) { called = true; }));
    // Throws the queued callback away without running it. The reference held for the pending save
    // must go with it, which brings the count back to `held`.
    EngineThread::discardPendingTasks();
    EXPECT_FALSE(called);
    EXPECT_EQ(target->getReferenceCount(), held);
    target->release();
}

}  // namespace
