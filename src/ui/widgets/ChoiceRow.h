#pragma once
#include <string>

#include "engine/Geometry.h"

class Button;

// What the grade view and the segmented control share: a nine-slice button
// with a white title, and the single highlighted button of a row whose
// buttons are tagged first tag, first tag + 1, ...
class ChoiceRow {
public:
    // Null (one log line) when the normal image is missing.
    static Button* makeButton(const std::string& normalImage, const std::string& highlightedImage,
                              const SizeF& size, const std::string& title, float titleSize);
    static void highlightOnly(Button* clicked, int firstTag, int count);
};
