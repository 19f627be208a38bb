#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "services/analytics/AnalyticsEvent.h"

class RefDictionary;

namespace tessavon {
namespace analytics {

// The analytics bus. A poster asks for a property dictionary, adds its
// properties as BoxedStrings and posts it as the object of "RaiseEvent"; the
// listener turns it into one event for the Java side.
//
// The bus takes no reference of its own: the dictionary lives as long as its
// poster keeps it (usually until the frame's autorelease pool drains).
class Listener : public RefCounted {
public:
    static Listener* getInstance();
    ~Listener() override;

    // Observes "UserIdentifiedByEmail" and "RaiseEvent" (once, however often called).
    virtual void start();
    virtual bool init();
    // Pushes a fresh user profile; the object is ignored.
    virtual void onUserIdentifiedByEmail(RefCounted* object);
    virtual void onRaiseEvent(RefCounted* object);

    // A new autoreleased dictionary with "EventName" = name.
    static RefDictionary* getEventProperties(const std::string& name);
    // The same plus one entry per pair (an "EventName" pair replaces the name).
    static RefDictionary* getEventProperties(const std::string& name, const PropertyMap& properties);

    // Stops observing and destroys the listener; the next getInstance makes a new one.
    void stop();

    Listener() = default;
};

}  // namespace analytics
}  // namespace tessavon
