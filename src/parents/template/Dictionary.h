#pragma once
#include <string>
#include <utility>
#include <vector>

namespace NL {
namespace Template {
namespace Private {

// Named values in the order they were first set; names are compared byte
// for byte.
class Dictionary {
public:
    // The value of the first pair of that name, or the empty text.
    const std::string& find(const std::string& name) const;
    // Replaces the value of the first pair of that name, or appends a pair.
    void set(const std::string& name, const std::string& value);

protected:
    void clearProperties() { properties_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> properties_;
};

}  // namespace Private
}  // namespace Template
}  // namespace NL
