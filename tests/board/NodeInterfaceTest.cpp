/*
 * Checks that NodeInterface::addChild attaches a child when the implementing object is also a
 * node, and does nothing when it is not.
 */
#include <gtest/gtest.h>

#include "board/NodeInterface.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "support/EngineFixture.h"

namespace {

// A layer that others reach only through NodeInterface.
class InterfaceLayer : public Layer, public NodeInterface {
public:
    static InterfaceLayer* create() { return makeAutoreleased<InterfaceLayer>(); }
    using Layer::addChild;
};

// Not a node at all.
class Detached : public NodeInterface {};

}  // namespace

using NodeInterfaceTest = EngineFixture;

TEST_F(NodeInterfaceTest, AddsTheNodeToTheImplementingLayer) {
    InterfaceLayer* layer = InterfaceLayer::create();
    // The call goes through the interface type, so the layer must be found from there; parent,
    // z-order and child count show that it was.
    NodeInterface* asInterface = layer;
    Sprite* sprite = Sprite::create();
    asInterface->addChild(sprite, 7);
    EXPECT_EQ(sprite->getParent(), layer);
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(NodeInterfaceTest, ImplementerThatIsNoNodeAddsNothing) {
    // Implements the interface without being a node, so the sprite must stay without a parent.
    Detached detached;
    Sprite* sprite = Sprite::create();
    detached.addChild(sprite, 1);
    EXPECT_EQ(sprite->getParent(), nullptr);
}
