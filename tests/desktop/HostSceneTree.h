#pragma once
// A node tree the desktop host printed (--dump-tree-at), read back: each
// line's kind, name, tag, position, size, visibility and the few details a
// player looks at (a label's text, a sprite's frame, a skeleton's file and
// the animations it plays),
// with the children under it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct HostNode {
    std::string kind;
    std::string name;
    int tag = -1;
    PointF position;
    SizeF size;
    bool visible = true;
    std::string text;      // text="..."
    std::string frame;     // frame="..." or file="..."
    std::string skeleton;  // skeleton="..."
    std::string tracks;    // tracks=[...], inside the brackets
    std::vector<std::unique_ptr<HostNode>> children;

    // The first child (not deeper) of that kind, or null.
    const HostNode* child(const std::string& kind) const;
    // The first node of the subtree, this one included, of that kind (and that tag, unless -1), or null.
    const HostNode* find(const std::string& kind, int tag = -1) const;
    // Whether a node of the subtree, this one included, shows that text.
    bool showsText(const std::string& text) const;
};

namespace HostSceneTree {

// The root of a printed tree, or null for an empty text.
std::unique_ptr<HostNode> parse(const std::string& tree);

}  // namespace HostSceneTree
