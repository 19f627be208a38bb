#pragma once
#include <string>

namespace tessavon {
namespace configuration {

// The parent's e-mail address in both stores.
class UserService {
public:
    static UserService* getInstance();
    // Copies a device-wide address into the local store.
    virtual void refreshLocalStore();
    // Local store, then device-wide; "" becomes "email_removed".
    virtual void storeEmail(const std::string& email);
    virtual std::string getStoredEmailFromLocalStore();
    virtual std::string getStoredEmailFromGlobalStore();
    virtual ~UserService() = default;
};

}  // namespace configuration
}  // namespace tessavon
