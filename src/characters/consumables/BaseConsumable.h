#pragma once
#include <string>

#include "characters/consumables/Consumable.h"
#include "engine/Geometry.h"
#include "ui/widgets/IconWithText.h"

class BaseLightSource;
class BasePowerUp;
class BoxedString;
class Equation;
class RefArray;
class Sprite;
class TessavonColor;

// An eatable board item: a candy picture of one of seven kinds with a label
// showing the equation it carries.
//
// The node tag carries the board's verdict: kCorrectTag, kCorrectWithHintTag,
// kEatenTag, any other value a wrong candy. The identifier is the cell,
// "%dx%d" of column and row. A consumable built without a kind takes the
// next one of a process-wide cycle 0..6. With its glow flag on, the first
// entry into a scene puts one point light ("g-glow") of the kind's colour in
// the running scene; it leaves with the consumable.
class BaseConsumable : public IconWithText, public Consumable {
public:
    static constexpr int kCorrectTag = -8888;
    static constexpr int kEatenTag = -8889;
    static constexpr int kCorrectWithHintTag = -8890;
    static constexpr int kKinds = 7;
    static constexpr int kGlowLightZ = 100;
    static constexpr const char* kGlowGroup = "g-glow";
    static constexpr const char* kHelpingHandName = "kHelpingHandName";

    ~BaseConsumable() override;

    // ---- the kinds
    // The kind names in index order, built on first use and kept for the run.
    static RefArray* getInitializedAllCandies();
    // The same list, or null before its first use.
    static RefArray* getAllCandies();
    // A random kind 0..6.
    static int getRandomCandyIndex();
    // The first consumable of the array on that cell whose picture is
    // visible; the scan stops at the first null element.
    static BaseConsumable* findMatchingFromByIdentifier(RefArray* array, BoxedString* identifier);

    // ---- fields and initialisers, in slot order
    Sprite* buildIconSpriteWithSpriteFrameName(BoxedString* name) override;
    Sprite* buildIconSpriteWithSpriteFilePath(BoxedString* path) override;
    virtual BoxedString* getIdentifier() const { return identifier_; }
    virtual void setIdentifier(BoxedString* identifier);
    virtual BaseLightSource* getGlowLight() const { return glowLight_; }
    virtual void setGlowLight(BaseLightSource* light);
    virtual bool getGlow() const { return glow_; }
    virtual void setGlow(bool glow) { glow_ = glow; }
    // Advances the process-wide kind cycle and answers the new kind.
    virtual int getNextIndex();
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    virtual bool getSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    virtual Equation* getEquation() const { return equation_; }
    virtual void setEquation(Equation* equation);
    virtual BaseConsumable* initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTag(
        Equation* equation, BoxedString* font, int fontSize, const PointF& position, BoxedString* identifier, int tag);
    // Index -1 takes the next kind.
    virtual BaseConsumable* initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTagAndIndex(
        Equation* equation, BoxedString* font, int fontSize, const PointF& position, BoxedString* identifier, int tag,
        int index);

    // ---- operations, in slot order
    // Equal identifiers and a visible picture.
    virtual bool isMatchingIdentifier(BoxedString* identifier);
    virtual void computeAndUpdateIconScale(float cellSize);
    // A long label widens the picture so that the text sits inside it.
    virtual void computeAndUpdateIconAndLabelScale(float cellSize);
    virtual BasePowerUp* getPowerUp();
    // The cell parsed from "%dx%d".
    virtual PointF getGridPosition();
    virtual bool isNotPowerUp();
    bool getIsNotPowerUp() { return isNotPowerUp(); }
    // Picture and label grow from nothing after a random wait of 0.5 .. 1 s.
    virtual void appearRandomly();
    // The picture's own size, scale and position.
    virtual SizeF getContentSize();
    virtual float getContentScale();
    virtual PointF getActualPosition();
    BoxedString* getConsumableType() override;
    virtual BoxedString* getNormalMap(int index);
    virtual TessavonColor* computeLightColorByCandyIndex(int index);
    virtual float computeLabelScale();
    virtual float computeCandyScale(float cellSize);
    virtual float getDeviceScale();
    bool canFireShot() override;
    // Stops the consumable's actions and hands its power-up to the eater.
    void onConsumedBy(Character* character) override;
    void removeAddons() override;
    virtual BoxedString* getConsumableIcon(int index);
    virtual BoxedString* getConsumableIconPath();
    // Whether the label shows.
    virtual bool isValidConsumable();
    // Run when the appear animation ends.
    virtual void onAppearRandomly() {}

    // ---- node and widget overrides
    void onEnter() override;
    void removeFromParentAndCleanup(bool cleanup) override;
    using IconWithText::removeFromParentAndCleanup;
    void fadeToDuration(float opacity, float duration) override;
    void updateIconOpacityAndLabelOpacity(float iconOpacity, float labelOpacity) override;

    BaseConsumable() = default;

protected:
    // The glow colour of this consumable (power consumables have their own).
    virtual TessavonColor* glowColor();
    // The format's first "%s" filled with the text.
    static BoxedString* fill(BoxedString* format, BoxedString* text);

private:
    SizeF windowSize_;
    BoxedString* identifier_ = nullptr;  // retained
    BaseLightSource* glowLight_ = nullptr;  // retained
    bool glow_ = false;
    int index_ = 0;
    bool selected_ = false;
    Equation* equation_ = nullptr;  // retained
};
