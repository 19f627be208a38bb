#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class Button;
class TabDetail;
class TabbedPanelDetail;

// A row of tab buttons laid out left to right from the detail's start
// position (tags 98770, 98771, ... ; each titled by a label 98780 and named
// after its tab's text; the panel itself 98765). Choosing a tab highlights it
// alone and, when the choice changed, calls the tab's selector on its target
// with the tab's button, after the current touch handling (a 0 s delayed
// call on the panel). While the panel's user interaction is off, taps on its
// tabs do nothing. On every entry no tab is chosen yet (index 100).
class TabbedPanel : public TessavonLayerBase {
public:
    static constexpr int kPanelTag = 98765;
    static constexpr int kFirstTabTag = 98770;
    static constexpr int kTitleTag = 98780;
    static constexpr int kNoTab = 100;

    static TabbedPanel* create();
    ~TabbedPanel() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    std::string className() const override { return "TabbedPanel"; }

    virtual TabbedPanelDetail* getTabbedPanelDetail() const { return detail_; }
    virtual void setTabbedPanelDetail(TabbedPanelDetail* detail);
    virtual int getSelectedTabIndex() const { return selectedTabIndex_; }
    virtual void setSelectedTabIndex(int index) { selectedTabIndex_ = index; }
    virtual TabbedPanel* initWithDetail(TabbedPanelDetail* detail);
    virtual void addButton(Button* button);
    // Switches the panel's touches on and chooses the tab with that title, if any.
    virtual void setSelectedIndexWithSound(const std::string& name, bool sound);
    virtual void onTabSelectedWithDetail(RefCounted* sender, TabDetail* detail);
    virtual void onTabSelectedWithDetailWithSound(RefCounted* sender, TabDetail* detail, bool sound);

    TabbedPanel() = default;

private:
    TabbedPanelDetail* detail_ = nullptr;  // retained
    int selectedTabIndex_ = 0;
};
