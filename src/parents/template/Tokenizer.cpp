/*
 * Cuts a template text into text and tag tokens in one forward pass. next() tries tagAt() at each
 * position; on a match it returns the text gathered before the tag, if there is any, and keeps the
 * tag for the following call. Once the text is used up, each call gives kEnd.
 */
#include "parents/template/Tokenizer.h"

#include <cstring>

namespace NL {
namespace Template {
namespace Private {

namespace {
bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '/' ||
           c == '_';
}
}  // namespace

Tokenizer::Tokenizer(const std::string& text) : text_(text), length_(text.size()) {}

Tokenizer::Token Tokenizer::next() {
    // Comes before the end test: when a tag closes the text, position_ already equals length_
    // while the tag is still owed.
    if (pending_) {
        pending_ = false;
        return pendingToken_;
    }
    if (position_ >= length_) return Token{kEnd, std::string()};
    const std::size_t start = position_;
    while (position_ < length_) {
        Token tag{kEnd, std::string()};
        std::size_t after = 0;
        if (tagAt(position_, tag, after)) {
            // For "Hi {{ name }}!" the tag is found at 3 and ends at 13: this call returns "Hi ",
            // the next the property "name", the one after that "!".
            const std::size_t textEnd = position_;
            position_ = after;
            if (textEnd == start) return tag;
            pendingToken_ = tag;
            pending_ = true;
            return Token{kText, text_.substr(start, textEnd - start)};
        }
        ++position_;
    }
    return Token{kText, text_.substr(start)};
}

bool Tokenizer::tagAt(std::size_t at, Token& tag, std::size_t& after) const {
    std::string name;
    if (startsWith(at, "{% block ") && nameThen(at + 9, " %}", name, after)) {
        tag = Token{kBlock, name};
        return true;
    }
    if (startsWith(at, "{% endblock %}")) {
        tag = Token{kEndBlock, std::string()};
        after = at + 14;
        return true;
    }
    if (startsWith(at, "{% include ") && nameThen(at + 11, " %}", name, after)) {
        tag = Token{kInclude, name};
        return true;
    }
    if (startsWith(at, "{{ ") && nameThen(at + 3, " }}", name, after)) {
        tag = Token{kProperty, name};
        return true;
    }
    return false;
}

bool Tokenizer::nameThen(std::size_t at, const char* closing, std::string& name, std::size_t& after) const {
    std::size_t end = at;
    while (end < length_ && isNameCharacter(text_[end])) ++end;
    if (!startsWith(end, closing)) return false;
    name = text_.substr(at, end - at);
    after = end + std::strlen(closing);
    return true;
}

bool Tokenizer::startsWith(std::size_t at, const char* prefix) const {
    const std::size_t size = std::strlen(prefix);
    // The bounds come first: an `at` past the end would wrap the unsigned subtraction and make
    // compare() throw.
    return at <= length_ && length_ - at >= size && text_.compare(at, size, prefix) == 0;
}

}  // namespace Private
}  // namespace Template
}  // namespace NL
