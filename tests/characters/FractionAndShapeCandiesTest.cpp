// Fraction and shape candies: the shape picture inside its aura and under
// its pulsing effect, the fraction drawn with its bar, and turned shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/consumables/AuraEffectCharacter.h"
#include "characters/consumables/ConsumableBuilder.h"
#include "characters/consumables/FractionConsumable.h"
#include "characters/consumables/GeometryConsumable.h"
#include "characters/consumables/PulseEffectCharacter.h"
#include "ConsumablesFixture.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextLabel.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/FractionShapeDetail.h"
#include "math/shapes/ThreeDimentionalShapeDetail.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

constexpr int kAuraTag = BaseConsumableWithEffectAndAura::kAuraTag;
constexpr int kEffectTag = BaseConsumableWithEffectAndAura::kEffectTag;

// A fraction with a picture: the last argument is true, and both a shape and an icon are set. The
// plain fractions further down pass false and have neither, which is what sends them to the drawn
// bar.
FractionAnswer* visualHalf() {
    FractionAnswer* answer = FractionAnswer::create(1, 2, 1, true);
    answer->setShapeDetail(FractionShapeDetail::create("Circle", "circle", 8, {}));
    answer->setIcoName(BoxedString::create("circle_1_2"));
    return answer;
}

// For a flat shape the name in the detail decides the aura's animation, for a solid one the icon
// name does; the aura cases below show both. Unless told otherwise the shape is not rotated.
GeometryAnswer* shape(BaseShapeDetail* detail, const char* icon, bool rotated = false) {
    GeometryAnswer* answer = GeometryAnswer::create(detail);
    answer->setIcoName(BoxedString::create(icon));
    answer->setRotated(rotated);
    return answer;
}

// Tells a missing skeleton from an idle track, so a failed comparison shows which of the two it
// was. The name is given for whatever entry is on the track, even a one-shot that has run out.
std::string playing(SkeletonCharacter* character, int track = 0) {
    if (character == nullptr || character->getSkeletonNode() == nullptr) return "<no skeleton>";
    SkeletonTrackEntry* entry = character->getSkeletonNode()->getCurrent(track);
    return entry != nullptr ? entry->getAnimationName() : "<nothing>";
}

}  // namespace

class FractionAndShapeCandies : public ConsumablesFixture {
protected:
    void SetUp() override {
        ConsumablesFixture::SetUp();
        layer_ = boardLayer();  // before any candy: its first frame drains the release pool
    }
    // Gives the candy sized for a 200-wide cell but not yet in a scene, so that a test can read
    // its scale before place changes it. The result is null when the builder makes something of
    // another class.
    BaseConsumableWithEffectAndAura* build(Answer* answer) {
        BaseConsumable* made = ConsumableBuilder::getSharedInstance()->buildConsumableWithEquationAndIndex(
            BaseConsumable::kCorrectTag, equationOf(1, '+', 1, answer), cell(1, 1), PointF(400.0f, 300.0f), 0);
        auto* candy = dynamic_cast<BaseConsumableWithEffectAndAura*>(made);
        if (candy) candy->computeAndUpdateIconAndLabelScale(kCell);
        return candy;
    }
    // As the board places it.
    void place(BaseConsumable* candy) { candy->addToParentZ(layer_, 5); }
    SceneNode* layer_ = nullptr;
};

