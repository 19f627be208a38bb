#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/RefCounted.h"

// A GL program from a vertex and a fragment source. Headless: building
// checks each source (not empty, with a `main`) and reads the uniforms it
// declares; it is valid while the GL context it was built in lives. After the
// context is rebuilt (Renderer::kEventRendererRecreated) the owner resets it
// and builds it again from the kept sources.
class ShaderProgram : public RefCounted {
public:
    // The engine's position-texture-colour vertex shader without a
    // model-view-projection matrix (positions arrive in clip space).
    static const char* const kPositionTextureColorNoMvpVertex;
    // The same with the model-view-projection matrix "u_MVPMatrix" (positions in points).
    static const char* const kPositionTextureColorVertex;

    // Null (and a log line saying why) when the program cannot be built.
    static ShaderProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool link();
    void updateUniforms();
    // Forgets the built program (the sources stay).
    void reset();

    bool isLinked() const { return linked_; }
    // Linked in the current GL context.
    bool isValid() const;
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    // Declared by either source (array uniforms by their name without "[n]").
    bool hasUniform(std::string_view name) const { return uniforms_.find(name) != uniforms_.end(); }
    const std::set<std::string, std::less<>>& getUniformNames() const { return uniforms_; }
    // Times the program was linked: 1 after creation, one more for every rebuild.
    int getLinkCount() const { return linkCount_; }

private:
    bool compile(const std::string& source, const char* stage);

    std::string vertexSource_;
    std::string fragmentSource_;
    std::set<std::string, std::less<>> uniforms_;
    bool compiled_ = false;
    bool linked_ = false;
    int linkCount_ = 0;
    std::uint64_t generation_ = 0;
};
