/*
 * Fills the account record and tells a real mail address from a generated placeholder. Both
 * address methods work from the fields that setValues stores.
 */
#include "data/models/UserModel.h"

UserModel::UserModel() = default;
UserModel::~UserModel() = default;

UserModel* UserModel::create() { return makeAutoreleased<UserModel>(); }

std::string UserModel::placeholderMailDomain() { return "tessavon.invalid"; }

void UserModel::setValues(int entityId, const std::string& email, const std::string& firstName,
                          const std::string& lastName, const std::string& password, int isWithOffers,
                          const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setEmail(BoxedString::create(email));
    setFirstname(BoxedString::create(firstName));
    setLastname(BoxedString::create(lastName));
    setPassword(BoxedString::create(password));
    // The integer column becomes a flag: 1 gives true, 0 and negative values give false.
    setIsWithOffers(isWithOffers > 0);
    setRemoteId(BoxedString::create(remoteId));
}

// First name "Ana" gives "Ana@" plus the domain; a null first name leaves just "@" and the domain.
BoxedString* UserModel::getDummyEmail() const {
    BoxedString* first = getFirstname();
    return BoxedString::format("%s%s", first ? first->cText() : "", ("@" + placeholderMailDomain()).c_str());
}

bool UserModel::hasValidEmail() const {
    BoxedString* email = getEmail();
    if (email == nullptr) return false;
    // The placeholder is rebuilt from the current first name, so a stored placeholder is
    // recognised only while that name is unchanged.
    return !email->equals(getDummyEmail());
}
