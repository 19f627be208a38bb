#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/LoadingLayerStrategy.h"

// The loading screen of a locale's asset download. Entering asks the Java
// side for the assets (and, at launch, shows the elements at once); the
// Java side's reports arrive as the loading-layer notifications. Success
// closes the screen; a failure, a missing network, too little storage and a
// cancel are answered with native alerts whose answers end the screen, retry
// or report the failure ("LoadingLayerOnFailure"), each with its analytics
// event. The strategy stays alive until its pending alert is answered.
class LocalizedAssetLoadingLayerStrategy : public LoadingLayerStrategy {
public:
    static LocalizedAssetLoadingLayerStrategy* create(const std::string& locale, const std::string& source,
                                                      bool atLaunch);
    ~LocalizedAssetLoadingLayerStrategy() override;

    // Posts "LoadingLayerOnEnd".
    void removeLoadingLayer();

    void initTitle(TextLabel* title) override;
    void onEnter(RefCounted* layer) override;
    void onExit(RefCounted* layer) override;
    void onCloseButtonClicked(RefCounted* object) override;
    void onSuccess(RefCounted* object) override;
    void onFailure(RefCounted* object) override;
    void onError(RefCounted* object) override;

    bool init(const std::string& locale, const std::string& source, bool atLaunch);
    LocalizedAssetLoadingLayerStrategy() = default;

private:
    void showCancelAlert();
    void showFailureAlert();
    void showLowStorageAlert();
    void showNoInternetAlert(const std::string& localeToFetch);
    // "RaiseEvent" with the event's name and these properties, and the same
    // event to the analytics facade (category "Locale Download", label the source).
    void logDownloadEvent(const std::string& eventName,
                          const std::vector<std::pair<std::string, std::string>>& properties);
    void logDownloadFailed(const std::string& reason);

    std::string locale_;
    std::string source_;
    bool atLaunch_ = false;
    RefCounted* failure_ = nullptr;  // retained from onFailure until its alert is answered
};
