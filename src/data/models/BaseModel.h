#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefCounted.h"

// A boxed column of a record: a virtual getter and setter over a retained
// value. Setting the value already held changes nothing.
#define Q2_RECORD_FIELD(Type, Name, member)                                      \
public:                                                                          \
    virtual Type* get##Name() const { return member.get(); }                     \
    virtual void set##Name(Type* value) {                                        \
        if (member.get() != value) member.reset(value);                          \
    }                                                                            \
                                                                                 \
private:                                                                         \
    RefPtr<Type> member;

// The common base of every record read from the learner database: the row's
// entityId, null until a row filled the record.
class BaseModel : public RefCounted {
public:
    BaseModel() = default;
    ~BaseModel() override;

    virtual BoxedInteger* getEntityId() const { return entityId_.get(); }
    virtual void setEntityId(BoxedInteger* entityId);
    virtual bool init() { return true; }

    // The plain value of a boxed number; `fallback` for null.
    static int intOf(const BoxedInteger* value, int fallback = 0) { return value ? value->getValue() : fallback; }
    static float floatOf(const BoxedFloat* value, float fallback = 0.0f) { return value ? value->getValue() : fallback; }
    // The entity id as a plain number, 0 for an unfilled record.
    int entityIdValue() const { return intOf(entityId_.get()); }

protected:
    // A relation: the cached record, else `lookup()` when it gives a T (kept);
    // a miss is not kept, so the next call asks again.
    template <class T, class Lookup>
    static T* fetchOnce(RefPtr<T>& cache, Lookup&& lookup) {
        if (!cache) {
            T* found = dynamic_cast<T*>(lookup());
            if (found != nullptr) cache.reset(found);
        }
        return cache.get();
    }

private:
    RefPtr<BoxedInteger> entityId_;
};
