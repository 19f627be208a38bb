#pragma once
#include <string>

#include "engine/RefCounted.h"

// What an e-mail capture page says and whether it asks for the parental gate
// before storing the address.
class EmailCaptureStrategy : public RefCounted {
public:
    ~EmailCaptureStrategy() override = default;

    virtual bool init() { return true; }
    virtual std::string className() const = 0;
    virtual bool isParentalGateRequired() { return true; }
    // The header's text before localisation.
    virtual std::string getPurposeText() = 0;
    // Empty keeps the subscription view's own button text.
    virtual std::string getSubscribeButtonText() = 0;

protected:
    EmailCaptureStrategy() = default;
};
