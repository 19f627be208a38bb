/*
 * Writes, copies and searches a tree of owned fragments. Rendering hands each child this node as
 * its dictionary. Copying is deep: the properties are assigned first, then each child's own copy()
 * is appended in order, so a copy shares no fragment with its source.
 */
#include "parents/template/Node.h"

#include "parents/template/Block.h"

namespace NL {
namespace Template {

void Node::render(std::ostream& out, const Private::Dictionary&) const { renderFragments(out); }

void Node::renderFragments(std::ostream& out) const {
    for (const auto& fragment : fragments_) fragment->render(out, *this);
}

Private::Fragment* Node::copy() const {
    Node* node = new Node();
    copyInto(*node);
    return node;
}

void Node::copyInto(Node& target) const {
    static_cast<Private::Dictionary&>(target) = *this;
    for (const auto& fragment : fragments_) target.append(fragment->copy());
}

Block& Node::block(const std::string& name) const {
    for (const auto& fragment : fragments_) {
        if (fragment->isBlockNamed(name)) return static_cast<Block&>(*fragment);
    }
    throw "Block not found";
}

void Node::append(Private::Fragment* fragment) { fragments_.emplace_back(fragment); }

}  // namespace Template
}  // namespace NL
