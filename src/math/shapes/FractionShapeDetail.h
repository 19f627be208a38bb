#pragma once
#include <string>
#include <vector>

#include "math/shapes/BaseShapeDetail.h"

// A shape drawn cut into equal parts with some of them shaded: its frames are
// named by the prefix, the shaded parts and the parts ("circle_1_4").
class FractionShapeDetail : public BaseShapeDetail {
public:
    FractionShapeDetail() = default;
    static FractionShapeDetail* create(const std::string& name, const std::string& prefix, int maxParts,
                                       const std::vector<int>& partsToAvoid);

    // The largest number of parts a picture of it exists for.
    virtual int getMaxParts() const { return maxParts_; }
    virtual void setMaxParts(int maxParts) { maxParts_ = maxParts; }
    // Numbers of parts it is never cut into.
    virtual std::vector<int> getPartsToAvoid() const { return partsToAvoid_; }
    virtual void setPartsToAvoid(const std::vector<int>& parts) { partsToAvoid_ = parts; }

    // "%s_%d_%d": prefix, numerator and denominator as displayed; empty for
    // an answer that is no fraction.
    std::string getIconNameWithoutVariation(Answer* answer) override;

    bool avoidsParts(int parts) const;

private:
    int maxParts_ = 0;
    std::vector<int> partsToAvoid_;
};