TEST_F(FractionAndShapeCandies, AVisualFractionShowsItsShapeInsideAnAuraAndUnderAnEffect) {
    BaseConsumableWithEffectAndAura* candy = build(visualHalf());
    ASSERT_NE(dynamic_cast<FractionConsumable*>(candy), nullptr);
    Sprite* picture = candy->getIconSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFrameName(), "circle_1_2.png");
    EXPECT_EQ(candy->getConsumableType()->text(), "circle_1_2.png");
    const float scale = picture->getScale();
    // The picture takes 0.55 of the cell's width, 110 of 200, and the scale is that width divided
    // by the picture's own.
    EXPECT_FLOAT_EQ(scale, 0.55f * kCell / picture->getContentSize().width);

    place(candy);
    // Entering the scene shrinks the picture to 0.8 of its size, from 110 wide to 88, inside its
    // aura.
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f * scale);
    EXPECT_FALSE(candy->getLabel()->isVisible());
    EXPECT_TRUE(candy->isValidConsumable()) << "the picture shows";
    AuraEffectCharacter* aura = candy->getAura();
    PulseEffectCharacter* effect = candy->getEffect();
    ASSERT_NE(aura, nullptr);
    ASSERT_NE(effect, nullptr);
    SceneNode* auraNode = candy->getChildByTag(kAuraTag);
    SceneNode* effectNode = candy->getChildByTag(kEffectTag);
    ASSERT_EQ(auraNode, aura->getRootNode());
    ASSERT_EQ(effectNode, effect->getRootNode());
    // One step below and one above the picture, so the aura lies behind it and the effect in
    // front.
    EXPECT_EQ(auraNode->getLocalZOrder(), picture->getLocalZOrder() - 1);
    EXPECT_EQ(effectNode->getLocalZOrder(), picture->getLocalZOrder() + 1);
    EXPECT_EQ(auraNode->getPosition(), picture->getPosition());
    // The aura's name is its colour and begins its animation name: blue gives blue_aura_circle.
    // The effect must have the same colour.
    const std::string colour = aura->getName()->text();
    EXPECT_EQ(effect->getName()->text(), colour);
    EXPECT_EQ(playing(aura), colour + "_aura_circle");
    EXPECT_EQ(playing(effect), "effects");
    EXPECT_FALSE(aura->getIs3D());

    // Both fade in over 1.5 s, then stand over the picture.
    EXPECT_EQ(auraNode->getOpacity(), 0);
    // Half of the fade, where an even one would stand near 127 of 255. The wide bounds of 60 and
    // 200 leave room for the frame steps.
    advance(0.75f);
    EXPECT_GT(auraNode->getOpacity(), 60);
    EXPECT_LT(auraNode->getOpacity(), 200);
    advance(0.8f);
    EXPECT_EQ(auraNode->getOpacity(), 255);
    EXPECT_EQ(effectNode->getOpacity(), 255);
    // The aura is scaled evenly to 1.5 times the picture's drawn height, while the effect is
    // fitted to the drawn width and height separately. A picture 200 high at scale 0.4 is drawn 80
    // high, so an aura node 240 high needs 120 / 240 = 0.5.
    const SizeF size = picture->getContentSize();
    const float pictureScale = picture->getScale();
    EXPECT_FLOAT_EQ(auraNode->getScaleX(), size.height * 1.5f * pictureScale / auraNode->getContentSize().height);
    EXPECT_FLOAT_EQ(auraNode->getScaleY(), auraNode->getScaleX());
    EXPECT_FLOAT_EQ(effectNode->getScaleY(), size.height * pictureScale / effectNode->getContentSize().height);
    EXPECT_FLOAT_EQ(effectNode->getScaleX(), size.width * pictureScale / effectNode->getContentSize().width);

    // Swelling the candy swells its overlays with it, and back.
    const float auraScale = auraNode->getScale();
    candy->scaleUpBy(2.0f);
    EXPECT_FLOAT_EQ(auraNode->getScale(), 2.0f * auraScale);
    EXPECT_FLOAT_EQ(picture->getScale(), 2.0f * pictureScale);
    // Takes back the factor given to scaleUpBy, so both scales must land where they started.
    candy->scaleDownBy(2.0f);
    EXPECT_FLOAT_EQ(auraNode->getScale(), auraScale);
    EXPECT_FLOAT_EQ(picture->getScale(), pictureScale);
}

TEST_F(FractionAndShapeCandies, SuccessiveShapeCandiesTakeTheFourColoursInTurn) {
    // Only the order is fixed, not the colour that comes first. The test looks up the first colour
    // and counts on from there: a start at green expects green, turquoise, blue, golden, green.
    // Five candies are built so that the step from the last colour back to the first is covered.
    const std::vector<std::string> cycle = {"blue", "golden", "green", "turquoise"};
    std::vector<std::string> colours;
    for (int i = 0; i < 5; ++i) {
        BaseConsumableWithEffectAndAura* candy = build(visualHalf());
        place(candy);
        ASSERT_NE(candy->getAura(), nullptr);
        colours.push_back(candy->getAura()->getName()->text());
    }
    std::size_t at = 0;
    while (at < cycle.size() && cycle[at] != colours[0]) ++at;
    // A colour outside the cycle leaves at equal to 4. Stopping here keeps the comparison below
    // from passing by way of the remainder.
    ASSERT_LT(at, cycle.size()) << colours[0];
    for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(colours[i], cycle[(at + i) % 4]) << "candy " << i;
}

