#pragma once
#include <string>

#include "parents/template/Fragment.h"

namespace NL {
namespace Template {
namespace Private {

// Literal text, written unchanged.
class Text : public Fragment {
public:
    explicit Text(std::string text) : text_(std::move(text)) {}
    void render(std::ostream& out, const Dictionary& properties) const override;
    Fragment* copy() const override { return new Text(text_); }

private:
    std::string text_;
};

}  // namespace Private
}  // namespace Template
}  // namespace NL
