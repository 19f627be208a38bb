#include "SceneTree.h"

#include <cstdlib>
#include <sstream>

std::string SceneTreeNode::attribute(const std::string& key) const {
    const std::string start = key + "=\"";
    std::size_t at = detail.find(start);
    // A key that only ends another key ("frame" in "keyframe") is not it.
    while (at != std::string::npos && at > 0 && detail[at - 1] != ' ') at = detail.find(start, at + 1);
    if (at == std::string::npos) return "";
    // The host quotes a text with \" for a quote, \\ for a backslash and \n for a new line.
    std::string value;
    for (at += start.size(); at < detail.size() && detail[at] != '"'; ++at) {
        if (detail[at] == '\\' && at + 1 < detail.size()) {
            ++at;
            value += detail[at] == 'n' ? '\n' : detail[at];
        } else {
            value += detail[at];
        }
    }
    return value;
}

bool SceneTreeNode::shown() const {
    for (const SceneTreeNode* node = this; node != nullptr; node = node->parent) {
        if (!node->visible) return false;
    }
    return true;
}

namespace {

// An icon with text (a button, a candy) shows its icon's position as its own
// and places its icon and label in its parent's space, not in its own.
bool placesChildrenInItsParent(const SceneTreeNode& node) {
    const std::string& kind = node.kind;
    return kind == "IconWithText" || kind == "PushButton" || kind == "Candy" ||
           (kind.size() > 10 && kind.compare(kind.size() - 10, 10, "Consumable") == 0);
}

}  // namespace

float SceneTreeNode::sceneX() const {
    float total = x;
    for (const SceneTreeNode* node = parent; node != nullptr; node = node->parent) {
        if (!placesChildrenInItsParent(*node)) total += node->x;
    }
    return total;
}

float SceneTreeNode::sceneY() const {
    float total = y;
    for (const SceneTreeNode* node = parent; node != nullptr; node = node->parent) {
        if (!placesChildrenInItsParent(*node)) total += node->y;
    }
    return total;
}

void SceneTreeNode::forEach(const std::function<void(const SceneTreeNode&)>& visit) const {
    visit(*this);
    for (const auto& child : children) child->forEach(visit);
}

const SceneTreeNode* SceneTreeNode::find(const std::function<bool(const SceneTreeNode&)>& match) const {
    if (match(*this)) return this;
    for (const auto& child : children) {
        if (const SceneTreeNode* found = child->find(match)) return found;
    }
    return nullptr;
}

std::vector<const SceneTreeNode*> SceneTreeNode::findAll(
    const std::function<bool(const SceneTreeNode&)>& match) const {
    std::vector<const SceneTreeNode*> found;
    forEach([&](const SceneTreeNode& node) {
        if (match(node)) found.push_back(&node);
    });
    return found;
}

namespace {

// Reads `prefix` at `at` and moves past it.
bool take(const std::string& line, std::size_t& at, const std::string& prefix) {
    if (line.compare(at, prefix.size(), prefix) != 0) return false;
    at += prefix.size();
    return true;
}

// Reads text up to `end` (not included) and moves past `end`.
bool upTo(const std::string& line, std::size_t& at, char end, std::string& out) {
    const std::size_t stop = line.find(end, at);
    if (stop == std::string::npos) return false;
    out = line.substr(at, stop - at);
    at = stop + 1;
    return true;
}

// One printed node, or false for a line of another shape.
bool parseNode(const std::string& line, std::size_t& depth, SceneTreeNode& node) {
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || at % 2 != 0) return false;
    depth = at / 2;
    std::string tag, x, y, size;
    if (!upTo(line, at, ' ', node.kind) || !take(line, at, "name=\"") || !upTo(line, at, '"', node.name) ||
        !take(line, at, " tag=") || !upTo(line, at, ' ', tag) || !take(line, at, "pos=(") || !upTo(line, at, ',', x) ||
        !upTo(line, at, ')', y) || !take(line, at, " size=(") || !upTo(line, at, ')', size)) {
        return false;
    }
    if (take(line, at, " visible")) {
        node.visible = true;
    } else if (take(line, at, " hidden")) {
        node.visible = false;
    } else {
        return false;
    }
    if (at < line.size() && line[at] == ' ') ++at;
    node.detail = line.substr(at);
    char* end = nullptr;
    node.tag = static_cast<int>(std::strtol(tag.c_str(), &end, 10));
    node.x = std::strtof(x.c_str(), nullptr);
    node.y = std::strtof(y.c_str(), nullptr);
    const std::size_t comma = size.find(',');
    node.width = std::strtof(size.substr(0, comma).c_str(), nullptr);
    node.height = comma == std::string::npos ? 0.0f : std::strtof(size.substr(comma + 1).c_str(), nullptr);
    return end != tag.c_str() && *end == '\0';
}

}  // namespace

SceneTree SceneTree::parse(const std::string& text) {
    SceneTree tree;
    std::vector<SceneTreeNode*> open;  // the last node of each depth
    std::istringstream lines(text);
    std::string one;
    while (std::getline(lines, one)) {
        auto node = std::make_unique<SceneTreeNode>();
        std::size_t depth = 0;
        if (!parseNode(one, depth, *node)) continue;
        if (tree.root_ == nullptr) {
            if (depth != 0) continue;
            tree.root_ = std::move(node);
            open.assign(1, tree.root_.get());
            continue;
        }
        if (depth == 0) break;              // a second tree
        if (depth > open.size()) continue;  // skips a level: no parent was printed
        open.resize(depth);
        node->parent = open.back();
        open.back()->children.push_back(std::move(node));
        open.push_back(open.back()->children.back().get());
    }
    return tree;
}
