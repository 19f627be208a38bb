#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "parents/template/Dictionary.h"
#include "parents/template/Fragment.h"

namespace NL {
namespace Template {

class Block;

// An ordered list of fragments that it owns, with properties of its own:
// its fragments are written with its own properties whatever it is given,
// so a property is looked up in the innermost node that holds it.
class Node : public Private::Fragment, public Private::Dictionary {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    void render(std::ostream& out, const Private::Dictionary& properties) const override;
    Fragment* copy() const override;
    // The first direct child block of that name; throws "Block not found".
    Block& block(const std::string& name) const;

    // Takes ownership.
    void append(Private::Fragment* fragment);

protected:
    void copyInto(Node& target) const;
    void clearFragments() { fragments_.clear(); }
    void renderFragments(std::ostream& out) const;

private:
    std::vector<std::unique_ptr<Private::Fragment>> fragments_;
};

}  // namespace Template
}  // namespace NL
