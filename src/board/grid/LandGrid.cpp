/*
 * Lays out the land rows and converts between grid cells and content points. `initWithParams` cuts
 * the window into whole-pixel cells; `addToParentOffsetEndIndexRows` then places the row pictures,
 * notes which picture each grid row got and records the row height. The conversions rest on those
 * numbers, so both calls come first. Rows count downwards while content y grows upwards, and each
 * further page of `maxPossibleRows_` rows lies one `pageHeight` lower.
 */
#include "board/grid/LandGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "board/grid/LandRow.h"
#include "engine/BoxedValues.h"
#include "engine/SpriteFrameCache.h"

namespace {

const int kLandRowPictures = 6;

std::string rowKey(int row) {
    char key[16];
    std::snprintf(key, sizeof(key), "%d", row);
    return key;
}

}  // namespace

LandGrid* LandGrid::create() { return makeAutoreleased<LandGrid>(); }

LandGrid::~LandGrid() = default;

LandGrid* LandGrid::initWithParams(int rows, int cols, int topOverhead, int bottomOverhead, bool byPassValidations,
                                   BoxedString* world, int maxPossibleRows, const SizeF& szWin) {
    if (cols < 1 || maxPossibleRows < 1) {
        CLSLOG("Land grid of %d columns and %d rows a page cannot be laid out", cols, maxPossibleRows);
        return nullptr;
    }
    setRows(rows);
    setCols(cols);
    setMaxPossibleRows(maxPossibleRows);
    setWorld(world);
    const std::string folder = std::string("Assets/image/tessavon/") + (world ? world->text() : std::string());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/land/Rows.plist");
    if (!AppDetails::isMPPaidApp()) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/land/Rows_n.plist");
    }

    setBottomOverhead(bottomOverhead);
    setTopOverhead(topOverhead);
    setSzWin(szWin);
    marginX_ = 0;
    // Integer division drops the remainder: 1024 over 6 columns gives 170 and leaves 4 unused at
    // the right; 768 less overheads of 100 and 60, over 5 rows, gives 121.
    setCellWidth((static_cast<int>(szWin.width) - 2 * marginX_) / cols);
    setCellHeight((static_cast<int>(szWin.height) - topOverhead - bottomOverhead) / maxPossibleRows);

    setByPassValidations(byPassValidations);
    const float perRow = TessavonUtil::getSharedInstance()->isTablet() ? 9.0f : 18.0f;
    baseOffsetY_ = szWin.height * perRow / 768.0f;
    rowIndexByGridRow_.reset(RefDictionary::create());
    return this;
}

// Eleven twelfths of the window, 704 for a height of 768. Both conversions shift pages by it, so
// they match each other only while they share it.
float LandGrid::pageHeight() const { return szWin_.height - szWin_.height / 12.0f; }

void LandGrid::addToParentOffsetEndIndexRows(SceneNode* parent, int offset, int startIndex, int rowsOnPage) {
    RefArray* rows = RefArray::create();
    for (int picture = 1; picture <= kLandRowPictures; ++picture) {
        LandRow* row = LandRow::create();
        row->initWithFileWithWorld(BoxedString::format("Row%d.png", picture), world_.get());
        rows->append(row);
    }
    setLandRows(rows);
    setOffset(offset);
    if (rows_ < 1) return;
    if (!rowIndexByGridRow_) rowIndexByGridRow_.reset(RefDictionary::create());

    const float x = szWin_.width / 2.0f;
    const float y = -szWin_.height / 76.8f;
    for (int k = 0; k < rows_; ++k) {
        // Pictures run backwards and wrap: with start 0 and 8 rows the indices are 1, 0, 5, 4, 3,
        // 2, 1, 0, so the last row gets the start picture.
        const int index = (startIndex + rows_ - 1 - k) % static_cast<int>(rows->count());
        // A negative start can leave a negative remainder. It is raised to 0 only so that the cast
        // stays in range; the check below still rejects the row.
        LandRow* row = rows->atAs<LandRow>(static_cast<std::size_t>(std::max(index, 0)));
        if (index < 0 || row == nullptr) {
            CLSLOG("No land row picture for start index %d: grid row %d stays bare", startIndex, offset + k);
            continue;
        }
        rowIndexByGridRow_->set(rowKey(offset + k), BoxedInteger::create(index));
        row->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
            parent, cellWidth_, cellHeight_, x, y, offset + k, false, rowsOnPage);
        rowSpriteHeight_ = row->getHeight();
    }
}

