/*
 * Builds a text box from a size and its first background, ignoring the other two, and passes
 * keyboard closing to the base.
 */
#include "ui/widgets/CustomUIEditBox.h"

#include "engine/NineSliceSprite.h"

CustomUIEditBox* CustomUIEditBox::create(const SizeF& size, NineSliceSprite* normal, NineSliceSprite*,
                                         NineSliceSprite*) {
    return makeAutoreleased<CustomUIEditBox>(size, normal);
}

CustomUIEditBox::~CustomUIEditBox() = default;

void CustomUIEditBox::closeKeyboard() { EditBox::closeKeyboard(); }
