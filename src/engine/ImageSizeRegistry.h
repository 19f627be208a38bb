#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

// Where image and sprite-frame sizes come from. Tests register images
// (path -> size) and sheets (plist -> frames) directly; images found on disk
// through FileAccess are sized from their PNG header. Sizes are in points
// and equal the pixel counts (no content scale is applied): layout formulas
// divide by a sprite's size, so a common factor would cancel out anyway.
class ImageSizeRegistry {
public:
    // One frame of a sheet: where it sits in the sheet's texture, whether it is
    // stored turned by 90 degrees, the offset of its trimmed centre and its
    // untrimmed size. A frame given only a size has the rect (0, 0, size).
    struct FrameSpec {
        std::string name;
        RectF rect;
        bool rotated = false;
        PointF offset;
        SizeF originalSize;

        FrameSpec() = default;
        FrameSpec(std::string frameName, SizeF size)
            : name(std::move(frameName)), rect(0.0f, 0.0f, size.width, size.height), originalSize(size) {}
        FrameSpec(std::string frameName, RectF r, bool isRotated, PointF off, SizeF original)
            : name(std::move(frameName)), rect(r), rotated(isRotated), offset(off), originalSize(original) {}
    };

    struct Sheet {
        std::string texture;  // the sheet's image file
        std::vector<FrameSpec> frames;
    };

    static ImageSizeRegistry* getInstance();

    void registerImage(const std::string& path, SizeF size);
    // The texture defaults to the plist path with ".plist" replaced by ".png";
    // unless registered already, it becomes an image as large as the frames reach.
    void registerSheet(const std::string& plist, const std::vector<FrameSpec>& frames,
                       const std::string& texture = "");
    const Sheet* registeredSheet(const std::string& plist) const;  // null when none

    // A registered image by its name as given (then by its looked-up path),
    // else the PNG header of the file FileAccess finds. False when neither
    // exists; a file that is not a readable PNG also logs one line.
    bool imageSize(const std::string& path, SizeF& out);

    // The length of a sound file, for one-shot sounds to end on time; looked
    // up by the path as given, then by its full path. False when unknown.
    void registerSoundLength(const std::string& path, float seconds);
    bool soundLength(const std::string& path, const std::string& fullPath, float& seconds) const;

    // Test hook: forget every registration and every size read from disk.
    void clear();

    // Width and height from the IHDR chunk of a PNG file.
    static bool readPngSize(const std::string& fullPath, SizeF& out, std::string& error);

    static std::string defaultTextureFor(const std::string& plist);

private:
    std::map<std::string, SizeF> images_;
    std::map<std::string, Sheet> sheets_;
    std::map<std::string, SizeF> fileSizes_;  // by full path
    std::map<std::string, float> soundLengths_;
};
