#pragma once
#include <string>

namespace json {
class value;
}

// The one place where a number read from an asset file (a layer, level,
// skeleton, story-scene or tile-map file) becomes an int or a float the code
// computes with: each use has its bounds here, and a number outside them (or
// one that is not finite) is refused the way the JSON reader refuses a number
// that does not fit an int, with json::number_out_of_range naming the key, the
// number and the bounds. The reader of the file then reports it and leaves
// the file out, as it does for any malformed file.
class AssetNumbers {
public:
    struct Range {
        const char* what;
        double lowest;
        double highest;
        bool orZero = false;  // 0 passes as well, below `lowest`
    };
    // A column or row of a layer's grid (positions, the rewind cell, the
    // columns a cut land row covers): a few layers' worth either way.
    static const Range kCell;
    // Any other position (a point of a level's rule, such as where the view
    // goes, or an object of a tile map): far beyond any screen, so that it
    // still makes an int of points.
    static const Range kPosition;
    // Shots a character needs, cells it roams, candies, blinks.
    static const Range kCount;
    // The length of an animation, a story frame or a delay, and times within it.
    static const Range kSeconds;
    // The length of a skeleton's animation: none, or at least a microsecond
    // (the engine clock's step: a shorter loop could not be played).
    static const Range kAnimationLength;
    // The size of a tile map: tiles across or down, points a tile is wide or
    // high (a whole map stays an int of points).
    static const Range kMapSize;

    // Truncated toward zero, as json::value::as_int.
    static int toInt(const json::value& number, const Range& range, const std::string& key);
    static float toFloat(const json::value& number, const Range& range, const std::string& key);
    // The same check for a number read from a text (`text`, as the file has
    // it): "" when it passes, else the reason the two above refuse it with.
    static std::string refusal(double number, const std::string& text, const Range& range, const std::string& key);

    AssetNumbers() = delete;
};
