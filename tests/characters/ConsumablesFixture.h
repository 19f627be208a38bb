#pragma once
// A board device for the consumables: the UI device of the toolkit tests
// (phone by default, frames stepped one by one, recorded audio, logged Java
// lines) with the shipped assets on the search path, the candy, shape and
// fraction sheets loaded the way the launch loads them, and a random source
// that plays scripted values first and a fixed seed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/TessavonRandom.h"
#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "math/Equation.h"
#include "math/answers/Answer.h"
#include "ui/UiFixture.h"

class ConsumablesFixture : public UiFixture {
protected:
    static constexpr float kCell = 200.0f;  // a cell width of a 1366-wide board

    void SetUp() override {
        writablePath_ = FileAccess::getInstance()->getWritablePath();
        UiFixture::SetUp();
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        loadSheets();
        scripted_ = std::make_shared<std::deque<std::uint32_t>>();
        auto seeded = TessavonRandom::seededSource(11);
        auto queue = scripted_;
        TessavonRandom::setSource([queue, seeded]() -> std::uint32_t {
            if (queue->empty()) return seeded();
            const std::uint32_t value = queue->front();
            queue->pop_front();
            return value;
        });
    }

    void TearDown() override {
        TessavonRandom::setSource(nullptr);
        UiFixture::TearDown();
        // The device's data folder is gone; the other fixtures of this area write to the default one.
        FileAccess::getInstance()->setWritablePath(writablePath_);
    }

    // The launch's sheets; again after `useDevice`, which keeps them anyway.
    static void loadSheets() {
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("Assets/image/activities/math/pindromenu/candies/candies.plist");
        frames->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist");
        frames->addSpriteFramesWithFile("Assets/image/tessavon/fractions/fractions.plist");
    }

    // The next draws of `randomBetweenAnd(lo, hi)` give lo + value % (hi - lo + 1).
    void script(std::initializer_list<std::uint32_t> values) {
        for (std::uint32_t value : values) scripted_->push_back(value);
    }

    static Equation* equationOf(int first, char op, int second, Answer* answer = nullptr) {
        Equation* equation = Equation::create();
        equation->setNum1(first);
        equation->setOp(op);
        equation->setNum2(second);
        equation->setAnswer(answer);
        return equation;
    }

    static BoxedString* cell(int column, int row) { return BoxedString::format("%dx%d", column, row); }

    // A running scene with a board layer at `offset`, as the board holds its candies.
    SceneNode* boardLayer(const PointF& offset = PointF()) {
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr) scene = runScene();
        SceneNode* layer = SceneNode::create();
        layer->setPosition(offset);
        scene->addChild(layer, 1);
        return layer;
    }

    std::shared_ptr<std::deque<std::uint32_t>> scripted_;
    std::string writablePath_;
};
