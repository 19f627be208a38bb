/*
 * Writes a value tree as compact JSON by walking it depth first and appending to one output
 * string. Arrays and objects call the writer again for their contents, and string values and
 * member names share the same escaping.
 */
#include <cstdio>

#include "json/Json.h"

namespace json {

namespace {

void writeString(const std::string& s, std::string& out) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative there and be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // No short escape exists; raw control bytes would not be JSON.
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Recurses once per nesting level, so stack use grows with the depth of the tree.
void write(const value& v, std::string& out) {
    switch (v.type()) {
        case value::kind::empty:
            out += "null";
            break;
        case value::kind::null:
        case value::kind::boolean:
        case value::kind::number:
            // Numbers go out as their stored text, so no digits are lost through a double.
            out += v.text();
            break;
        case value::kind::string:
            writeString(v.as_string(), out);
            break;
        case value::kind::array: {
            out += '[';
            bool first = true;
            for (const value& element : v.as_array()) {
                // The comma goes before each element but the first, so an empty array gives [] and
                // none trails.
                if (!first) out += ',';
                first = false;
                write(element, out);
            }
            out += ']';
            break;
        }
        case value::kind::object: {
            out += '{';
            bool first = true;
            for (const auto& member : v.as_object()) {
                if (!first) out += ',';
                first = false;
                writeString(member.first, out);
                out += ':';
                write(member.second, out);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string stringify(const value& v) {
    std::string out;
    write(v, out);
    return out;
}

}  // namespace json
