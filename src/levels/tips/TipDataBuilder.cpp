/*
 * Turns a board class's tip file into ready executors grouped by event. buildFor loads and checks
 * the file, then hands each event's frames to buildDataFor, which wraps each frame in a TipData
 * and asks the factory for the executor of its type.
 */
#include "levels/tips/TipDataBuilder.h"

#include <string>

#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "json/Json.h"
#include "levels/TessavonFactory.h"
#include "levels/story/FrameData.h"
#include "levels/story/FrameDataBuilder.h"
#include "levels/tips/BaseTipExecutor.h"
#include "levels/tips/TipData.h"

namespace {

// The destructor sets this back to null, so it does not point at an instance the pool has freed.
TipDataBuilder* shared = nullptr;  // not retained

const char* const kTipEvents[] = {"BeforeStart", "AfterStart", "EatWrongAnswer", "EatCorrectAnswer", "AfterEnd"};

}  // namespace

TipDataBuilder* TipDataBuilder::getSharedInstance() {
    if (shared == nullptr) shared = makeAutoreleased<TipDataBuilder>();
    return shared;
}

TipDataBuilder::~TipDataBuilder() {
    // Other instances can be made too, and their end must not clear the pointer to the shared one.
    if (shared == this) shared = nullptr;
}

json::value TipDataBuilder::fetchJson(BoxedString* sceneClassName) {
    const std::string path =
        "Assets/json/gameSceneTips/" + (sceneClassName ? sceneClassName->text() : std::string()) + ".json";
    return json::parse(FileAccess::getInstance()->getStringFromFile(path));
}

RefDictionary* TipDataBuilder::buildFor(BoxedString* sceneClassName) {
    const json::value file = fetchJson(sceneClassName);
    if (!file.is_object()) throw json::invalid_type_cast("the tip file is not a JSON object");
    RefDictionary* result = RefDictionary::create();
    // An event with no usable tips still gets its entry, an empty array.
    for (const char* event : kTipEvents) result->set(event, buildDataFor(file[event]));
    return result;
}

RefArray* TipDataBuilder::buildDataFor(const json::value& frames) {
    RefArray* tips = RefArray::create();
    for (RefCounted* object : *FrameDataBuilder::getSharedInstance()->buildFrameDataFrom(frames)) {
        // The cast is unchecked and relies on the frame builder's array holding nothing but
        // FrameData.
        auto* frame = static_cast<FrameData*>(object);
        TipData* data = TipData::create()->initWithFrameData(frame);
        const std::string type = frame->getType() ? frame->getType()->text() : std::string();
        BaseTipExecutor* tip = TessavonFactory::createExecutorInstance(type);
        if (tip == nullptr) {
            CLSLOG("TipDataBuilder: a tip of the kind \"%s\" is left out", type.c_str());
            // Skipping one frame leaves the rest in file order, and its TipData goes with the
            // autorelease pool.
            continue;
        }
        // The executor needs its data before anyone tests its validity, as a tip without data is
        // refused.
        tip->setTipData(data);
        tips->append(tip);
    }
    return tips;
}
