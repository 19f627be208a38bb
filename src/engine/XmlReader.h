#pragma once
#include <string>
#include <utility>
#include <vector>

// A small reader for the XML of asset files (tile maps): elements with their
// attributes, child elements and text. The declaration, comments, the doctype
// and processing instructions are skipped; CDATA sections are text; the five
// predefined entities and numeric character references are decoded.
class XmlReader {
public:
    struct Element {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;  // in file order
        std::vector<Element> children;
        std::string text;  // the element's own character data, concatenated

        // The attribute's value, or `fallback` when absent.
        std::string attribute(const std::string& key, const std::string& fallback = "") const;
        bool hasAttribute(const std::string& key) const;
        // The first child of that name, or null.
        const Element* child(const std::string& childName) const;
    };

    // False with a reason in `error` (and the byte offset) on malformed input.
    static bool parse(const std::string& text, Element& root, std::string& error);
};
