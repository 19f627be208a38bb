/*
 * Parses XML in one forward pass by recursive descent: parse builds a Parser, document skips what
 * stands before the root, and element fills one Element and calls itself for the children. The
 * steps share p_, the byte offset of the next unread character, and move it past what they
 * consume. Failure is signalled by returning false, and error keeps the first reason recorded. The
 * lookups on Element then search the finished tree in file order.
 */
#include "engine/XmlReader.h"

#include <cstdlib>
#include <cstring>

#include "engine/Utf16Text.h"

namespace {

// Bounds the recursion of element, so deep input ends in an error instead of exhausting the stack.
// The root has depth 0: 256 levels below it are accepted, the next is refused.
constexpr int kMaxDepth = 256;

// Keeps a reference to the text, which must outlive the parser. One parser serves one document, as
// p_ and error are not reset.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool document(XmlReader::Element& root) {
        // Steps over a UTF-8 byte order mark, since element accepts nothing but '<' as its first
        // character.
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) p_ = 3;
        skipMisc();
        if (!element(root, 0)) return false;
        skipMisc();
        // Only one root is allowed: "<a/><b/>" stops here at offset 4.
        if (p_ < s_.size()) return fail("text after the root element");
        return true;
    }

    std::string error;

private:
    const std::string& s_;
    std::size_t p_ = 0;

    // Returns false in every case so that callers can write "return fail(...)". A later, more
    // general failure does not replace the first reason.
    bool fail(const std::string& why) {
        if (error.empty()) error = why + " at offset " + std::to_string(p_);
        return false;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // A name is whatever runs up to one of these delimiters, not checked further; bytes of
    // non-ASCII characters pass.
    static bool isNameChar(char c) {
        return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'';
    }
    void skipSpace() {
        while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
    }
    // If the marker is missing p_ stays put, so the reported offset is where the unclosed
    // construct begins.
    bool skipPast(const char* marker) {
        std::size_t end = s_.find(marker, p_);
        if (end == std::string::npos) return fail(std::string("unterminated, expected ") + marker);
        p_ = end + std::strlen(marker);
        return true;
    }
    // Spaces, comments, declarations, doctype, processing instructions.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            // compare accepts p_ equal to the size and takes just the characters left, so no
            // length check is needed near the end.
            if (s_.compare(p_, 4, "<!--") == 0) {
                if (!skipPast("-->")) return false;
            } else if (s_.compare(p_, 2, "<?") == 0) {
                if (!skipPast("?>")) return false;
            } else if (s_.compare(p_, 9, "<!DOCTYPE") == 0) {
                if (!skipPast(">")) return false;
            } else {
                return true;
            }
        }
    }

    // Works on a cut-out copy while p_ stays at the start of that stretch, so an error's offset
    // points there and not at the entity. Output is not scanned again: "&amp;lt;" becomes "&lt;".
    bool decode(const std::string& raw, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            std::size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return fail("an unterminated entity");
            std::string entity = raw.substr(i + 1, semi - i - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                char* end = nullptr;
                bool hex = entity[1] == 'x' || entity[1] == 'X';
                unsigned long cp = std::strtoul(entity.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
                // strtoul stops at the first character that is no digit, so *end shows whether the
                // whole reference was used. "&#x41;" is read in base 16 as 65, "A"; "&#12z;" is
                // refused, and "&#x;" fails as 0.
                if (end == nullptr || *end != '\0' || cp == 0 || cp > 0x10FFFF) return fail("a bad character reference");
                Utf16Text::appendUtf8(out, static_cast<char32_t>(cp));
            } else {
                return fail("an unknown entity &" + entity + ";");
            }
            // The loop's own increment then steps past the semicolon.
            i = semi;
        }
        return true;
    }
    bool name(std::string& out) {
        std::size_t start = p_;
        while (p_ < s_.size() && isNameChar(s_[p_])) ++p_;
        if (p_ == start) return fail("a name was expected");
        out = s_.substr(start, p_ - start);
        return true;
    }

    // Expects p_ on the opening '<' and, on success, leaves it just behind the element's end.
    bool element(XmlReader::Element& e, int depth) {
        if (depth > kMaxDepth) return fail("elements nested too deeply");
        if (p_ >= s_.size() || s_[p_] != '<') return fail("an element was expected");
        ++p_;
        if (!name(e.name)) return false;
        for (;;) {
            skipSpace();
            if (p_ >= s_.size()) return fail("an unterminated tag");
            if (s_.compare(p_, 2, "/>") == 0) {
                p_ += 2;
                return true;
            }
            if (s_[p_] == '>') {
                ++p_;
                break;
            }
            std::string key;
            if (!name(key)) return false;
            skipSpace();
            if (p_ >= s_.size() || s_[p_] != '=') return fail("'=' expected after " + key);
            ++p_;
            skipSpace();
            if (p_ >= s_.size() || (s_[p_] != '"' && s_[p_] != '\'')) return fail("a quoted value expected");
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside. It is cut out before decoding, so &quot; cannot end it.
            char quote = s_[p_++];
            std::size_t end = s_.find(quote, p_);
            if (end == std::string::npos) return fail("an unterminated attribute value");
            std::string value;
            if (!decode(s_.substr(p_, end - p_), value)) return false;
            p_ = end + 1;
            // Repeated keys are all kept; attribute() returns the first.
            e.attributes.emplace_back(key, value);
        }
        // Content up to the closing tag.
        for (;;) {
            if (p_ >= s_.size()) return fail("</" + e.name + "> missing");
            // The special openings are tested before the plain '<' below, which would take them
            // for a child element.
            if (s_.compare(p_, 2, "</") == 0) {
                p_ += 2;
                std::string closing;
                if (!name(closing)) return false;
                if (closing != e.name) return fail("</" + e.name + "> expected, found </" + closing + ">");
                skipSpace();
                if (p_ >= s_.size() || s_[p_] != '>') return fail("an unterminated closing tag");
                ++p_;
                return true;
            }
            if (s_.compare(p_, 4, "<!--") == 0 || s_.compare(p_, 2, "<?") == 0) {
                if (!skipMisc()) return false;
                continue;
            }
            if (s_.compare(p_, 9, "<![CDATA[") == 0) {
                std::size_t end = s_.find("]]>", p_ + 9);
                if (end == std::string::npos) return fail("an unterminated CDATA section");
                // Copied without decoding, so "&amp;" stays five characters here. The 9 is the
                // length of the opening marker.
                e.text += s_.substr(p_ + 9, end - p_ - 9);
                p_ = end + 3;
                continue;
            }
            if (s_[p_] == '<') {
                e.children.emplace_back();
                // The reference to the new child stays valid because the recursive call adds only
                // to that child's own list.
                if (!element(e.children.back(), depth + 1)) return false;
                continue;
            }
            std::size_t end = s_.find('<', p_);
            // With no further '<' the rest is taken as text, and the next round reports the
            // missing closing tag. Text around children is joined: "<a>x<b/>y</a>" gives "xy".
            if (end == std::string::npos) end = s_.size();
            std::string text;
            if (!decode(s_.substr(p_, end - p_), text)) return false;
            e.text += text;
            p_ = end;
        }
    }
};

}  // namespace

std::string XmlReader::Element::attribute(const std::string& key, const std::string& fallback) const {
    for (const auto& a : attributes) {
        if (a.first == key) return a.second;
    }
    return fallback;
}

bool XmlReader::Element::hasAttribute(const std::string& key) const {
    for (const auto& a : attributes) {
        if (a.first == key) return true;
    }
    return false;
}

// The pointer leads into children, so changing that vector can invalidate it.
const XmlReader::Element* XmlReader::Element::child(const std::string& childName) const {
    for (const Element& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

bool XmlReader::parse(const std::string& text, Element& root, std::string& error) {
    Parser parser(text);
    // Clears results of an earlier parse. After a failure root holds whatever was read up to that
    // point.
    root = Element();
    bool ok = parser.document(root);
    error = parser.error;
    return ok;
}
