#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppConstants.h"
#include "app/LocalizationSystem.h"
#include "data/SQLDataStore.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/NotificationHub.h"
#include "engine/RefCounted.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"

// A fresh install for every test: an empty data folder (settings store and the
// desktop Java side's two stores), an empty asset root, the desktop Java side
// of the story edition, and no localisation loaded yet.
class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        char pattern[] = "/tmp/q2-foundation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(assets());
        SettingsStore::getInstance()->close();
        FileAccess* files = FileAccess::getInstance();
        files->reset();
        files->setWritablePath(dataFolder());
        files->setSearchPaths({assets()});
        installJavaSide(javaConfig());
        LocalizationSystem::destroyInstance();
    }

    void TearDown() override {
        LocalizationSystem::destroyInstance();
        SQLDataStore::closeForTesting();
        ReleasePool::current().drain();
        NotificationHub::getInstance()->setRecording(false);
        SettingsStore::getInstance()->close();
        FileAccess::getInstance()->reset();
        JavaBridgeDesktop::instance().clearCalls();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The learner database installed from the build's shipped copy.
    void openLearnerStore() {
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        LearnerFacadeRegistry::installAll();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    }

    DesktopJavaSideConfig javaConfig() const {
        DesktopJavaSideConfig config;
        config.dataFolder = dataFolder();
        config.echoLogToStandardOutput = false;
        return config;
    }
    // Only the desktop Java side's own classes: handlers a test added are dropped.
    void installJavaSide(const DesktopJavaSideConfig& config) {
        JavaBridgeDesktop::instance().reset();
        DesktopJavaSide::instance().install(config);
        DesktopJavaSide::instance().clearLoggedLines();
        JavaBridgeDesktop::instance().clearCalls();
        AppConstants::getInstance()->reload();
    }

    std::string dataFolder() const { return root_ + "/data/"; }
    std::string assets() const { return root_ + "/assets/"; }

    void writeAsset(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path path = std::filesystem::path(assets()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        FileAccess::getInstance()->purgeCachedEntries();
    }

    // The Java side's stores, read and written as the Java side would.
    DesktopPreferenceFile localStore() const { return DesktopPreferenceFile(DesktopJavaSide::instance().localStorePath()); }
    DesktopPreferenceFile globalStore() const {
        return DesktopPreferenceFile(DesktopJavaSide::instance().globalStorePath());
    }
    static std::string stored(const DesktopPreferenceFile& store, const std::string& key) {
        std::string value;
        return store.get(key, value) ? value : std::string("<absent>");
    }

    // Whether a CLSLOG line containing the text reached the Java logger.
    static bool logged(const std::string& text) {
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::string root_;
};