// True in a border round the grid: with cells of 170 x 121, 34 at each side, 6 at the bottom and
// 24 below the top overhead.
bool LandGrid::isInvalidTouch(const PointF& point) {
    return point.x < static_cast<float>(cellWidth_ / 5) ||
           point.x > szWin_.width - static_cast<float>(cellWidth_ / 5) ||
           point.y < static_cast<float>(cellHeight_ / 20) ||
           point.y > szWin_.height - static_cast<float>(cellHeight_ / 5) - static_cast<float>(topOverhead_);
}

bool LandGrid::isPositionWithinBounds(const PointF& cell) {
    if (byPassValidations_) return true;
    const float start = offset_ >= 1 ? static_cast<float>(offset_ + 1) : 0.0f;
    return cell.x >= 0.0f && cell.x <= static_cast<float>(cols_ - 1) && cell.y - start >= 0.0f &&
           cell.y - start <= static_cast<float>(rows_ - 1);
}

void LandGrid::addLandAtIsInvertedToParent(int rowIndex, bool isInverted, SceneNode* parent) {
    LandRow* row = getFirstNotCreatedLand();
    if (row == nullptr) return;
    row->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
        parent, cellWidth_, cellHeight_, szWin_.width / 2.0f, -szWin_.height / 76.8f, rowIndex, isInverted,
        maxPossibleRows_);
}

LandRow* LandGrid::getFirstCreatedLand() { return getFirstLand(true); }

LandRow* LandGrid::getFirstNotCreatedLand() { return getFirstLand(false); }

LandRow* LandGrid::getFirstLand(bool created) {
    if (!landRows_) return nullptr;
    for (RefCounted* object : *landRows_) {
        auto* row = dynamic_cast<LandRow*>(object);
        if (row != nullptr && row->isCreated() == created) return row;
    }
    return nullptr;
}

// The row is folded onto one page, so 7 with 5 rows a page looks up 2. A filled map without that
// row gives null; with an empty map the folded row itself is the index.
LandRow* LandGrid::getRowForGridPositionY(int row) {
    if (maxPossibleRows_ < 1 || !landRows_) return nullptr;
    const int onPage = row % maxPossibleRows_;
    int index = onPage;
    if (rowIndexByGridRow_ && rowIndexByGridRow_->count() > 0) {
        auto* stored = rowIndexByGridRow_->getAs<BoxedInteger>(rowKey(onPage));
        if (stored == nullptr) return nullptr;
        index = stored->getValue();
    }
    if (index < 0) return nullptr;
    return landRows_->atAs<LandRow>(static_cast<std::size_t>(index));
}

void LandGrid::addRow(LandRow* row) {
    if (row == nullptr) return;
    row->setLandGrid(this);
    if (!landRows_) setLandRows(RefArray::create());
    landRows_->append(row);
}

bool LandGrid::isTouchOnLand(const PointF& cell) {
    if (!landRows_) return false;
    for (RefCounted* object : *landRows_) {
        auto* row = dynamic_cast<LandRow*>(object);
        if (row != nullptr && row->isTouchOnLand(cell)) return true;
    }
    return false;
}

void LandGrid::onBeforeExit() {
    if (landRows_) {
        for (RefCounted* object : *landRows_) {
            if (auto* row = dynamic_cast<LandRow*>(object)) row->onBeforeExit();
        }
    }
    landRows_.reset();
    rowIndexByGridRow_.reset();
}

PointF LandGrid::getGridPositionWithinBounds(const PointF& cell) {
    const float lastRow = static_cast<float>(std::max(maxPossibleRows_ - 1, 0));
    return PointF(std::min(std::max(cell.x, 0.0f), 5.0f), std::min(std::max(cell.y, 0.0f), lastRow));
}

