#pragma once
#include <string>

#include "parents/template/Fragment.h"

namespace NL {
namespace Template {
namespace Private {

// A property's place: written as its value in the properties given,
// nothing when it is not set there.
class Property : public Fragment {
public:
    explicit Property(std::string name) : name_(std::move(name)) {}
    void render(std::ostream& out, const Dictionary& properties) const override;
    Fragment* copy() const override { return new Property(name_); }

private:
    std::string name_;
};

}  // namespace Private
}  // namespace Template
}  // namespace NL
