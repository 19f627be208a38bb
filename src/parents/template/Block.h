#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "parents/template/Node.h"

namespace NL {
namespace Template {

// A named node that can be hidden or written once per copy. `repeat` (n)
// makes n fresh copies of the block as it is at that moment (its
// properties and fragments, each copy enabled and not repeated); properties
// set on the block afterwards do not reach them.
class Block : public Node {
public:
    explicit Block(std::string name) : name_(std::move(name)) {}

    bool isBlockNamed(const std::string& name) const override { return name == name_; }
    void render(std::ostream& out, const Private::Dictionary& properties) const override;
    Fragment* copy() const override;

    void enable() { enabled_ = true; }
    void disable() { enabled_ = false; }
    void repeat(std::size_t count);
    // The copy of that index; throws std::out_of_range past the last.
    Block& operator[](std::size_t index);

    const std::string& name() const { return name_; }
    bool isEnabled() const { return enabled_; }
    bool isRepeated() const { return repeated_; }

protected:
    void clearCopies() { copies_.clear(); }

private:
    std::string name_;
    bool enabled_ = true;
    bool repeated_ = false;
    std::vector<std::unique_ptr<Block>> copies_;
};

}  // namespace Template
}  // namespace NL
