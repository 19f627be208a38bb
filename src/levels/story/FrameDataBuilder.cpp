/*
 * Turns a JSON array into FrameData objects, one for each element, either from a story scene's
 * file or from a value already parsed. Parsing and type errors pass through to the caller, in
 * which case no partial list is returned.
 */
#include "levels/story/FrameDataBuilder.h"

#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "json/Json.h"
#include "levels/story/FrameData.h"

FrameDataBuilder* FrameDataBuilder::getSharedInstance() {
    // The initialiser runs once, on the first call, and the builder is never released.
    static FrameDataBuilder* shared = [] {
        auto* builder = new FrameDataBuilder();
        builder->init();
        return builder;
    }();
    return shared;
}

json::value FrameDataBuilder::fetchJson(BoxedString* sceneName) {
    const std::string path = "Assets/json/storyScenes/" + (sceneName ? sceneName->text() : std::string()) + ".json";
    return json::parse(FileAccess::getInstance()->getStringFromFile(path));
}

RefArray* FrameDataBuilder::buildForSceneName(BoxedString* sceneName) {
    return buildFrameDataFrom(fetchJson(sceneName));
}

RefArray* FrameDataBuilder::buildFrameDataFrom(const json::value& frames) {
    RefArray* result = RefArray::create();
    for (const json::value& element : frames.as_array()) {
        FrameData* frame = FrameData::create();
        // An element that is not an object still becomes a frame, without a type, so list
        // positions match the file; StoryScene later skips such a frame.
        if (element.is_object()) {
            if (element.has("type")) frame->setType(BoxedString::create(element["type"].as_string()));
            if (element.has("command")) frame->setCommand(BoxedString::create(element["command"].as_string()));
            if (element.has("isBlocking")) frame->setIsBlocking(element["isBlocking"].as_bool());
        }
        frame->setData(element);
        result->append(frame);
    }
    return result;
}
