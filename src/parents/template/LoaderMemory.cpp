/*
 * Serves template texts from a list that is searched front to back.
 */
#include "parents/template/LoaderMemory.h"

namespace NL {
namespace Template {

// Appends without looking for the name, so a later text under the same name is never reached.
void LoaderMemory::add(const std::string& name, const std::string& text) { files_.emplace_back(name, text); }

Loader::Result LoaderMemory::load(const std::string& name) {
    Result result;
    for (const auto& file : files_) {
        if (file.first == name) {
            result.valid = true;
            result.data = file.second;
            return result;
        }
    }
    result.error = name + " not found.";
    return result;
}

}  // namespace Template
}  // namespace NL
