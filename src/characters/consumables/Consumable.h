#pragma once

class BoxedString;
class Character;

// An eatable board item: what the eaters and the shots ask of it.
class Consumable {
public:
    virtual ~Consumable() = default;

    // Whether eating it lets the eater fire a shot showing its picture.
    virtual bool canFireShot() = 0;
    virtual void onConsumedBy(Character* character) = 0;
    // The picture's sprite frame name, or a file path when it holds a "/".
    virtual BoxedString* getConsumableType() = 0;
    // Drops what tips hang around it (the helping hand).
    virtual void removeAddons() = 0;
};
