#pragma once
#include "data/facades/SQLBaseFacade.h"
#include "data/facades/UserFacade.h"

class UserModel;

// Users: the one parent account, created on first need with placeholder
// names and address.
class SQLUserFacade : public SQLBaseFacade, public UserFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Users"; }
    std::string className() const override { return "SQLUserFacade"; }

    UserModel* createParentIfNoneExists() override;
    void updateEmailAndOffers(BoxedInteger* parentId, BoxedString* email, bool withOffers) override;
    RefArray* findAll() override;
    int getParentEntityId() override;
    UserModel* fetchParentNoDB() override;
    virtual UserModel* createParentNoDB();

    // The account's generated password: 8 letters and digits from the system's
    // cryptographic source. Only its salted slow hash is ever stored: a job of
    // this type on the background pool makes it, and its completion on the
    // engine thread writes it (the column is NULL until then; the store's
    // next opening makes a hash the account still lacks).
    static constexpr int kPasswordHashTaskType = 1;
    static std::string generatePassword();
    static std::string hashPassword(const std::string& password);

private:
    static void fill(UserModel* record, const SqlRow& row);
    static void storePasswordHashLater(int parentId, const std::string& firstName, std::string password);
    // A parent account without its hash (NULL or empty) gets one from a new password.
    void hashAMissingPassword();
};
