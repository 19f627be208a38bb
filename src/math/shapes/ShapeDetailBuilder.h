#pragma once
#include <string>
#include <vector>

#include "engine/RefCounted.h"

class FractionAnswer;
class FractionShapeDetail;
class RefArray;

// The fixed shape catalogues, built once for the whole run: the fraction
// pictures, the named flat shapes, their open and closed outlines, the shapes
// without equal sides, the symmetry figures and the solids. Callers only read
// the catalogues; answers keep references to their records.
class ShapeDetailBuilder : public RefCounted {
public:
    // Created and filled on the first call, then kept.
    static ShapeDetailBuilder* getSharedInstance();

    ShapeDetailBuilder() = default;
    ~ShapeDetailBuilder() override;

    virtual RefArray* getFractionShapes() const { return fractionShapes_; }
    virtual void setFractionShapes(RefArray* shapes);
    virtual RefArray* getTwoDimentionalShapes() const { return twoDimentionalShapes_; }
    virtual void setTwoDimentionalShapes(RefArray* shapes);
    virtual RefArray* getOpenTwoDimentionalShapes() const { return openTwoDimentionalShapes_; }
    virtual void setOpenTwoDimentionalShapes(RefArray* shapes);
    virtual RefArray* getCloseTwoDimentionalShapes() const { return closeTwoDimentionalShapes_; }
    virtual void setCloseTwoDimentionalShapes(RefArray* shapes);
    virtual RefArray* getIrregularTwoDimentionalShapes() const { return irregularTwoDimentionalShapes_; }
    virtual void setIrregularTwoDimentionalShapes(RefArray* shapes);
    virtual RefArray* getSymmetryTwoDimentionalShapes() const { return symmetryTwoDimentionalShapes_; }
    virtual void setSymmetryTwoDimentionalShapes(RefArray* shapes);
    virtual RefArray* getThreeDimentionalShapes() const { return threeDimentionalShapes_; }
    virtual void setThreeDimentionalShapes(RefArray* shapes);
    virtual bool init();

    // A picture among all fraction shapes that can show the answer's
    // displayed denominator; null (with a log line) when none can.
    FractionShapeDetail* buildFractionShapeDetailFor(FractionAnswer* answer);
    // The same among the allowed shapes (catalogue records, by identity).
    FractionShapeDetail* buildFractionShapeDetailFor(FractionAnswer* answer, RefArray* allowedShapes);
    // A new array of the fraction shapes with one of these names, in catalogue order.
    RefArray* getFilteredFractionShapes(const std::vector<std::string>& names);

private:
    void initializeFractionShapes();
    void initializeTwoDimentionalShapes();
    void initializeIrregularTwoDimentionalShapes();
    void initializeSymmetryTwoDimentionalShapes();
    void initializeOpenCloseTwoDimentionalShapes();
    void initializeThreeDimentionalShapes();

    RefArray* fractionShapes_ = nullptr;
    RefArray* twoDimentionalShapes_ = nullptr;
    RefArray* openTwoDimentionalShapes_ = nullptr;
    RefArray* closeTwoDimentionalShapes_ = nullptr;
    RefArray* irregularTwoDimentionalShapes_ = nullptr;
    RefArray* symmetryTwoDimentionalShapes_ = nullptr;
    RefArray* threeDimentionalShapes_ = nullptr;
};
