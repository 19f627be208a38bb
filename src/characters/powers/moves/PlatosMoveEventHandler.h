#pragma once
#include "characters/figures/Portal.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"

// Platos's walk through portals: on kMoveTo a portal opens one column
// towards the middle of the board beside Platos and another beside the
// destination; Platos shrinks into the first, travels hidden along the path
// between them and grows out of the second at the destination, where both
// portals fade away in 2 s. kBeforeBadCharacterSwap closes open portals.
class PlatosMoveEventHandler : public MoveTowardsTargetEventHandler {
public:
    static PlatosMoveEventHandler* create();

    PlatosMoveEventHandler() = default;
    ~PlatosMoveEventHandler() override;

    virtual Portal* getInputPortal() const { return inputPortal_; }
    virtual void setInputPortal(Portal* portal) { assignRetained(inputPortal_, portal); }
    virtual Portal* getOutputPortal() const { return outputPortal_; }
    virtual void setOutputPortal(Portal* portal) { assignRetained(outputPortal_, portal); }
    virtual Portal* addInputPortalWithContext(const PointF& cell, EventContext* context);
    virtual Portal* addOutputPortalWithContext(const PointF& cell, EventContext* context);
    // A new portal on the cell, one sixth of the window height tall, in the
    // board's parent at z 10.
    virtual Portal* addPortalPortalTypeWithContext(const PointF& cell, PortalType type, EventContext* context);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    float getJumpTime(TessavonEvent* event) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;
    void setDestinationValue(const PointF& destination, const PointF& from, bool compute, EventContext* context,
                             TessavonEvent* event) override;
    void onReachedDestination(TessavonEvent* event) override;

private:
    void closePortal(Portal* portal);

    Portal* inputPortal_ = nullptr;   // retained
    Portal* outputPortal_ = nullptr;  // retained
    float savedScale_ = 1.0f;
};
