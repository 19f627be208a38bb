/*
 * Serialises profiles and events to JSON text and passes it to static Java methods through JNI.
 * Events go out with the application's common properties, which are fetched again for each one.
 * Property values travel as JSON strings, while the profile also carries a number and booleans.
 */
#include "services/analytics/Logger.h"

#include "app/AnalyticsConstants.h"
#include "app/JNIHelper.h"
#include "json/Json.h"
#include "services/analytics/AppFacade.h"

namespace tessavon {
namespace analytics {

const char* const Logger::kJavaClass = "com.tessavon.analytics.Logger";

namespace {

Logger* instance = nullptr;

json::object stringsObject(const PropertyMap& properties) {
    json::object members;
    for (const auto& p : properties) members.set(p.first, json::value(p.second));
    return members;
}

void send(const char* method, const json::object& members) {
    JNIHelper::invokeVoidMethodWithStringArgument(method, Logger::kJavaClass, json::stringify(json::value(members)));
}

}  // namespace

Logger* Logger::getInstance() {
    if (instance == nullptr) instance = new Logger();
    return instance;
}

void Logger::start() { send("start", stringsObject(AppFacade::getInstance()->getCommonEventProperties())); }

void Logger::updateUserProfile(const UserProfile& profile) {
    json::object members;
    members.set(AnalyticsConstants::kMsgPush, json::value(true));
    // The key contains the app code, so the profile must have its code set before it gets here.
    members.set(profile.buildLanguageKey(), json::value(profile.getLanguageCode()));
    members.set(AnalyticsConstants::kAppsInstalled, json::value(profile.getInstalledAppCount()));
    members.set(AnalyticsConstants::kEmail, json::value(std::string()));
    members.set(AnalyticsConstants::kMsgEmail, json::value(false));
    send("updateUserProfile", members);
}

void Logger::onRaiseEvent(const AnalyticsEvent& event) {
    PropertyMap merged = AppFacade::getInstance()->getCommonEventProperties();
    // insert() skips keys already in the map, which is how the common values win. With event
    // properties {"App": "x", "Level": "3"}, "Level" is added and "App" keeps the application's
    // name.
    merged.insert(event.getProperties().begin(), event.getProperties().end());  // keeps the common values
    json::object members = stringsObject(merged);
    // AnalyticsEvent took the name out of its properties, so it has to be put back for Java.
    members.set(AnalyticsConstants::kEventName, json::value(event.getName()));
    send("onRaiseEvent", members);
}

void Logger::onRaiseEvent(const std::string& name) {
    json::object members;
    members.set(AnalyticsConstants::kEventName, json::value(name));
    for (const auto& p : AppFacade::getInstance()->getCommonEventProperties()) {
        // Set after the name, so a common property with the same key would replace it.
        members.set(p.first, json::value(p.second));
    }
    send("onRaiseEvent", members);
}

void Logger::setupNewAttribution() {}

std::string Logger::getAnalyticsUserId() { return std::string(); }

void Logger::stop() {
    // Clear the shared pointer before the delete, so getInstance() cannot return the destroyed
    // object. Callers must drop their own pointers after stop().
    if (instance == this) instance = nullptr;
    delete this;
}

}  // namespace analytics
}  // namespace tessavon
