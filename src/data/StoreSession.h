#pragma once
#include <functional>
#include <string>

// What the store needs of the logged-in session: the session's curriculum
// code unless a test installs a source of its own.
class StoreSession {
public:
    static std::string getUserCurriculumCode();
    // An empty function restores the default.
    static void setCurriculumCodeSource(std::function<std::string()> source);
};
