#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class EmailSubscription;
class RefArray;

// The parent's report subscriptions as Session keeps them in the settings
// store: {"subscriptions": [one subscription object]} or an empty array.
// The list holds at most one subscription: adding replaces the contents.
class EmailSubscriptions : public RefCounted {
public:
    // An empty list; with a text, the subscriptions read from it in order,
    // the last one kept. A text that is not JSON, whose root is not an object
    // or whose "subscriptions" is missing or not an array, or one of whose
    // elements holds a member of the wrong kind, raises the JSON reader's
    // error: the caller decides what a damaged text means.
    static EmailSubscriptions* create(BoxedString* text);
    ~EmailSubscriptions() override;

    virtual RefArray* getSubscriptions() const { return subscriptions_; }
    virtual void setSubscriptions(RefArray* subscriptions);
    virtual void addSubscription(EmailSubscription* subscription);
    // Marks it synced, then adds it.
    virtual void successfullySubscribed(EmailSubscription* subscription);
    // Marks it verified, then adds it.
    virtual void successfullyVerified(EmailSubscription* subscription);
    virtual bool hasSubscriptions();
    // Null when the list is empty.
    virtual EmailSubscription* getFirst();
    virtual void removeSubscriptions();
    virtual bool init();
    // The compact JSON text of the list (its first subscription only).
    virtual BoxedString* toJSONString();

    EmailSubscriptions() = default;

private:
    RefArray* subscriptions_ = nullptr;  // retained
};
