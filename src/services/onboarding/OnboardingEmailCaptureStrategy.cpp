/*
 * Supplies the wording of the onboarding capture page through overrides that answer fixed strings
 * and read no state.
 */
#include "services/onboarding/OnboardingEmailCaptureStrategy.h"

OnboardingEmailCaptureStrategy* OnboardingEmailCaptureStrategy::create() {
    return makeAutoreleased<OnboardingEmailCaptureStrategy>();
}

std::string OnboardingEmailCaptureStrategy::getPurposeText() { return "Get Progress Reports"; }

std::string OnboardingEmailCaptureStrategy::getSubscribeButtonText() { return std::string(); }
