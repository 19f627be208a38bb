/*
 * Sets up process-wide singletons as one simulated phone and takes them down again. The order is
 * makeRoot, install, openStore, logInLearner: the folder must exist before files and the Java side
 * point at it, and the store must be open before a learner is looked up. Board pictures are
 * registered separately, for tests that need them. Since the state lives in singletons, release
 * must follow, or the next test would inherit it.
 */
#include "PhoneTestDevice.h"

#include <unistd.h>

#include <filesystem>

#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/AudioPlayer.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"

std::string PhoneTestDevice::makeRoot(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer,
    // and `pattern` then holds the folder's real path.
    if (mkdtemp(&pattern[0]) == nullptr) return "";
    std::filesystem::create_directories(pattern + "/data");
    return pattern;
}

void PhoneTestDevice::install(const std::string& root, const std::vector<std::string>& searchPaths) {
    // Closed before the writable path moves to the new root; release also closes it before
    // deleting the folder, so the store is not open across either change.
    SettingsStore::getInstance()->close();
    FileAccess* files = FileAccess::getInstance();
    files->reset();
    files->setWritablePath(root + "/data/");
    files->setSearchPaths(searchPaths);
    AudioPlayer::getInstance()->reset();
    LocalizationSystem::destroyInstance();

    DesktopJavaSideConfig config;
    // The same folder as the writable path above; the two must agree for the engine and the Java
    // side to share files.
    config.dataFolder = root + "/data/";
    config.echoLogToStandardOutput = false;
    config.isTablet = false;
    config.packageName = "com.tessavon.quazzle2";
    JavaBridgeDesktop::instance().reset();
    DesktopJavaSide::instance().install(config);
    DesktopJavaSide::instance().clearLoggedLines();
    SceneDirector* director = SceneDirector::getInstance();
    director->reset();
    GLView* view = GLView::create("quazzle-2");
    // The frame and the design size are equal, so one design point is one pixel and no edge is
    // cropped.
    view->setFrameSize(kWidth, kHeight);
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
    // Built anew once the Java side and the files are in place, so no instance from an earlier
    // device is kept.
    ServerSettings::destroyInstance();
    ServerSettings::sharedInstance();
}

// The sources are replaced and the facades installed before the store is opened, so whatever the
// opening draws or stamps is already repeatable. The caller picks the board's seed, while the
// store's is fixed. The clock returns the same second on each call, so time measured by it does
// not pass.
void PhoneTestDevice::openStore(unsigned boardSeed) {
    TessavonRandom::setSource(TessavonRandom::seededSource(boardSeed));
    StoreRandom::setSource(StoreRandom::seededSource(11));
    EpochClock::setSource([] { return 1700000000.0; });
    LearnerFacadeRegistry::installAll();
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
}

// Grade id 2 stands in when no grade has the code G1. If no learner comes back, no session is
// begun and the answer is 0.
int PhoneTestDevice::logInLearner() {
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create("ava"), grade != nullptr ? grade->entityIdValue() : 2);
    if (learner == nullptr) return 0;
    Session::getSharedInstance()->beginSessionFor(learner);
    return learner->entityIdValue();
}

void PhoneTestDevice::loadBoardPictures() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Assets/image/activities/math/pindromenu/candies/candies.plist");
    frames->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist");
    frames->addSpriteFramesWithFile("Assets/image/tessavon/fractions/fractions.plist");
    ImageSizeRegistry* images = ImageSizeRegistry::getInstance();
    images->registerImage("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", SizeF(1024.0f, 768.0f));
    // Each picture gets a texture path and a frame name: "pause.png" is the frame covering the
    // whole 80x80 texture "frames/pause.png". The size is registered before a frame refers to the
    // texture.
    for (const char* name : {"settings.png", "pause.png"}) {
        const std::string texture = std::string("frames/") + name;
        images->registerImage(texture, SizeF(80.0f, 80.0f));
        frames->addSpriteFrame(SpriteFrame::create(texture, RectF(0.0f, 0.0f, 80.0f, 80.0f)), name);
    }
}

void PhoneTestDevice::release(const std::string& root) {
    TessavonRandom::setSource(nullptr);
    StoreRandom::setSource(nullptr);
    EpochClock::setSource(nullptr);
    LocalizationSystem::destroyInstance();
    ServerSettings::destroyInstance();
    SpriteFrameCache::getInstance()->reset();
    ImageSizeRegistry::getInstance()->clear();
    SettingsStore::getInstance()->close();
    JavaBridgeDesktop::instance().reset();
    FileAccess::getInstance()->reset();
    // An empty root, as makeRoot answers on failure, leaves no folder to remove, but the
    // singletons above have been reset by then. The error_code form keeps a failed removal from
    // throwing during teardown.
    if (root.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
