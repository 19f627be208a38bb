#pragma once
#include <string>

#include "engine/EditBox.h"

class NineSliceSprite;

// The engine's text-entry box with a way to close the on-screen keyboard
// from code. Only the normal background is drawn.
class CustomUIEditBox : public EditBox {
public:
    static CustomUIEditBox* create(const SizeF& size, NineSliceSprite* normal, NineSliceSprite* pressed,
                                   NineSliceSprite* disabled);
    ~CustomUIEditBox() override;

    virtual std::string className() const { return "CustomUIEditBox"; }
    virtual void closeKeyboard();

    CustomUIEditBox() = default;
};
