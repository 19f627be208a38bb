/*
 * Names the frames of shapes cut into parts and answers whether a number of parts is ruled out.
 * Naming itself checks neither the maximum nor the avoided parts; ShapeDetailBuilder tests both
 * before it looks a frame up.
 */
#include "math/shapes/FractionShapeDetail.h"

#include <algorithm>

#include "engine/BoxedString.h"
#include "math/answers/FractionAnswer.h"

FractionShapeDetail* FractionShapeDetail::create(const std::string& name, const std::string& prefix, int maxParts,
                                                 const std::vector<int>& partsToAvoid) {
    FractionShapeDetail* shape = makeAutoreleased<FractionShapeDetail>();
    shape->setName(name);
    shape->setPrefix(prefix);
    shape->setMaxParts(maxParts);
    shape->setPartsToAvoid(partsToAvoid);
    return shape;
}

std::string FractionShapeDetail::getIconNameWithoutVariation(Answer* answer) {
    // The cast also yields null for a null answer, so that case gets the empty name too.
    auto* fraction = dynamic_cast<FractionAnswer*>(answer);
    if (fraction == nullptr) {
        return std::string();
    }
    return BoxedString::format("%s_%d_%d", getPrefix().c_str(), fraction->getRealNum1(), fraction->getRealNum2())
        ->text();
}

bool FractionShapeDetail::avoidsParts(int parts) const {
    return std::find(partsToAvoid_.begin(), partsToAvoid_.end(), parts) != partsToAvoid_.end();
}