PointF LandGrid::grid2ContentCoord(const PointF& cell) { return grid2ContentPoint(cell.x, cell.y); }

PointF LandGrid::grid2ContentPoint(float x, float y) { return grid2ContentCoordYWithOffsetY(x, y, 0.0f); }

PointF LandGrid::grid2ContentCoordYWithOffsetY(float x, float y, float offsetY) {
    if (maxPossibleRows_ < 1) return PointF();
    const float rowsOnPage = static_cast<float>(maxPossibleRows_);
    // Rows off the page are moved onto it and the result shifted back: with 5 rows a page, 7
    // becomes 2, one page lower.
    if (y >= rowsOnPage) {
        const float pages = std::floor(y / rowsOnPage);
        PointF point = grid2ContentCoordYWithOffsetY(x, y - pages * rowsOnPage, offsetY);
        point.y -= pages * pageHeight();
        return point;
    }
    if (y < 0.0f) {
        // With 5 rows a page, -1 becomes row 4, one page higher. An exact multiple overshoots: -5
        // becomes 5 two pages up, and the branch above takes one page back, ending at row 0.
        const float pages = std::floor(std::fabs(y) / rowsOnPage) + 1.0f;
        PointF point = grid2ContentCoordYWithOffsetY(x, y + pages * rowsOnPage, offsetY);
        point.y += pages * pageHeight();
        return point;
    }
    // With cells of 170 x 121, a bottom overhead of 60, a base offset of 9 and 5 rows, cell (2, 0)
    // gives x = 340 + 85 = 425, the middle of the column, and y = 9 + 4 * 121 + 60 = 553.
    const float contentY = baseOffsetY_ + rowSpriteHeight_ * offsetY +
                           (rowsOnPage - y - 1.0f) * static_cast<float>(cellHeight_) +
                           static_cast<float>(bottomOverhead_);
    const float contentX = static_cast<float>(cellWidth_) * x + static_cast<float>(marginX_) +
                           static_cast<float>(cellWidth_ / 2);
    return PointF(std::trunc(contentX), std::trunc(contentY));
}

PointF LandGrid::content2GridCoord(const PointF& point) { return content2GridCoordY(point.x, point.y); }

PointF LandGrid::content2GridCoordY(float x, float y) {
    if (maxPossibleRows_ < 1 || cellWidth_ < 1 || cellHeight_ < 1) return PointF();
    const float rowsOnPage = static_cast<float>(maxPossibleRows_);
    const float page = pageHeight();
    float column = std::trunc((x - static_cast<float>(marginX_)) / static_cast<float>(cellWidth_));
    // Truncation would put -10 in column 0, so points left of the edge move one column further.
    if (x < 0.0f) column -= 1.0f;

    // The row of a point on the first page.
    auto rowOnPage = [&](float pointY) {
        const float r = rowsOnPage - (pointY - static_cast<float>(bottomOverhead_) - baseOffsetY_) /
                                         static_cast<float>(cellHeight_) -
                        1.0f;
        const float fraction = r - std::trunc(r);
        // A row reaches from a quarter cell below its `grid2ContentPoint` to three quarters above
        // it. With 5 rows of 121 and row 0 at 553, y 533 gives r 0.17 and row 0, y 493 gives 0.496
        // and row 1. The strip over the top row comes out as -1 and counts as row 0.
        const float row = fraction < 0.25f ? std::floor(r) : std::ceil(r);
        return row == -1.0f ? 0.0f : row;
    };

    if (y <= -1.0f) {
        const float pages = std::ceil(std::fabs(y) / page);
        return PointF(column, std::trunc(rowOnPage(y + pages * page) + pages * rowsOnPage));
    }
    if (y > page) {
        const float pages = std::trunc(std::trunc(y) / page);
        float onPage = y - pages * page;
        // Pages are counted from a truncated y, so with a page of 705.83 a y of 705.9 counts none
        // and would stay past the page.
        if (onPage > page) onPage = page - 1.0f;
        return PointF(column, std::trunc(rowOnPage(onPage) - pages * rowsOnPage));
    }
    return PointF(column, rowOnPage(y));
}
