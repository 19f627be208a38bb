#pragma once
#include <string>

class SceneNode;

// A readable listing of a node tree, one node per line, children indented by
// two spaces, in child order:
//   Kind name="title" tag=7 pos=(10,20) size=(100,40) visible text="Play"
class NodeTreeDump {
public:
    static std::string dump(const SceneNode* root);
    static std::string describeNode(const SceneNode* node);
    // Text in double quotes with `"`, `\` and line feeds escaped, for `describe`.
    static std::string quote(const std::string& text);
};
