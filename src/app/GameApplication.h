#pragma once
#include <string>
#include <vector>

#include "engine/Application.h"

class InputEvent;

// The application object the engine drives: the launch sequence, background
// and foreground, the device-wide configuration at every start, the hand-over
// from a sibling app and the back key.
class GameApplication : public Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    void loadTessavonConfigurations();
    // Runs the application strategy's launch screen as the first scene.
    void redirectToLaunchScreen();
    void setupBackButtonHandling();
    void loadSourceAppData();

    // The resource folders tried under every asset path for a device class and
    // the frame's larger side in pixels.
    static std::vector<std::string> searchOrderFor(bool largeTablet, bool tablet, float largerSide);
    // The design height for a frame height in pixels and the device's dpi.
    static float designHeightFor(float frameHeight, float dpi);
    // The sprite sheets loaded at launch, in order, for the running edition.
    static std::vector<std::string> commonSpriteSheets(bool multiplayerEdition);

    // What the back key does on the running scene (key release).
    void onBackKeyReleased(int keyCode, InputEvent* event);
};
