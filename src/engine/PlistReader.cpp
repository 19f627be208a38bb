/*
 * Reads XML property lists into a tree of values with a small recursive-descent parser. `parse`
 * hands the text to a `Parser`, whose single cursor moves forward through tags while
 * `valueAfterOpen` and `containerOrScalar` call each other for nested containers. Numbers are
 * checked during parsing but stay as text until `asNumber` converts them. `numbersIn` works apart
 * from the parser and pulls floats out of any string.
 */
#include "engine/PlistReader.h"

#include <cstdlib>
#include <cstring>

namespace {

// Sheets nest a few levels; the parser recurses per level, so a bound keeps
// a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

// Serves one document per instance, since the cursor, depth and error are never reset. Its methods
// return false on failure, and callers pass that straight up without trying to recover.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool document(PlistReader::Value& out) {
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) p_ = 3;  // a byte-order mark
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing)) return false;
        if (name != "plist") {
            // A bare value without the plist wrapper is accepted too.
            return valueAfterOpen(name, selfClosing, out);
        }
        if (selfClosing) return fail("empty plist");
        skipMisc();
        std::string inner;
        if (!openTag(inner, selfClosing)) return false;
        if (!valueAfterOpen(inner, selfClosing, out)) return false;
        skipMisc();
        return closeTag("plist");
    }

    std::string error;

private:
    // Held by reference, so the text must outlive the parser.
    const std::string& s_;
    // Never goes past the text's size. The `compare` calls depend on this, because they throw when
    // their start lies beyond the end.
    std::size_t p_ = 0;
    int depth_ = 0;

    bool fail(const std::string& why) {
        // The first failure wins, so the message keeps the offset where the trouble began.
        if (error.empty()) error = why + " at offset " + std::to_string(p_);
        return false;
    }

    void skipSpace() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r')) ++p_;
    }

    // Whitespace, comments, the declaration and the doctype.
    void skipMisc() {
        for (;;) {
            skipSpace();
            // Comments are tested before the general `<!` case because they may contain `>`: in
            // `<!-- a > b -->` the other branch would stop in the middle.
            if (s_.compare(p_, 4, "<!--") == 0) {
                std::size_t end = s_.find("-->", p_ + 4);
                // An unterminated construct moves the cursor to the end of the text, where the
                // next tag read fails.
                p_ = end == std::string::npos ? s_.size() : end + 3;
            } else if (s_.compare(p_, 2, "<?") == 0 || s_.compare(p_, 2, "<!") == 0) {
                std::size_t end = s_.find('>', p_);
                p_ = end == std::string::npos ? s_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    bool openTag(std::string& name, bool& selfClosing) {
        skipMisc();
        // A closing tag is refused here, so the container loops look for `</` themselves before
        // asking for another element.
        if (p_ >= s_.size() || s_[p_] != '<' || (p_ + 1 < s_.size() && s_[p_ + 1] == '/')) {
            return fail("expected an element");
        }
        ++p_;
        std::size_t start = p_;
        // The name ends at whitespace, a slash or `>`, and attributes are skipped unread: `<plist
        // version="1.0">` gives "plist".
        while (p_ < s_.size() && s_[p_] != '>' && s_[p_] != '/' && s_[p_] != ' ' && s_[p_] != '\t' &&
               s_[p_] != '\n' && s_[p_] != '\r') {
            ++p_;
        }
        name = s_.substr(start, p_ - start);
        std::size_t end = s_.find('>', p_);
        if (end == std::string::npos || name.empty()) return fail("unterminated tag");
        // For `<true/>` the character before `>` is a slash. The index is valid because `<` always
        // comes before `>`.
        selfClosing = s_[end - 1] == '/';
        p_ = end + 1;
        return true;
    }

    bool closeTag(const std::string& name) {
        skipMisc();
        std::string expected = "</" + name;
        if (s_.compare(p_, expected.size(), expected) != 0) return fail("expected </" + name + ">");
        std::size_t end = s_.find('>', p_);
        if (end == std::string::npos) return fail("unterminated closing tag");
        p_ = end + 1;
        return true;
    }

    bool textUntilClose(const std::string& name, std::string& out) {
        // Text runs to the next `<`, which must begin the matching closing tag, so an element
        // nested in a scalar fails. Spaces around the text are kept.
        std::size_t end = s_.find('<', p_);
        if (end == std::string::npos) return fail("unterminated <" + name + ">");
        out = unescape(s_.substr(p_, end - p_));
        p_ = end;
        return closeTag(name);
    }

    // Decodes in a single pass, so the output is not decoded again: `&amp;lt;` becomes `&lt;` and
    // not `<`. An entity outside the table, such as `&#65;`, stays as written.
    static std::string unescape(const std::string& raw) {
        std::string out;
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            static const struct { const char* entity; char ch; } entities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (const auto& e : entities) {
                std::size_t n = std::strlen(e.entity);
                if (raw.compare(i, n, e.entity) == 0) {
                    out += e.ch;
                    // Skips all but one character of the entity; the loop's own increment takes
                    // the last.
                    i += n - 1;
                    matched = true;
                    break;
                }
            }
            if (!matched) out += '&';
        }
        return out;
    }

    static std::string trimmed(const std::string& t) {
        std::size_t b = t.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return "";
        std::size_t e = t.find_last_not_of(" \t\r\n");
        return t.substr(b, e - b + 1);
    }

    bool valueAfterOpen(const std::string& name, bool selfClosing, PlistReader::Value& out) {
        // Scalars count as a level too: 64 nested values are read and the 65th fails.
        if (depth_ >= kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        ++depth_;
        // The result is stored so that the depth is lowered on failure as well as on success.
        const bool read = containerOrScalar(name, selfClosing, out);
        --depth_;
        return read;
    }

    bool containerOrScalar(const std::string& name, bool selfClosing, PlistReader::Value& out) {
        using V = PlistReader::Value;
        if (name == "true" || name == "false") {
            out.kind = V::BOOLEAN;
            out.flag = name == "true";
            out.text = name;
            // Accepts both `<true/>` and `<true></true>`.
            return selfClosing || closeTag(name);
        }
        if (name == "dict") {
            out.kind = V::DICT;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (s_.compare(p_, 2, "</") == 0) return closeTag("dict");
                std::string keyTag;
                bool keyClosed = false;
                if (!openTag(keyTag, keyClosed)) return false;
                if (keyTag != "key") return fail("expected <key> in <dict>");
                std::string key;
                // A self-closed `<key/>` stands for an empty key.
                if (!keyClosed && !textUntilClose("key", key)) return false;
                std::string valueTag;
                bool valueClosed = false;
                if (!openTag(valueTag, valueClosed)) return false;
                V member;
                if (!valueAfterOpen(valueTag, valueClosed, member)) return false;
                // Members keep file order, and repeated keys are all stored; `find` returns the
                // first of them.
                out.members.emplace_back(key, std::move(member));
            }
        }
        if (name == "array") {
            out.kind = V::ARRAY;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (s_.compare(p_, 2, "</") == 0) return closeTag("array");
                std::string itemTag;
                bool itemClosed = false;
                if (!openTag(itemTag, itemClosed)) return false;
                V item;
                if (!valueAfterOpen(itemTag, itemClosed, item)) return false;
                out.items.push_back(std::move(item));
            }
        }
        // The content of data and date elements is kept as plain text, without decoding.
        if (name == "string" || name == "data" || name == "date") {
            out.kind = V::STRING;
            return selfClosing || textUntilClose(name, out.text);
        }
        if (name == "integer" || name == "real") {
            out.kind = name == "integer" ? V::INTEGER : V::REAL;
            if (selfClosing) return fail("empty <" + name + ">");
            if (!textUntilClose(name, out.text)) return false;
            // strtod skips leading spaces but stops at trailing ones, so without the trim " 12 "
            // would fail the end check below.
            out.text = trimmed(out.text);
            char* end = nullptr;
            // Only the end position matters here: the whole text must be consumed, so "12px" is
            // refused.
            std::strtod(out.text.c_str(), &end);
            if (out.text.empty() || end == nullptr || *end != '\0') return fail("bad number \"" + out.text + "\"");
            return true;
        }
        return fail("unknown element <" + name + ">");
    }
};

}  // namespace

