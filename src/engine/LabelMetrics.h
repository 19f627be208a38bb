#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// The fixed text metrics of the headless engine: every character (UTF-8 code
// point) is half the font size wide, a line is 1.2 times the font size high,
// and text wraps at the width of the label's dimensions, between words where
// it can and inside a word that is longer than a line.
class LabelMetrics {
public:
    enum class HAlign { LEFT, CENTER, RIGHT };
    enum class VAlign { TOP, CENTER, BOTTOM };

    struct Layout {
        SizeF contentSize;
        std::vector<std::string> lines;  // the text of every laid-out line
        // The centre of every letter (every code point but line feeds) in the
        // label's own space, origin bottom-left, in string order.
        std::vector<PointF> letterPositions;
        float lineHeight = 0.0f;
        float letterWidth = 0.0f;
    };

    // Dimensions of 0 mean "follow the text": width 0 gives no wrapping, height
    // 0 gives the height of the laid-out lines.
    static Layout layout(const std::string& text, float fontSize, SizeF dimensions = SizeF(),
                         HAlign hAlign = HAlign::LEFT, VAlign vAlign = VAlign::TOP);

    static std::size_t codePointCount(const std::string& utf8);
    static float letterWidth(float fontSize) { return fontSize * 0.5f; }
    static float lineHeight(float fontSize) { return fontSize * 1.2f; }
};
