/*
 * Keeps a use counter as decimal text under one key of LocalStorage. Nothing is cached here: each
 * query reads the store again, and an increment is a read, an add and a write with no lock around
 * them.
 */
#include "app/configuration/AppService.h"

#include <climits>
#include <string>

#include "app/CLSLOG.h"
#include "app/ConfigurationStoreKeys.h"
#include "app/configuration/LocalStorage.h"

namespace tessavon {
namespace configuration {

using localStorage::LocalStorage;

namespace {
// Decimal digits only; anything else counts as 0.
int usageFrom(const std::string& text) {
    // Nine digits is at most 999999999, which fits a 32-bit int, so std::stoi below cannot throw.
    // "-5" or "1 2" fails the digit test and gives 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        if (!text.empty()) CLSLOG("App usage count \"%s\" is not a number: counting from 0", text.c_str());
        return 0;
    }
    return std::stoi(text);
}
}  // namespace

AppService* AppService::getInstance() {
    static AppService* instance = new AppService();
    return instance;
}

bool AppService::isAppUsedForFirstTime() {
    // Tests for missing text, not for a count of 0: a stored "abc" reads as 0 in getAppUsage, yet
    // is not a first use.
    return LocalStorage::getItemFromLocalStore(ConfigurationStoreKeys::kAppUsage).empty();
}

void AppService::incrementAppUsageCount() {
    const int usage = getAppUsage();
    const int next = usage == INT_MAX ? usage : usage + 1;
    LocalStorage::setItemInLocalStore(ConfigurationStoreKeys::kAppUsage, std::to_string(next));
}

int AppService::getAppUsage() {
    return usageFrom(LocalStorage::getItemFromLocalStore(ConfigurationStoreKeys::kAppUsage));
}

}  // namespace configuration
}  // namespace tessavon
