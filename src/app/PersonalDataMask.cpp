/*
 * Masks a text for the log, keeping only its first UTF-8 character and its length.
 */
#include "app/PersonalDataMask.h"

#include <cstddef>

namespace {
// Bytes of the form 10xxxxxx continue a character: "É" is C3 A9, so it counts once.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string PersonalDataMask::name(const std::string& text) {
    if (text.empty()) return "(no name)";
    std::size_t first = 1;
    while (first < text.size() && continuationByte(text[first])) ++first;
    std::size_t characters = 0;
    for (char c : text) characters += continuationByte(c) ? 0 : 1;
    return text.substr(0, first) + "*** (" + std::to_string(characters) + ")";
}
