#pragma once
#include "engine/SceneNode.h"

class Sprite;

// A row of dots under a paged view, one per page, the current page's dot
// filled. Page counts below 0 and pages out of range are ignored; with
// "hides for single page" on, one page hides the control.
class PageControl : public SceneNode {
public:
    static constexpr const char* kFullDot = "Assets/image/tessavon/controls/pagedots_full_dot.png";
    static constexpr const char* kEmptyDot = "Assets/image/tessavon/controls/pagedots_empty_dot.png";

    static PageControl* create();
    ~PageControl() override;
    bool init() override;

    // Rebuilds the dots; the current page keeps its dot.
    void setNumberOfPages(int pages);
    void setCurrentPage(int page);
    void updateCurrentPageDisplay();
    SizeF sizeForNumberOfPages(int pages) const;
    void setHidesForSinglePage(bool hides);
    void updateVisibility();

    int getCurrentPage() const { return currentPage_; }
    int getNumberOfPages() const { return numberOfPages_; }
    bool getHidesForSinglePage() const { return hidesForSinglePage_; }
    Sprite* getCurrentPageDot() const { return currentDot_; }

    PageControl() = default;

private:
    void placeCurrentDot();

    int currentPage_ = 0;
    int numberOfPages_ = 0;
    bool hidesForSinglePage_ = false;
    Sprite* currentDot_ = nullptr;  // retained
};
