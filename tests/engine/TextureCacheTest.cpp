// The texture cache: one texture per image, dropped when nothing else holds it.
#include <gtest/gtest.h>

#include "NodeTestScene.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {

class TextureCaching : public NodeTestScene {
protected:
    // The cache is shared between tests, so its textures go before the scene is torn down, and the
    // next test starts with a count of zero.
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        NodeTestScene::TearDown();
    }
};

TEST_F(TextureCaching, AnImageIsLoadedOnceAndDroppedWhenUnused) {
    TextureCache* cache = TextureCache::getInstance();
    image("Assets/image/tessavon/monster/land_normals.png", SizeF(256, 128));
    image("Assets/image/tessavon/allWorlds/button/hand.png", SizeF(40, 40));
    Texture* normals = cache->addImage("Assets/image/tessavon/monster/land_normals.png");
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->getContentSize(), SizeF(256, 128));
    // A second request for the same path returns the same object, not an equal copy.
    EXPECT_EQ(cache->addImage("Assets/image/tessavon/monster/land_normals.png"), normals);
    cache->addImage("Assets/image/tessavon/allWorlds/button/hand.png");
    normals->retain();  // a lit sprite keeps its normal map
    // References still waiting in the pool would count as use, so they are ended before the sweep.
    // After that normals has the extra reference from retain(), and hand.png has none outside the
    // cache.
    drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("Assets/image/tessavon/monster/land_normals.png"), normals);
    EXPECT_EQ(cache->getTextureForKey("Assets/image/tessavon/allWorlds/button/hand.png"), nullptr);
    normals->release();
    // With the extra reference given back, the same sweep now drops normals too.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCaching, AMissingImageGivesNullAndOneLogLine) {
    EXPECT_EQ(TextureCache::getInstance()->addImage("Assets/none.png"), nullptr);
    EXPECT_EQ(logLinesTagged("TextureCache"), 1u);
    // A failed load leaves no entry behind.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

}  // namespace
