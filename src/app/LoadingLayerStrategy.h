#pragma once
#include "engine/RefCounted.h"

class Button;
class LoadingBar;
class SkeletonCharacter;
class Sprite;
class TextLabel;

// What a loading screen does with its elements and events. The loading layer
// hands each element to its `init` hook as it is made (so a strategy may
// restyle it) and each event to the matching `on` hook; it decides nothing
// itself. The hooks do nothing unless a strategy overrides them, except
// `onEnter` and `onExit`, which every strategy supplies. The objects are the
// layer itself (`onEnter`, `onExit`) or the notification's object (may be
// null).
class LoadingLayerStrategy : public RefCounted {
public:
    ~LoadingLayerStrategy() override = default;

    virtual void initBackground(Sprite* /*background*/) {}
    virtual void initCloseButton(Button* /*button*/) {}
    virtual void initTitle(TextLabel* /*title*/) {}
    // The hero walking in place.
    virtual void initLoadingAnimation(SkeletonCharacter* /*hero*/) {}
    virtual void initProgressBar(LoadingBar* /*bar*/) {}
    virtual void onEnter(RefCounted* layer) = 0;
    virtual void onExit(RefCounted* layer) = 0;
    virtual void onStart(RefCounted* /*object*/) {}
    virtual void onCloseButtonClicked(RefCounted* /*object*/) {}
    virtual void onUpdateProgressBar(RefCounted* /*object*/) {}
    virtual void onSuccess(RefCounted* /*object*/) {}
    virtual void onFailure(RefCounted* /*object*/) {}
    virtual void onError(RefCounted* /*object*/) {}

protected:
    LoadingLayerStrategy() = default;
};
