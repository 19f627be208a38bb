/*
 * Copies a poster's dictionary into a plain string map, so the event built from it does not depend
 * on the dictionary's lifetime.
 */
#include "services/analytics/DictionaryUtils.h"

#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"

namespace tessavon {
namespace analytics {

PropertyMap DictionaryUtils::convertDictionaryToMap(const RefDictionary* dictionary) {
    PropertyMap map;
    if (dictionary == nullptr) return map;
    for (const auto& entry : dictionary->entries()) {
        auto* text = dynamic_cast<BoxedString*>(entry.second);
        // A null value fails the cast as well. A number has to be boxed as text to get through.
        if (text == nullptr) {
            CLSLOG("Analytics property %s is not text: left out of the event", entry.first.c_str());
            continue;
        }
        map[entry.first] = text->text();
    }
    return map;
}

}  // namespace analytics
}  // namespace tessavon
