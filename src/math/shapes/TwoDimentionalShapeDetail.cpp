/*
 * Implements flat shapes: naming their frames by colour, comparing them by name or wider class,
 * and looking up their attributes. An answer can fix the colour through its own attribute;
 * otherwise one is drawn from the shape's list, so repeated calls may name different frames. The
 * attribute array is retained here and released on destruction.
 */
#include "math/shapes/TwoDimentionalShapeDetail.h"

#include <algorithm>

#include "app/TessavonRandom.h"
#include "engine/RefArray.h"
#include "math/answers/GeometryAnswer.h"
#include "math/shapes/ShapeAttribute.h"

TwoDimentionalShapeDetail::~TwoDimentionalShapeDetail() {
    if (attributes_) attributes_->release();
}

TwoDimentionalShapeDetail* TwoDimentionalShapeDetail::create(const std::string& name, const std::string& prefix,
                                                             int sides) {
    TwoDimentionalShapeDetail* shape = makeAutoreleased<TwoDimentionalShapeDetail>();
    shape->setName(name);
    shape->setPrefix(prefix);
    shape->setSides(sides);
    shape->setAttributes(RefArray::create());
    return shape;
}

void TwoDimentionalShapeDetail::setAttributes(RefArray* attributes) {
    if (attributes != attributes_) assignRetained(attributes_, attributes);
}

void TwoDimentionalShapeDetail::addAttribute(ShapeAttribute* attribute) {
    // A shape built without create has no array yet, so the first attribute makes one.
    if (attributes_ == nullptr) setAttributes(RefArray::create());
    attributes_->append(attribute);
}

std::string TwoDimentionalShapeDetail::getIconNameWithoutVariation(Answer* answer) {
    std::string color;
    if (auto* geometry = dynamic_cast<GeometryAnswer*>(answer)) {
        ShapeAttribute* attribute = geometry->getAttribute();
        // The answer's colour is used as given, without checking that the shape lists it.
        if (attribute != nullptr && attribute->getType() == ShapeAttributeType::Color) {
            color = attribute->getStringValue();
        }
    }
    // Also covers a Color attribute with an empty text, which falls back to a random colour.
    if (color.empty()) {
        color = getRandomColor();
    }
    return getPrefix() + "_" + color;
}

bool TwoDimentionalShapeDetail::isKindOf(BaseShapeDetail* other) {
    if (BaseShapeDetail::isKindOf(other)) {
        return true;
    }
    // The cast fails for null as well, so the name below is read from a real shape.
    if (dynamic_cast<TwoDimentionalShapeDetail*>(other) == nullptr) {
        return false;
    }
    const std::string otherName = other->getName();
    // The relation runs one way: Square lists "Rectangle" and so is a kind of it, while Rectangle
    // does not list "Square".
    return std::find(alternateNames_.begin(), alternateNames_.end(), otherName) != alternateNames_.end();
}

std::string TwoDimentionalShapeDetail::getRandomColor() {
    // An empty list would make the upper bound of the draw -1.
    if (colors_.empty()) {
        return std::string();
    }
    const int index = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(colors_.size()) - 1);
    return colors_[static_cast<std::size_t>(index)];
}

bool TwoDimentionalShapeDetail::hasColor(const std::string& color) const {
    return std::find(colors_.begin(), colors_.end(), color) != colors_.end();
}

ShapeAttribute* TwoDimentionalShapeDetail::getAttribute(ShapeAttributeType type) const {
    if (attributes_ == nullptr) {
        return nullptr;
    }
    // Array order decides between attributes of equal type, and entries of another class are
    // passed over.
    for (RefCounted* entry : *attributes_) {
        auto* attribute = dynamic_cast<ShapeAttribute*>(entry);
        if (attribute != nullptr && attribute->getType() == type) {
            return attribute;
        }
    }
    return nullptr;
}
