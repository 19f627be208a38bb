#pragma once

class SceneNode;

// The weather of a scene, drawn at random: snow, rain or nothing, each with
// chance one third (`TessavonRandom::randomBetweenAnd` (0, 2)).
class Weather {
public:
    static void addWeather(SceneNode* node);
};
