/*
 * Carries each load through two posted tasks: the first runs request, which records the address
 * and asks the should-start callback, and the second clears loading_ and reports the outcome. Both
 * pass through later, which runs a task only if the view is in a running scene at that moment.
 */
#include "engine/WebView.h"

#include "engine/EngineThread.h"

WebView* WebView::create() { return makeAutoreleased<WebView>(); }

bool WebView::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

void WebView::later(std::function<void()> task) {
    // The task holds the page, and lets it go even when it is dropped unrun.
    RefPtr<WebView> self(this);
    EngineThread::post([self, task] {
        if (self->isRunning()) task();
    });
}

void WebView::loadURL(const std::string& url) {
    ENGINE_THREAD_ONLY();
    // The plain this stays valid because later's own task holds a reference to the view.
    later([this, url] { request(url); });
}

void WebView::navigate(const std::string& url) {
    ENGINE_THREAD_ONLY();
    later([this, url] { request(url); });
}

void WebView::request(const std::string& url) {
    requested_.push_back(url);
    if (shouldStart_) {
        ShouldStartLoading ask = shouldStart_;  // may replace itself
        if (!ask(this, url)) return;
    }
    loading_ = true;
    later([this, url] {
        // Cleared before the callbacks, so they see the load as over.
        loading_ = false;
        if (loadsFail_) {
            if (didFail_) {
                LoadCallback call = didFail_;
                call(this, url);
            }
            return;
        }
        // Reached only on success: a refused or failed load leaves the previous address in place.
        url_ = url;
        if (didFinish_) {
            LoadCallback call = didFinish_;
            call(this, url);
        }
    });
}

void WebView::sendScriptMessage(const std::string& message) {
    ENGINE_THREAD_ONLY();
    later([this, message] {
        if (script_) {
            ScriptCallback call = script_;
            call(this, message);
        }
    });
}

std::string WebView::describe() const {
    return "url=\"" + url_ + "\"" + (loading_ ? " loading" : "");
}
