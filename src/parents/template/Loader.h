#pragma once
#include <string>

namespace NL {
namespace Template {

// A source of template texts by name.
class Loader {
public:
    struct Result {
        bool valid = false;
        std::string data;   // the template text
        std::string error;  // why there is none
    };

    virtual ~Loader() = default;
    virtual Result load(const std::string& name) = 0;
};

}  // namespace Template
}  // namespace NL
