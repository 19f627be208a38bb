#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parsed text of one peer message, read the way the JSON layer reads a
// text (the same parser and rules: UTF-8 checked, numbers kept as their
// literal text, no number beyond a double, at most 512 levels, the text
// after the first value not looked at, a repeated key keeping its last
// value), but kept as one flat list of nodes in one buffer, so that a whole
// board of 36 cells parses in microseconds: the texts stay in a copy of the
// message (parsed in place) instead of a value each. GameStructUtil reads
// records from it as from a JSON value.
class PeerMessageDocument {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

    class Node {
    public:
        Kind kind() const { return kind_; }
        bool isObject() const { return kind_ == Kind::Object; }
        bool isArray() const { return kind_ == Kind::Array; }
        bool isNumber() const { return kind_ == Kind::Number; }
        bool isBoolean() const { return kind_ == Kind::Boolean; }
        // The literal text of a string, number, true, false or null.
        std::string_view text() const;
        bool flag() const { return kind_ == Kind::Boolean && text() == "true"; }
        // The value of a number's text (read once, as it was parsed).
        double number() const { return number_; }
        // Entries of an array, members of an object.
        std::size_t size() const { return count_; }
        // The entry at the index of an array (null past its end).
        const Node* at(std::size_t index) const;
        // The member of an object (its last value when repeated), or null.
        const Node* find(std::string_view key) const;

    private:
        friend class PeerMessageDocument;
        friend struct PeerMessageBuilder;
        const PeerMessageDocument* document_ = nullptr;
        double number_ = 0.0;
        const char* text_ = "";
        const char* key_ = "";
        std::uint32_t textLength_ = 0;
        std::uint32_t keyLength_ = 0;
        // The key's length and its first and last bytes, compared before the key.
        std::uint32_t keySketch_ = 0;
        Kind kind_ = Kind::Null;
        std::uint32_t firstChild_ = 0;
        std::uint32_t lastChild_ = 0;
        std::uint32_t nextSibling_ = 0;  // 0: none (the root is no one's sibling)
        std::uint32_t previousSibling_ = 0;
        std::uint32_t count_ = 0;
    };

    PeerMessageDocument() = default;
    // The nodes point back at their document.
    PeerMessageDocument(const PeerMessageDocument&) = delete;
    PeerMessageDocument& operator=(const PeerMessageDocument&) = delete;

    // False, saying why, for a text that is not one JSON value.
    bool parse(const std::string& text, std::string* problem = nullptr);
    // The value read; valid after a parse that answered true.
    const Node& root() const { return nodes_.front(); }

    static std::uint32_t sketchOf(std::string_view key) {
        return key.empty() ? 0u
                           : static_cast<std::uint32_t>(key.size() << 16) |
                                 (static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 8) |
                                 static_cast<unsigned char>(key.back());
    }

private:
    friend struct PeerMessageBuilder;
    // The plain texts peers write (no escape, no byte beyond ASCII, whole
    // numbers of up to 15 digits without a leading zero), read in one pass;
    // false for anything else, which the JSON parser reads.
    bool parsePlain();
    std::vector<Node> nodes_;
    // The message's text, parsed in place; its strings end where they are.
    std::string buffer_;
};
