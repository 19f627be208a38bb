#pragma once
#include <functional>
#include <string>

#include "ui/TessavonLayerBase.h"

class LoadingBar;
class LoadingLayerStrategy;
class Scene;
class SkeletonCharacter;

// A full-screen "Loading..." layer for work done elsewhere, driven by six
// notifications and by its strategy, which may restyle every element and
// answers every event. Only while the layer is in the scene graph:
//   "LoadingLayerOnStart"      builds the elements once, then `onStart`
//   "LoadingLayerOnEnd"        removes the layer
//   "LoadingLayerProgressBar"  a BoxedInteger 0..100 moves the bar; `onUpdateProgressBar`
//   "LoadingLayerOnSuccess"    the success callback, then `onSuccess`
//   "LoadingLayerOnFailure"    the failure callback, then `onFailure`
//   "LoadingLayerOnError"      `onError`
// The notification's object is passed on as it is. The close button only
// tells the strategy; the layer never closes itself.
class LoadingLayer : public TessavonLayerBase {
public:
    using Callback = std::function<void(RefCounted* object)>;

    static constexpr int kLocalZOrder = 10000;
    static constexpr int kSceneLayerTag = -888;

    static LoadingLayer* create(LoadingLayerStrategy* strategy);
    static LoadingLayer* create();
    static Scene* scene(const std::string& name, LoadingLayerStrategy* strategy);
    ~LoadingLayer() override;

    virtual SkeletonCharacter* getDoze() const { return doze_; }
    virtual void setDoze(SkeletonCharacter* hero);
    virtual LoadingBar* getProgressBar() const { return progressBar_; }
    virtual void setProgressBar(LoadingBar* bar);
    virtual LoadingLayerStrategy* getLoadingLayerStrategy() const { return strategy_; }
    virtual void setLoadingLayerStrategy(LoadingLayerStrategy* strategy);

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "LoadingLayer"; }

    // Either may be empty.
    void setupCallbacks(Callback onSuccess, Callback onFailure);
    void onCloseButtonClicked();

    bool init() override;
    bool init(LoadingLayerStrategy* strategy);
    LoadingLayer() = default;

private:
    void observe(const std::string& name, void (LoadingLayer::*handler)(RefCounted*));
    void onStartNotification(RefCounted* object);
    void onEndNotification(RefCounted* object);
    void onProgressNotification(RefCounted* object);
    void onSuccessNotification(RefCounted* object);
    void onFailureNotification(RefCounted* object);
    void onErrorNotification(RefCounted* object);
    void endWith(const Callback& callback, RefCounted* object, void (LoadingLayerStrategy::*hook)(RefCounted*));
    void addUIElements();

    SkeletonCharacter* doze_ = nullptr;        // retained
    LoadingBar* progressBar_ = nullptr;        // retained
    LoadingLayerStrategy* strategy_ = nullptr;  // retained
    Callback onSuccessCallback_;
    Callback onFailureCallback_;
    bool uiElementsAdded_ = false;
};
