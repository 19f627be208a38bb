/*
 * Builds solids and names their frames from the prefix and a freshly drawn colour, so two calls on
 * one shape can differ.
 */
#include "math/shapes/ThreeDimentionalShapeDetail.h"

#include "app/TessavonRandom.h"

ThreeDimentionalShapeDetail* ThreeDimentionalShapeDetail::create(const std::string& name, const std::string& prefix) {
    ThreeDimentionalShapeDetail* shape = makeAutoreleased<ThreeDimentionalShapeDetail>();
    shape->setName(name);
    shape->setPrefix(prefix);
    return shape;
}

std::string ThreeDimentionalShapeDetail::getIconNameWithoutVariation(Answer*) {
    // Keeps the upper bound of the draw from becoming -1; the name then ends in the bare
    // underscore, as in "cube_".
    if (colors_.empty()) {
        return getPrefix() + "_";
    }
    const int index = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(colors_.size()) - 1);
    return getPrefix() + "_" + colors_[static_cast<std::size_t>(index)];
}
