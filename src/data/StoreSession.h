#pragma once
#include <functional>
#include <string>

// What the store needs of the logged-in session. The application wires it to
// Session::getUserCurriculumCode at start; until then the curriculum is "CORE".
class StoreSession {
public:
    static std::string getUserCurriculumCode();
    // An empty function restores the default.
    static void setCurriculumCodeSource(std::function<std::string()> source);
};
