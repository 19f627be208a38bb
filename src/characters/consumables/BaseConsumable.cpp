/*
 * Implements the candies a character can consume: an icon with a label, a kind index, an equation
 * and an identifier that also encodes a grid cell. Initialisation picks the kind, and that index
 * then determines the icon name and the glow colour. Scaling fits the icon to a cell and widens it
 * when the label needs more room. On entering a scene the candy adds a glow light to the scene
 * itself, so its own removal must take that light away too. The list of kind names and the
 * rotation counter are shared by all consumables.
 */
#include "characters/consumables/BaseConsumable.h"

#include <cstdlib>

#include "app/CLSLOG.h"
#include "app/TessavonColor.h"
#include "app/TessavonRandom.h"
#include "app/TessavonUtil.h"
#include "characters/Character.h"
#include "characters/consumables/PowerConsumable.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/powerups/BasePowerUp.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/Actions.h"
#include "math/Equation.h"
#include "ui/actions/TessavonFadeTo.h"

namespace {

// The position in this table is the kind index. The normal maps below and the colours in
// computeLightColorByCandyIndex follow the same order, so the three must be changed together.
const char* const kKindNames[BaseConsumable::kKinds] = {"blue_oval",   "blue_round",  "green_round",
                                                        "pink_rectangle", "purple_oval", "red_round",
                                                        "yellow_rectangle"};
const char* const kNormalMaps[BaseConsumable::kKinds] = {"oval", "candy", "candy", "rectangle",
                                                         "oval", "round", "rectangle"};

RefArray* allCandies = nullptr;  // kept for the run
// Starts one before the first kind because getNextIndex increments before it returns, making the
// first result 0.
int nextKind = -1;

bool validKind(int index) { return index >= 0 && index < BaseConsumable::kKinds; }

}  // namespace

BaseConsumable::~BaseConsumable() {
    if (identifier_) identifier_->release();
    if (glowLight_) glowLight_->release();
    if (equation_) equation_->release();
}

// ---- the kinds

RefArray* BaseConsumable::getInitializedAllCandies() {
    if (allCandies == nullptr) {
        allCandies = RefArray::create();
        // The static pointer needs a reference of its own to outlive the current autorelease pool.
        allCandies->retain();
        for (const char* name : kKindNames) allCandies->append(BoxedString::create(name));
    }
    return allCandies;
}

// Null until getInitializedAllCandies has run once, since this accessor does not build the list.
RefArray* BaseConsumable::getAllCandies() { return allCandies; }

int BaseConsumable::getRandomCandyIndex() {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(0, kKinds - 1);
}

BaseConsumable* BaseConsumable::findMatchingFromByIdentifier(RefArray* array, BoxedString* identifier) {
    if (array == nullptr) return nullptr;
    for (RefCounted* element : *array) {
        // A null element ends the search instead of being skipped, so nothing behind it is
        // examined.
        if (element == nullptr) break;
        auto* consumable = dynamic_cast<BaseConsumable*>(element);
        if (consumable != nullptr && consumable->isMatchingIdentifier(identifier)) return consumable;
    }
    return nullptr;
}

// Hands out the kinds in turn and wraps to 0 after the last one. The counter is shared, so
// consecutive candies get consecutive kinds whichever caller creates them.
int BaseConsumable::getNextIndex() {
    ++nextKind;
    if (nextKind >= kKinds) nextKind = 0;
    return nextKind;
}

// ---- fields

void BaseConsumable::setIdentifier(BoxedString* identifier) { assignRetained(identifier_, identifier); }
void BaseConsumable::setGlowLight(BaseLightSource* light) { assignRetained(glowLight_, light); }
void BaseConsumable::setEquation(Equation* equation) { assignRetained(equation_, equation); }

Sprite* BaseConsumable::buildIconSpriteWithSpriteFrameName(BoxedString* name) {
    return IconWithText::buildIconSpriteWithSpriteFrameName(name);
}

Sprite* BaseConsumable::buildIconSpriteWithSpriteFilePath(BoxedString* path) {
    return IconWithText::buildIconSpriteWithSpriteFilePath(path);
}

// ---- initialisation

BaseConsumable* BaseConsumable::initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTag(
    Equation* equation, BoxedString* font, int fontSize, const PointF& position, BoxedString* identifier, int tag) {
    return initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTagAndIndex(equation, font, fontSize, position,
                                                                                 identifier, tag, -1);
}

