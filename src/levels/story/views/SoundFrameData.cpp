/*
 * Puts the frame's one "file" name under the music or the sounds folder; the caller picks the
 * reader that fits the frame.
 */
#include "levels/story/views/SoundFrameData.h"

#include "engine/BoxedString.h"

SoundFrameData* SoundFrameData::create() { return makeAutoreleased<SoundFrameData>(); }

BoxedString* SoundFrameData::absoluteMusicFileName() {
    return BoxedString::create("Assets/audio/music/" + data()["file"].as_string());
}

BoxedString* SoundFrameData::absoluteSoundFileName() {
    return BoxedString::create("Assets/audio/sounds/" + data()["file"].as_string());
}
