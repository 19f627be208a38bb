#pragma once
#include <string>

#include "engine/GLContextAttrs.h"
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

enum class ResolutionPolicy {
    ExactFit,   // stretch to the frame
    NoBorder,   // scale to cover the frame, aspect kept (fills without borders)
    ShowAll,    // scale to fit inside the frame, aspect kept
};

// The headless surface: its frame size in pixels, the design resolution the
// game lays out in, and the device's answers (dots per inch, texture limit).
class GLView : public RefCounted {
public:
    static GLView* create(const std::string& viewName);

    const std::string& getViewName() const { return viewName_; }

    void setFrameSize(float width, float height);
    const SizeF& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const SizeF& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design area that is on screen.
    SizeF getVisibleSize() const;
    PointF getVisibleOrigin() const;

    void setDeviceDpi(int dpi) { dpi_ = dpi; }
    int getDeviceDpi() const { return dpi_; }
    void setMaxTextureSize(int size) { maxTextureSize_ = size; }
    int getMaxTextureSize() const { return maxTextureSize_; }

    // Set by the application's `initGLContextAttrs` before the view is made.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The defaults a new view takes (the harness sets them from its config).
    static void setDeviceDefaults(const SizeF& framePixels, int dpi, int maxTextureSize);

    GLView() = default;
    bool init(const std::string& viewName);

private:
    void updateScale();

    std::string viewName_;
    SizeF frameSize_;
    SizeF designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int dpi_ = 160;
    int maxTextureSize_ = 4096;
};
