/*
 * Steers the loading screen while the assets of one locale are downloaded. onEnter starts the
 * download in TessavonAssetManager, and the later hooks turn its outcome into the end of the
 * screen or into an alert whose button decides what follows. The screen is not closed directly:
 * the strategy posts LoadingLayerNotifications and leaves the rest to their receivers. Alerts
 * answer later through callbacks that hold a reference to the strategy, and cancellations and
 * failures answered there are reported through logDownloadEvent.
 */
#include "app/LocalizedAssetLoadingLayerStrategy.h"

#include "app/AnalyticsConstants.h"
#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LoadingLayerNotifications.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonAssetManager.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/TextLabel.h"
#include "services/EventTracker.h"
#include "services/analytics/Listener.h"
#include "ui/NativeAlert.h"

namespace {

// Only the figure shown in the low storage alert; free space is not measured against it here.
const int kLowStorageMegabytes = 100;

// Posts without an object. For kOnFailure this matters, because onFailure takes a null object as
// the sign to close without showing another alert.
void post(const std::string& name) { TessavonUtil::postNotification(name, nullptr); }

// Every caption and text of the alerts is localised; an empty caption shows no button.
void showAlert(const std::string& title, const std::string& message, const std::string& first,
               const std::string& second, NativeAlert::Callback callback) {
    // The message is passed on as it is, while title and captions are translated here. Callers
    // translate it themselves, since one of them has to fill in a number after the translation.
    NativeAlert::showWithCallback(getLocaleText(title), message, getLocaleText(first),
                                  second.empty() ? std::string() : getLocaleText(second), "", 0, std::move(callback));
}

}  // namespace

LocalizedAssetLoadingLayerStrategy* LocalizedAssetLoadingLayerStrategy::create(const std::string& locale,
                                                                               const std::string& source,
                                                                               bool atLaunch) {
    return makeAutoreleased<LocalizedAssetLoadingLayerStrategy>(locale, source, atLaunch);
}

bool LocalizedAssetLoadingLayerStrategy::init(const std::string& locale, const std::string& source, bool atLaunch) {
    locale_ = locale;
    source_ = source;
    atLaunch_ = atLaunch;
    return true;
}

LocalizedAssetLoadingLayerStrategy::~LocalizedAssetLoadingLayerStrategy() {
    // Still set if the failure alert went away without running its callback, which otherwise lets
    // go of it.
    if (failure_) failure_->release();
}

void LocalizedAssetLoadingLayerStrategy::removeLoadingLayer() { post(LoadingLayerNotifications::kOnEnd); }

void LocalizedAssetLoadingLayerStrategy::initTitle(TextLabel* title) {
    if (title) title->setString(getLocaleText("Downloading Assets..."));
}

void LocalizedAssetLoadingLayerStrategy::onEnter(RefCounted*) {
    TessavonAssetManager::getInstance()->downloadAssetsForLocale(locale_);
    // Only a strategy made for the launch announces the start itself, and it does so after the
    // download has been requested.
    if (atLaunch_) post(LoadingLayerNotifications::kOnStart);
}

void LocalizedAssetLoadingLayerStrategy::onExit(RefCounted*) {}

void LocalizedAssetLoadingLayerStrategy::onCloseButtonClicked(RefCounted*) {
    CLSLOG("AssetManagerLoadingSceneStrategy| onCloseButtonClicked");
    // The download stops before the alert appears, so it does not run on while the player reads.
    // The screen stays until the alert is answered.
    TessavonAssetManager::getInstance()->stopDownload();
    showCancelAlert();
}

void LocalizedAssetLoadingLayerStrategy::onSuccess(RefCounted*) { removeLoadingLayer(); }

void LocalizedAssetLoadingLayerStrategy::onFailure(RefCounted* object) {
    // No object means there is nothing to tell the player, for instance after an alert here has
    // already been answered, so the screen just ends.
    if (object == nullptr) {
        removeLoadingLayer();
        return;
    }
    // The object is retained because the alert's callback reads the reason from it long after this
    // call has returned.
    assignRetained(failure_, object);
    showFailureAlert();
}

// The type of the object selects the case. A BoxedInteger means low storage, whatever its value. A
// non-empty text with the network down is the locale to fetch again. Anything else, such as "de"
// while the network is reachable, is passed on as a failure without an object.
void LocalizedAssetLoadingLayerStrategy::onError(RefCounted* object) {
    if (dynamic_cast<BoxedInteger*>(object) != nullptr) {
        showLowStorageAlert();
        return;
    }
    auto* text = dynamic_cast<BoxedString*>(object);
    if (text != nullptr && !text->text().empty() && !AppDetails::isNetworkReachable()) {
        showNoInternetAlert(text->text());
        return;
    }
    post(LoadingLayerNotifications::kOnFailure);
}

// ---- alerts

