#pragma once
// A screen a test opens without building it: a scene whose main layer
// (tag 8888, as every screen's) answers the screen's class name and carries
// the given node name, which is all the story controller reads of a screen.
#include <string>

class Scene;

namespace StandInScreen {
Scene* scene(const std::string& className, const std::string& name);
}
