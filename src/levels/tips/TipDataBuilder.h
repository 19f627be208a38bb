#pragma once
#include "engine/RefCounted.h"
#include "json/Value.h"

class BoxedString;
class RefArray;
class RefDictionary;

// Reads the tip file "Assets/json/gameSceneTips/%s.json" of a board class:
// an object holding the five tip events "BeforeStart", "AfterStart",
// "EatWrongAnswer", "EatCorrectAnswer" and "AfterEnd", each an array of tip
// frames. A file that is missing, not JSON, not an object or without one of
// the events raises the JSON library's error. A frame whose "type" names no
// tip kind is left out with one log line.
//
// Keeps no state: the shared instance is handed out autoreleased and not
// kept, so it lives until the next drain and a later call makes a new one.
class TipDataBuilder : public RefCounted {
public:
    static TipDataBuilder* getSharedInstance();
    ~TipDataBuilder() override;

    // Event name -> RefArray of the events' tips (TipFrameExecutor, as BaseTipExecutor), in file order.
    virtual RefDictionary* buildFor(BoxedString* sceneClassName);
    virtual bool init() { return true; }
    virtual RefArray* buildDataFor(const json::value& frames);
    virtual json::value fetchJson(BoxedString* sceneClassName);

    TipDataBuilder() = default;
};
