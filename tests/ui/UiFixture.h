#pragma once
// A device for the UI toolkit: an engine stepped frame by frame (see
// EngineFixture) with a window of a chosen size on a phone or a tablet, a
// fresh data folder and asset folder, the desktop Java side (its logger
// lines kept), a silent recorded audio engine with sound on, no localisation
// texts (every key shows itself), and images and sprite frames registered by
// size. Neighbours of the layer base that a test installs are removed after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/LocalizationSystem.h"
#include "engine/Application.h"
#include "engine/AudioPlayer.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/NotificationHub.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"
#include "support/EngineFixture.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/NativeAlert.h"

// Readable failures for places and sizes.
inline void PrintTo(const PointF& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const SizeF& s, std::ostream* os) { *os << s.width << " x " << s.height; }

// The application object the store page and links ask to open addresses.
class UiApplication : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class UiFixture : public EngineFixture {
protected:
    struct Device {
        bool tablet = false;
        SizeF window{1366.0f, 768.0f};
        std::string packageId = "com.tessavon.quazzle2";
    };

    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "q2-ui-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/data");
        std::filesystem::create_directories(root_ + "/assets");
        SettingsStore::getInstance()->close();
        FileAccess* files = FileAccess::getInstance();
        files->reset();
        files->setWritablePath(root_ + "/data/");
        files->setSearchPaths({root_ + "/assets/"});
        SettingsStore::getInstance()->clear();
        AudioPlayer::getInstance()->reset();
        LocalizationSystem::destroyInstance();
        useDevice(Device());
    }

    void TearDown() override {
        LayerBaseNeighbours::reset();
        NativeAlert::clearPending();
        AudioPlayer::getInstance()->reset();
        EngineFixture::TearDown();
        LocalizationSystem::destroyInstance();
        ServerSettings::destroyInstance();
        SpriteFrameCache::getInstance()->reset();
        ImageSizeRegistry::getInstance()->clear();
        SettingsStore::getInstance()->close();
        JavaBridgeDesktop::instance().reset();
        FileAccess::getInstance()->reset();
        Application::clearOpenedURLs();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The Java side and the view of this device; the device-class flags are read anew.
    void useDevice(const Device& device) {
        device_ = device;
        DesktopJavaSideConfig config;
        config.dataFolder = root_ + "/data/";
        config.echoLogToStandardOutput = false;
        config.isTablet = device.tablet;
        config.packageName = device.packageId;
        JavaBridgeDesktop::instance().reset();
        DesktopJavaSide::instance().install(config);
        DesktopJavaSide::instance().clearLoggedLines();
        DesktopJavaSide::instance().clearShownAlerts();
        director()->reset();
        GLView* view = GLView::create("quazzle-2");
        view->setFrameSize(device.window.width, device.window.height);
        view->setDesignResolutionSize(device.window.width, device.window.height, ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view);
        ServerSettings::destroyInstance();
        ServerSettings::sharedInstance();
    }

    float W() const { return device_.window.width; }
    float H() const { return device_.window.height; }

    // An image known by its size only (no file on disk).
    void image(const std::string& path, SizeF size) { ImageSizeRegistry::getInstance()->registerImage(path, size); }
    // An image that also exists as a file under the asset folder.
    void imageFile(const std::string& path, SizeF size) {
        writeAsset(path, "image");
        image(path, size);
    }
    // A sprite frame of that size.
    void frame(const std::string& name, SizeF size) {
        const std::string texture = "frames/" + name + ".texture.png";
        image(texture, size);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create(texture, RectF(0.0f, 0.0f, size.width, size.height)), name);
    }
    void writeAsset(const std::string& relative, const std::string& bytes) {
        const std::filesystem::path path = std::filesystem::path(root_) / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        FileAccess::getInstance()->purgeCachedEntries();
    }

    // The running scene (a new one when none runs) holding the node.
    Scene* sceneWith(SceneNode* node, int z = 0) {
        RefPtr<SceneNode> keep(node);  // the first frame drains the release pool
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr) scene = runScene();
        if (node) scene->addChild(node, z);
        return scene;
    }

    // A tap at a GL point (y up), the way nodes are placed.
    void tapAt(const PointF& gl, int id = 0) { tap(director()->convertToUI(gl), id); }
    void beganAt(const PointF& gl, int id = 0) { touchBegan(id, director()->convertToUI(gl)); }
    void movedAt(const PointF& gl, int id = 0) { touchMoved(id, director()->convertToUI(gl)); }
    void endedAt(const PointF& gl, int id = 0) { touchEnded(id, director()->convertToUI(gl)); }

    static bool logged(const std::string& text) {
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static int bleeps() {
        int count = 0;
        for (const std::string& path : AudioPlayer::getInstance()->playedPaths()) {
            if (path.find("bleep") != std::string::npos) ++count;
        }
        return count;
    }

    std::string root_;
    Device device_;
    UiApplication application_;
};
