#pragma once
#include "levels/story/views/BaseDecoratedFrameData.h"

// The "file" of a PlaySound or ChangeBackgroundMusic frame (required), as
// a music or a sound path.
class SoundFrameData : public BaseDecoratedFrameData {
public:
    static SoundFrameData* create();
    // "Assets/audio/music/" + file.
    virtual BoxedString* absoluteMusicFileName();
    // "Assets/audio/sounds/" + file.
    virtual BoxedString* absoluteSoundFileName();

    SoundFrameData() = default;
};
