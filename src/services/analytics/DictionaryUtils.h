#pragma once
#include "services/analytics/AnalyticsEvent.h"

class RefDictionary;

namespace tessavon {
namespace analytics {

class DictionaryUtils {
public:
    // One pair per entry whose value is a BoxedString (key text to value text).
    static PropertyMap convertDictionaryToMap(const RefDictionary* dictionary);
};

}  // namespace analytics
}  // namespace tessavon
