#pragma once
#include <cstddef>
#include <string>

namespace NL {
namespace Template {
namespace Private {

// Reads one template text from its start. Tags are written byte for byte
// with single blanks: "{% block NAME %}", "{% endblock %}",
// "{% include NAME %}" and "{{ NAME }}", a NAME being zero or more of
// A-Z, a-z, 0-9, ".", "/" and "_". Anything else, a malformed tag too, is
// text; text just before a tag comes first and the tag waits for the next
// call.
class Tokenizer {
public:
    enum TokenType { kEnd = 0, kText = 1, kBlock = 2, kEndBlock = 3, kInclude = 4, kProperty = 5 };
    struct Token {
        TokenType type;
        std::string value;  // the text, the NAME, or empty
    };

    explicit Tokenizer(const std::string& text);
    Token next();

private:
    bool tagAt(std::size_t at, Token& tag, std::size_t& after) const;
    // The NAME from `at` followed by `closing`; false when the closing does not follow.
    bool nameThen(std::size_t at, const char* closing, std::string& name, std::size_t& after) const;
    bool startsWith(std::size_t at, const char* prefix) const;

    const std::string text_;
    std::size_t length_;
    std::size_t position_ = 0;
    bool pending_ = false;
    Token pendingToken_{kEnd, std::string()};
};

}  // namespace Private
}  // namespace Template
}  // namespace NL
