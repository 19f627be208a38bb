#pragma once
#include <string>
#include <vector>

#include "math/shapes/BaseShapeDetail.h"

// A solid; frames are named by the prefix and one of its colours ("cube_red").
class ThreeDimentionalShapeDetail : public BaseShapeDetail {
public:
    ThreeDimentionalShapeDetail() = default;
    static ThreeDimentionalShapeDetail* create(const std::string& name, const std::string& prefix);

    virtual std::vector<std::string> getColors() const { return colors_; }
    virtual void setColors(const std::vector<std::string>& colors) { colors_ = colors; }

    // "%s_%s": the prefix and a random colour.
    std::string getIconNameWithoutVariation(Answer* answer) override;

    void addColor(const std::string& color) { colors_.push_back(color); }

private:
    std::vector<std::string> colors_;
};
