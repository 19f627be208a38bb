#pragma once
#include "engine/RefCounted.h"
#include "json/Value.h"

class BoxedInteger;
class BoxedString;

// One parent's report subscription: the address, whether news and offers are
// wanted, and whether the server has it (synced) and the parent confirmed it
// (verified). Every field is retained by its setter.
class EmailSubscription : public RefCounted {
public:
    // A new subscription; with a text, read from that one JSON object
    // ("email", "offer", "isSynced", "isVerified"; an absent address reads as
    // "null", an absent number as -1). A text that is not JSON, or a member
    // of the wrong kind, raises the JSON reader's error.
    static EmailSubscription* create(BoxedString* text);
    ~EmailSubscription() override;

    virtual BoxedString* getEmail() const { return email_; }
    virtual void setEmail(BoxedString* email);
    virtual BoxedInteger* getOffer() const { return offer_; }
    virtual void setOffer(BoxedInteger* offer);
    virtual BoxedInteger* getIsSynced() const { return isSynced_; }
    virtual void setIsSynced(BoxedInteger* isSynced);
    virtual BoxedInteger* getIsVerified() const { return isVerified_; }
    virtual void setIsVerified(BoxedInteger* isVerified);
    // No address, no offer, not synced, verified.
    virtual bool init();
    virtual bool initWithEmailAndOffers(BoxedString* email, bool withOffers);
    virtual bool isWithOffer();
    // Numbers in decimal; an unset address is written "" and an unset number 0.
    virtual json::value toJSONObject();

    EmailSubscription() = default;

private:
    BoxedString* email_ = nullptr;
    BoxedInteger* offer_ = nullptr;
    BoxedInteger* isSynced_ = nullptr;
    BoxedInteger* isVerified_ = nullptr;
};
