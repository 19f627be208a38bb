#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "parents/template/Block.h"
#include "parents/template/Loader.h"

namespace NL {
namespace Template {

// A text template: `load` parses a text of the loader with its blocks,
// includes and properties into a tree; properties are set on the template
// and on its blocks, blocks are enabled, disabled or repeated, then
// `render` writes the tree. A name the loader does not have loads as
// nothing. Includes nest at most kMaxIncludeDepth deep, so a template that
// includes itself ends with an error instead of recursing for ever.
//
//   LoaderMemory loader;  loader.add("page", "Hi {{ name }}!{% block row %}{{ n }} {% endblock %}");
//   Template page(loader); page.load("page"); page.set("name", "Ada");
//   page.block("row").repeat(2); page.block("row")[0].set("n", "1"); ...
//   page.render(std::cout);
class Template : public Block {
public:
    static const int kMaxIncludeDepth = 16;

    explicit Template(Loader& loader) : Block("main"), loader_(loader) {}

    // Throws std::runtime_error, leaving the template empty, when includes
    // nest deeper than kMaxIncludeDepth.
    void load(const std::string& name);
    // The top-level fragments with the template's own properties.
    void render(std::ostream& out) const;
    using Block::render;
    // Removes every fragment, copy and property.
    void clear();

private:
    void load(const std::string& name, std::vector<Node*>& open, int depth);

    Loader& loader_;
};

}  // namespace Template
}  // namespace NL
