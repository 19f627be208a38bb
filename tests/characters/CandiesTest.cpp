// What a player sees of a plain candy and how the board finds, scales,
// lights, shows and feeds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/Candy.h"
#include "characters/consumables/ConsumableBuilder.h"
#include "characters/consumables/FireDoubleConsumable.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/powerups/FireDoublePowerUp.h"
#include "ConsumablesFixture.h"
#include "TestHolder.h"
#include "app/TessavonColor.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextLabel.h"
#include "math/answers/IntegralAnswer.h"
#include "ui/FontUtil.h"

namespace {

// The defaults give a correct candy at (300, 200). Tests that check a position, such as the label
// test and the light test, count on that point, so changing it here breaks them.
BaseConsumable* candyOf(Equation* equation, BoxedString* identifier, int index, int tag = BaseConsumable::kCorrectTag,
                        const PointF& position = PointF(300.0f, 200.0f)) {
    return ConsumableBuilder::getSharedInstance()->buildConsumableWithEquationAndIndex(tag, equation, identifier,
                                                                                       position, index);
}

// Counts lights among the direct children of the node only. A light hung deeper, under a layer or
// a candy, would not be counted, which suits the glow test because it expects the light to be a
// child of the scene itself.
std::size_t lightsIn(SceneNode* scene) {
    std::size_t n = 0;
    for (SceneNode* child : scene->getChildren()) n += dynamic_cast<BaseLightSource*>(child) != nullptr ? 1 : 0;
    return n;
}

}  // namespace

class Candies : public ConsumablesFixture {};

TEST_F(Candies, EachKindHasItsPictureNormalMapAndGlowColour) {
    struct Kind {
        int index;
        const char* picture;
        const char* normalMap;
        ColorRgb glow;
    };
    // Each row ties one kind index to its picture, normal map and glow colour. Pictures differ
    // from row to row, while normal maps are shared by shape, as with the two ovals, so a new kind
    // needs a row here and a new total in the count below.
    const std::vector<Kind> kinds = {
        {0, "blue_oval.png", "oval_n.png", ColorRgb(87, 254, 248)},
        {1, "blue_round.png", "candy_n.png", ColorRgb(132, 206, 253)},
        {2, "green_round.png", "candy_n.png", ColorRgb(0, 255, 0)},
        {3, "pink_rectangle.png", "rectangle_n.png", ColorRgb(243, 88, 179)},
        {4, "purple_oval.png", "oval_n.png", ColorRgb(219, 0, 226)},
        {5, "red_round.png", "round_n.png", ColorRgb(255, 0, 0)},
        {6, "yellow_rectangle.png", "rectangle_n.png", ColorRgb(252, 237, 66)},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.picture);
        BaseConsumable* candy = candyOf(equationOf(3, '+', 4), cell(1, 2), kind.index);
        ASSERT_NE(candy, nullptr);
        EXPECT_NE(dynamic_cast<Candy*>(candy), nullptr);
        EXPECT_EQ(candy->getIndex(), kind.index);
        ASSERT_NE(candy->getIconSprite(), nullptr);
        EXPECT_EQ(candy->getIconSprite()->getFrameName(), kind.picture);
        // The type of a plain candy is the name of its picture, so the same string is checked once
        // on the sprite and once on the type.
        EXPECT_EQ(candy->getConsumableType()->text(), kind.picture);
        EXPECT_EQ(candy->getNormalMap(kind.index)->text(), kind.normalMap);
        EXPECT_EQ(candy->computeLightColorByCandyIndex(kind.index)->getColor(), kind.glow);
    }
    // Nine is past the last kind, 6, yet both lookups still answer: the normal map falls back to
    // candy_n.png and the light to the yellow that kind 6 also has. The candy itself is of kind 0,
    // which shows that the argument decides and not the candy's own index.
    BaseConsumable* any = candyOf(equationOf(1, '+', 1), cell(0, 0), 0);
    EXPECT_EQ(any->getNormalMap(9)->text(), "candy_n.png");
    EXPECT_EQ(any->computeLightColorByCandyIndex(9)->getColor(), ColorRgb(252, 237, 66));
    ASSERT_NE(BaseConsumable::getAllCandies(), nullptr);
    EXPECT_EQ(BaseConsumable::getAllCandies()->count(), 7u);
}

