#pragma once
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "ui/TessavonLayerBase.h"

class BoxedInteger;
class BoxedString;
class IconWithText;
class Planet;
class RefArray;
class Scene;
class ScrollView;

// The choice of a story world: every valid world is a planet on a strip
// that scrolls sideways, with the thumbnail of the video that leads into it
// before it. The current world's planet is centred; planets and thumbnails
// grow toward the middle (1.3 times at the centre, 0.5 from 0.4 W away).
// A tap on a started planet makes the learner's scene of that world current
// and moves on through the story controller; on a started planet's
// thumbnail it plays the video; on a planet not started (shown dimmed) it
// opens an information pop-up.
//
// Tags: the layer 8888 (named after its scene); planet icon i tag i,
// thumbnail i 5000 + i on the strip (z 10); the pop-up z 1000.
class PlanetsLayer : public TessavonLayerBase {
public:
    static constexpr int kLayerTag = 8888;
    static constexpr int kStripZ = 10;
    static constexpr int kThumbnailTagBase = 5000;
    static constexpr int kPopupZ = 1000;

    // Planet index to the story video shown before that world.
    static const std::map<int, std::string>& sceneNamesMap();

    static Scene* scene(BoxedString* name);
    static PlanetsLayer* create();

    PlanetsLayer() = default;
    ~PlanetsLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "PlanetsLayer"; }

    virtual RefArray* getPlanets() const { return planets_; }
    virtual void setPlanets(RefArray* planets);
    virtual int planetsIconContentSize();
    virtual void addPlanets();
    virtual void sliderClicked(const PointF& point);
    virtual void onPlanetClicked(int index, Planet* planet);
    virtual void markPlanetsSceneCompleteForPlanet(BoxedInteger* learnerId, Planet* planet);
    virtual void sliderPositionUpdated(const PointF& innerPosition);
    virtual void onVideoClicked(int index, Planet* planet);

    void showPlanetInformationDialog(Planet* planet);
    void removeEventHandlersFromSlider();
    void reduceOpacity(Planet* planet, IconWithText* thumbnail);

private:
    IconWithText* thumbnailAt(int index) const;

    std::string currentWorld_;
    ScrollView* strip_ = nullptr;  // retained
    RefArray* planets_ = nullptr;  // retained
};
