/*
 * Lays text out on a grid of equal cells and returns each line's text and each letter's centre.
 * The text is decoded into code points first, and lines then hold indexes into that list. Lines
 * are filled before anything is placed, because alignment needs the final line lengths and line
 * count. Spaces lost at a wrap are kept aside with their line, so they still get a position.
 */
#include "engine/LabelMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// start and length count bytes in the source string, so a letter is copied back whole whatever its
// encoded size. Only ' ' separates words.
struct CodePoint {
    std::size_t start;
    std::size_t length;
    bool isSpace;
    bool isLineFeed;
};

// Splits UTF-8 into code points; a stray continuation byte counts as one.
std::vector<CodePoint> decode(const std::string& s) {
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i++;
        // Only a lead byte (top bits 11) takes the continuation bytes after it: C3 A9 is one entry
        // of length 2, while 41 A9 gives two entries.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(s[start]) & 0xC0) == 0xC0) {
            ++i;
        }
        out.push_back({start, i - start, s[start] == ' ', s[start] == '\n'});
    }
    return out;
}

struct Line {
    std::vector<std::size_t> letters;  // indexes into the code points
};

}  // namespace

std::size_t LabelMetrics::codePointCount(const std::string& utf8) { return decode(utf8).size(); }

LabelMetrics::Layout LabelMetrics::layout(const std::string& text, float fontSize, SizeF dimensions, HAlign hAlign,
                                          VAlign vAlign) {
    Layout result;
    result.letterWidth = letterWidth(fontSize);
    result.lineHeight = lineHeight(fontSize);
    std::vector<CodePoint> cps = decode(text);

    const float a = result.letterWidth;
    std::size_t maxPerLine = 0;  // 0: no wrapping
    if (dimensions.width > 0.0f && a > 0.0f) {
        // The 1e-4 keeps a width that is an exact multiple of the letter width from rounding down
        // to one letter fewer. At font size 20 a letter is 10 wide, so width 45 holds 4. A width
        // below one letter holds 1, since 0 would turn wrapping off.
        maxPerLine = static_cast<std::size_t>(std::floor(dimensions.width / a + 1e-4f));
        if (maxPerLine == 0) maxPerLine = 1;
    }

    std::vector<Line> lines;
    // Spaces dropped at a wrap: (code point, line it trails).
    std::vector<std::pair<std::size_t, std::size_t>> dropped;
    if (!cps.empty()) {
        std::size_t i = 0;
        // A line feed at the very end still opens an empty line: "a\n" gives "a" and "". Empty
        // text skips this loop and has no lines.
        for (;;) {
            // One paragraph: [i, end).
            std::size_t end = i;
            while (end < cps.size() && !cps[end].isLineFeed) ++end;
            Line current;
            std::size_t w = i;
            while (w <= end) {
                // One word: [w, wordEnd), then the space at wordEnd (if any).
                std::size_t wordEnd = w;
                while (wordEnd < end && !cps[wordEnd].isSpace) ++wordEnd;
                std::size_t wordLength = wordEnd - w;
                if (maxPerLine == 0 || current.letters.size() + wordLength <= maxPerLine) {
                    for (std::size_t k = w; k < wordEnd; ++k) current.letters.push_back(k);
                } else {
                    // With 4 per line, "ab " is held when "cd" would make 5 letters, so "ab" is
                    // stored and "cd" starts the next line.
                    if (!current.letters.empty()) {
                        // The space that ended the line is dropped with it.
                        if (cps[current.letters.back()].isSpace) {
                            // lines.size() is the index the current line is about to get, so it is
                            // read before the push.
                            dropped.emplace_back(current.letters.back(), lines.size());
                            current.letters.pop_back();
                        }
                        lines.push_back(current);
                        current = Line();
                    }
                    // A word longer than a line is cut at the limit: "abcdefg" at 3 per line gives
                    // "abc", "def" and "g", and the last piece stays open for the next word.
                    for (std::size_t k = w; k < wordEnd; ++k) {
                        if (current.letters.size() == maxPerLine) {
                            lines.push_back(current);
                            current = Line();
                        }
                        current.letters.push_back(k);
                    }
                }
                if (wordEnd >= end) break;
                // The space after the word.
                if (maxPerLine != 0 && current.letters.size() >= maxPerLine) {
                    dropped.emplace_back(wordEnd, lines.size());
                    lines.push_back(current);
                    current = Line();
                } else {
                    current.letters.push_back(wordEnd);
                }
                w = wordEnd + 1;
            }
            lines.push_back(current);
            if (end >= cps.size()) break;
            i = end + 1;  // past the line feed
        }
    }

    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, static_cast<float>(line.letters.size()) * a);
    const float blockHeight = static_cast<float>(lines.size()) * result.lineHeight;
    result.contentSize.width = dimensions.width > 0.0f ? dimensions.width : widest;
    result.contentSize.height = dimensions.height > 0.0f ? dimensions.height : blockHeight;

    const float W = result.contentSize.width;
    const float H = result.contentSize.height;
    // blockTop is the upper edge of the text, with y growing upwards. For H 100 and two lines of
    // 24 it is 100 at the top, 74 centred and 48 at the bottom.
    float blockTop = H;
    if (vAlign == VAlign::CENTER) blockTop = H - (H - blockHeight) * 0.5f;
    if (vAlign == VAlign::BOTTOM) blockTop = blockHeight;

    std::vector<PointF> positions(cps.size());
    std::vector<float> lineStart(lines.size(), 0.0f);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float width = static_cast<float>(line.letters.size()) * a;
        float x0 = 0.0f;
        if (hAlign == HAlign::CENTER) x0 = (W - width) * 0.5f;
        if (hAlign == HAlign::RIGHT) x0 = W - width;
        lineStart[n] = x0;
        float y = blockTop - (static_cast<float>(n) + 0.5f) * result.lineHeight;
        std::string lineText;
        for (std::size_t col = 0; col < line.letters.size(); ++col) {
            std::size_t k = line.letters[col];
            positions[k] = PointF(x0 + (static_cast<float>(col) + 0.5f) * a, y);
            lineText.append(text, cps[k].start, cps[k].length);
        }
        result.lines.push_back(lineText);
    }
    // A dropped space sits one cell past its line's last letter, and does not count towards the
    // width used for alignment.
    for (const auto& d : dropped) {
        const Line& line = lines[d.second];
        float y = blockTop - (static_cast<float>(d.second) + 0.5f) * result.lineHeight;
        positions[d.first] =
            PointF(lineStart[d.second] + (static_cast<float>(line.letters.size()) + 0.5f) * a, y);
    }
    for (std::size_t k = 0; k < cps.size(); ++k) {
        if (cps[k].isLineFeed) continue;
        result.letterPositions.push_back(positions[k]);
    }
    return result;
}
