#pragma once
#include <string>

// The writable folders for content fetched after installation (a folder per
// downloaded locale under "remote_assets/", and "Printable/"), the search
// paths of the locale folders that are present, and locale downloads through
// the Java side. Every locale ships with the app on this platform.
class TessavonAssetManager {
public:
    static const char* const kJavaClass;

    // Built (and initialised) on first use, kept for the run.
    static TessavonAssetManager* getInstance();
    // Takes both folder paths from the current writable folder.
    TessavonAssetManager();

    // Creates missing folders and appends each present locale folder to the
    // search paths once.
    void init();
    bool isAssetDownloadedForLocale(const std::string& locale);
    // Asks the Java side for that locale's assets.
    void downloadAssetsForLocale(const std::string& locale);
    void restartDownload();
    void stopDownload();
    // Empties the remote asset folder and forgets cached look-ups.
    void purgeRemoteAssets();
    // The Java side's asset folder; "" when it names none.
    std::string getAssetPath();
    // Puts the Java side's asset folder first in the search paths.
    void syncRemoteAssets();

    const std::string& getRemoteAssetFolder() const { return remoteAssetFolder_; }
    const std::string& getPrintablesFolder() const { return printablesFolder_; }

private:
    std::string remoteAssetFolder_;
    std::string printablesFolder_;
};
