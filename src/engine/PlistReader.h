#pragma once
#include <string>
#include <utility>
#include <vector>

// Reads the XML property-list format that sprite-sheet descriptions use:
// dict, array, key, string, integer, real, true and false (data and date are
// kept as text). Comments, the XML declaration and the doctype are skipped.
class PlistReader {
public:
    struct Value {
        enum Kind { NONE, STRING, INTEGER, REAL, BOOLEAN, DICT, ARRAY };
        Kind kind = NONE;
        std::string text;  // the literal text of strings and numbers
        bool flag = false;
        std::vector<std::pair<std::string, Value>> members;  // in file order
        std::vector<Value> items;

        const Value* find(const std::string& key) const;  // null when absent or not a dict
        std::string asString() const { return text; }
        double asNumber() const;  // strings and numbers by their text; 0 otherwise
        bool asBool() const;      // true, or a non-zero number
    };

    // Parses the text; on malformed input (values nested deeper than 64
    // levels included) answers false with a reason in `error`.
    static bool parse(const std::string& text, Value& out, std::string& error);

    // The numbers of a text such as "{{2,4},{10,20}}" or "{3,-1}", in order.
    static std::vector<float> numbersIn(const std::string& text);
};
