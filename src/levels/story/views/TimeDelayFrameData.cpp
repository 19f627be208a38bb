#include "levels/story/views/TimeDelayFrameData.h"

TimeDelayFrameData* TimeDelayFrameData::create() { return makeAutoreleased<TimeDelayFrameData>(); }

float TimeDelayFrameData::duration() { return static_cast<float>(data()["inSeconds"].as_double()); }
