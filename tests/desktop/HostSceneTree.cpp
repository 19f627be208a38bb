/*
 * Rebuilds a printed node tree so that tests can query it. parse takes the text line by line,
 * reads the depth from two spaces of indent per level, and hangs what nodeOf makes of the line
 * under the last node one level up. The searches then walk the children in printed order. The root
 * owns the whole tree, so pointers they return last only as long as it does.
 */
#include "HostSceneTree.h"

#include <sstream>

namespace {

// The quoted value after `key=` (escapes undone), or "" when the line has none.
std::string quoted(const std::string& line, const std::string& key) {
    // The leading space makes the key match as a whole word, not as the tail of a longer one.
    const std::size_t at = line.find(" " + key + "=\"");
    if (at == std::string::npos) return "";
    std::string value;
    // The 3 skips the space, the equals sign and the opening quote.
    for (std::size_t i = at + key.size() + 3; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            value += line[i + 1] == 'n' ? '\n' : line[i + 1];
            ++i;
        } else if (line[i] == '"') {
            break;
        } else {
            value += line[i];
        }
    }
    return value;
}

// The pair after `key=(`, or (0, 0).
PointF pairAfter(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(" " + key + "=(");
    if (at == std::string::npos) return PointF();
    float x = 0.0f;
    float y = 0.0f;
    std::sscanf(line.c_str() + at + key.size() + 3, "%f,%f", &x, &y);
    return PointF(x, y);
}

std::unique_ptr<HostNode> nodeOf(const std::string& line) {
    auto node = std::make_unique<HostNode>();
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t space = line.find(' ', start);
    // For a line of one word, space is npos and substr stops at the line's end.
    node->kind = line.substr(start, space - start);
    node->name = quoted(line, "name");
    const std::size_t tag = line.find(" tag=");
    if (tag != std::string::npos) node->tag = std::atoi(line.c_str() + tag + 5);
    node->position = pairAfter(line, "pos");
    const PointF size = pairAfter(line, "size");
    node->size = SizeF(size.x, size.y);
    // The visibility word follows the size.
    const std::size_t sizeEnd = line.find(')', line.find(" size=("));
    // Without a size both searches give npos, and the node counts as visible.
    node->visible = sizeEnd == std::string::npos || line.compare(sizeEnd + 1, 8, " visible") == 0;
    node->text = quoted(line, "text");
    node->frame = quoted(line, "frame");
    // An empty frame also falls back to the file.
    if (node->frame.empty()) node->frame = quoted(line, "file");
    node->skeleton = quoted(line, "skeleton");
    const std::size_t tracks = line.find(" tracks=[");
    if (tracks != std::string::npos) {
        const std::size_t from = tracks + 9;
        node->tracks = line.substr(from, line.find(']', from) - from);
    }
    return node;
}

}  // namespace

const HostNode* HostNode::child(const std::string& wanted) const {
    for (const auto& c : children) {
        if (c->kind == wanted) return c.get();
    }
    return nullptr;
}

const HostNode* HostNode::find(const std::string& wanted, int wantedTag) const {
    if (kind == wanted && (wantedTag == -1 || tag == wantedTag)) return this;
    for (const auto& c : children) {
        if (const HostNode* found = c->find(wanted, wantedTag)) return found;
    }
    return nullptr;
}

bool HostNode::showsText(const std::string& wanted) const {
    // A hidden node fails only for its own text; its children are still searched.
    if (visible && text == wanted) return true;
    for (const auto& c : children) {
        if (c->showsText(wanted)) return true;
    }
    return false;
}

namespace HostSceneTree {

std::unique_ptr<HostNode> parse(const std::string& tree) {
    std::istringstream lines(tree);
    std::string line;
    std::unique_ptr<HostNode> root;
    // The open ancestors of the next line, by depth.
    std::vector<HostNode*> open;
    while (std::getline(lines, line)) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        const std::size_t depth = indent / 2;
        std::unique_ptr<HostNode> node = nodeOf(line);
        // Taken before the move below empties node; the object itself stays where it is.
        HostNode* raw = node.get();
        if (depth == 0) {
            if (root) break;  // one tree only
            root = std::move(node);
        } else {
            if (depth > open.size()) continue;  // a line deeper than any parent: not ours
            open[depth - 1]->children.push_back(std::move(node));
        }
        // Keeps open[d] as the latest node at depth d. With three open and a line at depth 1, only
        // the root stays, and the new node becomes open[1].
        open.resize(depth);
        open.push_back(raw);
    }
    return root;
}

}  // namespace HostSceneTree
