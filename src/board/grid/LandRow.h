#pragma once
#include "engine/BoxedString.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"

class LandGrid;
class SceneNode;
class Sprite;

// One land strip of a board: a picture of the world's row sheet placed under
// one grid row. A cut row is land only at its valid columns, whose number the
// picture name carries after its last "-" ("Row3-2.png").
//
// A row added to a grid with LandGrid::addRow retains the grid back;
// onBeforeExit breaks that cycle and drops the sprite.
class LandRow : public RefCounted {
public:
    static LandRow* create();  // empty: no picture, no sprite

    LandRow() = default;
    ~LandRow() override;

    // Fields
    virtual bool getIsInverted() const { return isInverted_; }
    virtual void setIsInverted(bool inverted) { isInverted_ = inverted; }
    virtual bool getIsCut() const { return isCut_; }
    virtual void setIsCut(bool cut) { isCut_ = cut; }
    virtual BoxedString* getRowImagePath() const { return rowImagePath_.get(); }
    virtual void setRowImagePath(BoxedString* picture) { rowImagePath_.reset(picture); }
    virtual LandGrid* getLandGrid() const;
    virtual void setLandGrid(LandGrid* grid);
    // BoxedInteger columns of a cut row.
    virtual RefArray* getValidLocations() const { return validLocations_.get(); }
    virtual void setValidLocations(RefArray* columns) { validLocations_.reset(columns); }
    virtual BoxedString* getWorld() const { return world_.get(); }
    virtual void setWorld(BoxedString* world) { world_.reset(world); }

    // Names the row: not placed, not cut, no valid columns.
    virtual LandRow* initWithFileWithWorld(BoxedString* picture, BoxedString* world);
    // Places the picture on `parent` at z 1, scaled to 5.8 cells wide, its
    // centre at x and (rowsOnPage - rowIndex - 1) cells above y. A picture the
    // frame cache lacks logs one line and leaves the row unplaced.
    virtual void createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
        SceneNode* parent, int cellWidth, int cellHeight, float x, float y, int rowIndex, bool isInverted,
        int rowsOnPage);
    // Displayed height of the picture (0 until placed).
    virtual float getHeight() const { return height_; }
    virtual Sprite* getSprite() const;
    virtual bool isCreated() const { return created_; }
    // The cell is on this row's grid row, in columns 0 to 5 and, for a cut
    // row, one of its valid columns.
    virtual bool isTouchOnLand(const PointF& cell);
    // Records the valid columns and moves the picture so that its land lies
    // under them (needs the grid's cell width: a row not in a grid, or not
    // placed, is not moved).
    virtual void addValidLocations(RefArray* columns);
    virtual void onBeforeExit();
    // True mirrors the picture; false leaves it as it is.
    virtual void setFlip(bool flip);
    virtual bool init();
    // The frame of the picture's normal map ("monster-Row3_n.png").
    virtual BoxedString* getNormalRowName();
    // The frame of a picture of this row's world ("monster-Row3.png").
    virtual BoxedString* getRowName(BoxedString* picture);

    int getRowIndex() const { return rowIndex_; }

private:
    Sprite* sprite_ = nullptr;  // retained
    int rowIndex_ = 0;
    float height_ = 0.0f;
    bool created_ = false;
    bool isInverted_ = false;
    bool isCut_ = false;
    RefPtr<BoxedString> rowImagePath_;
    LandGrid* landGrid_ = nullptr;  // retained
    RefPtr<RefArray> validLocations_;
    RefPtr<BoxedString> world_;
};
