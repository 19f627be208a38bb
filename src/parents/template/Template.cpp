/*
 * Builds a template's node tree from tokens and writes it. Loading clears the tree, then keeps a
 * stack of open nodes, with the template itself at the bottom and the innermost open block on top,
 * which receives each new fragment. An included text is parsed by recursion on the same stack, so
 * its fragments land where the include tag stood.
 */
#include "parents/template/Template.h"

#include <stdexcept>

#include "parents/template/Property.h"
#include "parents/template/Text.h"
#include "parents/template/Tokenizer.h"

namespace NL {
namespace Template {

void Template::load(const std::string& name) {
    clear();
    std::vector<Node*> open{this};
    try {
        load(name, open, 0);
    } catch (...) {
        clear();
        throw;
    }
}

void Template::load(const std::string& name, std::vector<Node*>& open, int depth) {
    // The first text has depth 0, so includes 1 to 16 levels down are parsed and level 17 throws.
    if (depth > kMaxIncludeDepth) {
        throw std::runtime_error("Includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " at " + name);
    }
    const Loader::Result result = loader_.load(name);
    if (!result.valid) return;
    Private::Tokenizer tokenizer(result.data);
    for (Private::Tokenizer::Token token = tokenizer.next(); token.type != Private::Tokenizer::kEnd;
         token = tokenizer.next()) {
        switch (token.type) {
            case Private::Tokenizer::kText:
                open.back()->append(new Private::Text(token.value));
                break;
            case Private::Tokenizer::kBlock: {
                Block* block = new Block(token.value);
                open.back()->append(block);
                open.push_back(block);
                break;
            }
            case Private::Tokenizer::kEndBlock:
                // The template itself stays on the stack, so a surplus endblock is ignored and
                // back() has a node to return.
                if (open.size() > 1) open.pop_back();
                break;
            case Private::Tokenizer::kInclude:
                load(token.value, open, depth + 1);
                break;
            case Private::Tokenizer::kProperty:
                open.back()->append(new Private::Property(token.value));
                break;
            case Private::Tokenizer::kEnd:
                break;
        }
    }
}

void Template::render(std::ostream& out) const { renderFragments(out); }

void Template::clear() {
    clearFragments();
    clearCopies();
    clearProperties();
}

}  // namespace Template
}  // namespace NL
