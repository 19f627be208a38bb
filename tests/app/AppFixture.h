/*
 * Builds the device that tests of the utility singletons run on, and takes it down again. SetUp
 * prepares the folders, file access and settings first and ends with useDevice, which registers
 * the Java answers, makes the view and rebuilds ServerSettings. A test may call useDevice again to
 * go on as another device; the folders, the stored settings and the collected log lines carry
 * over. Java log calls land in logLines_, which logged searches.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/NotificationHub.h"
#include "engine/RefCounted.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "services/ServerSettings.h"
#include "support/EngineFixture.h"

// A fresh device for the utility singletons: a temporary writable folder with
// an empty settings store and an asset folder, a desktop Java side answering
// the package identifier, the tablet questions and the country, a view of a
// given size and texture limit, and a silent audio engine. CLSLOG lines are
// collected from the Java logger.
class AppFixture : public EngineFixture {
protected:
    // The defaults describe a phone outside Britain with the main package identifier; a test
    // changes just the fields it cares about and passes the result to useDevice.
    struct Device {
        std::string packageId = "com.tessavon.quazzle2";
        bool javaSaysTablet = false;
        bool javaSaysLargeTablet = false;
        bool britain = false;
        int maxTextureSize = 4096;
        float frameWidth = 1920.0f;
        float frameHeight = 1080.0f;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        char pattern[] = "/tmp/appcore-test-XXXXXX";
        // mkdtemp fills in the X characters of the array and returns that same array, which is
        // copied into root_ before the array goes out of scope.
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ + "/data");
        std::filesystem::create_directories(root_ + "/assets");
        FileAccess* files = FileAccess::getInstance();
        // Reset comes first so that the search path added below is not joined to paths left by an
        // earlier test.
        files->reset();
        files->setWritablePath(root_ + "/data/");
        files->addSearchPath(root_ + "/assets/");
        SettingsStore::getInstance()->close();
        SettingsStore::getInstance()->clear();
        JavaBridgeDesktop::instance().install();
        AudioPlayer::getInstance()->reset();
        // Comes last because it creates ServerSettings, which should meet the new folders and the
        // emptied store.
        useDevice(Device());
    }

    void TearDown() override {
        AudioPlayer::getInstance()->reset();
        EngineFixture::TearDown();
        ServerSettings::destroyInstance();
        SettingsStore::getInstance()->close();
        JavaBridgeDesktop::instance().reset();
        FileAccess::getInstance()->reset();
        // The folder goes last, after the store is closed and file access no longer points into
        // it.
        std::filesystem::remove_all(root_);
    }

    // The Java side and the view of this device; the device-class flags are read anew.
    void useDevice(const Device& device) {
        device_ = device;
        JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
        // Drops the methods registered for the previous device before the new answers are
        // registered.
        java.reset();
        // The answers capture this copy by value because they are called long after useDevice
        // returns, when a temporary argument such as the one SetUp passes no longer exists.
        const Device d = device;
        java.registerStaticMethod("com/tessavon/nativeinfo/AppDetails", "getPackageName", "()Ljava/lang/String;",
                                  [d](const JavaCall&) { return JavaValue::fromString(d.packageId); });
        java.registerStaticMethod("com/tessavon/nativeinfo/AppDetails", "isUserCountryBritain", "()Z",
                                  [d](const JavaCall&) { return JavaValue::fromBool(d.britain); });
        java.registerStaticMethod("com/tessavon/quazzle2/utils/Utils", "getIsTablet", "()Z",
                                  [d](const JavaCall&) { return JavaValue::fromBool(d.javaSaysTablet); });
        java.registerStaticMethod("com/tessavon/quazzle2/utils/Utils", "getIsLargeTablet", "()Z",
                                  [d](const JavaCall&) { return JavaValue::fromBool(d.javaSaysLargeTablet); });
        java.registerStaticMethod("com/tessavon/nativeinfo/TessavonLogger", "LOG", "(Ljava/lang/String;)V",
                                  [this](const JavaCall& call) {
                                      // A call without arguments is recorded as an empty line. The
                                      // lambda holds the fixture's own pointer, which is why
                                      // TearDown resets the bridge while the fixture still exists.
                                      logLines_.push_back(call.arguments.empty() ? "" : call.arguments[0].text);
                                      return JavaValue::none();
                                  });
        SceneDirector* director = SceneDirector::getInstance();
        director->reset();
        GLView* view = GLView::create("quazzle-2");
        view->setFrameSize(device.frameWidth, device.frameHeight);
        view->setMaxTextureSize(device.maxTextureSize);
        director->setOpenGLView(view);
        // Destroying the instance before asking for it again forces a new one, built from the
        // answers and the view set just above.
        ServerSettings::destroyInstance();
        ServerSettings::sharedInstance();
    }

    // An (empty) asset file under the asset folder.
    void addAsset(const std::string& relativePath) {
        const std::filesystem::path path = std::filesystem::path(root_) / "assets" / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        // A path may have been looked up before the file existed, so the remembered lookups are
        // dropped.
        FileAccess::getInstance()->purgeCachedEntries();
    }

    // Compares whole lines, not parts of them: the logger's text ends in a line break, so a search
    // for "abc" matches the entry "abc\n". Pass the line without its break.
    bool logged(const std::string& line) const {
        for (const std::string& l : logLines_)
            if (l == line + "\n") return true;
        return false;
    }

    std::string root_;
    Device device_;
    std::vector<std::string> logLines_;
};