TEST_F(Candies, AKindOutsideTheSevenGivesACandyWithoutAPicture) {
    // Seven is the first number past the last kind. The negative case is -2 because -1 has a
    // meaning of its own: it asks the builder for the next kind of the cycle.
    for (int index : {7, -2}) {
        SCOPED_TRACE(index);
        BaseConsumable* candy = candyOf(equationOf(3, '+', 4), cell(1, 2), index);
        ASSERT_NE(candy, nullptr);
        // The candy is still built and still shows its equation. Only the sprite is missing, so
        // code that uses the icon of such a candy has to expect null.
        EXPECT_EQ(candy->getIconSprite(), nullptr);
        EXPECT_EQ(candy->getLabel()->getString(), equationOf(3, '+', 4)->description()->text());
        EXPECT_EQ(candy->getConsumableIcon(index)->text(), "");
        EXPECT_TRUE(logged("no candy kind " + std::to_string(index)));
    }
}

TEST_F(Candies, CandiesWithoutAKindCycleThroughTheSevenKinds) {
    std::vector<int> kinds;
    // Eight candies are one more than the kinds, so the last must repeat the first. The remainder
    // by 6 only keeps the column between 0 and 5, as 6 and 7 become 0 and 1.
    for (int i = 0; i < 8; ++i) {
        kinds.push_back(candyOf(equationOf(i, '+', 1), cell(i % 6, 0), -1)->getIndex());
    }
    // Only the step from one candy to the next is checked, not the kind the cycle starts with,
    // because the builder is a shared instance. Kind 6 has to be followed by 0, since (6 + 1) % 7
    // is 0.
    for (std::size_t i = 1; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], (kinds[i - 1] + 1) % 7) << "candy " << i;
    EXPECT_EQ(kinds[7], kinds[0]);
    // A kind given to the builder leaves the cycle alone.
    candyOf(equationOf(1, '+', 1), cell(0, 0), 5);
    // If kinds[7] were 2, this candy must be 3. Had the candy of kind 5 used up a turn of the
    // cycle, it would come out as 4.
    EXPECT_EQ(candyOf(equationOf(1, '+', 1), cell(0, 0), -1)->getIndex(), (kinds[7] + 1) % 7);
}

TEST_F(Candies, ShowsItsEquationInWhiteWithABlackOutline) {
    // The device is set before the candy is built, so that the candy is made for it. The outline
    // differs between the two passes, 2 on a tablet and 1 on a phone.
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        Device device;
        device.tablet = tablet;
        useDevice(device);
        Equation* equation = equationOf(12, '+', 7, IntegralAnswer::create(19));
        BaseConsumable* candy = candyOf(equation, cell(4, 1), 2, BaseConsumable::kCorrectWithHintTag);
        TextLabel* label = candy->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), equation->description()->text());
        EXPECT_NE(label->getString().find("12"), std::string::npos);
        // The tag given to the builder has to reach the candy, its label and its icon alike, so
        // each of the three is checked against the same hint tag.
        EXPECT_EQ(candy->getTag(), BaseConsumable::kCorrectWithHintTag);
        EXPECT_EQ(label->getTag(), BaseConsumable::kCorrectWithHintTag);
        EXPECT_EQ(candy->getIconSprite()->getTag(), BaseConsumable::kCorrectWithHintTag);
        EXPECT_EQ(candy->getFont()->text(), FontUtil::numberFont()->text());
        EXPECT_EQ(candy->getFontSize(), static_cast<float>(FontUtil::candyFontSize()));
        EXPECT_EQ(candy->getColor(), ColorRgb::WHITE);
        EXPECT_EQ(label->getOutlineColor(), ColorRgba::BLACK);
        EXPECT_EQ(label->getOutlineWidth(), tablet ? 2 : 1);
        EXPECT_FALSE(candy->getUserInteractionEnabled());
        EXPECT_EQ(candy->getPosition(), PointF(300.0f, 200.0f));
        EXPECT_EQ(candy->getEquation(), equation);
        EXPECT_TRUE(candy->isValidConsumable());
    }
}

TEST_F(Candies, TheIdentifierGivesTheCell) {
    struct Case {
        const char* identifier;
        PointF cell;
    };
    // The first two numbers around an x are column and row, and whatever follows is dropped, so
    // 0x4x9 gives (0, 4). Without a number on both sides the cell is (-1, -1), as for abc and x3,
    // which no cell of a board can equal.
    for (const Case& c : std::vector<Case>{{"3x5", PointF(3, 5)}, {"12x0", PointF(12, 0)}, {"0x4x9", PointF(0, 4)},
                                           {"abc", PointF(-1, -1)}, {"x3", PointF(-1, -1)}}) {
        BaseConsumable* candy = candyOf(equationOf(1, '+', 2), BoxedString::create(c.identifier), 0);
        EXPECT_EQ(candy->getGridPosition(), c.cell) << c.identifier;
    }
    EXPECT_TRUE(logged("no cell in the identifier 'abc'"));
}

