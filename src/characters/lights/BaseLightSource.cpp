/*
 * Manages the light's one reference to its group array, taken through setGroups and given up on
 * leaving the scene or in the destructor.
 */
#include "characters/lights/BaseLightSource.h"

#include "app/CLSLOG.h"
#include "board/records/LightSourceDetail.h"

BaseLightSource* BaseLightSource::create() { return makeAutoreleased<BaseLightSource>(); }

bool BaseLightSource::init() { return PointLight::init(ColorRgb::WHITE, 1.0f); }

BaseLightSource::~BaseLightSource() {
    if (groups_ != nullptr) groups_->release();
}

bool BaseLightSource::initWithLightSourceDetail(LightSourceDetail* detail) {
    if (detail == nullptr) {
        CLSLOG("BaseLightSource: no light record");
        return false;
    }
    setGroups(detail->getGroups());
    return true;
}

void BaseLightSource::onExit() {
    // A light put back into a scene needs its groups set again.
    setGroups(nullptr);
    PointLight::onExit();
}
