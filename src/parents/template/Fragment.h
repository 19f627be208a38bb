#pragma once
#include <ostream>
#include <string>

namespace NL {
namespace Template {
namespace Private {

class Dictionary;

// One element of a parsed template: it writes itself with the properties
// it is given and copies itself whole.
class Fragment {
public:
    virtual void render(std::ostream& out, const Dictionary& properties) const = 0;
    virtual ~Fragment() = default;
    // A full recursive copy that the caller owns.
    virtual Fragment* copy() const = 0;
    virtual bool isBlockNamed(const std::string&) const { return false; }
};

}  // namespace Private
}  // namespace Template
}  // namespace NL
