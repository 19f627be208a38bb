#include <cmath>
#include <cstdlib>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "json/Json.h"

namespace json {

namespace {
constexpr std::size_t kMaxDepth = 512;
constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag |
                                 rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// The reader validates raw bytes but turns a "\uDC00" escape without its
// high half into the bytes of a surrogate, which are not UTF-8. Such bytes
// can only come from an escape, since raw ones were refused already.
bool holdsEncodedSurrogate(const char* str, rapidjson::SizeType length) {
    for (rapidjson::SizeType i = 0; i + 1 < length; ++i) {
        if (static_cast<unsigned char>(str[i]) == 0xED && static_cast<unsigned char>(str[i + 1]) >= 0xA0) return true;
    }
    return false;
}
}  // namespace

// Builds our tree from RapidJSON's events; numbers arrive as their raw text.
struct TreeBuilder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
    struct Frame {
        value container;
        std::string key;
    };
    std::vector<Frame> stack;
    value root;
    std::string failure;

    bool add(value v) {
        if (stack.empty()) {
            root = std::move(v);
        } else if (stack.back().container.is_object()) {
            stack.back().container.as_object().set(stack.back().key, v);
        } else {
            stack.back().container.as_array().push_back(v);
        }
        return true;
    }
    bool open(value container) {
        if (stack.size() >= kMaxDepth) {
            failure = "JSON nested deeper than 512 levels";
            return false;
        }
        stack.push_back(Frame{std::move(container), std::string()});
        return true;
    }
    bool close() {
        value done = std::move(stack.back().container);
        stack.pop_back();
        return add(std::move(done));
    }

    bool Null() { return add(value::null()); }
    bool Bool(bool b) { return add(value(b)); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        std::string literal(str, length);
        if (std::isinf(std::strtod(literal.c_str(), nullptr))) {
            failure = "Number too big to be stored in double: " + literal;
            return false;
        }
        value v;
        v.setRawNumber(std::move(literal));
        return add(std::move(v));
    }
    bool text(const char* str, rapidjson::SizeType length) {
        if (!holdsEncodedSurrogate(str, length)) return true;
        failure = "The surrogate pair in string is invalid.";
        return false;
    }

    bool String(const char* str, rapidjson::SizeType length, bool) {
        return text(str, length) && add(value(std::string(str, length)));
    }
    bool StartObject() { return open(value(object())); }
    bool Key(const char* str, rapidjson::SizeType length, bool) {
        if (!text(str, length)) return false;
        stack.back().key.assign(str, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(value(array())); }
    bool EndArray(rapidjson::SizeType) { return close(); }
};

value parse(const std::string& text) {
    TreeBuilder builder;
    rapidjson::Reader reader;
    // Bounded by the length: a text that ends inside a character must not
    // make the encoding check read the bytes after it.
    rapidjson::MemoryStream stream(text.data(), text.size());
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
    if (result.IsError()) {
        const std::string message =
            builder.failure.empty() ? std::string(rapidjson::GetParseError_En(result.Code())) : builder.failure;
        throw parse_error("JSON parse error: " + message, result.Offset());
    }
    // A NUL byte inside the text ends what RapidJSON reads; the value read so
    // far stands, like any other trailing text.
    return builder.root;
}

}  // namespace json
