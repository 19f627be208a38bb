#pragma once

class BaseModel;
class BoxedInteger;
class BoxedString;
class RefArray;
class RefDictionary;
class RefSet;

// The operations every table facade offers. Interfaces of the table facades
// derive from it virtually, so SQLBaseFacade's implementations serve them all.
class BaseFacade {
public:
    virtual ~BaseFacade() = default;

    virtual BaseModel* findByEntityId(BoxedInteger* entityId) = 0;
    virtual RefArray* findByEntityIds(RefArray* entityIds) = 0;
    virtual BaseModel* findByObjectId(BoxedString* objectId) = 0;
    virtual RefSet* findByObjectIds(RefSet* objectIds) = 0;
    virtual BoxedString* projectStringObjectId(BaseModel* record) = 0;
    virtual void updateSetRemoteId(BoxedInteger* entityId, BoxedString* remoteId) = 0;
    virtual void deleteByEntityId(BoxedInteger* entityId) = 0;
    virtual void updateFieldsByEntityId(BoxedInteger* entityId, RefDictionary* fields) = 0;
    virtual void bootstrapTable() = 0;
};
