/*
 * Shows a row of empty dots with one full dot laid over the current page's place. A new page count
 * rebuilds the empty dots, while the full dot is a single retained sprite that init creates and
 * that is moved from place to place. The count must be set before a page can be chosen.
 */
#include "ui/widgets/PageControl.h"

#include "engine/Sprite.h"

PageControl* PageControl::create() { return makeAutoreleased<PageControl>(); }

PageControl::~PageControl() {
    if (currentDot_) currentDot_->release();
}

bool PageControl::init() {
    if (!SceneNode::init()) return false;
    currentPage_ = 0;
    numberOfPages_ = 0;
    hidesForSinglePage_ = false;
    assignRetained(currentDot_, Sprite::create(kFullDot));
    return true;
}

SizeF PageControl::sizeForNumberOfPages(int pages) const {
    const SizeF dot = currentDot_ ? currentDot_->getContentSize() : SizeF();
    return SizeF(dot.width * static_cast<float>(pages), dot.height);
}

void PageControl::setNumberOfPages(int pages) {
    if (pages < 0 || pages == numberOfPages_) return;
    numberOfPages_ = pages;
    // This detaches the full dot too. It survives because it is retained, and placeCurrentDot adds
    // it back once it has no parent.
    removeAllChildren(true);
    setContentSize(sizeForNumberOfPages(pages));
    for (int i = 0; i < pages; ++i) {
        Sprite* dot = Sprite::create(kEmptyDot);
        if (dot == nullptr) break;
        const SizeF size = dot->getContentSize();
        // Positions are dot centres: with dots 20 wide, the third (i = 2) sits at 2 * 20 + 10 =
        // 50.
        dot->setPosition(PointF(static_cast<float>(i) * size.width + size.width / 2.0f, size.height / 2.0f));
        addChild(dot, 1);
    }
    placeCurrentDot();
    updateVisibility();
}

void PageControl::placeCurrentDot() {
    if (currentDot_ == nullptr) return;
    const SizeF size = currentDot_->getContentSize();
    currentDot_->setPosition(PointF(size.width / 2.0f + size.width * static_cast<float>(currentPage_),
                                    size.height / 2.0f));
    if (currentDot_->getParent() == nullptr) addChild(currentDot_, 2);
}

void PageControl::setCurrentPage(int page) {
    // With 0 pages, as after init, no page passes this test.
    if (page < 0 || page >= numberOfPages_ || page == currentPage_) return;
    currentPage_ = page;
    placeCurrentDot();
}

void PageControl::updateCurrentPageDisplay() { placeCurrentDot(); }

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    updateVisibility();
}

void PageControl::updateVisibility() { setVisible(!(hidesForSinglePage_ && numberOfPages_ == 1)); }
