/*
 * Stores the text and colour of a credits line, retained by the setters and released by the
 * destructor. The two-argument factory passes its arguments through initWithLabelAndColor, which
 * reports success for null values too, so readers must expect either to be null.
 */
#include "levels/story/CreditDetailData.h"

#include "app/TessavonColor.h"
#include "engine/BoxedString.h"

CreditDetailData* CreditDetailData::create() { return makeAutoreleased<CreditDetailData>(); }

CreditDetailData* CreditDetailData::create(BoxedString* label, TessavonColor* color) {
    return makeAutoreleasedWith<CreditDetailData>(
        [&](CreditDetailData* line) { return line->initWithLabelAndColor(label, color); });
}

CreditDetailData::~CreditDetailData() {
    if (label_) label_->release();
    if (color_) color_->release();
}

void CreditDetailData::setLabel(BoxedString* label) { assignRetained(label_, label); }

void CreditDetailData::setColor(TessavonColor* color) { assignRetained(color_, color); }

bool CreditDetailData::initWithLabelAndColor(BoxedString* label, TessavonColor* color) {
    setLabel(label);
    setColor(color);
    return true;
}
