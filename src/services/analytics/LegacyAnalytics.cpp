/*
 * Provides a tracker whose calls have no effect, plus a switch that lets a test put its own
 * tracker in its place.
 */
#include "services/analytics/LegacyAnalytics.h"

namespace {
LegacyAnalytics* instance = nullptr;  // a substitute handed in by a test
}

LegacyAnalytics* LegacyAnalytics::sharedInstance() {
    if (instance != nullptr) return instance;
    // Constructed on the first call that finds no substitute, and then kept for the rest of the
    // run.
    static LegacyAnalytics shared;
    return &shared;
}

void LegacyAnalytics::replaceSharedInstance(LegacyAnalytics* tracker) { instance = tracker; }

LegacyAnalytics::~LegacyAnalytics() {
    // A substitute that is destroyed while installed uninstalls itself, so sharedInstance() does
    // not return a dangling pointer.
    if (instance == this) instance = nullptr;
}

void LegacyAnalytics::configure() {}
void LegacyAnalytics::send(const std::string&, const std::string&, const std::string&, const std::string&,
                           const int*) {}
void LegacyAnalytics::sendScreen(const std::string&, const std::string&) {}
void LegacyAnalytics::sendScreen(const std::string&, RefDictionary*, const std::string&, const std::string&) {}
