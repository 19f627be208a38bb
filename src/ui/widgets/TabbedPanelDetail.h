#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class RefArray;

// The tabs of a TabbedPanel in display order, and where the row starts (x)
// and the height of its centre line (y).
class TabbedPanelDetail : public RefCounted {
public:
    static TabbedPanelDetail* create();
    ~TabbedPanelDetail() override;

    virtual RefArray* getTabDetails() const { return tabDetails_; }
    virtual void setTabDetails(RefArray* details);
    virtual PointF getStartPosition() const { return startPosition_; }
    virtual void setStartPosition(const PointF& position) { startPosition_ = position; }
    virtual TabbedPanelDetail* initWithTabDetailsAndStartPosition(RefArray* details, const PointF& position);
    virtual bool init() { return true; }

    // Lets go of the tabs.
    void onExit();

    TabbedPanelDetail() = default;

private:
    RefArray* tabDetails_ = nullptr;  // retained
    PointF startPosition_;
};
