/*
 * Picks a UI strategy from the first device class recognised in the search-resolution order. The
 * order is read when getInstance is first called, so it has to be set before then; a later change
 * counts only after another call of setDeviceType.
 */
#include "ui/strategies/UIStrategyFactory.h"

#include <string>

#include "app/CLSLOG.h"
#include "engine/FileAccess.h"
#include "ui/strategies/AndroidLargeTabUIStrategy.h"
#include "ui/strategies/AndroidUIStrategy.h"

namespace {

// Entries must match exactly, including the trailing slash: "ipad" without it gives kNone.
int deviceTypeOf(const std::string& entry) {
    if (entry == "ipad/" || entry == "ipadhd/") return UIStrategyFactory::kTablet;
    if (entry == "iphone5hd/" || entry == "iphonehd/") return UIStrategyFactory::kPhone;
    if (entry == "iphonex/") return UIStrategyFactory::kTallPhone;
    if (entry == "androidlargetab/") return UIStrategyFactory::kLargeAndroidTablet;
    return UIStrategyFactory::kNone;
}

}  // namespace

UIStrategyFactory* UIStrategyFactory::getInstance() {
    static UIStrategyFactory* factory = [] {
        auto* made = new UIStrategyFactory();
        made->setDeviceType();
        return made;
    }();
    return factory;
}

void UIStrategyFactory::setDeviceType() {
    // Resetting first lets a repeated call start afresh, and an order without a known entry ends
    // as kNone. With "iphonex/" before "ipad/" the result is kTallPhone, since the first match
    // ends the search.
    deviceType_ = kNone;
    for (const std::string& entry : FileAccess::getInstance()->getSearchResolutionsOrder()) {
        CLSLOG("searchPath: %s", entry.c_str());
        const int type = deviceTypeOf(entry);
        if (type != kNone) {
            deviceType_ = type;
            return;
        }
    }
}

UIStrategy* UIStrategyFactory::getUIStrategy() {
    CLSLOG("deviceType %d", deviceType_);
    if (deviceType_ == kLargeAndroidTablet) return AndroidLargeTabUIStrategy::create();
    return AndroidUIStrategy::create();
}
