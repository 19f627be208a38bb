#pragma once

class BoxedString;
class SceneNode;

// The part of a character that talks and plays sounds.
class Speech {
public:
    virtual ~Speech() = default;

    virtual bool getIsSoundEffectDisabled() const { return isSoundEffectDisabled_; }
    virtual void setIsSoundEffectDisabled(bool disabled) { isSoundEffectDisabled_ = disabled; }
    virtual BoxedString* fontName() = 0;
    virtual int fontSize() = 0;
    // The node that draws the character.
    virtual SceneNode* getRootNode() = 0;

private:
    bool isSoundEffectDisabled_ = false;
};
