#include "services/analytics/LegacyAnalytics.h"

namespace {
LegacyAnalytics* instance = nullptr;
}

LegacyAnalytics* LegacyAnalytics::sharedInstance() {
    if (instance == nullptr) instance = new LegacyAnalytics();
    return instance;
}

void LegacyAnalytics::replaceSharedInstance(LegacyAnalytics* tracker) { instance = tracker; }

LegacyAnalytics::~LegacyAnalytics() {
    if (instance == this) instance = nullptr;
}

void LegacyAnalytics::configure() {}
void LegacyAnalytics::send(const std::string&, const std::string&, const std::string&, const std::string&,
                           const int*) {}
void LegacyAnalytics::sendScreen(const std::string&, const std::string&) {}
void LegacyAnalytics::sendScreen(const std::string&, RefDictionary*, const std::string&, const std::string&) {}
