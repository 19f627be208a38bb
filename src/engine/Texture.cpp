/*
 * Fills in a texture's name and size, and fails init() for an empty name.
 */
#include "engine/Texture.h"

Texture* Texture::create(const std::string& name, const SizeF& size) { return makeAutoreleased<Texture>(name, size); }

bool Texture::init(const std::string& name, const SizeF& size) {
    name_ = name;
    size_ = size;
    return !name_.empty();
}
