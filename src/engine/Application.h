#pragma once
#include <functional>
#include <string>
#include <vector>

// The engine's application: the platform calls its handlers. One instance
// per process, registered when constructed.
class Application {
public:
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The launch handler; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Sets the director's frame interval.
    virtual void setAnimationInterval(float interval);
    // Called before the launch handler; the default asks for {8,8,8,8,24,8,0}.
    virtual void initGLContextAttrs();

    // Asks the platform to open a link. The link is recorded; the answer is
    // the opener's when the platform installed one (inside a Java VM: the
    // activity's openURL), else `setOpenURLResult`'s.
    bool openURL(const std::string& url);
    using URLOpener = std::function<bool(const std::string& url)>;
    static void setURLOpener(URLOpener opener);
    static const std::vector<std::string>& openedURLs();
    static void clearOpenedURLs();
    static void setOpenURLResult(bool result);  // what `openURL` answers (true by default)
};
