// A sprite sheet's description file: read whole or refused whole, never
// crashing, and a sheet that was read serves every frame it named.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/PlistReader.h"
#include "engine/SpriteFrameCache.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    environment.writeAsset("Assets/image/sheet.plist", text);

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->reset();
    if (cache->addSpriteFramesWithFile("Assets/image/sheet.plist")) {
        PlistReader::Value root;
        std::string error;
        if (!PlistReader::parse(text, root, error)) std::abort();
        for (const auto& frame : root.find("frames")->members) {
            if (cache->getSpriteFrameByName(frame.first) == nullptr) std::abort();
        }
    } else if (cache->frameCount() != 0) {
        std::abort();
    }
    cache->reset();
    environment.endOfInput();
    return 0;
}
