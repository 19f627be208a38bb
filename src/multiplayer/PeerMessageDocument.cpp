/*
 * Turns the text of one message into a flat list of linked nodes and answers lookups on it. parse
 * copies the text into the buffer and first runs PlainScanner, a quick reader that gives up on
 * anything unusual; then the nodes are dropped and the rapidjson reader goes over the same buffer.
 * Both feed PeerMessageBuilder, which appends nodes and links them to their container by index.
 * Nodes hold pointers into the buffer, so the buffer must not change after a parse while they are
 * in use. The lookups at and find follow the links from node to node.
 */
#include "multiplayer/PeerMessageDocument.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

namespace {
// Both readers call themselves for a nested container, so this bounds their stack use as well as
// the nesting.
constexpr std::size_t kMaxDepth = 512;
// As the JSON layer parses: numbers as their text, the first value only;
// here in place, and recursively (the depth is held to 512 levels by the
// builder, which stops the parser there). The parser's UTF-8 check is the
// builder's, over each whole text at once: the same well-formed UTF-8.
constexpr unsigned kParseFlags =
    rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseInsituFlag;
// Zero bytes after the copy: the end, and room for the encoding check that
// reads the rest of a character cut short by it.
constexpr std::size_t kEndBytes = 4;

// The value of a number's text: plain whole numbers of up to 15 digits are
// exact as doubles and read by hand, the rest as the JSON layer reads them.
double valueOf(const char* text, std::size_t length) {
    // A leading minus is stepped over here and applied at the end: "-42" starts at index 1, builds
    // 4 and then 42, and gives -42.
    std::size_t i = text[0] == '-' ? 1 : 0;
    // The largest value of 15 digits, 999999999999999, is below 2^53, so no step of the sum
    // rounds. A longer text goes to strtod.
    if (length > i && length - i <= 15) {
        double whole = 0.0;
        for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10.0 + (text[i] - '0');
        // Only a text used up to its end is a whole number. "1.5" stops at the point, with i at 1
        // and length 3, and falls through to strtod.
        if (i == length) return text[0] == '-' ? -whole : whole;
    }
    // The text comes with a length and need not end in a zero byte, which strtod needs; hence the
    // copy. A value beyond a double comes back as infinity, which RawNumber refuses.
    return std::strtod(std::string(text, length).c_str(), nullptr);
}
}  // namespace

// Builds the node list from the parser's events.
struct PeerMessageBuilder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PeerMessageBuilder> {
    // A container still being read, held by index: a pointer would dangle when nodes_ grows and
    // moves its elements.
    struct Open {
        std::uint32_t node;
    };

    explicit PeerMessageBuilder(PeerMessageDocument& document) : document(document) {}

    PeerMessageDocument& document;
    std::vector<Open> open;
    // The last member name read. The next add inside an object takes it, so a nested object may
    // overwrite it afterwards: its own node already carries its name.
    const char* key = "";
    std::uint32_t keyLength = 0;
    std::string failure;

    // Appends a node and links it as the last child of the innermost open container. The returned
    // reference holds only until the next add, which may move the list.
    PeerMessageDocument::Node& add(PeerMessageDocument::Kind kind, const char* text, std::size_t length) {
        PeerMessageDocument::Node node;
        node.document_ = &document;
        node.kind_ = kind;
        node.text_ = text;
        node.textLength_ = static_cast<std::uint32_t>(length);
        const auto index = static_cast<std::uint32_t>(document.nodes_.size());
        if (!open.empty()) {
            PeerMessageDocument::Node& container = document.nodes_[open.back().node];
            if (container.kind_ == PeerMessageDocument::Kind::Object) {
                node.key_ = key;
                node.keyLength_ = keyLength;
                // The sketch packs length, first byte and last byte: for "x" it is 1, 0x78, 0x78,
                // so 0x17878. find compares this number before it compares the bytes.
                node.keySketch_ = PeerMessageDocument::sketchOf(std::string_view(key, keyLength));
            }
            // The count tells whether there is a first child, since an index of 0 is also the
            // default. For [5,7] the array is node 0, firstChild_ becomes 1, lastChild_ 2, and
            // nodes 1 and 2 point at each other.
            if (container.count_ == 0) {
                container.firstChild_ = index;
            } else {
                document.nodes_[container.lastChild_].nextSibling_ = index;
                node.previousSibling_ = container.lastChild_;
            }
            container.lastChild_ = index;
            ++container.count_;
        }
        // Pushed last, because growing the list would invalidate the container reference used
        // above.
        document.nodes_.push_back(node);
        return document.nodes_.back();
    }

    // Well-formed UTF-8 only (an escaped half of a surrogate pair comes out
    // as bytes that are not).
    bool checkText(const char* str, rapidjson::SizeType length) {
        if (isWellFormedUtf8(reinterpret_cast<const unsigned char*>(str), length)) return true;
        failure = "Invalid encoding in string.";
        return false;
    }

