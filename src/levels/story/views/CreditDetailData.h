/*
 * Holds a label and colour pair with shared ownership.
 */
#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class TessavonColor;

// One line of a credits list: its text and colour.
class CreditDetailData : public RefCounted {
public:
    static CreditDetailData* create();
    ~CreditDetailData() override;

    // The pointer is lent: a caller that keeps it beyond this object's life must retain it.
    virtual BoxedString* getLabel() const { return label_; }
    virtual void setLabel(BoxedString* label);
    virtual TessavonColor* getColor() const { return color_; }
    virtual void setColor(TessavonColor* color);
    virtual CreditDetailData* initWithLabelAndColor(BoxedString* label, TessavonColor* color);
    virtual bool init() { return true; }

    // Both members start null, so the getters answer null until something is set.
    CreditDetailData() = default;

private:
    BoxedString* label_ = nullptr;    // retained
    TessavonColor* color_ = nullptr;  // retained
};
