#pragma once
#include <string>

class SceneNode;
class RefCounted;

// What a listener is told besides the touch or key: the node of the
// scene-graph listener being called, and for custom events the name and data.
// A key listener that stops the event keeps it from the listeners after it.
class InputEvent {
public:
    enum class Type { Touch, Key, Custom };

    explicit InputEvent(Type type) : type_(type) {}
    Type getType() const { return type_; }
    SceneNode* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(SceneNode* node) { currentTarget_ = node; }

    const std::string& getEventName() const { return eventName_; }
    void setEventName(const std::string& name) { eventName_ = name; }
    RefCounted* getUserData() const { return userData_; }
    void setUserData(RefCounted* data) { userData_ = data; }

    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    SceneNode* currentTarget_ = nullptr;
    std::string eventName_;
    RefCounted* userData_ = nullptr;
    bool stopped_ = false;
};
