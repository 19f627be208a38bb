#pragma once
#include "board/grid/LocationConverter.h"
#include "engine/BoxedString.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "engine/RefDictionary.h"

class LandRow;
class SceneNode;

// The board's grid of rows x 6 columns and the one place where cells and
// layer content points are converted. Cells are (column, row): column 0 at
// the left, row 0 the top row of a page of `maxPossibleRows` rows; rows
// outside the page continue on the pages above (negative) and below, a page
// being the window height less a twelfth. The grid also owns the land row
// pictures of its world.
//
// Life cycle: create, initWithParams, then rows from
// addToParentOffsetEndIndexRows or addRow; onBeforeExit on leaving the scene
// breaks the grid/row reference cycle that addRow makes. Conversions and
// cell tests allocate nothing.
class LandGrid : public RefCounted, public LocationConverter {
public:
    static LandGrid* create();  // every field zero

    LandGrid() = default;
    ~LandGrid() override;

    // Fields
    virtual int getRows() const { return rows_; }
    virtual void setRows(int rows) { rows_ = rows; }
    // LandRow objects, in the order made or added.
    virtual RefArray* getLandRows() const { return landRows_.get(); }
    virtual void setLandRows(RefArray* rows) { landRows_.reset(rows); }
    // "monster", "magic", "fire" or "light".
    virtual BoxedString* getWorld() const { return world_.get(); }
    virtual void setWorld(BoxedString* world) { world_.reset(world); }
    virtual int getCols() const { return cols_; }
    virtual void setCols(int cols) { cols_ = cols; }
    virtual int getBottomOverhead() const { return bottomOverhead_; }
    virtual void setBottomOverhead(int points) { bottomOverhead_ = points; }
    virtual int getCellWidth() const { return cellWidth_; }
    virtual void setCellWidth(int width) { cellWidth_ = width; }
    virtual int getCellHeight() const { return cellHeight_; }
    virtual void setCellHeight(int height) { cellHeight_ = height; }
    // When true every cell is within bounds.
    virtual bool getByPassValidations() const { return byPassValidations_; }
    virtual void setByPassValidations(bool bypass) { byPassValidations_ = bypass; }
    virtual SizeF getSzWin() const { return szWin_; }
    virtual void setSzWin(const SizeF& size) { szWin_ = size; }
    // First grid row that received a land row.
    virtual int getOffset() const { return offset_; }
    virtual void setOffset(int offset) { offset_ = offset; }
    virtual int getTopOverhead() const { return topOverhead_; }
    virtual void setTopOverhead(int points) { topOverhead_ = points; }
    virtual int getMaxPossibleRows() const { return maxPossibleRows_; }
    virtual void setMaxPossibleRows(int rows) { maxPossibleRows_ = rows; }

    // Sizes the cells so the columns fill the width and maxPossibleRows rows
    // fill the height between the overheads, and loads the world's row sheet
    // (with its normal maps outside the multiplayer edition). Null, with one
    // log line, for no columns or no rows a page.
    virtual LandGrid* initWithParams(int rows, int cols, int topOverhead, int bottomOverhead, bool byPassValidations,
                                     BoxedString* world, int maxPossibleRows, const SizeF& szWin);
    // The six pictures Row1..Row6 as the land rows; grid rows offset to
    // offset + rows - 1 get them in reverse order from the one startIndex picks.
    virtual void addToParentOffsetEndIndexRows(SceneNode* parent, int offset, int startIndex, int rowsOnPage);
    // A touch too close to an edge of the window (content point).
    virtual bool isInvalidTouch(const PointF& point);
    virtual bool isPositionWithinBounds(const PointF& cell);
    // Places the first row not yet placed; nothing when all are.
    virtual void addLandAtIsInvertedToParent(int rowIndex, bool isInverted, SceneNode* parent);
    virtual LandRow* getFirstCreatedLand();
    // The land row drawing that row (taken modulo a page), or null.
    virtual LandRow* getRowForGridPositionY(int row);
    // The row retains the grid back.
    virtual void addRow(LandRow* row);
    virtual bool isTouchOnLand(const PointF& cell);
    virtual void onBeforeExit();
    // The cell clamped to columns 0..5 and rows of one page.
    virtual PointF getGridPositionWithinBounds(const PointF& cell);
    virtual bool init() { return true; }

    PointF grid2ContentCoord(const PointF& cell) override;
    PointF grid2ContentPoint(float x, float y) override;
    PointF grid2ContentCoordYWithOffsetY(float x, float y, float offsetY) override;
    PointF content2GridCoord(const PointF& point) override;
    PointF content2GridCoordY(float x, float y) override;

    virtual LandRow* getFirstNotCreatedLand();
    virtual LandRow* getFirstLand(bool created);

    int getMarginX() const { return marginX_; }
    float getBaseOffsetY() const { return baseOffsetY_; }
    float getRowSpriteHeight() const { return rowSpriteHeight_; }
    // Grid row ("%d") to index into the land rows.
    RefDictionary* getRowIndexByGridRow() const { return rowIndexByGridRow_.get(); }

private:
    // Height of one page of rows.
    float pageHeight() const;

    int marginX_ = 0;
    float rowSpriteHeight_ = 0.0f;
    RefPtr<RefDictionary> rowIndexByGridRow_;
    float baseOffsetY_ = 0.0f;
    int rows_ = 0;
    RefPtr<RefArray> landRows_;
    RefPtr<BoxedString> world_;
    int cols_ = 0;
    int bottomOverhead_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    bool byPassValidations_ = false;
    SizeF szWin_;
    int offset_ = 0;
    int topOverhead_ = 0;
    int maxPossibleRows_ = 0;
};
