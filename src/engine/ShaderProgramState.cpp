/*
 * Keeps the latest value of each uniform by name, for the program it holds a reference to. The
 * setters go through slot, which checks the name against the program and hands back the entry to
 * fill, or null when the value is to be dropped. A reader gets the entry from getUniform and must
 * go by its `type`, since a field left from an earlier type is not always cleared.
 */
#include "engine/ShaderProgramState.h"

#include "engine/AndroidLog.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture.h"

// Array lengths come from the flat float list: a Vec3Array with 6 floats has 2 entries.
std::size_t ShaderProgramState::Uniform::count() const {
    switch (type) {
        case Type::FloatArray:
            return values.size();
        case Type::Vec3Array:
            return values.size() / 3;
        default:
            return 1;
    }
}

ShaderProgramState* ShaderProgramState::create(ShaderProgram* program) {
    return makeAutoreleased<ShaderProgramState>(program);
}

bool ShaderProgramState::init(ShaderProgram* program) {
    if (program == nullptr) return false;
    setProgram(program);
    return true;
}

ShaderProgramState::~ShaderProgramState() {
    if (program_ != nullptr) program_->release();
}

// Retains the new program before releasing the old one, so passing the program already held cannot
// destroy it in between. With null, later sets are dropped by slot.
void ShaderProgramState::setProgram(ShaderProgram* program) {
    if (program != nullptr) program->retain();
    if (program_ != nullptr) program_->release();
    program_ = program;
}

ShaderProgramState::Uniform* ShaderProgramState::slot(std::string_view name, Type type) {
    if (program_ == nullptr || !program_->hasUniform(name)) {
        if (warned_.find(name) == warned_.end()) {
            warned_.emplace(name);
            // The length goes with the text because a string_view need not end in a zero byte.
            AndroidLog::print(AndroidLog::WARN, "ShaderProgramState", "the program has no uniform \"%.*s\"",
                              static_cast<int>(name.size()), name.data());
        }
        return nullptr;
    }
    auto it = uniforms_.find(name);
    // The name is copied into a string only on its first set; later sets find the entry by the
    // view.
    if (it == uniforms_.end()) it = uniforms_.emplace(std::string(name), Uniform()).first;
    it->second.type = type;
    return &it->second;
}

void ShaderProgramState::setUniformFloat(std::string_view name, float value) {
    if (Uniform* u = slot(name, Type::Float)) u->values.assign(1, value);
}

void ShaderProgramState::setUniformInt(std::string_view name, int value) {
    if (Uniform* u = slot(name, Type::Int)) {
        // clear keeps the vector's capacity for a later float value.
        u->values.clear();
        u->intValue = value;
    }
}

void ShaderProgramState::setUniformVec2(std::string_view name, const Vec2& value) {
    if (Uniform* u = slot(name, Type::Vec2)) {
        u->values.resize(2);
        u->values[0] = value.x;
        u->values[1] = value.y;
    }
}

void ShaderProgramState::setUniformVec3(std::string_view name, const Vec3& value) {
    if (Uniform* u = slot(name, Type::Vec3)) {
        u->values.resize(3);
        u->values[0] = value.x;
        u->values[1] = value.y;
        u->values[2] = value.z;
    }
}

void ShaderProgramState::setUniformFloatv(std::string_view name, std::size_t count, const float* values) {
    // A null pointer gives an empty array whatever `count` says.
    if (Uniform* u = slot(name, Type::FloatArray)) u->values.assign(values, values + (values ? count : 0));
}

void ShaderProgramState::setUniformVec3v(std::string_view name, std::size_t count, const Vec3* values) {
    if (Uniform* u = slot(name, Type::Vec3Array)) {
        // Flattens the vectors to x, y, z in a row, so entry 1 lies at floats 3 to 5. Null gives
        // an empty array.
        u->values.resize(values ? count * 3 : 0);
        for (std::size_t i = 0; values && i < count; ++i) {
            u->values[3 * i] = values[i].x;
            u->values[3 * i + 1] = values[i].y;
            u->values[3 * i + 2] = values[i].z;
        }
    }
}

void ShaderProgramState::setUniformTexture(std::string_view name, Texture* texture) {
    if (Uniform* u = slot(name, Type::Texture)) {
        u->values.clear();
        // Assigned in place: a conditional expression would copy the name every frame.
        if (texture != nullptr) {
            // Only the name is kept, and the texture is not retained, so this entry does not keep
            // it alive.
            u->texture = texture->getName();
        } else {
            u->texture.clear();
        }
    }
}

// The pointer leads into the map, whose entries are not erased here, so it holds as long as this
// state does, and later sets show through it.
const ShaderProgramState::Uniform* ShaderProgramState::getUniform(std::string_view name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}
