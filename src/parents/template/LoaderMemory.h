#pragma once
#include <string>
#include <utility>
#include <vector>

#include "parents/template/Loader.h"

namespace NL {
namespace Template {

// Templates held in memory by name; a name added twice keeps its first text.
class LoaderMemory : public Loader {
public:
    void add(const std::string& name, const std::string& text);
    // "<name> not found." for a name never added.
    Result load(const std::string& name) override;

private:
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace Template
}  // namespace NL
