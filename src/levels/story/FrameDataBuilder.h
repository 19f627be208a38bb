#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "json/Value.h"

class BoxedString;
class RefArray;

// Reads frame lists: a story scene's file "Assets/json/storyScenes/%s.json"
// and any JSON array of frames (a tip event's list). A list that is not an
// array, a file that is missing or not JSON, and an "isBlocking" that is not
// a boolean raise the JSON library's errors; the callers decide what a bad
// file means for them. Stateless.
class FrameDataBuilder : public RefCounted {
public:
    static FrameDataBuilder* getSharedInstance();

    // A RefArray of FrameData in file order.
    virtual RefArray* buildForSceneName(BoxedString* sceneName);
    virtual RefArray* buildFrameDataFrom(const json::value& frames);
    virtual bool init() { return true; }

    // The parsed story-scene file.
    json::value fetchJson(BoxedString* sceneName);

    FrameDataBuilder() = default;
};
