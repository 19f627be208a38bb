/*
 * Dresses a shape candy with two animated overlays in one shared colour and keeps them in step
 * with the picture. addAuraAndEffect builds both characters and passes them to
 * setupOverlayCharacter, which hangs each root node on the candy and fades it in;
 * setPositionAndScaleForCharacter gives the final size after the fade and again when the appear
 * animation ends. Scaling, swelling and child actions run on the picture through the base class
 * and are then repeated on the overlay roots. Hiding removes the nodes, while leaving the scene
 * drops the characters and bars new ones.
 */
#include "characters/consumables/BaseConsumableWithEffectAndAura.h"

#include "app/TessavonUtil.h"
#include "characters/consumables/AuraEffectCharacter.h"
#include "characters/consumables/PulseEffectCharacter.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "ui/actions/TessavonFadeTo.h"

namespace {

const char* const kColours[] = {"blue", "golden", "green", "turquoise"};
constexpr int kColourCount = 4;

RefArray* allColours = nullptr;  // kept for the run
// Starts at -1 because getNextColorIndex advances before it answers, so the first candy gets index
// 0, blue.
int nextColour = -1;

SceneNode* rootOf(SkeletonCharacter* character) { return character != nullptr ? character->getRootNode() : nullptr; }

}  // namespace

BaseConsumableWithEffectAndAura::~BaseConsumableWithEffectAndAura() {
    if (effect_) effect_->release();
    if (aura_) aura_->release();
}

RefArray* BaseConsumableWithEffectAndAura::getInitializedAllColors() {
    if (allColours == nullptr) {
        allColours = RefArray::create();
        allColours->retain();
        for (const char* colour : kColours) allColours->append(BoxedString::create(colour));
    }
    return allColours;
}

int BaseConsumableWithEffectAndAura::getNextColorIndex() {
    ++nextColour;
    // After turquoise (3) the step gives 4, which wraps to 0.
    if (nextColour >= kColourCount) nextColour = 0;
    return nextColour;
}

BoxedString* BaseConsumableWithEffectAndAura::getRandomEffectColor() {
    return getInitializedAllColors()->atAs<BoxedString>(static_cast<std::size_t>(getNextColorIndex()));
}

void BaseConsumableWithEffectAndAura::setEffect(PulseEffectCharacter* effect) { assignRetained(effect_, effect); }
void BaseConsumableWithEffectAndAura::setAura(AuraEffectCharacter* aura) { assignRetained(aura_, aura); }

bool BaseConsumableWithEffectAndAura::mayAddOverlays() const {
    Sprite* picture = getIconSprite();
    return picture != nullptr && picture->isVisible() && !exited_;
}

// ---- aura and effect

void BaseConsumableWithEffectAndAura::addAuraAndEffect(BaseShapeDetail* shapeDetail, BoxedString* iconName) {
    // Drawn once and used for both characters, so they match and the cycle moves one step per
    // candy.
    BoxedString* colour = getRandomEffectColor();
    PulseEffectCharacter* effect = PulseEffectCharacter::create();
    // A character that fails to initialise is not stored; the field keeps what it held, and a null
    // one is skipped by setupOverlayCharacter.
    if (effect != nullptr && effect->initEffectCharacter(colour)) setEffect(effect);
    AuraEffectCharacter* aura = AuraEffectCharacter::create();
    if (aura != nullptr && aura->initEffectCharacter(colour, shapeDetail, iconName)) setAura(aura);
    setupOverlayCharacter(aura_, -1, kAuraFactor);
    setupOverlayCharacter(effect_, 1, kEffectFactor);
}

void BaseConsumableWithEffectAndAura::setupOverlayCharacter(SkeletonCharacter* character, int zOffset, float factor) {
    SceneNode* root = rootOf(character);
    Sprite* picture = getIconSprite();
    if (root == nullptr || picture == nullptr) return;
    root->setPosition(picture->getPosition());
    const float rootHeight = root->getContentSize().height;
    if (rootHeight > 0.0f) {
        // Matches the picture's drawn height without the factor: a picture 100 high at scale 0.5
        // and a root 200 high give 0.25. The zero test above guards the division.
        root->setScale(picture->getContentSize().height * picture->getScaleY() / rootHeight);
    }
    root->setRotation(picture->getRotation());
    if (root->getParent() != nullptr) root->removeFromParent(false);
    // An offset of -1 yields kAuraTag and +1 yields kEffectTag, the tags onVisibilityChanged
    // removes by.
    addChild(root, picture->getLocalZOrder() + zOffset, kOverlayBaseTag + zOffset);
    root->setOpacity(static_cast<std::uint8_t>(0));
    // The lambda copies this reference, so the character outlives its field for as long as the
    // placing step is pending.
    RefPtr<SkeletonCharacter> held(character);
    auto place = [this, held, factor]() { setPositionAndScaleForCharacter(held.get(), factor); };
    root->runAction(SequenceStep::create({TessavonFadeTo::create(kOverlayFadeSeconds, 1.0f), CallStep::create(place)}));
}

