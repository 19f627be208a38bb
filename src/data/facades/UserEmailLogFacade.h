#pragma once
#include <string>

#include "data/facades/BaseFacade.h"

// The queue of the parent's progress-report e-mails.
class UserEmailLogFacade : public virtual BaseFacade {
public:
    // Queues a request, or points the waiting one at the address; true when
    // the waiting one has waited a week.
    virtual bool hasReachedThresholdToSendEmail(const std::string& email) = 0;
    virtual void updateStatusQueuedToCancelled() = 0;
    virtual void updateStatusQueuedToSent() = 0;
};
