#pragma once
#include <functional>
#include <string>
#include <vector>

// The Android log. On the desktop the lines go to standard output with their
// tag and are kept for tests.
class AndroidLog {
public:
    enum Priority { DEBUG = 3, INFO = 4, WARN = 5, ERROR = 6 };

    static void print(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    static void write(int priority, const std::string& tag, const std::string& text);

    struct Line {
        int priority;
        std::string tag;
        std::string text;
    };
    static std::vector<Line> lines();  // a copy, in order
    static void clear();
    static void setEcho(bool toStandardOutput);
};
