#pragma once
#include <string>

// Level files compare a few texts ("true", the hero's name) regardless of
// the case of the letters A to Z; other characters are compared as they are.
inline std::string lowerAsciiLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
