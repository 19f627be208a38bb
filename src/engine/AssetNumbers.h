#pragma once
#include <string>

namespace json {
class value;
}

// The one place where a number read from an asset file (a layer, level,
// skeleton or story-scene file) becomes an int or a float the code computes
// with: each use has its bounds here, and a number outside them (or one that
// is not finite) is refused the way the JSON reader refuses a number that
// does not fit an int, with json::number_out_of_range naming the key, the
// number and the bounds. The reader of the file then reports it and leaves
// the file out, as it does for any malformed file.
class AssetNumbers {
public:
    struct Range {
        const char* what;
        double lowest;
        double highest;
    };
    // A column or row of a layer's grid (positions, the rewind cell, the
    // columns a cut land row covers): a few layers' worth either way.
    static const Range kCell;
    // Any other position (a point of a level's rule, such as where the view
    // goes): far beyond any screen, so that it still makes an int of points.
    static const Range kPosition;
    // Shots a character needs, cells it roams, candies, blinks.
    static const Range kCount;
    // The length of an animation, a story frame or a delay, and times within it.
    static const Range kSeconds;

    // Truncated toward zero, as json::value::as_int.
    static int toInt(const json::value& number, const Range& range, const std::string& key);
    static float toFloat(const json::value& number, const Range& range, const std::string& key);

    AssetNumbers() = delete;
};