// The pointer refers into this value's own members and goes stale when they change or the value is
// destroyed.
const PlistReader::Value* PlistReader::Value::find(const std::string& key) const {
    if (kind != DICT) return nullptr;
    for (const auto& m : members) {
        if (m.first == key) return &m.second;
    }
    return nullptr;
}

double PlistReader::Value::asNumber() const {
    // atof reads a leading number and gives 0 when there is none, so the string "12px" yields 12
    // and "abc" yields 0.
    if (kind == STRING || kind == INTEGER || kind == REAL) return std::atof(text.c_str());
    if (kind == BOOLEAN) return flag ? 1.0 : 0.0;
    return 0.0;
}

bool PlistReader::Value::asBool() const {
    if (kind == BOOLEAN) return flag;
    if (kind == INTEGER || kind == REAL) return asNumber() != 0.0;
    // The words match in exact case only; other strings count as true when they start with a
    // nonzero number, so "1" is true while "no" and "0" are false.
    if (kind == STRING) return text == "true" || text == "YES" || asNumber() != 0.0;
    return false;
}

bool PlistReader::parse(const std::string& text, Value& out, std::string& error) {
    Parser parser(text);
    // Parsing goes into a local value, so on failure `out` keeps its former content and only
    // `error` is written.
    Value parsed;
    if (!parser.document(parsed)) {
        error = parser.error;
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::vector<float> PlistReader::numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* c = text.c_str();
    while (*c != '\0') {
        // Only characters that can begin a number are tried; braces, commas and letters are
        // stepped over. "{{2,3},{40,50}}" gives 2, 3, 40, 50, and "10-5" gives 10 and -5.
        if ((*c >= '0' && *c <= '9') || *c == '-' || *c == '+' || *c == '.') {
            char* end = nullptr;
            float v = std::strtof(c, &end);
            // A lone sign or dot converts nothing and leaves `end` at `c`; the step below then
            // moves past it, so the loop always advances.
            if (end != c) {
                numbers.push_back(v);
                c = end;
                continue;
            }
        }
        ++c;
    }
    return numbers;
}