TEST_F(FractionAndShapeCandies, APlainFractionIsDrawnWithItsBarInPlaceOfTheText) {
    BaseConsumableWithEffectAndAura* candy = build(FractionAnswer::create(3, 4, 1, false));
    ASSERT_NE(dynamic_cast<FractionConsumable*>(candy), nullptr);
    const std::string kind = candy->getIconSprite()->getFrameName();
    EXPECT_EQ(kind, candy->getConsumableIcon(candy->getIndex())->text() + ".png") << "a candy of its kind";
    place(candy);
    TextLabel* label = candy->getLabel();
    EXPECT_TRUE(label->isVisible());
    // The label has no text of its own; its single child is the drawn fraction.
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getChildrenCount(), 1u);
    // The candy shows the ordinary picture of its kind, so it gets no aura.
    EXPECT_EQ(candy->getAura(), nullptr);
    EXPECT_EQ(candy->getChildByTag(kAuraTag), nullptr);
}

// The sum's candy is 1.2 times as wide as that of a single fraction: 132 against 110 in a 200-wide
// cell. Each scale is divided by the width of its own picture, since the two may differ.
TEST_F(FractionAndShapeCandies, AFractionSumCandyIsLarger) {
    FractionAdditionAnswer* sum =
        FractionAdditionAnswer::create(FractionAnswer::create(1, 4, 1, false), FractionAnswer::create(2, 4, 1, false));
    BaseConsumableWithEffectAndAura* candy = build(sum);
    ASSERT_NE(candy, nullptr);
    const float width = candy->getIconSprite()->getContentSize().width;
    EXPECT_FLOAT_EQ(candy->computeCandyScale(kCell), 1.2f * 0.55f * kCell / width);
    BaseConsumableWithEffectAndAura* plain = build(FractionAnswer::create(1, 4, 1, false));
    const float plainWidth = plain->getIconSprite()->getContentSize().width;
    EXPECT_FLOAT_EQ(plain->computeCandyScale(kCell), 0.55f * kCell / plainWidth);
}

TEST_F(FractionAndShapeCandies, HidingDropsAuraAndEffectForGood) {
    BaseConsumableWithEffectAndAura* candy = build(visualHalf());
    place(candy);
    // Counted with both overlays in place. One child is added and two are taken away, so one fewer
    // than this must remain.
    const std::size_t before = candy->getChildrenCount();
    SceneNode* other = SceneNode::create();
    // A foreign child under the base tag, to show that hiding removes the two overlays by their
    // own tags and leaves neighbouring ones alone.
    candy->addChild(other, 0, BaseConsumableWithEffectAndAura::kOverlayBaseTag);
    candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false);
    EXPECT_EQ(candy->getChildByTag(kAuraTag), nullptr);
    EXPECT_EQ(candy->getChildByTag(kEffectTag), nullptr);
    EXPECT_EQ(candy->getChildByTag(BaseConsumableWithEffectAndAura::kOverlayBaseTag), other);
    EXPECT_EQ(candy->getChildrenCount(), before - 1);
    EXPECT_FALSE(candy->isValidConsumable());
    // Showing the candy again does not bring the overlays back.
    candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kCorrectTag, true);
    EXPECT_EQ(candy->getChildByTag(kAuraTag), nullptr);

    // A candy that has left the scene lets its overlays go and never makes new ones.
    BaseConsumableWithEffectAndAura* moved = build(visualHalf());
    place(moved);
    // The scene's reference goes with the removal, so this one keeps the candy alive to be looked
    // at and placed again.
    RefPtr<BaseConsumableWithEffectAndAura> keep(moved);
    // Naming the class calls the base version directly, even if the candy overrides it. The
    // overlays have to go on this path too.
    moved->SceneNode::removeFromParent(true);
    EXPECT_TRUE(moved->getExited());
    EXPECT_EQ(moved->getAura(), nullptr);
    EXPECT_EQ(moved->getEffect(), nullptr);
    const std::size_t children = moved->getChildrenCount();
    place(moved);
    EXPECT_EQ(moved->getAura(), nullptr);
    EXPECT_EQ(moved->getChildrenCount(), children);
}