void LocalizedAssetLoadingLayerStrategy::showCancelAlert() {
    // The callback runs after this method has returned, when the layer may have dropped the
    // strategy. The captured reference keeps it alive until then.
    RefPtr<LocalizedAssetLoadingLayerStrategy> self(this);
    showAlert("Download Cancelled", getLocaleText("Going back to previous locale."), "Ok", "",
              [self](int, NativeAlert::ButtonType) {
                  // Both events wait for the player's answer: first the click on the close button,
                  // then the cancelled download with its locale.
                  self->logDownloadEvent(AnalyticsConstants::kLoadingScreenCloseButtonClicked,
                                         {{AnalyticsConstants::kFlow, AnalyticsConstants::kLocaleDownload},
                                          {AnalyticsConstants::kSource, self->source_}});
                  self->logDownloadEvent(AnalyticsConstants::kLocaleDownloadCancelled,
                                         {{AnalyticsConstants::kLocale, self->locale_},
                                          {AnalyticsConstants::kSource, self->source_}});
                  post(LoadingLayerNotifications::kOnFailure);
              });
}

void LocalizedAssetLoadingLayerStrategy::showFailureAlert() {
    RefPtr<LocalizedAssetLoadingLayerStrategy> self(this);
    showAlert("Download Failed", getLocaleText("Going back to previous locale."), "Ok", "",
              [self](int, NativeAlert::ButtonType) {
                  // A reason that is not text is logged as "unknown".
                  auto* reason = dynamic_cast<BoxedString*>(self->failure_);
                  self->logDownloadFailed(reason ? reason->text() : "unknown");
                  post(LoadingLayerNotifications::kOnEnd);
                  // Let go only after the reason has been logged. The member becomes null, so the
                  // destructor does not release it a second time; self keeps the strategy valid
                  // even if the notification above ended the layer.
                  assignRetained(self->failure_, static_cast<RefCounted*>(nullptr));
              });
}

void LocalizedAssetLoadingLayerStrategy::showLowStorageAlert() {
    RefPtr<LocalizedAssetLoadingLayerStrategy> self(this);
    // The translated text is not used as a format: only its "%d" is filled.
    std::string message = getLocaleText("Require %d MB of free space to proceed with the download of assets.");
    const std::size_t at = message.find("%d");
    // Replaces the two characters "%d" with "100". A translation without the mark is shown
    // unchanged.
    if (at != std::string::npos) message.replace(at, 2, std::to_string(kLowStorageMegabytes));
    showAlert("Low Storage Space", message, "Try again", "Cancel", [self](int, NativeAlert::ButtonType button) {
        // The first caption, "Try again", arrives as kNegative and the second, "Cancel", as
        // kPositive, so the names must not be read as yes and no. Any other button value does
        // nothing.
        if (button == NativeAlert::kNegative) {
            TessavonAssetManager::getInstance()->restartDownload();
            CLSLOG("TessavonAssetManager| Try again");
        } else if (button == NativeAlert::kPositive) {
            CLSLOG("TessavonAssetManager| Cancel");
            self->logDownloadFailed(AnalyticsConstants::kStorage);
            post(LoadingLayerNotifications::kOnFailure);
        }
    });
}

void LocalizedAssetLoadingLayerStrategy::showNoInternetAlert(const std::string& localeToFetch) {
    RefPtr<LocalizedAssetLoadingLayerStrategy> self(this);
    // The locale is captured by value, because the error object it came from may be gone when the
    // player answers. The retry asks for this locale by name, unlike the low storage alert, which
    // restarts the manager's download.
    showAlert("No Internet Connectivity", getLocaleText("Need Internet to download the assets.\nTry again once connected."),
              "Try again", "Cancel", [self, localeToFetch](int, NativeAlert::ButtonType button) {
                  if (button == NativeAlert::kNegative) {
                      TessavonAssetManager::getInstance()->downloadAssetsForLocale(localeToFetch);
                      CLSLOG("TessavonAssetManager| Try again");
                  } else if (button == NativeAlert::kPositive) {
                      CLSLOG("TessavonAssetManager| Cancel");
                      self->logDownloadFailed(AnalyticsConstants::kNetwork);
                      post(LoadingLayerNotifications::kOnFailure);
                  }
              });
}

// ---- analytics

void LocalizedAssetLoadingLayerStrategy::logDownloadFailed(const std::string& reason) {
    logDownloadEvent(AnalyticsConstants::kLocaleDownloadFailed, {{AnalyticsConstants::kLocale, locale_},
                                                                 {AnalyticsConstants::kSource, source_},
                                                                 {AnalyticsConstants::kReason, reason}});
}

void LocalizedAssetLoadingLayerStrategy::logDownloadEvent(
    const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& properties) {
    // Starts from the event's common properties and adds the given ones on top.
    RefDictionary* event = tessavon::analytics::Listener::getEventProperties(eventName);
    for (const auto& property : properties) event->set(property.first, BoxedString::create(property.second));
    // The event goes out twice. The hub's listeners get the whole dictionary, while the tracker
    // gets only category, event name and source, so a failure's reason and locale travel only by
    // the first way.
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, event);
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(AnalyticsConstants::kLocaleDownload,
                                                                                     eventName, source_);
}
