#pragma once
#include <string>
#include <vector>

#include "math/shapes/BaseShapeDetail.h"
#include "math/shapes/ShapeAttributeType.h"

class RefArray;
class ShapeAttribute;

// A flat shape: its sides (-1 without straight sides), the wider classes it
// also belongs to, its colours and its attributes. Frames are named by the
// prefix and a colour ("square_blue").
class TwoDimentionalShapeDetail : public BaseShapeDetail {
public:
    TwoDimentionalShapeDetail() = default;
    ~TwoDimentionalShapeDetail() override;
    // Empty colour and name lists and a new empty attribute array.
    static TwoDimentionalShapeDetail* create(const std::string& name, const std::string& prefix, int sides);

    virtual int getSides() const { return sides_; }
    virtual void setSides(int sides) { sides_ = sides; }
    virtual std::vector<std::string> getAlternateNames() const { return alternateNames_; }
    virtual void setAlternateNames(const std::vector<std::string>& names) { alternateNames_ = names; }
    virtual std::vector<std::string> getColors() const { return colors_; }
    virtual void setColors(const std::vector<std::string>& colors) { colors_ = colors; }
    // ShapeAttribute records, retained.
    virtual RefArray* getAttributes() const { return attributes_; }
    virtual void setAttributes(RefArray* attributes);

    // "%s_%s": the prefix and the colour the answer carries as its colour
    // attribute, else a random colour of the shape.
    std::string getIconNameWithoutVariation(Answer* answer) override;
    // The base test, or the other is a flat shape named by one of this
    // shape's alternate names (a square is a kind of rectangle).
    bool isKindOf(BaseShapeDetail* other) override;

    void addColor(const std::string& color) { colors_.push_back(color); }
    void addAlternateName(const std::string& name) { alternateNames_.push_back(name); }
    void addAttribute(ShapeAttribute* attribute);
    // A uniformly random entry of the colours; empty without colours.
    std::string getRandomColor();
    // Exact, case-sensitive.
    bool hasColor(const std::string& color) const;
    // The first attribute of that type, or null.
    ShapeAttribute* getAttribute(ShapeAttributeType type) const;

private:
    int sides_ = -1;
    std::vector<std::string> alternateNames_;
    std::vector<std::string> colors_;
    RefArray* attributes_ = nullptr;
};
