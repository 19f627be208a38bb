// The device a benchmark plays on: a window of the given size, the shipped
// assets, and a scratch data folder holding the shipped learner database.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/SceneDirector.h"
#include "engine/SpriteFrameCache.h"
#include "platform/DesktopJavaSide.h"
#include "services/ServerSettings.h"

namespace BenchDevice {

inline void setWindow(float width, float height) {
    GLView* view = GLView::create("quazzle-2");
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, ResolutionPolicy::NoBorder);
    SceneDirector::getInstance()->setOpenGLView(view);
}

// Binds the engine thread, installs the desktop Java side on a new scratch
// folder (/tmp/PREFIX-XXXXXX) and the learner database in it; returns the folder.
inline std::string install(const std::string& prefix, const std::string& packageName, bool isTablet) {
    EngineThread::bindToCurrentThread();
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const std::string scratch = mkdtemp(name.data());
    std::filesystem::create_directories(scratch + "/data");
    FileAccess* files = FileAccess::getInstance();
    files->setWritablePath(scratch + "/data/");
    files->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
    DesktopJavaSideConfig config;
    config.dataFolder = scratch + "/data/";
    config.echoLogToStandardOutput = false;
    config.isTablet = isTablet;
    config.packageName = packageName;
    DesktopJavaSide::instance().install(config);
    ServerSettings::sharedInstance();
    LearnerFacadeRegistry::installAll();
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    return scratch;
}

// The candies' sheet and the frosted backdrop's size, which a board asks for.
inline void loadBoardPictures() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "Assets/image/activities/math/pindromenu/candies/candies.plist");
    ImageSizeRegistry::getInstance()->registerImage("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png",
                                                    SizeF(1024, 768));
}

// A learner of the grade (the second grade's id when the code is unknown).
inline StudentModel* learner(const char* login, const char* gradeCode) {
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create(gradeCode));
    return FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create(login), grade != nullptr ? grade->entityIdValue() : 2);
}

}  // namespace BenchDevice
