/*
 * Sets the fixed tunables and the two tablet flags, each of which needs a yes from the Java side
 * and graphics that fit the tablet layouts.
 */
#include "services/GoogleServerSettings_Android.h"

#include <algorithm>

#include "app/JNIHelper.h"
#include "engine/GLView.h"
#include "engine/SceneDirector.h"

namespace {
const char* const kUtilsClass = "com/tessavon/quazzle2/utils/Utils";

// The texture limit and the frame are big enough for the tablet layouts.
bool graphicsFitTablet() {
    GLView* view = SceneDirector::getInstance()->getOpenGLView();
    // Without a view there is nothing to measure, so flags read this early stay false until
    // initialize() runs again.
    if (view == nullptr) {
        return false;
    }
    const SizeF frame = view->getFrameSize();
    // A limit of exactly 2048 fails, a longer side of exactly 1024 passes; taking the longer side
    // makes orientation irrelevant.
    return view->getMaxTextureSize() > 2048 && std::max(frame.width, frame.height) >= 1024.0f;
}
}  // namespace

void GoogleServerSettings_Android::initialize() {
    conqueringThreshold = 10;
    summarySkillFilterInPractice = false;
    isTablet = JNIHelper::invokeBoolMethod("getIsTablet", kUtilsClass) && graphicsFitTablet();
    isLargeTablet = JNIHelper::invokeBoolMethod("getIsLargeTablet", kUtilsClass) && graphicsFitTablet();
}
