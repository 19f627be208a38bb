#pragma once
#include <cstdint>
#include <vector>

class ActionStep;
class SceneNode;

// Steps every node's actions once per unpaused frame, nodes in the order
// they got their first action, each node's actions in run order. A node is
// retained while it has actions, an action while it runs. A finished action
// is stopped and released in the frame it finishes; a removed one is
// released at once, so actions that do work in their destructor do it
// promptly; an action such a destructor runs on a node whose actions are all
// being removed is removed as well.
class ActionRunner {
public:
    void addAction(ActionStep* action, SceneNode* target);
    void removeAction(ActionStep* action);
    void removeAllActionsFromTarget(SceneNode* target);
    void removeActionByTag(int tag, SceneNode* target);
    void removeAllActionsByTag(int tag, SceneNode* target);
    ActionStep* getActionByTag(int tag, const SceneNode* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const SceneNode* target) const;
    std::size_t getRunningActionCount() const;

    // Frame stages, called by the director.
    void beginFrame() { ++frameSerial_; }
    void update(std::int64_t dtMicros);

    void reset();

    ActionRunner() = default;
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

private:
    void detach(SceneNode* target, std::size_t index);
    void takeOffStepped(SceneNode* target, std::size_t index, ActionStep* action);
    void dropTargetIfEmpty(SceneNode* target);
    void compact();

    std::vector<SceneNode*> targets_;  // retained while they have actions
    std::vector<SceneNode*> releaseLater_;
    std::uint64_t frameSerial_ = 0;
    bool stepping_ = false;
    bool dirty_ = false;
};
