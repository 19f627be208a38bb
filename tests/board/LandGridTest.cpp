/*
 * Checks the geometry and contents of a land grid: cell sizes, conversion between cells and
 * points, edge and bounds rules, and the row pictures placed in a parent layer. Initializing a
 * grid fixes its sizes and loads the sheets of its world; after that, rows are either placed by
 * the grid itself or created one at a time and added to it. Grid rows count from the top while y
 * grows upwards, so row 0 has the largest y on its page. Grid and rows hold each other until
 * onBeforeExit is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Layer.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

// Land grids of a board on the shipped row sheets, on a phone or a tablet of
// a 1365 x 768 window, with the overheads a board layer uses (a twelfth of
// the height above, 4/768 of it below).
class LandGridTest : public AppFixture {
protected:
    static constexpr float kWidth = 1365.0f;
    static constexpr float kHeight = 768.0f;

    void SetUp() override {
        AppFixture::SetUp();
        // The sheets are found through this path, so it is added before a grid is initialized. The
        // frame cache is a singleton and is emptied to start without the frames of an earlier
        // test.
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        SpriteFrameCache::getInstance()->reset();
        parent_ = Layer::create();
        // This reference carries the layer through drains in the middle of a test;
        // LeavingTheSceneBreaksTheGridRowCycle drains twice and uses the layer in between.
        parent_->retain();
    }
    void TearDown() override {
        parent_->release();
        SpriteFrameCache::getInstance()->reset();
        AppFixture::TearDown();
    }

    void onTablet() {
        Device tablet;
        tablet.javaSaysTablet = true;
        useDevice(tablet);
    }
    void inMultiplayerEdition() {
        Device device;
        device.packageId = "com.tessavon.quazzle_2_mp";
        useDevice(device);
    }

    // A board grid: `rows` rows, every one of them on the page.
    LandGrid* boardGrid(int rows, const char* world = "monster") {
        // The overheads come to 768 / 12 = 64 above and 768 * 4 / 768 = 4 below. The row count is
        // passed twice, as the rows of land and as the rows of a page, so the two are equal here.
        LandGrid* grid = LandGrid::create()->initWithParams(rows, 6, static_cast<int>(kHeight / 12),
                                                            static_cast<int>(kHeight * 4 / 768), true,
                                                            BoxedString::create(world), rows, SizeF(kWidth, kHeight));
        EXPECT_NE(grid, nullptr);
        return grid;
    }
    std::vector<Sprite*> rowSprites() const {
        std::vector<Sprite*> sprites;
        for (SceneNode* child : parent_->getChildren()) sprites.push_back(dynamic_cast<Sprite*>(child));
        return sprites;
    }

    Layer* parent_ = nullptr;
};

TEST_F(LandGridTest, PhoneCellSizesAndOffsets) {
    LandGrid* grid = boardGrid(4);
    EXPECT_EQ(grid->getTopOverhead(), 64);
    EXPECT_EQ(grid->getBottomOverhead(), 4);
    // 1365 / 6 = 227.5 and (768 - 64 - 4) / 4 = 175. Sizes are cut to whole points, so six columns
    // take 1362 and 3 points are left over on the right.
    EXPECT_EQ(grid->getCellWidth(), 227);
    EXPECT_EQ(grid->getCellHeight(), 175);
    EXPECT_FLOAT_EQ(grid->getBaseOffsetY(), 18.0f);
    EXPECT_EQ(grid->getMarginX(), 0);
}

TEST_F(LandGridTest, TabletCellSizesAndOffsets) {
    onTablet();
    LandGrid* grid = boardGrid(6);
    EXPECT_EQ(grid->getCellWidth(), 227);
    EXPECT_EQ(grid->getCellHeight(), 116);
    EXPECT_FLOAT_EQ(grid->getBaseOffsetY(), 9.0f);
}

struct CellCase {
    const char* label;
    PointF cell;
    PointF point;
};

class PhoneGridCells : public LandGridTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(PhoneGridCells, CellAndPointConvertBothWays) {
    const CellCase& c = GetParam();
    LandGrid* grid = boardGrid(4);
    // x is the middle of the column; y is the base offset 18 plus the lower overhead 4 plus a cell
    // height for each row below. Cell (2, 1) gives 2.5 * 227 = 567.5, cut to 567, and 22 + 2 * 175
    // = 372. Rows off the page move by whole pages of 704 points: row 9 is row 1 two pages down,
    // 372 - 1408, and row -1 is row 3 one page up.
    EXPECT_EQ(grid->grid2ContentCoord(c.cell), c.point);
    EXPECT_EQ(grid->grid2ContentPoint(c.cell.x, c.cell.y), c.point);
    EXPECT_EQ(grid->content2GridCoord(c.point), c.cell);
}

// A page is 768 - 64 = 704 points high.
INSTANTIATE_TEST_SUITE_P(
    Table, PhoneGridCells,
    ::testing::Values(CellCase{"TopLeft", {0, 0}, {113, 547}}, CellCase{"BottomRight", {5, 3}, {1248, 22}},
                      CellCase{"Middle", {2, 1}, {567, 372}}, CellCase{"RowBelowThePage", {0, 4}, {113, 547 - 704}},
                      CellCase{"TwoPagesBelow", {1, 9}, {340, 372 - 1408}},
                      CellCase{"RowAboveThePage", {0, -1}, {113, 22 + 704}},
                      CellCase{"TopOfThePageAbove", {3, -4}, {794, 547 + 704}}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.label); });

TEST_F(LandGridTest, PointsBelongToTheRowFromAQuarterCellBelowToThreeQuartersAbove) {
    LandGrid* grid = boardGrid(4);
    const float rowTwo = 197.0f;  // y of row 2
    struct Touch {
        float y;
        float row;
    };
    // With cells 175 high, the band of row 2 runs from 197 - 43.75 to 197 + 131.25, upper end
    // included. 700 and 704 lie above the band of row 0, which ends at 678.25, and still count as
    // row 0.
    const std::vector<Touch> touches = {{rowTwo, 2},          {rowTwo + 131.25f, 2}, {rowTwo + 132.0f, 1},
                                        {rowTwo - 43.0f, 2},  {rowTwo - 44.0f, 3},   {700.0f, 0},
                                        {704.0f, 0},          {600.0f, 0},           {0.0f, 3}};
    for (const Touch& t : touches) {
        EXPECT_EQ(grid->content2GridCoordY(300.0f, t.y).y, t.row) << "y " << t.y;
    }
    // The column is rounded down and not limited to the grid: 1364 / 227 is just over 6, one past
    // the last column, and -10 gives -1. A caller has to check the bounds itself.
    EXPECT_EQ(grid->content2GridCoordY(300.0f, 200.0f).x, 1.0f);
    EXPECT_EQ(grid->content2GridCoordY(-10.0f, 200.0f).x, -1.0f) << "left of the grid";
    EXPECT_EQ(grid->content2GridCoordY(1364.0f, 200.0f).x, 6.0f);
}

TEST_F(LandGridTest, OffsetOfLandRowHeightsLiftsThePoint) {
    LandGrid* grid = boardGrid(4);
    grid->addToParentOffsetEndIndexRows(parent_, 0, 0, 4);
    const float height = grid->getRowSpriteHeight();
    ASSERT_GT(height, 0.0f);
    // The strip is 5.8 cells (1316.6 points) wide, so its 190-point sheet height scales alike.
    EXPECT_NEAR(height, 190.0f * 5.8f * 227.0f / 1320.0f, 0.01f);
    // The last argument counts in row heights: half of about 189.51 lifts row 0 from 547 to
    // 641.76, which is cut to 641.
    EXPECT_EQ(grid->grid2ContentCoordYWithOffsetY(0, 0, 0.5f).y, std::trunc(547.0f + height / 2));
}

TEST_F(LandGridTest, TouchesTooCloseToAnEdgeAreInvalid) {
    LandGrid* grid = boardGrid(4);
    // A fifth of a cell is 45 points across and 35 up; a twentieth of a cell is 8.
    EXPECT_TRUE(grid->isInvalidTouch({44, 300}));
    // The limits themselves are valid: x from 45 to 1320 and y from 8 to 669. The upper limit also
    // leaves out the 64 points of the top overhead.
    EXPECT_FALSE(grid->isInvalidTouch({45, 300}));
    EXPECT_TRUE(grid->isInvalidTouch({kWidth - 44, 300}));
    EXPECT_FALSE(grid->isInvalidTouch({kWidth - 45, 300}));
    EXPECT_TRUE(grid->isInvalidTouch({600, 7}));
    EXPECT_FALSE(grid->isInvalidTouch({600, 8}));
    EXPECT_FALSE(grid->isInvalidTouch({600, 768 - 35 - 64}));
    EXPECT_TRUE(grid->isInvalidTouch({600, 768 - 35 - 63}));
}

TEST_F(LandGridTest, BoundsFollowTheFirstRowWithLand) {
    LandGrid* grid = LandGrid::create()->initWithParams(3, 6, 64, 4, false, BoxedString::create("fire"), 6,
                                                        SizeF(kWidth, kHeight));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isPositionWithinBounds({0, 0}));
    EXPECT_TRUE(grid->isPositionWithinBounds({5, 2}));
    EXPECT_FALSE(grid->isPositionWithinBounds({5, 3}));
    EXPECT_FALSE(grid->isPositionWithinBounds({6, 0}));
    EXPECT_FALSE(grid->isPositionWithinBounds({-1, 1}));
    // With offset 3 the land is at rows 4 to 6: it begins one past the offset and covers the 3
    // rows of land.
    grid->setOffset(3);
    for (float row : {4.0f, 5.0f, 6.0f}) EXPECT_TRUE(grid->isPositionWithinBounds({2, row})) << row;
    for (float row : {3.0f, 7.0f}) EXPECT_FALSE(grid->isPositionWithinBounds({2, row})) << row;
    // The switch overrides the check, even for column 9 and row -3. Clamping still works with it
    // on: positions are pulled into columns 0 to 5 and rows 0 to 5, the page of 6 and not the 3
    // rows of land, and row 2 stays although the land starts at 4.
    grid->setByPassValidations(true);
    EXPECT_TRUE(grid->isPositionWithinBounds({9, -3}));

    EXPECT_EQ(grid->getGridPositionWithinBounds({-2, 8}), PointF(0, 5));
    EXPECT_EQ(grid->getGridPositionWithinBounds({7, -1}), PointF(5, 0));
    EXPECT_EQ(grid->getGridPositionWithinBounds({3, 2}), PointF(3, 2));
}

TEST_F(LandGridTest, BoardRowsRunInReverseFromTheStartPicture) {
    LandGrid* grid = boardGrid(4);
    // Index 2 stands for the third picture, and four rows are placed from the bottom up: Row3 is
    // in grid row 3 and Row6 in grid row 0. Row1 and Row2 are not placed, which is why element 0
    // is the first one not created.
    grid->addToParentOffsetEndIndexRows(parent_, 0, 2, 4);
    ASSERT_EQ(grid->getLandRows()->count(), 6u);
    const std::vector<std::string> expected = {"monster-Row6.png", "monster-Row5.png", "monster-Row4.png",
                                               "monster-Row3.png"};
    std::vector<Sprite*> sprites = rowSprites();
    ASSERT_EQ(sprites.size(), 4u);
    for (int row = 0; row < 4; ++row) {
        Sprite* sprite = sprites[static_cast<std::size_t>(row)];
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getFrameName(), expected[static_cast<std::size_t>(row)]) << row;
        EXPECT_EQ(sprite->getLocalZOrder(), 1);
        EXPECT_NEAR(sprite->getContentSize().width * sprite->getScaleX(), 5.8f * 227.0f, 0.01f);
        EXPECT_FLOAT_EQ(sprite->getPosition().x, kWidth / 2);
        EXPECT_FLOAT_EQ(sprite->getPosition().y, static_cast<float>((4 - row - 1) * 175) - kHeight / 76.8f) << row;
        EXPECT_EQ(grid->getRowForGridPositionY(row)->getSprite(), sprite);
    }
    EXPECT_EQ(grid->getRowForGridPositionY(5), grid->getRowForGridPositionY(1)) << "taken modulo a page";
    EXPECT_EQ(grid->getRowForGridPositionY(-1), nullptr);
    EXPECT_EQ(grid->getFirstCreatedLand(), grid->getRowForGridPositionY(3));
    EXPECT_EQ(grid->getFirstNotCreatedLand(), grid->getLandRows()->at(0));

    EXPECT_TRUE(grid->isTouchOnLand({0, 0}));
    EXPECT_TRUE(grid->isTouchOnLand({5, 3}));
    EXPECT_FALSE(grid->isTouchOnLand({6, 3}));
    // Unlike the row lookup above, the touch test does not wrap: row 4 is off the page and is not
    // taken for row 0.
    EXPECT_FALSE(grid->isTouchOnLand({2, 4}));
    grid->onBeforeExit();
}

TEST_F(LandGridTest, SheetsOfTheWorldAreLoadedWithNormalMapsOutsideTheMultiplayerEdition) {
    boardGrid(4, "magic");
    std::vector<std::string> sheets = SpriteFrameCache::getInstance()->requestedSheets();
    EXPECT_EQ(sheets, (std::vector<std::string>{"Assets/image/tessavon/magic/land/Rows.plist",
                                                "Assets/image/tessavon/magic/land/Rows_n.plist"}));
    for (const char* frame : {"magic-Row1.png", "magic-Row6.png", "magic-Row3_n.png"}) {
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr) << frame;
    }

    SpriteFrameCache::getInstance()->reset();
    inMultiplayerEdition();
    boardGrid(4, "light");
    EXPECT_EQ(SpriteFrameCache::getInstance()->requestedSheets(),
              (std::vector<std::string>{"Assets/image/tessavon/light/land/Rows.plist"}));
}

TEST_F(LandGridTest, EveryWorldShipsItsSixRowsAndTheirNormalMaps) {
    for (const char* world : {"monster", "magic", "fire", "light"}) {
        LandGrid* grid = boardGrid(6, world);
        // All the worlds share one parent, so the rows are looked up through their own grid and
        // not by child position.
        grid->addToParentOffsetEndIndexRows(parent_, 0, 0, 6);
        for (int row = 0; row < 6; ++row) {
            LandRow* land = grid->getRowForGridPositionY(row);
            ASSERT_NE(land, nullptr);
            EXPECT_TRUE(land->isCreated()) << world << " " << row;
            EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(land->getNormalRowName()->text()),
                      nullptr)
                << land->getNormalRowName()->text();
        }
        grid->onBeforeExit();
    }
}

TEST_F(LandGridTest, ZeroColumnsOrRowsCannotBeLaidOut) {
    SizeF window(kWidth, kHeight);
    // Columns and page rows divide the window, so a zero leaves no cell size; the caller gets null
    // instead of a grid.
    EXPECT_EQ(LandGrid::create()->initWithParams(4, 0, 64, 4, true, BoxedString::create("fire"), 4, window), nullptr);
    EXPECT_EQ(LandGrid::create()->initWithParams(4, 6, 64, 4, true, BoxedString::create("fire"), 0, window), nullptr);
    // A grid that was never initialized has no rows to look in: its queries answer null, the
    // origin or false.
    LandGrid* bare = LandGrid::create();
    EXPECT_EQ(bare->getRowForGridPositionY(2), nullptr);
    EXPECT_EQ(bare->content2GridCoordY(10, 10), PointF());
    EXPECT_FALSE(bare->isTouchOnLand({0, 0}));
}

// Rows of a walking layer: named pictures, added with addRow.
class LandRowTest : public LandGridTest {
protected:
    LandRow* placedRow(LandGrid* grid, const char* picture, int rowIndex) {
        LandRow* row = LandRow::create()->initWithFileWithWorld(BoxedString::create(picture),
                                                                BoxedString::create("monster"));
        row->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
            parent_, grid->getCellWidth(), grid->getCellHeight(), kWidth / 2, -10, rowIndex, false, 4);
        grid->addRow(row);
        return row;
    }
    static RefArray* columns(std::initializer_list<int> values) {
        RefArray* list = RefArray::create();
        for (int v : values) list->append(BoxedInteger::create(v));
        return list;
    }
    // The sheet has no cut pictures: a cut row shows one of its six under the name of the cut.
    void addCutPicture(const char* name) {
        // The picture is borrowed from the sheet, so a grid of the monster world has to be
        // initialized first to load it.
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        cache->addSpriteFrame(cache->getSpriteFrameByName("monster-Row3.png"), name);
    }
};

TEST_F(LandRowTest, NamesOfTheRowAndItsNormalMap) {
    LandRow* row = LandRow::create()->initWithFileWithWorld(BoxedString::create("Row3.png"),
                                                            BoxedString::create("monster"));
    EXPECT_EQ(row->getRowName(BoxedString::create("Row3.png"))->text(), "monster-Row3.png");
    EXPECT_EQ(row->getNormalRowName()->text(), "monster-Row3_n.png");
    row->setRowImagePath(BoxedString::create("Row2.webp"));
    EXPECT_EQ(row->getNormalRowName()->text(), "monster-Row2_n.png");
    EXPECT_FALSE(row->isCreated());
    EXPECT_FALSE(row->getIsCut());
    EXPECT_EQ(row->getValidLocations()->count(), 0u);
}

TEST_F(LandRowTest, CutRowIsLandOnlyAtItsValidColumns) {
    LandGrid* grid = boardGrid(4);
    addCutPicture("monster-Row3-2.png");
    LandRow* row = placedRow(grid, "Row3-2.png", 1);
    row->setIsCut(true);
    RefArray* given = columns({4, 3});
    row->addValidLocations(given);
    EXPECT_EQ(given->atAs<BoxedInteger>(0)->getValue(), 3) << "the given list is sorted";
    EXPECT_TRUE(grid->isTouchOnLand({3, 1}));
    EXPECT_TRUE(grid->isTouchOnLand({4, 1}));
    EXPECT_FALSE(grid->isTouchOnLand({2, 1}));
    EXPECT_FALSE(grid->isTouchOnLand({3, 2}));
    row->setValidLocations(RefArray::create());
    EXPECT_FALSE(grid->isTouchOnLand({3, 1})) << "a cut row without columns has no land";
    grid->onBeforeExit();
}

TEST_F(LandRowTest, CutRowPictureMovesUnderItsColumns) {
    LandGrid* grid = boardGrid(4);
    addCutPicture("monster-Row3-2.png");
    LandRow* plain = placedRow(grid, "Row3-2.png", 1);
    plain->setIsCut(true);
    plain->addValidLocations(columns({3, 4}));
    // The picture goes from 682.5 to 909.5. The flipped row below has the same columns and moves
    // the other way, to 455.5; its flip is set first because the shift is applied when the columns
    // are added.
    EXPECT_FLOAT_EQ(plain->getSprite()->getPosition().x, kWidth / 2 + 227) << "one cell to the right";

    LandRow* flipped = placedRow(grid, "Row3-2.png", 2);
    flipped->setIsCut(true);
    flipped->setFlip(true);
    EXPECT_LT(flipped->getSprite()->getScaleX(), 0.0f);
    flipped->addValidLocations(columns({3, 4}));
    EXPECT_FLOAT_EQ(flipped->getSprite()->getPosition().x, kWidth / 2 - 227) << "one cell to the left";

    flipped->setFlip(false);
    EXPECT_LT(flipped->getSprite()->getScaleX(), 0.0f) << "false leaves the picture as it is";
    grid->onBeforeExit();
}

TEST_F(LandRowTest, RowPlacedAgainLeavesOnlyItsNewPicture) {
    LandGrid* grid = boardGrid(4);
    LandRow* row = placedRow(grid, "Row2.png", 1);
    Sprite* first = row->getSprite();
    ASSERT_NE(first, nullptr);
    row->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
        parent_, grid->getCellWidth(), grid->getCellHeight(), kWidth / 2, -10, 2, false, 4);
    // Placing the row a second time has to take its old sprite out of the parent, or two pictures
    // of one row would show. The old pointer only serves to compare addresses.
    ASSERT_EQ(rowSprites().size(), 1u);
    EXPECT_EQ(rowSprites().front(), row->getSprite());
    EXPECT_NE(row->getSprite(), first);
    grid->onBeforeExit();
}

TEST_F(LandRowTest, RowOutsideAGridOrWithoutItsPictureStaysPut) {
    // No grid has loaded a sheet yet, and Row9 is not one of the six rows; without a frame there
    // is no sprite and nothing reaches the parent.
    LandRow* missing = LandRow::create()->initWithFileWithWorld(BoxedString::create("Row9.png"),
                                                                BoxedString::create("monster"));
    missing->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(parent_, 227, 175,
                                                                                               600, 0, 0, false, 4);
    EXPECT_FALSE(missing->isCreated());
    EXPECT_EQ(missing->getSprite(), nullptr);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);

    // Called only to load the monster sheet; the row below is never added to this grid.
    boardGrid(4);
    LandRow* loose = LandRow::create()->initWithFileWithWorld(BoxedString::create("Row2.png"),
                                                              BoxedString::create("monster"));
    loose->createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(parent_, 227, 175, 600,
                                                                                             0, 0, true, 4);
    EXPECT_LT(loose->getSprite()->getScaleY(), 0.0f) << "inverted";
    // The row keeps the column, but without a grid its picture stays at 600 and a message is
    // logged.
    loose->addValidLocations(columns({1}));
    EXPECT_FLOAT_EQ(loose->getSprite()->getPosition().x, 600.0f);
    EXPECT_EQ(loose->getValidLocations()->count(), 1u);
    EXPECT_TRUE(logged("Cut land row Row2.png is not placed in a grid: its picture is not moved"));
}

TEST_F(LandRowTest, LeavingTheSceneBreaksTheGridRowCycle) {
    boardGrid(4);  // the sheets and singletons are in place before counting
    // Frees the first grid before counting; otherwise it would be part of the count and its later
    // release would upset the comparison.
    drain();
    const long before = RefCounted::liveObjectCount();
    {
        LandGrid* grid = boardGrid(4);
        placedRow(grid, "Row1.png", 0);
        placedRow(grid, "Row2.png", 1);
        grid->onBeforeExit();
        // The grid gives up its whole row list here, so the touch test has to cope with a null
        // list and answer that there is no land.
        EXPECT_EQ(grid->getLandRows(), nullptr);
        EXPECT_FALSE(grid->isTouchOnLand({0, 0}));
    }
    // The parent's children keep their sprites alive, so it is emptied before the drain; otherwise
    // they would count as left over.
    parent_->removeAllChildren();
    drain();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}
