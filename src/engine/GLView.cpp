/*
 * Keeps the scale between a design area and a frame in pixels, and derives from it which part of
 * the design is on screen. A new view copies the file-level defaults and starts with its design
 * size equal to its frame; each later change of frame, design size or policy recomputes both
 * scales.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace {
GLContextAttrs contextAttrs;
// Read only when a view is initialised, so changing these defaults leaves existing views as they
// are.
SizeF defaultFrame(1920.0f, 1080.0f);
int defaultDpi = 420;
int defaultMaxTexture = 4096;
}  // namespace

GLView* GLView::create(const std::string& viewName) { return makeAutoreleased<GLView>(viewName); }

bool GLView::init(const std::string& viewName) {
    viewName_ = viewName;
    frameSize_ = defaultFrame;
    designSize_ = defaultFrame;
    dpi_ = defaultDpi;
    maxTextureSize_ = defaultMaxTexture;
    updateScale();
    return true;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = SizeF(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is ignored whole: the earlier design size and policy both stay.
    if (width <= 0.0f || height <= 0.0f) return;
    designSize_ = SizeF(width, height);
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    if (designSize_.width <= 0.0f || designSize_.height <= 0.0f) {
        scaleX_ = scaleY_ = 1.0f;
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::NoBorder) {
        // For a 1920x1080 frame and a 1024x768 design the ratios are 1.875 and 1.40625; the larger
        // covers the frame, and design height is cut off.
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    } else if (policy_ == ResolutionPolicy::ShowAll) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
}

SizeF GLView::getVisibleSize() const {
    // In that example 1920 / 1.875 by 1080 / 1.875 gives 1024x576, and the origin becomes (0, 96),
    // centring the cut.
    if (policy_ == ResolutionPolicy::NoBorder) return SizeF(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

PointF GLView::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NoBorder) return PointF();
    SizeF visible = getVisibleSize();
    return PointF((designSize_.width - visible.width) / 2.0f, (designSize_.height - visible.height) / 2.0f);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setDeviceDefaults(const SizeF& framePixels, int dpi, int maxTextureSize) {
    defaultFrame = framePixels;
    defaultDpi = dpi;
    defaultMaxTexture = maxTextureSize;
}
