#pragma once
#include "parents/template/Loader.h"

namespace NL {
namespace Template {

// Templates from files: the name is the file's path.
class LoaderFile : public Loader {
public:
    // "Could not open file <name>" when the file cannot be opened.
    Result load(const std::string& name) override;
};

}  // namespace Template
}  // namespace NL