BaseConsumable* BaseConsumable::initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTagAndIndex(
    Equation* equation, BoxedString* font, int fontSize, const PointF& position, BoxedString* identifier, int tag,
    int index) {
    setEquation(equation);
    // An index of -1 asks for the next kind in rotation. Other values are kept as given, and one
    // out of range yields an empty icon name from getConsumableIcon.
    if (index == -1) index = getNextIndex();
    // The icon builders may ask for the kind.
    setIndex(index);
    BoxedString* text = equation != nullptr ? equation->description() : BoxedString::create("");
    TessavonColor* white = TessavonColor::whiteColor();
    init2(text, font, static_cast<float>(fontSize), position, tag, white, getConsumableIcon(index),
          getConsumableIconPath());
    setUserInteractionEnabled(false);
    // onEnter derives the glow light's depth and cutoff radius from this size, so initialisation
    // must come before the candy enters a scene.
    windowSize_ = SceneDirector::getInstance()->getWinSize();
    setIdentifier(identifier);
    if (TextLabel* label = getLabel()) {
        const float factor = TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor();
        // The cast drops the fraction: a factor of 1.4 gives 2.8 and so an outline of 2.
        label->enableOutline(ColorRgba::BLACK, static_cast<int>(2.0f * factor));
    }
    return this;
}

// ---- operations

bool BaseConsumable::isMatchingIdentifier(BoxedString* identifier) {
    // A missing identifier on either side never matches, not even another missing one, and a candy
    // without an icon or with a hidden one is passed over.
    if (identifier == nullptr || identifier_ == nullptr || getIconSprite() == nullptr) return false;
    return identifier_->text() == identifier->text() && getIconSprite()->isVisible();
}

float BaseConsumable::getDeviceScale() { return TessavonUtil::getSharedInstance()->isTablet() ? 0.5f : 0.55f; }

float BaseConsumable::computeLabelScale() { return TessavonUtil::getSharedInstance()->isTablet() ? 1.2f : 1.5f; }

// Scales the icon so that its width fills a fixed share of the cell. With the non-tablet share of
// 0.55, a cell of 100 and an icon 110 wide give 0.55 * 100 / 110 = 0.5.
float BaseConsumable::computeCandyScale(float cellSize) {
    Sprite* icon = getIconSprite();
    const float width = icon != nullptr ? icon->getContentSize().width : 0.0f;
    // Avoids dividing by zero when the icon is missing or has no width.
    if (width <= 0.0f) return 1.0f;
    return getDeviceScale() * cellSize / width;
}

void BaseConsumable::computeAndUpdateIconScale(float cellSize) {
    const float scale = computeCandyScale(cellSize);
    if (Sprite* icon = getIconSprite()) icon->setScale(scale);
    // Recorded even when there is no icon to scale.
    setOriginalIconScale(scale);
}

void BaseConsumable::computeAndUpdateIconAndLabelScale(float cellSize) {
    float iconScale = computeCandyScale(cellSize);
    const float labelScale = computeLabelScale();
    // Applied before the check below, so both scales are set even if the method returns early.
    updateIconScaleAndLabelScale(iconScale, labelScale);
    Sprite* icon = getIconSprite();
    TextLabel* label = getLabel();
    if (icon == nullptr || label == nullptr) return;
    const float iconWidth = icon->getContentSize().width;
    const float labelWidth = label->getContentSize().width * labelScale;
    // The drawn icon must be at least 1.2 times as wide as the drawn label. A label 50 wide at
    // scale 1.2 draws 60 wide and needs an icon of 72; an icon 100 wide at 0.5 draws only 50, so
    // its scale is raised to 0.72.
    if (iconWidth > 0.0f && iconWidth * iconScale < 1.2f * labelWidth) {
        iconScale = 1.2f * labelWidth / iconWidth;
        updateIconScaleAndLabelScale(iconScale, labelScale);
    }
}

// The base candy carries no power-up; onConsumedBy calls this and hands over whatever an override
// returns.
BasePowerUp* BaseConsumable::getPowerUp() { return nullptr; }

