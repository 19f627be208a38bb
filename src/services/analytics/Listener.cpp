/*
 * Connects the notification hub to the logger. A posted dictionary is converted to a string map,
 * built into an event and passed to Logger, while a user identification makes Builder assemble a
 * new profile for Logger to send. Posts arrive only after start() has registered the two handlers,
 * and stop() unregisters them before the object goes away.
 */
#include "services/analytics/Listener.h"

#include <exception>

#include "app/AnalyticsConstants.h"
#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "services/analytics/Builder.h"
#include "services/analytics/DictionaryUtils.h"
#include "services/analytics/Logger.h"

namespace tessavon {
namespace analytics {

namespace {
Listener* instance = nullptr;
}

Listener* Listener::getInstance() {
    if (instance == nullptr) {
        instance = new Listener();
        instance->init();
    }
    return instance;
}

Listener::~Listener() {
    // The constructor is public, so another Listener may exist; destroying that one must not clear
    // the shared pointer.
    if (instance == this) instance = nullptr;
}

bool Listener::init() { return true; }

void Listener::start() {
    NotificationHub* hub = NotificationHub::getInstance();
    // Dropping earlier registrations first keeps a second start() from handling each post twice.
    hub->removeAllObservers(this);
    hub->addObserver(this, selector_object(Listener::onUserIdentifiedByEmail), AnalyticsConstants::kUserIdentifiedByEmail);
    hub->addObserver(this, selector_object(Listener::onRaiseEvent), AnalyticsConstants::kRaiseEvent);
}

void Listener::stop() {
    // Unregister before the release, because the hub would otherwise still hold an observer that
    // may be gone.
    NotificationHub::getInstance()->removeAllObservers(this);
    release();
}

void Listener::onUserIdentifiedByEmail(RefCounted*) {
    std::unique_ptr<UserProfile> profile = Builder::getInstance()->build();
    Logger::getInstance()->updateUserProfile(*profile);
}

void Listener::onRaiseEvent(RefCounted* object) {
    // A null or foreign object gives null here, which converts to an empty map. The missing name
    // then throws in buildEvent and the post is dropped. An "EventName" that is not a BoxedString
    // ends the same way, since the conversion leaves it out.
    auto* properties = dynamic_cast<RefDictionary*>(object);
    try {
        std::unique_ptr<AnalyticsEvent> event =
            Builder::getInstance()->buildEvent(DictionaryUtils::convertDictionaryToMap(properties));
        Logger::getInstance()->onRaiseEvent(*event);
    } catch (const std::exception&) {
        // A dictionary without "EventName" is dropped without a word, as posters expect.
    }
    // The poster keeps its own reference: most posters hand over an
    // autoreleased dictionary, which a release here would free too early.
}

RefDictionary* Listener::getEventProperties(const std::string& name) {
    RefDictionary* properties = RefDictionary::create();
    properties->set(AnalyticsConstants::kEventName, BoxedString::create(name));
    return properties;
}

RefDictionary* Listener::getEventProperties(const std::string& name, const PropertyMap& extra) {
    RefDictionary* properties = getEventProperties(name);
    for (const auto& p : extra) properties->set(p.first, BoxedString::create(p.second));
    return properties;
}

}  // namespace analytics
}  // namespace tessavon
