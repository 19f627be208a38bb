#pragma once

// The deployment's support mailbox and privacy page.
struct SupportAddresses {
    static constexpr const char* kSupportEmail = "support@tessavon.com";
    static constexpr const char* kPrivacyPolicyPage = "https://www.tessavon.com/privacy-policy";
};