// Reads column and row from an identifier such as "3x12", which gives (3, 12). Text after a second
// x is ignored, so "3x12x5" gives the same cell.
PointF BaseConsumable::getGridPosition() {
    const std::string text = identifier_ != nullptr ? identifier_->text() : std::string();
    const std::size_t at = text.find('x');
    // Both sides of the x need at least one character: "x5" and "3x" are logged and answered with
    // (-1, -1). Non-numeric parts pass this check and become 0 through atoi.
    if (at == std::string::npos || at == 0 || at + 1 >= text.size()) {
        CLSLOG("BaseConsumable: no cell in the identifier '%s'", text.c_str());
        return PointF(-1.0f, -1.0f);
    }
    const std::size_t end = text.find('x', at + 1);
    const std::string column = text.substr(0, at);
    const std::string row = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    return PointF(static_cast<float>(std::atoi(column.c_str())), static_cast<float>(std::atoi(row.c_str())));
}

bool BaseConsumable::isNotPowerUp() { return dynamic_cast<PowerConsumable*>(this) == nullptr; }

// Shrinks icon and label to nothing, then grows them back after a random wait. The present scales
// are the ones restored, so the candy must already have its final size when this is called.
void BaseConsumable::appearRandomly() {
    Sprite* icon = getIconSprite();
    TextLabel* label = getLabel();
    const PointF iconScale = icon != nullptr ? PointF(icon->getScaleX(), icon->getScaleY()) : PointF(1.0f, 1.0f);
    const PointF labelScale = label != nullptr ? PointF(label->getScaleX(), label->getScaleY()) : PointF(1.0f, 1.0f);
    if (icon) icon->setScale(0.0f);
    if (label) label->setScale(0.0f);
    // One delay serves both nodes so that they appear together. Dividing by a float keeps the
    // fraction: 75 becomes 0.75 seconds.
    const float delay = TessavonRandom::getSharedInstance()->randomBetweenAnd(50, 100) / 100.0f;
    if (icon) {
        // The completion call hangs on the icon's sequence, so without an icon onAppearRandomly is
        // not scheduled.
        icon->runAction(SequenceStep::create(
            {DelayStep::create(delay),
             ParallelStep::create({ScaleToStep::create(0.25f, iconScale.x, iconScale.y), FadeInStep::create(0.25f)}),
             CallStep::create(this, selector_void(BaseConsumable::onAppearRandomly))}));
    }
    if (label) {
        label->runAction(SequenceStep::create(
            {DelayStep::create(delay), ParallelStep::create({ScaleToStep::create(0.25f, labelScale.x, labelScale.y),
                                                             TessavonFadeTo::create(0.25f, 0.8f)})}));
    }
}

SizeF BaseConsumable::getContentSize() {
    Sprite* icon = getIconSprite();
    return icon != nullptr ? icon->getContentSize() : SizeF();
}

// Reports the horizontal scale alone, or 1 when there is no icon.
float BaseConsumable::getContentScale() {
    Sprite* icon = getIconSprite();
    return icon != nullptr ? icon->getScaleX() : 1.0f;
}

// Prefers where the icon is now, which can differ from the stored position while it is moving.
PointF BaseConsumable::getActualPosition() {
    Sprite* icon = getIconSprite();
    return icon != nullptr ? icon->getPosition() : getIconPosition();
}

// Puts the text in place of the format's %s, so "%s.png" with "red_round" gives "red_round.png". A
// null format leaves the text as it is, and a null text counts as empty.
BoxedString* BaseConsumable::fill(BoxedString* format, BoxedString* text) {
    return BoxedString::create(formatPath(format != nullptr ? format->text() : std::string("%s"),
                                          text != nullptr ? text->text() : std::string()));
}

BoxedString* BaseConsumable::getConsumableType() { return fill(getConsumableIconPath(), getConsumableIcon(index_)); }

BoxedString* BaseConsumable::getConsumableIcon(int index) {
    if (!validKind(index)) {
        CLSLOG("BaseConsumable: no candy kind %d", index);
        return BoxedString::create("");
    }
    // Goes through the building accessor, so the name list exists even on the first request.
    return getInitializedAllCandies()->atAs<BoxedString>(static_cast<std::size_t>(index));
}

BoxedString* BaseConsumable::getConsumableIconPath() { return BoxedString::create("%s.png"); }

BoxedString* BaseConsumable::getNormalMap(int index) {
    // Kind 3 gives "rectangle_n.png"; an index out of range falls back to "candy_n.png" without
    // logging.
    return BoxedString::format("%s_n.png", validKind(index) ? kNormalMaps[index] : "candy");
}

