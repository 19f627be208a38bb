#pragma once
#include "data/facades/BaseFacade.h"

class UserModel;

// The installation's one parent account.
class UserFacade : public virtual BaseFacade {
public:
    virtual UserModel* createParentIfNoneExists() = 0;
    virtual RefArray* findAll() = 0;
    virtual int getParentEntityId() = 0;  // -1 when there is none
    virtual UserModel* fetchParentNoDB() = 0;
    virtual void updateEmailAndOffers(BoxedInteger* parentId, BoxedString* email, bool withOffers) = 0;
};
