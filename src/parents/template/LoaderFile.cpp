/*
 * Reads a whole template file into memory and reports failure through the result, not an
 * exception.
 */
#include "parents/template/LoaderFile.h"

#include <fstream>
#include <iterator>

namespace NL {
namespace Template {

Loader::Result LoaderFile::load(const std::string& name) {
    Result result;
    // Binary mode keeps the line endings as they are in the file.
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        result.error = "Could not open file " + name;
        return result;
    }
    result.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    result.valid = true;
    return result;
}

}  // namespace Template
}  // namespace NL
