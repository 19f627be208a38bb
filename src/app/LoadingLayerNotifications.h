#pragma once
#include <string>

// Notifications of the loading layer and its strategies.
namespace LoadingLayerNotifications {
inline const std::string kOnStart = "LoadingLayerOnStart";
inline const std::string kOnEnd = "LoadingLayerOnEnd";
inline const std::string kProgressBar = "LoadingLayerProgressBar";  // a BoxedInteger percentage
inline const std::string kOnSuccess = "LoadingLayerOnSuccess";
inline const std::string kOnFailure = "LoadingLayerOnFailure";
inline const std::string kOnError = "LoadingLayerOnError";
}  // namespace LoadingLayerNotifications
