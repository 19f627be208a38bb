/*
 * Writes a node tree as text, one line per node, parents before their children and two spaces
 * deeper per level. Names are quoted and numbers trimmed, so equal trees give equal text. A null
 * root gives an empty string, but describeNode needs a real node.
 */
#include "engine/NodeTreeDump.h"

#include <cstdio>

#include "engine/SceneNode.h"

namespace {
// Up to three decimals, without trailing zeros ("549.333", "10", "-0.5").
std::string number(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string s(text);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the zero stripping, so whole numbers keep their own zeros: "10.000" becomes
    // "10." and then "10".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and would otherwise end up as "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

std::string NodeTreeDump::quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A raw line feed in a name would split the node's entry over two lines.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

namespace {
void dumpInto(const SceneNode* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += NodeTreeDump::describeNode(node);
    out += '\n';
    for (const SceneNode* child : node->getChildren()) dumpInto(child, depth + 1, out);
}
}  // namespace

std::string NodeTreeDump::describeNode(const SceneNode* node) {
    std::string line = node->getKindName();
    line += " name=" + quote(node->getName());
    line += " tag=" + std::to_string(node->getTag());
    line += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    line += " size=(" + number(node->getContentSize().width) + "," + number(node->getContentSize().height) + ")";
    line += node->isVisible() ? " visible" : " hidden";
    std::string detail = node->describe();
    if (!detail.empty()) line += " " + detail;
    return line;
}

std::string NodeTreeDump::dump(const SceneNode* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    return out;
}