    static bool isWellFormedUtf8(const unsigned char* text, std::size_t length) {
        std::size_t i = 0;
        while (i < length) {
            const unsigned char lead = text[i];
            if (lead < 0x80) {
                ++i;
                continue;
            }
            // The second byte's range by the lead byte, then plain continuation bytes.
            unsigned char low = 0x80;
            unsigned char high = 0xBF;
            std::size_t tail = 0;
            // The lead bytes 0xC0 and 0xC1 could only spell ASCII in two bytes, and 0x80 to 0xBF
            // are continuation bytes, so both groups end in the refusal below.
            if (lead >= 0xC2 && lead <= 0xDF) {
                tail = 1;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                tail = 2;
                // The narrowed ranges shut out longer spellings of shorter characters (after 0xE0
                // and 0xF0), surrogates (after 0xED) and values above U+10FFFF (after 0xF4).
                if (lead == 0xE0) low = 0xA0;
                if (lead == 0xED) high = 0x9F;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                tail = 3;
                if (lead == 0xF0) low = 0x90;
                if (lead == 0xF4) high = 0x8F;
            } else {
                return false;
            }
            // The length is tested first, so a character cut short is refused before its bytes are
            // read: lead 0xE2 with one byte after it has 2 bytes left and a tail of 2, and fails.
            if (length - i <= tail || text[i + 1] < low || text[i + 1] > high) return false;
            for (std::size_t k = 2; k <= tail; ++k) {
                if (text[i + k] < 0x80 || text[i + k] > 0xBF) return false;
            }
            i += tail + 1;
        }
        return true;
    }

    bool openContainer(PeerMessageDocument::Kind kind) {
        // Tested before the node is added: the 512th level opens, the 513th stops the parse.
        if (open.size() >= kMaxDepth) {
            failure = "JSON nested deeper than 512 levels";
            return false;
        }
        // Added before it is pushed, so that the container is linked to its parent and not to
        // itself.
        add(kind, "", 0);
        open.push_back(Open{static_cast<std::uint32_t>(document.nodes_.size() - 1)});
        return true;
    }

    bool Null() {
        add(PeerMessageDocument::Kind::Null, "null", 4);
        return true;
    }
    bool Bool(bool b) {
        add(PeerMessageDocument::Kind::Boolean, b ? "true" : "false", b ? 4 : 5);
        return true;
    }
    double addNumber(const char* text, std::size_t length, double value) {
        add(PeerMessageDocument::Kind::Number, text, length).number_ = value;
        return value;
    }

    // An infinite value, as from "1e999", stops the parser. Its node is in the list by then, but
    // parse clears the list on failure.
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        if (std::isinf(addNumber(str, length, valueOf(str, length)))) {
            failure = "Number too big to be stored in double: " + std::string(str, length);
            return false;
        }
        return true;
    }
    bool String(const char* str, rapidjson::SizeType length, bool) {
        if (!checkText(str, length)) return false;
        add(PeerMessageDocument::Kind::String, str, length);
        return true;
    }
    bool Key(const char* str, rapidjson::SizeType length, bool) {
        if (!checkText(str, length)) return false;
        key = str;
        keyLength = length;
        return true;
    }
    bool StartObject() { return openContainer(PeerMessageDocument::Kind::Object); }
    bool EndObject(rapidjson::SizeType) {
        open.pop_back();
        return true;
    }
    bool StartArray() { return openContainer(PeerMessageDocument::Kind::Array); }
    bool EndArray(rapidjson::SizeType) {
        open.pop_back();
        return true;
    }
};

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One pass over a plain text; any other text is given up on at once.
class PlainScanner {
public:
    PlainScanner(const char* at, PeerMessageBuilder& builder) : at_(at), builder_(builder) {}

    // Reads one value and leaves at_ just behind it. No length is checked: the zero bytes after
    // the copy match no case and no digit, so the end of the text makes number() fail.
    bool value() {
        skipSpace();
        switch (*at_) {
            case '{': return object();
            case '[': return array();
            case '"': {
                const char* begin = ++at_;
                if (!string()) return false;
                // at_ is past the closing quotation mark, so the length leaves that mark out. No
                // encoding check is needed, since string() lets only ASCII through.
                builder_.add(PeerMessageDocument::Kind::String, begin, static_cast<std::size_t>(at_ - 1 - begin));
                return true;
            }
            case 't': return literal("true", PeerMessageDocument::Kind::Boolean);
            case 'f': return literal("false", PeerMessageDocument::Kind::Boolean);
            case 'n': return literal("null", PeerMessageDocument::Kind::Null);
            default: return number();
        }
    }

private:
    void skipSpace() {
        while (isSpace(*at_)) ++at_;
    }

    // Up to the closing quotation mark, which it passes.
    bool string() {
        for (;; ++at_) {
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            // The control character test also catches the zero byte at the end, which stops the
            // loop on an unclosed string.
            if (c < 0x20 || c >= 0x80 || c == '\\') return false;
        }
    }

