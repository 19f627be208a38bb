// Any text: parse raises only parse_error, and what parses writes out as a
// text that reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    json::value v;
    try {
        v = json::parse(text);
    } catch (const json::parse_error&) {
        return 0;
    }
    const std::string written = json::stringify(v);
    if (json::parse(written) != v || json::stringify(json::parse(written)) != written) std::abort();
    return 0;
}
