#pragma once
#include "services/onboarding/EmailCaptureStrategy.h"

// The first run's capture page: "Get Progress Reports", behind the gate.
class OnboardingEmailCaptureStrategy : public EmailCaptureStrategy {
public:
    static OnboardingEmailCaptureStrategy* create();

    std::string className() const override { return "OnboardingEmailCaptureStrategy"; }
    std::string getPurposeText() override;
    std::string getSubscribeButtonText() override;

    OnboardingEmailCaptureStrategy() = default;
};
