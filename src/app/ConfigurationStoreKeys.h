#pragma once
#include <string>

// Keys of the device-wide configuration store shared with the maker's other apps.
namespace ConfigurationStoreKeys {
inline const std::string kUserEmail = "com.tessavon.user.email";
inline const std::string kStudents = "com.tessavon.students";
inline const std::string kStudentsCreateNew = "com.tessavon.students.create.new";
inline const std::string kAppUsage = "com.tessavon.app.usage";
inline const std::string kSkipTessavonConfiguration = "skipTessavonConfiguration";

// Prefixes: the source app's code follows the final point.
inline const std::string kSourceAppURLPrefix = "com.tessavon.sourceAppURL.";
inline const std::string kSourceAppCodePrefix = "com.tessavon.sourceAppCode.";
inline const std::string kSourceAppGameModePrefix = "com.tessavon.sourceAppGameMode.";
inline const std::string kSourceAppMusicSettingPrefix = "com.tessavon.sourceAppMusicSetting.";
inline const std::string kSourceAppSoundSettingPrefix = "com.tessavon.sourceAppSoundSetting.";

// Stored in place of an e-mail address that was removed.
inline const std::string kEmailRemovedMarker = "email_removed";
}  // namespace ConfigurationStoreKeys
