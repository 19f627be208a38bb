#pragma once
#include <string>

// The form in which a child's or a parent's personal data may appear in a log
// line: enough to tell entries apart, not enough to name anyone.
class PersonalDataMask {
public:
    PersonalDataMask() = delete;

    // A name by its first character and its length in characters: "M*** (3)".
    static std::string name(const std::string& text);
};
