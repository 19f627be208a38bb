#pragma once
#include <string>

#include "data/models/BaseModel.h"

// One row of Worlds: a story world ("Monster", "Magic", "Fire", "Light").
class WorldModel : public BaseModel {
public:
    WorldModel();
    ~WorldModel() override;
    static WorldModel* create();

    Q2_RECORD_FIELD(BoxedString, Name, name_)
    Q2_RECORD_FIELD(BoxedInteger, Sequence, sequence_)

public:
    // Not stored: set by whoever shows the world's lock.
    virtual int getSecondsToUnlock() const { return secondsToUnlock_; }
    virtual void setSecondsToUnlock(int seconds) { secondsToUnlock_ = seconds; }

    void setValues(int entityId, const std::string& name, int sequence);
    std::string getTitle() const;    // "<name> World"
    std::string getMessage() const;  // the lock message
    bool isMatching(const BoxedString* name) const;  // exact, case-sensitive

private:
    int secondsToUnlock_ = 0;
};
