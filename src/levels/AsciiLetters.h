#pragma once
#include <string>

// Texts compared regardless of the case of the letters A to Z (a level file's
// "true" and hero name, a learner's login id, a world's picture name); other
// characters are compared as they are.
inline std::string lowerAsciiLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
