#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class TessavonColor;

// One line of a credits list: its text and its colour, both retained.
class CreditDetailData : public RefCounted {
public:
    static CreditDetailData* create();
    static CreditDetailData* create(BoxedString* label, TessavonColor* color);
    ~CreditDetailData() override;

    virtual BoxedString* getLabel() const { return label_; }
    virtual void setLabel(BoxedString* label);
    virtual TessavonColor* getColor() const { return color_; }
    virtual void setColor(TessavonColor* color);
    virtual bool initWithLabelAndColor(BoxedString* label, TessavonColor* color);
    virtual bool init() { return true; }

    CreditDetailData() = default;

private:
    BoxedString* label_ = nullptr;    // retained
    TessavonColor* color_ = nullptr;  // retained
};
