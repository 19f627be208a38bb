#pragma once
// The running scene as the desktop host prints it (--dump-tree-at, or a
// "dump" line of its script): one node a line, two spaces of indent a level,
//   Kind name="..." tag=N pos=(X,Y) size=(W,H) visible|hidden DETAIL
// read back into a tree that a test can search and place on the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SceneTreeNode {
    std::string kind;
    std::string name;
    int tag = 0;
    float x = 0.0f;  // in the parent's space, y up
    float y = 0.0f;
    float width = 0.0f;  // content size
    float height = 0.0f;
    bool visible = true;
    std::string detail;  // the rest of the line: text="...", frame="...", skeleton="..."
    SceneTreeNode* parent = nullptr;
    std::vector<std::unique_ptr<SceneTreeNode>> children;

    // The value of key="..." in the detail, or "" without one.
    std::string attribute(const std::string& key) const;
    // Visible, and so is every node above it.
    bool shown() const;
    // The node's point in the scene: its position and those of the nodes
    // above it added (the host's screens and boards are not scaled; an icon
    // with text places its icon and label in its parent's space).
    float sceneX() const;
    float sceneY() const;
    // This node and every node under it, parents first.
    void forEach(const std::function<void(const SceneTreeNode&)>& visit) const;
    const SceneTreeNode* find(const std::function<bool(const SceneTreeNode&)>& match) const;
    std::vector<const SceneTreeNode*> findAll(const std::function<bool(const SceneTreeNode&)>& match) const;
};

class SceneTree {
public:
    // The lines of one printed tree; lines of another shape are left out.
    static SceneTree parse(const std::string& text);
    const SceneTreeNode* root() const { return root_.get(); }

private:
    std::unique_ptr<SceneTreeNode> root_;
};
