/*
 * Draws a number from 0 to 2 and lets SnowFall or RainFall add its particles; a null node returns
 * before the draw.
 */
#include "characters/weather/Weather.h"

#include "app/TessavonRandom.h"
#include "characters/weather/RainFall.h"
#include "characters/weather/SnowFall.h"

void Weather::addWeather(SceneNode* node) {
    if (node == nullptr) return;
    switch (TessavonRandom::getSharedInstance()->randomBetweenAnd(0, 2)) {
        case 0:
            SnowFall::createIn(node);
            break;
        case 1:
            RainFall::createIn(node);
            break;
        default:
            break;  // a clear sky
    }
}
