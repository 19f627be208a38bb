/*
 * Keeps the pointer to the current application and passes requests on: the frame interval to the
 * director, the context attributes to GLView, links to the installed opener. The link record, the
 * opener and the fallback answer are static, so they outlive the application object.
 */
#include "engine/Application.h"

#include "engine/GLView.h"
#include "engine/SceneDirector.h"

namespace {
Application* instance = nullptr;
std::vector<std::string>& urls() {
    static std::vector<std::string> opened;
    return opened;
}
bool openResult = true;
Application::URLOpener& opener() {
    static Application::URLOpener installed;
    return installed;
}
}  // namespace

Application* Application::getInstance() { return instance; }

Application::Application() { instance = this; }

Application::~Application() {
    // An older instance destroyed after a newer one was constructed must not unregister the newer
    // one.
    if (instance == this) instance = nullptr;
}

void Application::setAnimationInterval(float interval) { SceneDirector::getInstance()->setAnimationInterval(interval); }

void Application::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamplingCount = 0;
    GLView::setGLContextAttrs(attrs);
}

bool Application::openURL(const std::string& url) {
    // Recorded before the opener is asked, so refused links are in the list too.
    urls().push_back(url);
    return opener() ? opener()(url) : openResult;
}

void Application::setURLOpener(URLOpener installed) { opener() = std::move(installed); }

const std::vector<std::string>& Application::openedURLs() { return urls(); }

void Application::clearOpenedURLs() { urls().clear(); }

void Application::setOpenURLResult(bool result) { openResult = result; }
