/*
 * Looks up and replaces named values by scanning a list from the front.
 */
#include "parents/template/Dictionary.h"

namespace NL {
namespace Template {
namespace Private {

const std::string& Dictionary::find(const std::string& name) const {
    // Static because a reference is returned: the empty text for an unknown name must outlive the
    // call.
    static const std::string empty;
    for (const auto& property : properties_) {
        if (property.first == name) return property.second;
    }
    return empty;
}

void Dictionary::set(const std::string& name, const std::string& value) {
    for (auto& property : properties_) {
        if (property.first == name) {
            property.second = value;
            return;
        }
    }
    properties_.emplace_back(name, value);
}

}  // namespace Private
}  // namespace Template
}  // namespace NL
