/*
 * Reads how long a delay frame lasts, through the shared number conversion for seconds.
 */
#include "levels/story/views/TimeDelayFrameData.h"

#include "engine/AssetNumbers.h"

TimeDelayFrameData* TimeDelayFrameData::create() { return makeAutoreleased<TimeDelayFrameData>(); }

float TimeDelayFrameData::duration() { return AssetNumbers::toFloat(data()["inSeconds"], AssetNumbers::kSeconds, "inSeconds"); }
