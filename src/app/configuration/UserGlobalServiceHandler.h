#pragma once
#include <string>

namespace tessavon {
namespace configuration {

// The parent's e-mail address in the device-wide store.
class UserGlobalServiceHandler {
public:
    static UserGlobalServiceHandler* getInstance();
    virtual std::string getStoredEmail();
    virtual void storeEmail(const std::string& email);
    virtual ~UserGlobalServiceHandler() = default;
};

}  // namespace configuration
}  // namespace tessavon
