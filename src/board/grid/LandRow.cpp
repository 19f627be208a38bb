/*
 * Turns a picture name and a world into a placed sprite, and decides which cells count as land.
 * Placing builds the frame name from both, scales the sprite and records the row index that the
 * touch test later compares with. Shifting a cut row's picture needs the sprite and the grid, so
 * it takes effect only once both are set. Both are raw pointers retained by hand, so code that
 * replaces one must release the old one.
 */
#include "board/grid/LandRow.h"

#include <cstdlib>
#include <string>

#include "app/CLSLOG.h"
#include "board/grid/LandGrid.h"
#include "engine/BoxedValues.h"
#include "engine/Sprite.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text because `to` may contain `from`: with ".png"
    // replaced by "_n.png" it would otherwise find its own output and never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

int intAt(const RefArray* list, std::size_t index) {
    auto* number = list->atAs<BoxedInteger>(index);
    return number ? number->getValue() : 0;
}

}  // namespace

LandRow* LandRow::create() { return makeAutoreleased<LandRow>(); }

LandRow::~LandRow() {
    if (sprite_ != nullptr) sprite_->release();
    if (landGrid_ != nullptr) landGrid_->release();
}

bool LandRow::init() { return true; }

LandGrid* LandRow::getLandGrid() const { return landGrid_; }

void LandRow::setLandGrid(LandGrid* grid) { assignRetained(landGrid_, grid); }

Sprite* LandRow::getSprite() const { return sprite_; }

// The grid, row index, height and inversion keep their earlier values.
LandRow* LandRow::initWithFileWithWorld(BoxedString* picture, BoxedString* world) {
    setRowImagePath(picture);
    setWorld(world);
    if (sprite_ != nullptr) sprite_->release();
    sprite_ = nullptr;
    created_ = false;
    isCut_ = false;
    setValidLocations(RefArray::create());
    return this;
}

BoxedString* LandRow::getRowName(BoxedString* picture) {
    // A missing part leaves its side of the dash blank: no world and "Row3.png" give "-Row3.png".
    return BoxedString::format("%s-%s", world_ ? world_->cText() : "", picture ? picture->cText() : "");
}

BoxedString* LandRow::getNormalRowName() {
    std::string picture = rowImagePath_ ? rowImagePath_->text() : std::string();
    replaceAll(picture, ".png", "_n.png");
    // Normal maps are named as png whatever the picture's format: "Row3.webp" becomes
    // "Row3_n.png".
    replaceAll(picture, ".webp", "_n.png");
    return getRowName(BoxedString::create(picture));
}

void LandRow::createAndAddToParentWithCellWidthWithCellHeightWithXWithYAtIndexIsInvertedWithRows(
    SceneNode* parent, int cellWidth, int cellHeight, float x, float y, int rowIndex, bool isInverted,
    int rowsOnPage) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(getRowName(rowImagePath_.get())->text());
    // Leaving before a field changes keeps an earlier sprite and its placement.
    if (sprite == nullptr) return;
    // A row placed again leaves no old picture behind.
    if (sprite_ != nullptr) {
        sprite_->removeFromParent();
        sprite_->release();
    }
    sprite->retain();
    sprite_ = sprite;
    const float width = sprite->getContentSize().width;
    // With cells 100 wide and a picture 1160 wide the scale is 580 / 1160 = 0.5. A picture without
    // width keeps scale 1 instead of dividing by zero.
    const float scale = width > 0.0f ? 5.8f * static_cast<float>(cellWidth) / width : 1.0f;
    sprite->setScale(scale);
    rowIndex_ = rowIndex;
    // Computed before the inversion below negates the vertical scale, so inverting does not change
    // its sign.
    height_ = sprite->getContentSize().height * scale;
    // Row 0 is the highest: with 8 rows a page, cells 100 high and y 50, row 2 lands at (8 - 2 -
    // 1) * 100 + 50 = 550.
    sprite->setPosition(PointF(x, static_cast<float>((rowsOnPage - rowIndex - 1) * cellHeight) + y));
    isInverted_ = isInverted;
    if (isInverted) sprite->setScaleY(-sprite->getScaleY());
    if (parent != nullptr) parent->addChild(sprite, 1);
    created_ = true;
}

bool LandRow::isTouchOnLand(const PointF& cell) {
    if (cell.y != static_cast<float>(rowIndex_)) return false;
    if (cell.x < 0.0f || cell.x > 5.0f) return false;
    if (!isCut_) return true;
    if (!validLocations_) return false;
    for (RefCounted* object : *validLocations_) {
        auto* column = dynamic_cast<BoxedInteger*>(object);
        if (column != nullptr && static_cast<float>(column->getValue()) == cell.x) return true;
    }
    return false;
}

void LandRow::addValidLocations(RefArray* columns) {
    if (columns == nullptr) return;
    if (!validLocations_) setValidLocations(RefArray::create());
    validLocations_->appendAll(columns);
    columns->sort([](RefCounted* a, RefCounted* b) {
        auto* left = dynamic_cast<BoxedInteger*>(a);
        auto* right = dynamic_cast<BoxedInteger*>(b);
        return (left ? left->getValue() : 0) < (right ? right->getValue() : 0);
    });

    if (validLocations_->empty()) return;
    // The columns are already recorded here, so touch tests on a cut row use them even if the
    // picture stays put.
    if (sprite_ == nullptr || landGrid_ == nullptr) {
        CLSLOG("Cut land row %s is not placed in a grid: its picture is not moved",
               rowImagePath_ ? rowImagePath_->cText() : "");
        return;
    }
    std::string picture = rowImagePath_ ? rowImagePath_->text() : std::string();
    replaceAll(picture, ".png", "");
    replaceAll(picture, ".webp", "");
    const std::size_t dash = picture.rfind('-');
    // "Row3-2" yields 2. Without a dash the whole name is parsed, and "Row3" yields 0 because it
    // starts with no digit.
    const int column = std::atoi(picture.c_str() + (dash == std::string::npos ? 0 : dash + 1));
    const int first = intAt(validLocations_.get(), 0);
    const int last = intAt(validLocations_.get(), validLocations_->count() - 1);
    const int cells = sprite_->getScaleX() > 0.0f ? column - first : column + last - 5;
    PointF position = sprite_->getPosition();
    position.x -= static_cast<float>(landGrid_->getCellWidth() * cells);
    sprite_->setPosition(position);
}

void LandRow::onBeforeExit() {
    if (sprite_ != nullptr) sprite_->release();
    sprite_ = nullptr;
    setRowImagePath(nullptr);
    setLandGrid(nullptr);
    setValidLocations(nullptr);
}

void LandRow::setFlip(bool flip) {
    // A second call with true mirrors the picture back. addValidLocations reads the sign left
    // here.
    if (flip && sprite_ != nullptr) sprite_->setScaleX(-sprite_->getScaleX());
}
