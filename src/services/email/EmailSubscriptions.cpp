/*
 * Keeps the current subscription in an array and converts it from and to the stored JSON text.
 * Every addition goes through one method that empties the array first, and the two success
 * handlers set their flag before using it. Reading a text follows the same path, so a longer list
 * shrinks to its last element.
 */
#include "services/email/EmailSubscriptions.h"

#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "json/Json.h"
#include "services/email/EmailSubscription.h"

namespace {
const char* const kSubscriptionsMember = "subscriptions";
}  // namespace

EmailSubscriptions* EmailSubscriptions::create(BoxedString* text) {
    EmailSubscriptions* list = makeAutoreleased<EmailSubscriptions>();
    if (list == nullptr || text == nullptr) return list;
    const json::value root = json::parse(text->text());
    // The element class reads from text, so each element is written back to JSON and parsed again.
    // For an array holding A and then B, adding B removes A. A missing member makes at() throw.
    for (const json::value& element : root.as_object().at(kSubscriptionsMember).as_array()) {
        list->addSubscription(EmailSubscription::create(BoxedString::create(json::stringify(element))));
    }
    return list;
}

EmailSubscriptions::~EmailSubscriptions() {
    if (subscriptions_) subscriptions_->release();
}

void EmailSubscriptions::setSubscriptions(RefArray* subscriptions) { assignRetained(subscriptions_, subscriptions); }

bool EmailSubscriptions::init() {
    setSubscriptions(RefArray::create());
    return true;
}

void EmailSubscriptions::addSubscription(EmailSubscription* subscription) {
    if (subscriptions_ == nullptr) setSubscriptions(RefArray::create());
    // If the array holds the last reference to this subscription, clear() would destroy it before
    // the append.
    RefPtr<EmailSubscription> keep(subscription);  // it may be the element being removed
    subscriptions_->clear();
    // A null subscription is not appended, so passing null just empties the list.
    if (subscription) subscriptions_->append(subscription);
}

void EmailSubscriptions::successfullySubscribed(EmailSubscription* subscription) {
    // The flag changes on the caller's own object, which then replaces whatever the list held.
    if (subscription) subscription->setIsSynced(BoxedInteger::create(1));
    addSubscription(subscription);
}

void EmailSubscriptions::successfullyVerified(EmailSubscription* subscription) {
    if (subscription) subscription->setIsVerified(BoxedInteger::create(1));
    addSubscription(subscription);
}

bool EmailSubscriptions::hasSubscriptions() { return subscriptions_ != nullptr && subscriptions_->count() > 0; }

EmailSubscription* EmailSubscriptions::getFirst() {
    // An empty array relies on atAs() giving null for index 0; toJSONString() depends on that.
    return subscriptions_ ? subscriptions_->atAs<EmailSubscription>(0) : nullptr;
}

void EmailSubscriptions::removeSubscriptions() {
    if (subscriptions_) subscriptions_->clear();
}

BoxedString* EmailSubscriptions::toJSONString() {
    json::array elements;
    // An empty list gives {"subscriptions":[]}, which create() reads back as an empty list. If
    // setSubscriptions() supplied a longer array, the elements after the first are not written.
    if (EmailSubscription* first = getFirst()) elements.push_back(first->toJSONObject());
    json::object root;
    root.set(kSubscriptionsMember, json::value(std::move(elements)));
    return BoxedString::create(json::stringify(json::value(std::move(root))));
}
