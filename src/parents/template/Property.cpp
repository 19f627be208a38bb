#include "parents/template/Property.h"

#include "parents/template/Dictionary.h"

namespace NL {
namespace Template {
namespace Private {

void Property::render(std::ostream& out, const Dictionary& properties) const { out << properties.find(name_); }

}  // namespace Private
}  // namespace Template
}  // namespace NL
