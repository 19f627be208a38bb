/*
 * Holds one subscription as reference-counted boxed values and converts it from and to JSON.
 * Reading fills the fields through the same setters that other callers use, so ownership is
 * handled in one way. Writing turns unset fields into plain defaults, so a saved and reloaded
 * subscription no longer tells unset from empty or zero.
 */
#include "services/email/EmailSubscription.h"

#include "app/TessavonJson.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "json/Json.h"

namespace {
int valueOr0(BoxedInteger* number) { return number ? number->getValue() : 0; }
}  // namespace

EmailSubscription* EmailSubscription::create(BoxedString* text) {
    EmailSubscription* subscription = makeAutoreleased<EmailSubscription>();
    if (subscription == nullptr || text == nullptr) return subscription;
    // The object is already autoreleased, so an error thrown while parsing or reading does not
    // leak it.
    const json::value root = json::parse(text->text());
    subscription->setEmail(TessavonJson::getJsonValueAsString(root, "email"));
    // Unlike the two flags below, the offer may be written as a number or as a boolean.
    // toJSONObject() writes it as a number.
    subscription->setOffer(TessavonJson::getJsonValueAsIntOrBool(root, "offer"));
    subscription->setIsSynced(TessavonJson::getJsonValueAsInt(root, "isSynced"));
    subscription->setIsVerified(TessavonJson::getJsonValueAsInt(root, "isVerified"));
    return subscription;
}

EmailSubscription::~EmailSubscription() {
    // The casts give the list a single element type, since the fields are of different classes.
    // Unset fields are skipped.
    for (RefCounted* held : {static_cast<RefCounted*>(email_), static_cast<RefCounted*>(offer_),
                             static_cast<RefCounted*>(isSynced_), static_cast<RefCounted*>(isVerified_)}) {
        if (held) held->release();
    }
}

void EmailSubscription::setEmail(BoxedString* email) { assignRetained(email_, email); }
void EmailSubscription::setOffer(BoxedInteger* offer) { assignRetained(offer_, offer); }
void EmailSubscription::setIsSynced(BoxedInteger* isSynced) { assignRetained(isSynced_, isSynced); }
void EmailSubscription::setIsVerified(BoxedInteger* isVerified) { assignRetained(isVerified_, isVerified); }

bool EmailSubscription::init() {
    setEmail(nullptr);
    setOffer(nullptr);
    setIsSynced(BoxedInteger::create(0));
    setIsVerified(BoxedInteger::create(1));
    return true;
}

bool EmailSubscription::initWithEmailAndOffers(BoxedString* email, bool withOffers) {
    setEmail(email);
    // The choice is stored as 1 or 0, the form that isWithOffer() tests and toJSONObject() writes.
    setOffer(BoxedInteger::create(withOffers ? 1 : 0));
    setIsSynced(BoxedInteger::create(0));
    setIsVerified(BoxedInteger::create(1));
    return true;
}

// An unset offer and a stored 0 both mean no.
bool EmailSubscription::isWithOffer() { return offer_ != nullptr && offer_->getValue() != 0; }

json::value EmailSubscription::toJSONObject() {
    // After init() this gives "email" as "", "offer" 0, "isSynced" 0 and "isVerified" 1.
    json::object members;
    members.set("email", json::value(email_ ? email_->text() : std::string()));
    members.set("offer", json::value(valueOr0(offer_)));
    members.set("isSynced", json::value(valueOr0(isSynced_)));
    members.set("isVerified", json::value(valueOr0(isVerified_)));
    return json::value(std::move(members));
}
