#pragma once
#include <string>
#include <typeinfo>

// Type names as a reader writes them, for log lines and node dumps.
class TypeNames {
public:
    // "ForeverStep", "GameApplication::onBackKeyReleased(int, InputEvent*)::{lambda()#1}";
    // the compiler's name when it cannot be made readable.
    static std::string readable(const std::type_info& type);
};
