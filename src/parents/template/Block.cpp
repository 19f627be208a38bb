/*
 * Writes a named block once, once per copy, or not at all when disabled.
 */
#include "parents/template/Block.h"

namespace NL {
namespace Template {

void Block::render(std::ostream& out, const Private::Dictionary&) const {
    if (!enabled_) return;
    if (!repeated_) {
        renderFragments(out);
        return;
    }
    // Each copy is its own dictionary, so its values can differ from its siblings'. After a repeat
    // of 0 nothing is written.
    for (const auto& copy : copies_) copy->render(out, *copy);
}

Private::Fragment* Block::copy() const {
    Block* block = new Block(name_);
    copyInto(*block);
    return block;
}

void Block::repeat(std::size_t count) {
    repeated_ = true;
    copies_.clear();
    for (std::size_t i = 0; i < count; ++i) copies_.emplace_back(static_cast<Block*>(copy()));
}

Block& Block::operator[](std::size_t index) { return *copies_.at(index); }

}  // namespace Template
}  // namespace NL
