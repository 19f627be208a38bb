#pragma once
#include <string>

#include "board/GameLevelLayer.h"
#include "ui/TessavonLayerBase.h"

class BaseConsumable;
class CharacterDetail;
class ConsumableDetail;
class Equation;
class GameScene;
class LayerDetail;
class SkeletonCharacter;

// A walking layer of a designed level: one screen of land rows on which the
// hero meets the layer's characters and eats candies carrying the level's
// equations. Built from its layer file ("flat-levels/<name>.json").
//
// Life: `create`, `initWithName` (reads the layer file) -> the level sets
// its play strategy and index and places it in the level node ->
// `onInitializeLayer` builds the land, the characters, the candies and the
// lights -> each rewind refills the candies and re-creates the characters
// other than the heroes -> `onExit` lets go of everything.
//
// Candies are floating sprites of the layer, at z 5, tagged -8888 when
// correct (or without equation) and with their answer's value when wrong.
// Characters stand on the layer at z 3, or on the level node when their
// entry says they are added to the parent. Lights go to the level node,
// named "<layer name>_<index>".
class StoryLayer : public TessavonLayerBase, public GameLevelLayer {
public:
    static constexpr int kCharacterZ = 3;
    static constexpr int kConsumableZ = 5;

    static StoryLayer* create();

    StoryLayer() = default;
    ~StoryLayer() override;

    // False, with one log line, when the layer file cannot be read.
    virtual bool initWithName(BoxedString* name);
    virtual LayerDetail* getLayerDetail() const { return layerDetail_; }
    // The characters this layer made (SkeletonCharacter).
    virtual RefArray* getCharacters() const { return characters_; }

    void updatePosition(const PointF& position) override;
    bool anyCharactersAlive() override;
    bool anyCandiesLeft() override;
    PointF getPosition() override;
    void onInitializeLayer() override;
    PointF getRewindPosition() override;
    void onRewindShouldRepositionCharacter(int layerIndex, bool isFirst) override;
    // Takes every character of the layer file not named in `keep` out of the
    // level, off the screen and out of the play.
    virtual void removeCharactersExcept(GameScene* level, RefArray* keep);
    virtual void addConsumables(bool appearImmediately);
    virtual void removeLights();
    virtual void addLights();
    // Null, placing nothing, for an equation with an empty text.
    virtual BaseConsumable* addEquationWithDetailWithTagWithPositionWithAppearImmediately(Equation* equation,
                                                                                         ConsumableDetail* entry,
                                                                                         int tag, const PointF& cell,
                                                                                         bool appearImmediately);
    BaseConsumable* findTileForLocation(const PointF& cell) override;
    virtual void addLandRows();
    virtual void addCharacters();
    // Skips the entries whose name is in `skip` (BoxedString).
    virtual void addCharacters(RefArray* skip);
    // Null, with one log line, when no character class has the entry's type.
    virtual SkeletonCharacter* buildCharacter(CharacterDetail* entry);
    bool isTouchOnLand(const PointF& cell) override;
    Character* getCharacterByName(BoxedString* name) override;

    // ---- layer base and GameLevelLayer
    void onExit() override;
    RefArray* getNonChildNodesToEnableDisableEffects() override;
    void updateEffectEnabled(bool /*enabled*/) override {}
    std::string className() const override { return "StoryLayer"; }
    BasePlayStrategy* getPlayStrategy() override { return playStrategy_; }
    void setPlayStrategy(BasePlayStrategy* strategy) override;

private:
    // The level this layer is placed in, or null.
    GameScene* level() const;

    LayerDetail* layerDetail_ = nullptr;        // retained
    RefArray* characters_ = nullptr;            // retained
    BasePlayStrategy* playStrategy_ = nullptr;  // retained
};
