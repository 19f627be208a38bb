/*
 * Keeps one counted reference to the tab array: the setter swaps it through assignRetained, and
 * onExit or else the destructor gives it up, so getTabDetails returns null after onExit.
 */
#include "ui/widgets/TabbedPanelDetail.h"

#include "engine/RefArray.h"

TabbedPanelDetail* TabbedPanelDetail::create() { return makeAutoreleased<TabbedPanelDetail>(); }

TabbedPanelDetail::~TabbedPanelDetail() {
    if (tabDetails_) tabDetails_->release();
}

void TabbedPanelDetail::setTabDetails(RefArray* details) { assignRetained(tabDetails_, details); }

TabbedPanelDetail* TabbedPanelDetail::initWithTabDetailsAndStartPosition(RefArray* details, const PointF& position) {
    setTabDetails(details);
    setStartPosition(position);
    return this;
}

void TabbedPanelDetail::onExit() { setTabDetails(nullptr); }
