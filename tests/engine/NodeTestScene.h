#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/AndroidLog.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "TempAssetFolder.h"

// A running scene for node tests, with empty image and frame registries, an
// asset folder and a fresh log. Touches here are given in GL points (y up),
// the space node positions are in.
class NodeTestScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ImageSizeRegistry::getInstance()->clear();
        SpriteFrameCache::getInstance()->reset();
        AndroidLog::clear();
        scene_ = runScene();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SpriteFrameCache::getInstance()->reset();
        ImageSizeRegistry::getInstance()->clear();
        drain();
    }

    void touchAt(EventDispatcher::TouchPhase phase, const PointF& gl, int id = 1) const {
        director()->getEventDispatcher()->dispatchTouch(phase, id, director()->convertToUI(gl));
    }
    void tapAt(const PointF& gl) const {
        touchAt(EventDispatcher::TouchPhase::Began, gl);
        touchAt(EventDispatcher::TouchPhase::Ended, gl);
    }
    static std::size_t logLinesTagged(const std::string& tag) {
        std::size_t n = 0;
        for (const auto& line : AndroidLog::lines()) n += line.tag == tag ? 1 : 0;
        return n;
    }
    static void image(const std::string& path, SizeF size) {
        ImageSizeRegistry::getInstance()->registerImage(path, size);
    }

    TempAssetFolder assets_;
    Scene* scene_ = nullptr;  // kept by the director
};
