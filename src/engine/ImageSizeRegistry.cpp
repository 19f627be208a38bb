/*
 * Sizes come from two sources: values registered beforehand and PNG headers read from disk on
 * demand. An image lookup tries the name as given, then the resolved path, then sizes already
 * read, and opens the file last, caching the result by full path. Registering a sheet also feeds
 * the image table, so its texture can be measured without a file. The maps have no lock;
 * registrations and image lookups belong on the engine thread.
 */
#include "engine/ImageSizeRegistry.h"

#include <algorithm>
#include <fstream>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"

ImageSizeRegistry* ImageSizeRegistry::getInstance() {
    static ImageSizeRegistry registry;
    return &registry;
}

void ImageSizeRegistry::registerImage(const std::string& path, SizeF size) {
    ENGINE_THREAD_ONLY();
    images_[path] = size;
}

// Registering a plist again replaces its frames, but a texture size already known stays as it was.
void ImageSizeRegistry::registerSheet(const std::string& plist, const std::vector<FrameSpec>& frames,
                                      const std::string& texture) {
    ENGINE_THREAD_ONLY();
    Sheet sheet;
    sheet.texture = texture.empty() ? defaultTextureFor(plist) : texture;
    sheet.frames = frames;
    // The sheet's texture becomes a known image as large as its frames reach.
    if (images_.count(sheet.texture) == 0) {
        SizeF extent;
        for (const FrameSpec& f : frames) {
            // A rotated frame occupies its rect with the sides swapped: a 30 by 50 frame at (100,
            // 0) covers 50 by 30 and reaches to (150, 30).
            float w = f.rotated ? f.rect.size.height : f.rect.size.width;
            float h = f.rotated ? f.rect.size.width : f.rect.size.height;
            extent.width = std::max(extent.width, f.rect.origin.x + w);
            extent.height = std::max(extent.height, f.rect.origin.y + h);
        }
        images_[sheet.texture] = extent;
    }
    sheets_[plist] = std::move(sheet);
}

// The pointer leads into the map: clear makes it invalid, and registering the same plist again
// changes what it shows.
const ImageSizeRegistry::Sheet* ImageSizeRegistry::registeredSheet(const std::string& plist) const {
    auto it = sheets_.find(plist);
    return it == sheets_.end() ? nullptr : &it->second;
}

bool ImageSizeRegistry::imageSize(const std::string& path, SizeF& out) {
    ENGINE_THREAD_ONLY();
    if (path.empty()) return false;
    auto named = images_.find(path);
    if (named != images_.end()) {
        out = named->second;
        return true;
    }
    std::string full = FileAccess::getInstance()->fullPathForFilename(path);
    if (full.empty()) return false;
    auto registered = images_.find(full);
    if (registered != images_.end()) {
        out = registered->second;
        return true;
    }
    auto read = fileSizes_.find(full);
    if (read != fileSizes_.end()) {
        out = read->second;
        return true;
    }
    std::string error;
    SizeF size;
    // Only successes are cached, so a file that cannot be read is opened and logged again on each
    // lookup.
    if (!readPngSize(full, size, error)) {
        AndroidLog::print(AndroidLog::ERROR, "ImageSizeRegistry", "cannot read the image size of %s: %s", path.c_str(),
                          error.c_str());
        return false;
    }
    fileSizes_[full] = size;
    out = size;
    return true;
}

void ImageSizeRegistry::registerSoundLength(const std::string& path, float seconds) {
    ENGINE_THREAD_ONLY();
    if (!(seconds >= 0.0f)) return;  // also NaN
    soundLengths_[path] = seconds;
}

bool ImageSizeRegistry::soundLength(const std::string& path, const std::string& fullPath, float& seconds) const {
    for (const std::string* key : {&path, &fullPath}) {
        auto it = soundLengths_.find(*key);
        if (it != soundLengths_.end()) {
            seconds = it->second;
            return true;
        }
    }
    return false;
}

void ImageSizeRegistry::clear() {
    images_.clear();
    sheets_.clear();
    fileSizes_.clear();
    soundLengths_.clear();
}

bool ImageSizeRegistry::readPngSize(const std::string& fullPath, SizeF& out, std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // The bytes needed: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each for width
    // and height.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != static_cast<std::streamsize>(sizeof header)) {
        error = "the file is too short for a PNG header";
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != signature[i]) {
            error = "not a PNG file";
            return false;
        }
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        error = "the PNG file does not start with its IHDR chunk";
        return false;
    }
    // PNG numbers are big-endian: bytes 00 00 02 80 give 2 * 256 + 128 = 640. Widening before the
    // shift keeps a high first byte out of an int's sign bit.
    auto be32 = [&](int at) {
        return (static_cast<unsigned long>(header[at]) << 24) | (static_cast<unsigned long>(header[at + 1]) << 16) |
               (static_cast<unsigned long>(header[at + 2]) << 8) | static_cast<unsigned long>(header[at + 3]);
    };
    unsigned long width = be32(16);
    unsigned long height = be32(20);
    // PNG allows sides from 1 to 2^31 - 1. The output is left untouched when this or an earlier
    // check fails.
    if (width == 0 || height == 0 || width > 0x7fffffffUL || height > 0x7fffffffUL) {
        error = "the PNG header gives an impossible size";
        return false;
    }
    out = SizeF(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// "ui/a.plist" and "ui/a" both give "ui/a.png". The match is case-sensitive, so "a.PLIST" gives
// "a.PLIST.png".
std::string ImageSizeRegistry::defaultTextureFor(const std::string& plist) {
    const std::string suffix = ".plist";
    if (plist.size() >= suffix.size() && plist.compare(plist.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return plist.substr(0, plist.size() - suffix.size()) + ".png";
    }
    return plist + ".png";
}