    bool literal(const char* word, PeerMessageDocument::Kind kind) {
        const std::size_t length = std::strlen(word);
        if (std::strncmp(at_, word, length) != 0) return false;
        builder_.add(kind, word, length);
        at_ += length;
        return true;
    }

    bool number() {
        const char* begin = at_;
        if (*at_ == '-') ++at_;
        const char* digits = at_;
        while (*at_ >= '0' && *at_ <= '9') ++at_;
        const std::size_t count = static_cast<std::size_t>(at_ - digits);
        // "0" passes, while "07", a lone minus and 16 digits are left to the full parser, which
        // decides whether they are valid.
        if (count == 0 || count > 15 || (count > 1 && *digits == '0')) return false;
        if (*at_ == '.' || *at_ == 'e' || *at_ == 'E') return false;
        double whole = 0.0;
        for (const char* d = digits; d < at_; ++d) whole = whole * 10.0 + (*d - '0');
        builder_.addNumber(begin, static_cast<std::size_t>(at_ - begin), *begin == '-' ? -whole : whole);
        return true;
    }

    bool object() {
        if (!open(PeerMessageDocument::Kind::Object)) return false;
        ++at_;
        skipSpace();
        if (*at_ == '}') return close();
        for (;;) {
            skipSpace();
            if (*at_ != '"') return false;
            const char* key = ++at_;
            if (!string()) return false;
            // Set right before value(), whose first add takes the name.
            builder_.key = key;
            builder_.keyLength = static_cast<std::uint32_t>(at_ - 1 - key);
            skipSpace();
            if (*at_++ != ':' || !value()) return false;
            skipSpace();
            if (*at_ == '}') return close();
            if (*at_++ != ',') return false;
        }
    }

    bool array() {
        if (!open(PeerMessageDocument::Kind::Array)) return false;
        ++at_;
        skipSpace();
        if (*at_ == ']') return close();
        for (;;) {
            // After a comma a value must follow: in "[1,]" the bracket reaches number(), which
            // finds no digit and gives up.
            if (!value()) return false;
            skipSpace();
            if (*at_ == ']') return close();
            if (*at_++ != ',') return false;
        }
    }

    bool open(PeerMessageDocument::Kind kind) { return builder_.openContainer(kind); }

    bool close() {
        ++at_;
        builder_.open.pop_back();
        return true;
    }

    const char* at_;
    PeerMessageBuilder& builder_;
};

}  // namespace

bool PeerMessageDocument::parsePlain() {
    PeerMessageBuilder builder(*this);
    PlainScanner scanner(buffer_.data(), builder);
    if (scanner.value()) return true;
    // The scanner writes nothing into the buffer, so the next parser finds the text unchanged;
    // only the nodes of the broken-off pass must go.
    nodes_.clear();
    return false;
}

bool PeerMessageDocument::parse(const std::string& text, std::string* problem) {
    nodes_.clear();
    // A guess to spare regrowth: 1200 bytes reserve 164 nodes. A text with more nodes still works,
    // as links are indexes.
    nodes_.reserve(64 + text.size() / 12);
    buffer_.assign(text);
    buffer_.append(kEndBytes, '\0');
    if (parsePlain()) return true;
    PeerMessageBuilder builder(*this);
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(&buffer_[0]);
    const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
    if (result.IsError() || nodes_.empty()) {
        if (problem != nullptr) {
            // The builder's own reason comes first, because when a handler stops the parser
            // rapidjson only knows that it was terminated.
            const std::string why = !builder.failure.empty() ? builder.failure
                                    : result.IsError()       ? rapidjson::GetParseError_En(result.Code())
                                                             : "no value";
            *problem = "JSON parse error: " + why + " (at offset " + std::to_string(result.Offset()) + ")";
        }
        nodes_.clear();
        return false;
    }
    return true;
}

std::string_view PeerMessageDocument::Node::text() const { return std::string_view(text_, textLength_); }

const PeerMessageDocument::Node* PeerMessageDocument::Node::at(std::size_t index) const {
    if (kind_ != Kind::Array || index >= count_) return nullptr;
    std::uint32_t child = firstChild_;
    // Each step follows one link, so the cost grows with the index.
    for (std::size_t i = 0; i < index; ++i) child = document_->nodes_[child].nextSibling_;
    return &document_->nodes_[child];
}

const PeerMessageDocument::Node* PeerMessageDocument::Node::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    // From the last member back: a repeated key keeps its last value.
    const std::uint32_t sketch = sketchOf(key);
    std::uint32_t child = lastChild_;
    // Bounded by the count, so an empty object ends at once and its lastChild_ of 0, which would
    // be the root, is not looked at.
    for (std::uint32_t i = 0; i < count_; ++i) {
        const Node& member = document_->nodes_[child];
        if (member.keySketch_ == sketch && std::string_view(member.key_, member.keyLength_) == key) return &member;
        child = member.previousSibling_;
    }
    return nullptr;
}
