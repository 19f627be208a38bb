/*
 * Gives each effects test a running scene on top of registries emptied of whatever was loaded
 * before it, and empties them again afterwards so that nothing passes to the next test. The base
 * SetUp comes first, then the resets, then the log callback, and the scene last. Log lines travel
 * from the Java bridge through that callback into logLines_, which the tests search by fragment.
 */
#pragma once
// A running scene for the light, weather and particle effects: the shipped
// assets (shaders, particle images) on the search path, empty image and frame
// registries, and the CLSLOG lines collected from the desktop Java logger.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/EngineFixture.h"

class EffectsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileAccess::getInstance()->reset();
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        ImageSizeRegistry::getInstance()->clear();
        SpriteFrameCache::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
        java.reset();
        java.install();
        // The callback captures this fixture, so the bridge must not keep it beyond the test; the
        // reset in TearDown sees to that.
        java.registerStaticMethod("com/tessavon/nativeinfo/TessavonLogger", "LOG", "(Ljava/lang/String;)V",
                                  [this](const JavaCall& call) {
                                      // A call without arguments is still recorded, as an empty
                                      // line.
                                      logLines_.push_back(call.arguments.empty() ? "" : call.arguments[0].text);
                                      return JavaValue::none();
                                  });
        // Started after the logger is in place, so lines logged while the scene comes up are
        // collected as well.
        scene_ = runScene();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->reset();
        ImageSizeRegistry::getInstance()->clear();
        FileAccess::getInstance()->reset();
        JavaBridgeDesktop::instance().reset();
        drain();
    }

    // Keeps the order of the names and any duplicates.
    static RefArray* groups(std::initializer_list<const char*> names) {
        RefArray* array = RefArray::create();
        for (const char* name : names) array->append(BoxedString::create(name));
        return array;
    }

    std::size_t logLinesContaining(const std::string& text) const {
        std::size_t n = 0;
        // Adds at most 1 for a line, however often the text occurs in it.
        for (const std::string& line : logLines_) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    Scene* scene_ = nullptr;  // kept by the director
    std::vector<std::string> logLines_;
};
