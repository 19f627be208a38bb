/*
 * Converts text between UTF-8 and UTF-16. fromUtf8() decodes one character at a time with
 * decodeAt() and splits those above U+FFFF into surrogate pairs; toUtf8() joins such pairs and
 * encodes through appendUtf8(). Malformed input does not stop a conversion: each bad piece becomes
 * U+FFFD and the rest is still read.
 */
#include "engine/Utf16Text.h"

namespace {

const char32_t kReplacement = 0xFFFD;

// Decodes the character at `i` and moves past it; a malformed sequence gives
// U+FFFD and moves past its longest valid start only (at least one byte), so
// the bytes after it are read afresh.
char32_t decodeAt(const std::string& text, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // These bounds apply to the second byte alone, where some lead bytes allow less than the usual
    // 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of characters below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        ++i;
        return kReplacement;
    }
    ++i;
    for (std::size_t k = 1; k < length; ++k) {
        if (i >= text.size()) return kReplacement;
        const unsigned char next = static_cast<unsigned char>(text[i]);
        const unsigned char min = k == 1 ? low : 0x80;
        const unsigned char max = k == 1 ? high : 0xBF;
        // The offending byte is not consumed, so the bytes E2 41 give U+FFFD and then the letter
        // A.
        if (next < min || next > max) return kReplacement;
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++i;
    }
    return value;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void Utf16Text::appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u16string Utf16Text::fromUtf8(const std::string& text) {
    std::u16string out;
    // Enough for any input, as no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = decodeAt(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // The 20 bits above 0x10000 are split in halves: U+1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16Text::toUtf8(const char16_t* units, std::size_t count) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        // The test against count keeps a high surrogate in last place from reading past the units;
        // it falls to the next branch and becomes U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            const char32_t high = static_cast<char32_t>(unit) - 0xD800;
            Utf16Text::appendUtf8(out, 0x10000 + (high << 10) + (units[i + 1] - 0xDC00));
            // The pair used two units, so the low one is skipped here.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            Utf16Text::appendUtf8(out, kReplacement);
        } else {
            Utf16Text::appendUtf8(out, unit);
        }
    }
    return out;
}
