#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class BoxedString;
class RefArray;

// The scenery of a world behind a board, a story scene or a designed level:
// the world picture (three copies, each twice the window wide, the first
// one in view), a strip of mountains on the bottom edge, two skies drifting
// right forever and, on request, a drifting lava strip. Every piece is a lit
// sprite, so the scene's lights of the groups "g1" and "g-glow" play on it.
//
// Life: `create`, `initForWorld` (or `node` for the logged-in learner's
// world), optionally `setShouldNotAddLoopingBackgrounds(true)`, add to the
// scene; the pieces are built from the world's three sheets as the layer
// enters. Tags: 90909081 the world picture, 3026 the mountains, 3023 and
// 3024 the skies, 3027 the lava (on whatever parent it was added to).
class BackgroundLayer : public TessavonLayerBase {
public:
    static constexpr int kWorldPictureTag = 90909081;
    static constexpr int kMountainsTag = 3026;
    static constexpr int kMountainsZ = 3;
    static constexpr int kFirstSkyTag = 3023;
    static constexpr int kSecondSkyTag = 3024;
    static constexpr int kLavaTag = 3027;
    // A texture limit at or below this takes the low-resolution sheets.
    static constexpr int kLowTextureLimit = 2048;

    static BackgroundLayer* create();
    // The layer of the logged-in learner's world ("monster" with nobody logged in).
    static BackgroundLayer* node();
    ~BackgroundLayer() override;

    // ---- own
    virtual bool getShouldNotAddLoopingBackgrounds() const { return shouldNotAddLoopingBackgrounds_; }
    virtual void setShouldNotAddLoopingBackgrounds(bool skip) { shouldNotAddLoopingBackgrounds_ = skip; }
    // Moves the world picture and the mountains.
    virtual void updatePosition(const PointF& position);
    virtual void addLavaToParentWithPositionOffset(SceneNode* parent, const PointF& offset);
    virtual BackgroundLayer* initForWorld(BoxedString* world, const SizeF& size);
    virtual void removeLava(SceneNode* parent);
    virtual void addMountains();
    // Nothing when the frame cache has no frame of that name. On a parent
    // other than this layer the strip fades in after 7 s.
    virtual void addLoopingBackgroundWithZAndTimeWithTagWithParentWithPositionOffset(BoxedString* frameName, int z,
                                                                                   float seconds, int tag,
                                                                                   SceneNode* parent,
                                                                                   const PointF& offset);

    // ---- layer base
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "BackgroundLayer"; }

    BoxedString* getWorld() const { return world_; }
    RefArray* getBackgrounds() const { return backgrounds_; }
    float getScaleXOfPieces() const { return scaleX_; }
    float getScaleYOfPieces() const { return scaleY_; }

    BackgroundLayer() = default;

private:
    void loadWorldSheets();

    RefArray* backgrounds_ = nullptr;  // retained
    BoxedString* world_ = nullptr;     // retained
    bool shouldNotAddLoopingBackgrounds_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};