TessavonColor* BaseConsumable::computeLightColorByCandyIndex(int index) {
    switch (index) {
        case 0: return TessavonColor::colorWithCcColor3b(ColorRgb(87, 254, 248));
        case 1: return TessavonColor::colorWithCcColor3b(ColorRgb(132, 206, 253));
        case 2: return TessavonColor::greenColor();
        case 3: return TessavonColor::colorWithCcColor3b(ColorRgb(243, 88, 179));
        case 4: return TessavonColor::colorWithCcColor3b(ColorRgb(219, 0, 226));
        case 5: return TessavonColor::redColor();
        // Serves the last kind, yellow, and also any index out of range.
        default: return TessavonColor::colorWithCcColor3b(ColorRgb(252, 237, 66));
    }
}

TessavonColor* BaseConsumable::glowColor() { return computeLightColorByCandyIndex(index_); }

bool BaseConsumable::canFireShot() { return true; }

void BaseConsumable::onConsumedBy(Character* character) {
    // Holds the candy until the method ends, in case stopping the actions or the character's
    // response drops the last other reference.
    RefPtr<BaseConsumable> keep(this);
    stopAllActions();
    // Icon and label run actions of their own, such as those from appearRandomly, which stopping
    // this node's actions need not reach.
    if (Sprite* icon = getIconSprite()) icon->stopAllActions();
    if (TextLabel* label = getLabel()) label->stopAllActions();
    BasePowerUp* powerUp = getPowerUp();
    if (powerUp != nullptr && character != nullptr) character->addPowerUp(powerUp);
}

void BaseConsumable::removeAddons() {
    SceneNode* parent = getParent();
    if (parent == nullptr) return;
    // The helping hand is a sibling under the same parent, not a child of the candy, so it is
    // looked up there.
    if (SceneNode* hand = parent->getChildByName(kHelpingHandName)) hand->removeFromParent(true);
}

bool BaseConsumable::isValidConsumable() {
    TextLabel* label = getLabel();
    return label != nullptr && label->isVisible();
}

// ---- node and widget overrides

void BaseConsumable::onEnter() {
    IconWithText::onEnter();
    // Once made, the light stays in glowLight_, so entering again does not create a second one.
    if (glowLight_ != nullptr || !glow_) return;
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    const ColorRgb colour = glowColor()->getColor();
    BaseLightSource* light = BaseLightSource::create();
    if (light == nullptr) return;
    light->setGroups(RefArray::createWith({BoxedString::create(kGlowGroup)}));
    light->setColor(colour);
    light->setIntensity(0.3f);
    light->setBrightness(0.6f);
    light->setSpecularColor(colour);
    light->setSpecularIntensity(1.0f);
    light->setAmbientColor(colour);
    light->setAmbientIntensity(0.0f);
    light->setAmbientBrightness(0.0f);
    const PointF parentPosition = getParent() != nullptr ? getParent()->getPosition() : PointF();
    // The light becomes a child of the scene, so the parent's offset is added: an icon at (10, 20)
    // under a parent at (100, 50) puts it at (110, 70). This presumes an unscaled parent placed
    // directly in the scene.
    light->setPosition(getActualPosition() + parentPosition);
    light->setVisible(true);
    // Depth grows with the window: 200 at a width of 1024, 400 at 2048.
    light->setDepth(windowSize_.width * 200.0f / 1024.0f);
    light->setCutoffRadius(windowSize_.width);
    light->setHalfRadius(0.75f);
    scene->addChild(light, kGlowLightZ);
    // Keeping the light lets removeFromParentAndCleanup find it later.
    setGlowLight(light);
}

void BaseConsumable::removeFromParentAndCleanup(bool cleanup) {
    // Leaving the parent may drop the last other reference, so the object is held until the base
    // class call has returned.
    RefPtr<BaseConsumable> keep(this);
    // The light hangs on the scene, so removing the candy alone would leave it shining.
    if (glowLight_ != nullptr && glowLight_->getParent() != nullptr) glowLight_->removeFromParent(true);
    IconWithText::removeFromParentAndCleanup(cleanup);
}

void BaseConsumable::fadeToDuration(float opacity, float duration) { IconWithText::fadeToDuration(opacity, duration); }

void BaseConsumable::updateIconOpacityAndLabelOpacity(float iconOpacity, float labelOpacity) {
    IconWithText::updateIconOpacityAndLabelOpacity(iconOpacity, labelOpacity);
}
