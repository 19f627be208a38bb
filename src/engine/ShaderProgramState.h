#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class ShaderProgram;
class Texture;

// The uniform values a program draws with, recorded as values. A name the
// program does not declare is ignored, as GL ignores it, with one log line
// per name. Setting a value again replaces it (without allocating once the
// value has had its size).
class ShaderProgramState : public RefCounted {
public:
    enum class Type { Float, Int, Vec2, Vec3, FloatArray, Vec3Array, Texture };
    struct Uniform {
        Type type = Type::Float;
        std::vector<float> values;  // a Vec2 gives 2, a Vec3 3, an array n or 3n floats
        int intValue = 0;           // an Int, or a texture's unit
        std::string texture;        // a texture's name
        std::size_t count() const;  // entries: 1, or the array's length
    };

    static ShaderProgramState* create(ShaderProgram* program);
    bool init(ShaderProgram* program);
    ShaderProgram* getProgram() const { return program_; }
    // Takes another program (after a rebuild); the values stay.
    void setProgram(ShaderProgram* program);

    void setUniformFloat(std::string_view name, float value);
    void setUniformInt(std::string_view name, int value);
    void setUniformVec2(std::string_view name, const Vec2& value);
    void setUniformVec3(std::string_view name, const Vec3& value);
    void setUniformFloatv(std::string_view name, std::size_t count, const float* values);
    void setUniformVec3v(std::string_view name, std::size_t count, const Vec3* values);
    // Null clears the texture.
    void setUniformTexture(std::string_view name, Texture* texture);

    const Uniform* getUniform(std::string_view name) const;  // null when never set
    std::size_t getUniformCount() const { return uniforms_.size(); }

    ShaderProgramState() = default;
    ~ShaderProgramState() override;

private:
    Uniform* slot(std::string_view name, Type type);

    ShaderProgram* program_ = nullptr;  // retained
    std::map<std::string, Uniform, std::less<>> uniforms_;
    std::set<std::string, std::less<>> warned_;
};
