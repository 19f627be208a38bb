/*
 * Holds one reference-counted string, set while the action is read and handed out later without
 * passing on ownership.
 */
#pragma once
#include "levels/actions/BaseAction.h"

// "ChangeMusic": the background music file to switch to ("music").
class ChangeMusicAction : public BaseAction {
public:
    static ChangeMusicAction* create() { return makeAutoreleased<ChangeMusicAction>(); }

    // Borrowed pointer: a caller that needs it beyond the next setMusic must retain it.
    virtual BoxedString* getMusic() { return music_.get(); }
    virtual void setMusic(BoxedString* music) { music_.reset(music); }
    BaseAction* initWithStringError(const json::value& data) override;

private:
    RefPtr<BoxedString> music_;
};
