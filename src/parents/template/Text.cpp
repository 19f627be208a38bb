#include "parents/template/Text.h"

namespace NL {
namespace Template {
namespace Private {

void Text::render(std::ostream& out, const Dictionary&) const { out << text_; }

}  // namespace Private
}  // namespace Template
}  // namespace NL