TEST_F(Candies, ThePictureTakesItsShareOfTheCellAndAlwaysHoldsTheLabel) {
    struct Case {
        const char* name;
        bool tablet;
        int first;
        int second;
        float deviceScale;
        float labelScale;
    };
    // The first two cases have labels short enough for the picture to keep its share of the cell.
    // The third has two nine-digit numbers, so its label is too wide and has to push the picture
    // wider.
    const std::vector<Case> cases = {
        {"short on a phone", false, 2, 3, 0.55f, 1.5f},
        {"short on a tablet", true, 2, 3, 0.5f, 1.2f},
        {"long on a phone", false, 123456789, 987654321, 0.55f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        device.tablet = c.tablet;
        useDevice(device);
        BaseConsumable* candy = candyOf(equationOf(c.first, '+', c.second), cell(0, 0), 1);  // blue_round, 120 wide
        candy->computeAndUpdateIconAndLabelScale(kCell);
        Sprite* icon = candy->getIconSprite();
        TextLabel* label = candy->getLabel();
        EXPECT_FLOAT_EQ(label->getScale(), c.labelScale);
        // The share is the scale at which a picture 120 wide covers the device's part of the cell:
        // on a phone 0.55 of the cell's width, on a tablet 0.5.
        const float share = c.deviceScale * kCell / 120.0f;
        const float labelWidth = label->getContentSize().width * c.labelScale;
        // The picture must be at least 1.2 times as wide as the scaled label. A label 100 wide
        // after scaling needs a picture of 120, so its scale would be 1; a narrower picture is
        // raised to exactly that width, a wider one is left alone.
        if (120.0f * share < 1.2f * labelWidth) {
            // This ties the branch to the case: only the long sum, whose first number is far above
            // 1000, may end up here. Without it a short label that widened its candy would pass
            // unnoticed.
            EXPECT_GT(c.first, 1000) << "a short label widened its candy";
            EXPECT_FLOAT_EQ(icon->getScale(), 1.2f * labelWidth / 120.0f);
        } else {
            EXPECT_LT(c.first, 1000) << "a long label did not widen its candy";
            EXPECT_FLOAT_EQ(icon->getScale(), share);
        }
        EXPECT_FLOAT_EQ(candy->getOriginalIconScale(), icon->getScale());
        // The picture alone: the label keeps its scale.
        candy->computeAndUpdateIconScale(kCell);
        // Even for the long sum the scale drops back to the plain share, because this call does
        // not look at the label. A caller that needs the label held has to use the call that
        // updates both.
        EXPECT_FLOAT_EQ(icon->getScale(), share);
        EXPECT_FLOAT_EQ(label->getScale(), c.labelScale);
        EXPECT_FLOAT_EQ(candy->getContentScale(), share);
        // The content size stays at the picture's own 120 by 120, so the scale is kept apart from
        // it and must be multiplied in to get the drawn width.
        EXPECT_EQ(candy->getContentSize(), SizeF(120.0f, 120.0f));
    }
}

TEST_F(Candies, AppearsAfterARandomWaitGrowingAndFadingIn) {
    SceneNode* layer = boardLayer();
    BaseConsumable* candy = candyOf(equationOf(5, '-', 2), cell(2, 2), 3);
    candy->computeAndUpdateIconAndLabelScale(kCell);
    // The final scales are read before the appearance starts, because appearRandomly sets both to
    // 0 at once and they could not be read from the nodes afterwards.
    const float iconScale = candy->getIconSprite()->getScale();
    const float labelScale = candy->getLabel()->getScale();
    // Both opacities start from 0, so the 255 and 204 at the end can only come from the fade.
    candy->updateIconOpacityAndLabelOpacity(0.0f, 0.0f);
    candy->addToParentZ(layer, 5);
    script({10});  // waits 0.6 s
    candy->appearRandomly();
    Sprite* icon = candy->getIconSprite();
    TextLabel* label = candy->getLabel();
    EXPECT_EQ(icon->getScale(), 0.0f);
    EXPECT_EQ(label->getScale(), 0.0f);
    // At 0.55 s the wait of 0.6 s is not over, so nothing may have changed yet.
    advance(0.55f);
    EXPECT_EQ(icon->getScale(), 0.0f);
    EXPECT_EQ(icon->getOpacity(), 0);
    // The clock now stands at 0.725 s, which is 0.125 s into a growth that runs from 0.6 s to 0.85
    // s. The limits of 0.2 and 0.8 are wide so that the test does not depend on the exact curve.
    advance(0.175f);  // half way through the growth
    EXPECT_GT(icon->getScale(), 0.2f * iconScale);
    EXPECT_LT(icon->getScale(), 0.8f * iconScale);
    EXPECT_GT(icon->getOpacity(), 0);
    advance(0.2f);
    EXPECT_FLOAT_EQ(icon->getScale(), iconScale);
    EXPECT_FLOAT_EQ(label->getScale(), labelScale);
    EXPECT_EQ(icon->getOpacity(), 255);
    // The label stops at 204, which is 80 percent of 255, while the picture becomes fully opaque.
    EXPECT_EQ(label->getOpacity(), 204);
}

TEST_F(Candies, AGlowingCandyLightsTheSceneOnceAndTakesItsLightAlong) {
    // The layer is moved by (40, 10) so that a place in the layer and a place in the scene differ.
    // The light belongs to the scene, so it must stand at (300 + 40, 200 + 10), which is (340,
    // 210).
    SceneNode* layer = boardLayer(PointF(40.0f, 10.0f));
    Scene* scene = director()->getRunningScene();
    BaseConsumable* dark = candyOf(equationOf(1, '+', 1), cell(0, 0), 0);
    dark->addToParentZ(layer, 5);
    EXPECT_EQ(dark->getGlowLight(), nullptr);
    EXPECT_EQ(lightsIn(scene), 0u);

    BaseConsumable* candy = candyOf(equationOf(1, '+', 2), cell(1, 0), 3);
    // The glow is switched on before the candy joins the layer, and the light is looked for after
    // it has joined. The dark candy above went the same way without the glow and brought no light.
    candy->setGlow(true);
    candy->addToParentZ(layer, 5);
    BaseLightSource* light = candy->getGlowLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getParent(), scene);
    EXPECT_EQ(light->getLocalZOrder(), BaseConsumable::kGlowLightZ);
    EXPECT_EQ(light->getColor(), ColorRgb(243, 88, 179));
    EXPECT_EQ(light->getSpecularColor(), ColorRgb(243, 88, 179));
    EXPECT_EQ(light->getAmbientColor(), ColorRgb(243, 88, 179));
    EXPECT_FLOAT_EQ(light->getIntensity(), 0.3f);
    EXPECT_FLOAT_EQ(light->getBrightness(), 0.6f);
    EXPECT_FLOAT_EQ(light->getSpecularIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(light->getAmbientIntensity(), 0.0f);
    EXPECT_FLOAT_EQ(light->getAmbientBrightness(), 0.0f);
    EXPECT_FLOAT_EQ(light->getDepth(), W() * 200.0f / 1024.0f);
    EXPECT_FLOAT_EQ(light->getCutoffRadius(), W());
    EXPECT_FLOAT_EQ(light->getHalfRadius(), 0.75f);
    EXPECT_EQ(light->getPosition(), PointF(340.0f, 210.0f));
    ASSERT_NE(light->getGroups(), nullptr);
    ASSERT_EQ(light->getGroups()->count(), 1u);
    EXPECT_EQ(light->getGroups()->atAs<BoxedString>(0)->text(), "g-glow");

    // Entering again keeps the one light.
    RefPtr<BaseConsumable> keep(candy);
    // The qualified name calls the base class's removal directly, past any override in the candy,
    // and without cleanup. The candy leaves the layer but keeps its light, which is what the
    // second entry must find and use again.
    candy->SceneNode::removeFromParent(false);
    candy->addToParentZ(layer, 5);
    EXPECT_EQ(candy->getGlowLight(), light);
    EXPECT_EQ(lightsIn(scene), 1u);

    // The candy's own removal has to take the light away too. The light is a child of the scene,
    // not of the candy, so it would not go merely because its candy does.
    candy->removeFromParentAndCleanup(true);
    EXPECT_EQ(lightsIn(scene), 0u);
    EXPECT_EQ(candy->getParent(), nullptr);
}

TEST_F(Candies, TheBoardFindsTheVisibleCandyOfACell) {
    BaseConsumable* hidden = candyOf(equationOf(1, '+', 1), cell(1, 1), 0);
    hidden->getIconSprite()->setVisible(false);
    BaseConsumable* shown = candyOf(equationOf(1, '+', 2), cell(1, 1), 1);
    BaseConsumable* other = candyOf(equationOf(1, '+', 3), cell(2, 2), 2);
    // The hidden candy of the same cell and an object that is no candy both come before the right
    // one, so the search has to pass over them and not stop at the first entry of the cell.
    RefArray* sprites = RefArray::createWith({hidden, BoxedString::create("not a candy"), shown, other});
    EXPECT_EQ(BaseConsumable::findMatchingFromByIdentifier(sprites, cell(1, 1)), shown);
    EXPECT_EQ(BaseConsumable::findMatchingFromByIdentifier(sprites, cell(2, 2)), other);
    EXPECT_EQ(BaseConsumable::findMatchingFromByIdentifier(sprites, cell(3, 3)), nullptr);
    EXPECT_TRUE(shown->isMatchingIdentifier(cell(1, 1)));
    EXPECT_FALSE(hidden->isMatchingIdentifier(cell(1, 1)));

    // A null entry ends the search: the candy of cell (2, 2) stands behind it and is not found,
    // though the same candy was found in the list above.
    RefArray* broken = RefArray::createWith({hidden, nullptr, other});
    EXPECT_EQ(BaseConsumable::findMatchingFromByIdentifier(broken, cell(2, 2)), nullptr);
    EXPECT_EQ(BaseConsumable::findMatchingFromByIdentifier(nullptr, cell(2, 2)), nullptr);
    EXPECT_EQ(BaseConsumable::findMatchingFromByIdentifier(RefArray::create(), cell(2, 2)), nullptr);
}

TEST_F(Candies, EatingStopsTheCandyAndHandsOverItsPowerUp) {
    SceneNode* layer = boardLayer();
    BaseConsumable* candy = candyOf(equationOf(2, '+', 2), cell(0, 1), 0);
    candy->addToParentZ(layer, 5);
    candy->appearRandomly();
    // Without running actions at this point, the zeros after eating would prove nothing.
    ASSERT_GT(candy->getIconSprite()->getNumberOfRunningActions(), 0u);
    TestHolder* hero = TestHolder::create();
    PlayerConsumablePair* pair = PlayerConsumablePair::create()->initWithPlayerWithConsumable(hero, candy);
    EXPECT_EQ(pair->getPlayer(), hero);
    EXPECT_EQ(pair->getConsumable(), candy);
    pair->onConsume();
    EXPECT_EQ(candy->getIconSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(candy->getLabel()->getNumberOfRunningActions(), 0u);
    // A plain candy stops its animation and gives the eater nothing; only the FireDouble candy
    // below puts a power-up in the holder's list.
    EXPECT_TRUE(hero->received.empty());

    BaseConsumable* fire = ConsumableBuilder::getSharedInstance()->buildConsumableWithTypeAndIndex(
        BoxedString::create("FireDouble"), BaseConsumable::kCorrectTag, Equation::createBlank(), cell(1, 1),
        PointF(), 0);
    PlayerConsumablePair::create()->initWithPlayerWithConsumable(hero, fire)->onConsume();
    ASSERT_EQ(hero->received.size(), 1u);
    EXPECT_NE(dynamic_cast<FireDoublePowerUp*>(hero->received[0].get()), nullptr);
}

TEST_F(Candies, LeavingTipsBehindRemovesTheHelpingHand) {
    SceneNode* layer = boardLayer();
    BaseConsumable* candy = candyOf(equationOf(2, '+', 2), cell(0, 1), 0);
    candy->addToParentZ(layer, 5);
    SceneNode* hand = SceneNode::create();
    // The hand is a child of the layer, beside the candy and not under it, so the candy has to
    // look for it by name in its parent. The second node has the same order but another name and
    // must stay.
    layer->addChild(hand, 6, BaseConsumable::kHelpingHandName);
    SceneNode* other = SceneNode::create();
    layer->addChild(other, 6, "other");
    candy->removeAddons();
    EXPECT_EQ(layer->getChildByName(BaseConsumable::kHelpingHandName), nullptr);
    EXPECT_EQ(layer->getChildByName("other"), other);
    candy->removeAddons();  // nothing left to remove
}