void BaseConsumableWithEffectAndAura::setPositionAndScaleForCharacter(SkeletonCharacter* character, float factor) {
    SceneNode* root = rootOf(character);
    Sprite* picture = getIconSprite();
    if (root == nullptr || picture == nullptr) return;
    root->setPosition(picture->getPosition());
    const SizeF rootSize = root->getContentSize();
    const SizeF pictureSize = picture->getContentSize();
    // The aura's 1.5 takes this branch and keeps its proportions: picture height 100 at scale 0.8
    // and root height 300 give 100 * 1.5 * 0.8 / 300 = 0.4. The effect's 1.0 is fitted per axis
    // below.
    if (factor > 1.4f) {
        if (rootSize.height > 0.0f) {
            root->setScale(pictureSize.height * factor * picture->getScaleY() / rootSize.height);
        }
        return;
    }
    if (rootSize.height > 0.0f) root->setScaleY(pictureSize.height * factor * picture->getScaleY() / rootSize.height);
    if (rootSize.width > 0.0f) root->setScaleX(pictureSize.width * factor * picture->getScaleX() / rootSize.width);
}

// ---- overrides

void BaseConsumableWithEffectAndAura::scaleDownBy(float factor) {
    if (factor == 0.0f) {
        IconWithText::scaleDownBy(factor);
        return;
    }
    // The widget's own scaling down goes through scaleUpBy: not again here.
    IconWithText::scaleUpBy(1.0f / factor);
    // The overlays are divided exactly once: with factor 2 a root at 0.8 goes to 0.4, and a second
    // pass would leave it at 0.2.
    for (SceneNode* root : {rootOf(effect_), rootOf(aura_)}) {
        if (root) root->setScale(root->getScaleX() / factor, root->getScaleY() / factor);
    }
}

void BaseConsumableWithEffectAndAura::scaleUpBy(float factor) {
    IconWithText::scaleUpBy(factor);
    // Zero is kept from the overlays, since a scale multiplied down to 0 could not be brought back
    // by any later factor.
    if (factor == 0.0f) return;
    for (SceneNode* root : {rootOf(effect_), rootOf(aura_)}) {
        if (root) root->setScale(root->getScaleX() * factor, root->getScaleY() * factor);
    }
}

void BaseConsumableWithEffectAndAura::inflateDeflateFor(float duration) {
    IconWithText::inflateDeflateFor(duration);
    for (SceneNode* root : {rootOf(effect_), rootOf(aura_)}) {
        if (root) root->runAction(TessavonUtil::getSharedInstance()->buildInflateDeflateSequence(duration));
    }
}

void BaseConsumableWithEffectAndAura::runActionOnChildren(ActionStep* action) {
    IconWithText::runActionOnChildren(action);
    if (action == nullptr) return;
    for (SceneNode* root : {rootOf(effect_), rootOf(aura_)}) {
        // Each root runs its own copy, as the action itself has already gone to the base class.
        if (root) root->runAction(action->clone());
    }
}

void BaseConsumableWithEffectAndAura::onVisibilityChanged(bool visible) {
    // Showing the candy again does not put the overlays back. Hiding removes only the nodes; the
    // characters stay held until onExit.
    if (visible) return;
    removeChildByTag(kAuraTag, true);
    removeChildByTag(kEffectTag, true);
}

void BaseConsumableWithEffectAndAura::onAppearRandomly() {
    // The picture has been growing from nothing, so sizes taken from it earlier may be too small;
    // both overlays are measured again at its end size.
    setPositionAndScaleForCharacter(effect_, kEffectFactor);
    setPositionAndScaleForCharacter(aura_, kAuraFactor);
}

void BaseConsumableWithEffectAndAura::onExit() {
    IconWithText::onExit();
    SkeletonCharacter* overlays[] = {effect_, aura_};
    for (SkeletonCharacter* character : overlays) {
        if (character == nullptr) continue;
        // Its fade-in holds the character and this candy.
        if (SceneNode* root = character->getRootNode()) root->stopAllActions();
        character->onBeforeExit();
    }
    // The references go only after the actions are stopped and onBeforeExit has run, as both steps
    // still need the characters.
    setEffect(nullptr);
    setAura(nullptr);
    // Never reset here, so mayAddOverlays stays false even if the candy enters a scene again.
    exited_ = true;
}

bool BaseConsumableWithEffectAndAura::isValidConsumable() {
    Sprite* picture = getIconSprite();
    return picture != nullptr && picture->isVisible();
}
