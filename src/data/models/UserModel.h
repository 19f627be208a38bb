#pragma once
#include <ctime>
#include <string>

#include "data/models/BaseModel.h"

// The row of Users: the installation's one parent account.
class UserModel : public BaseModel {
public:
    UserModel();
    ~UserModel() override;
    static UserModel* create();

    Q2_RECORD_FIELD(BoxedString, Email, email_)
    Q2_RECORD_FIELD(BoxedString, Firstname, firstname_)

public:
    // Not stored and not owned; nothing sets it in this system.
    virtual std::tm* getLastLogin() const { return lastLogin_; }
    virtual void setLastLogin(std::tm* lastLogin) { lastLogin_ = lastLogin; }

    Q2_RECORD_FIELD(BoxedString, Lastname, lastname_)
    Q2_RECORD_FIELD(BoxedString, Password, password_)
    Q2_RECORD_FIELD(BoxedString, RemoteId, remoteId_)

public:
    virtual bool getIsWithOffers() const { return isWithOffers_; }
    virtual void setIsWithOffers(bool isWithOffers) { isWithOffers_ = isWithOffers; }

    // isWithOffers comes before remoteId here, unlike the table.
    void setValues(int entityId, const std::string& email, const std::string& firstName, const std::string& lastName,
                   const std::string& password, int isWithOffers, const std::string& remoteId);
    // The placeholder address: the first name, "@" and the placeholder domain.
    BoxedString* getDummyEmail() const;
    // An address is set and it is not the placeholder (byte-wise).
    bool hasValidEmail() const;

    // The mail domain of placeholder addresses; ".invalid" never delivers.
    static std::string placeholderMailDomain();

private:
    std::tm* lastLogin_ = nullptr;
    bool isWithOffers_ = false;
};
