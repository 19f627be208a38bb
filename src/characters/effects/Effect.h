#pragma once
#include <string>

#include "engine/RefCounted.h"

class CustomEventListener;
class ShaderProgramState;

namespace effect {

// A shader effect: a program state built from a fragment shader file on the
// engine's position-texture-colour vertex shader. The effect keeps both
// sources, so when the GL context is rebuilt ("event_renderer_recreated") it
// builds and links its program again in place; the recorded uniform values
// stay with the program state.
class Effect : public RefCounted {
public:
    ShaderProgramState* getGLProgramState() const { return glProgramState_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

protected:
    Effect();
    ~Effect() override;

    // Reads the file (looked up through FileAccess) and builds the program
    // state; false, with one log line, when the file is missing or does not build.
    bool initGLProgramState(const std::string& fragmentFileName);

    ShaderProgramState* glProgramState_ = nullptr;  // retained

private:
    void rebuildProgram();

    std::string fragmentSource_;
    CustomEventListener* rendererRecreatedListener_ = nullptr;  // retained
};

}  // namespace effect
