/*
 * Turns a preset into a configured, visible light. Both ways in meet at initWithGroups, which asks
 * getPreset for the values, copies them through the setters and then stores the groups.
 */
#include "characters/lights/Sun.h"

#include "app/CLSLOG.h"
#include "board/records/LightSourceDetail.h"
#include "engine/SceneDirector.h"

Sun* Sun::create() { return makeAutoreleased<Sun>(); }

bool Sun::init() { return BaseLightSource::init(); }

bool Sun::initWithLightSourceDetail(LightSourceDetail* detail) {
    if (detail == nullptr) {
        CLSLOG("Sun: no light record");
        return false;
    }
    return initWithGroups(detail->getGroups());
}

bool Sun::initWithGroups(RefArray* groups) {
    // The call is virtual, so a variant changes the light by overriding getPreset alone; this
    // copying code serves them all.
    const Preset p = getPreset(SceneDirector::getInstance()->getWinSize());
    setIntensity(p.intensity);
    setColor(p.color);
    setSpecularIntensity(p.specularIntensity);
    setSpecularColor(p.specularColor);
    setAmbientIntensity(p.ambientIntensity);
    setAmbientColor(p.ambientColor);
    setDepth(p.depth);
    setHalfRadius(p.halfRadius);
    setCutoffRadius(p.cutoffRadius);
    setBrightness(p.brightness);
    setAmbientBrightness(p.ambientBrightness);
    setVisible(true);
    setGroups(groups);
    return true;
}

Sun::Preset Sun::getPreset(const SizeF& window) const {
    Preset p;
    // A window 600 high gives a cut-off of 12000.
    p.cutoffRadius = 20.0f * window.height;
    return p;
}