// A known shape plays its own animation. An unknown solid falls back to sphere_orange and an
// unknown flat shape to the circle in its colour, and both log the name that was not found. Solid
// and flat auras come from separate skeleton files.
TEST_F(FractionAndShapeCandies, AuraAnimationsBySolidOrFlatShape) {
    struct Case {
        const char* name;
        BaseShapeDetail* detail;
        const char* icon;
        bool solid;
        std::string animation;  // "%c" stands for the colour
        const char* missing;    // logged, or null
    };
    const std::vector<Case> cases = {
        {"square", TwoDimentionalShapeDetail::create("Square", "square", 4), "square_blue", false, "%c_aura_square",
         nullptr},
        {"cuboid", ThreeDimentionalShapeDetail::create("Cuboid", "cuboid"), "cuboid_green", true, "cuboid_green",
         nullptr},
        {"unknown solid", ThreeDimentionalShapeDetail::create("Cone", "cone"), "circle_blue copy", true,
         "sphere_orange", "The missing animation: circle_blue copy"},
        {"unknown flat", TwoDimentionalShapeDetail::create("Heart", "heart", -1), "circle_blue", false,
         "%c_aura_circle", "_aura_heart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseConsumableWithEffectAndAura* candy = build(shape(c.detail, c.icon));
        ASSERT_NE(dynamic_cast<GeometryConsumable*>(candy), nullptr);
        place(candy);
        AuraEffectCharacter* aura = candy->getAura();
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->getIs3D(), c.solid);
        EXPECT_EQ(aura->getLookupPath(false)->atAs<BoxedString>(0)->text(),
                  c.solid ? "effects/auras/auras3d.json" : "effects/auras/auras.json");
        std::string expected = c.animation;
        // The solid shapes have no "%c" in their expected names, which are then compared as they
        // stand.
        const std::size_t at = expected.find("%c");
        if (at != std::string::npos) expected.replace(at, 2, aura->getName()->text());
        EXPECT_EQ(playing(aura), expected);
        if (c.missing != nullptr) {
            EXPECT_TRUE(logged(c.missing));
        }
        EXPECT_FALSE(candy->getLabel()->isVisible());
        EXPECT_EQ(candy->getIconSprite()->getFrameName(), std::string(c.icon) + ".png");
    }
}

TEST_F(FractionAndShapeCandies, ARotatedShapeTurnsByAtMost45DegreesEitherWay) {
    struct Case {
        const char* name;
        bool rotated;
        std::uint32_t side;   // draw 1..100: odd turns left
        std::uint32_t angle;  // draw 0..45
        float rotation;
    };
    // The table holds raw values, which script turns into draws. A side of 2 gives 1 + 2 % 100 =
    // 3, odd, so left; 1 gives 2, even, so right. An angle of 30 or 45 stays as it is, and 46
    // gives 46 % 46 = 0.
    const std::vector<Case> cases = {
        {"odd draw turns left", true, 2, 30, -30.0f},
        {"even draw turns right", true, 1, 45, 45.0f},
        {"no angle", true, 4, 46, 0.0f},
        {"not marked rotated", false, 2, 30, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before build, because the turn is drawn while the candy is built: side first,
        // then angle.
        script({c.side, c.angle});
        BaseConsumableWithEffectAndAura* candy =
            build(shape(TwoDimentionalShapeDetail::create("Star", "star", 10), "star_red", c.rotated));
        EXPECT_FLOAT_EQ(candy->getIconSprite()->getRotation(), c.rotation);
        // Values that a case did not use must not reach the draws made by place or by the next
        // case.
        scripted_->clear();
        place(candy);
        // The aura has to turn with its picture, by the same angle and to the same side.
        EXPECT_FLOAT_EQ(candy->getAura()->getRootNode()->getRotation(), c.rotation);
    }
}

TEST_F(FractionAndShapeCandies, TheEndOfTheAppearancePutsTheOverlaysOverThePicture) {
    BaseConsumableWithEffectAndAura* candy =
        build(shape(TwoDimentionalShapeDetail::create("Hexagon", "hexa", 6), "hexa_green"));
    place(candy);
    SceneNode* auraNode = candy->getChildByTag(kAuraTag);
    ASSERT_NE(auraNode, nullptr);
    Sprite* picture = candy->getIconSprite();
    // Read before the appearance starts, since this is the scale at which it has to end.
    const float pictureScale = picture->getScale();
    script({0});  // waits 0.5 s
    candy->appearRandomly();
    picture->setPosition(picture->getPosition() + PointF(30.0f, 0.0f));  // the board moves it meanwhile
    // Covers the wait of 0.5 s and leaves 0.3 s for the appearance itself.
    advance(0.8f);
    EXPECT_FLOAT_EQ(picture->getScale(), pictureScale);
    // Only the picture was moved by 30, so the aura can match it only if its place is set again at
    // the end.
    EXPECT_EQ(auraNode->getPosition(), picture->getPosition());
    EXPECT_FLOAT_EQ(auraNode->getScale(),
                    picture->getContentSize().height * 1.5f * pictureScale / auraNode->getContentSize().height);
}
