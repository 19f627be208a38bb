#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneNode.h"

// The platform's embedded web page, placed like a node (size, anchor,
// position, visibility; its colour is the page's background).
//
// Every navigation, the first load included, is first put to the
// should-start-loading callback: false keeps the page where it is (so the
// owner can keep the page on its host or hand links to the platform). A
// started load finishes or fails in the following frame. The page may send
// text to the app (`onJSCallback`). Callbacks come on the engine thread and
// only while the view stands in a running scene.
//
// On this machine no page is fetched: a load succeeds unless the view is
// told that loads fail (`setDesktopLoadsFail`); `navigate` and
// `sendScriptMessage` stand for what the page itself does.
class WebView : public SceneNode {
public:
    using ShouldStartLoading = std::function<bool(WebView*, const std::string& url)>;
    using LoadCallback = std::function<void(WebView*, const std::string& url)>;
    using ScriptCallback = std::function<void(WebView*, const std::string& message)>;

    static WebView* create();
    bool init() override;

    void loadURL(const std::string& url);
    // The page shown (the last load that finished), "" before that.
    const std::string& getURL() const { return url_; }
    // Every address asked to load, in order, with those refused.
    const std::vector<std::string>& getRequestedURLs() const { return requested_; }
    bool isLoading() const { return loading_; }

    void setOnShouldStartLoading(ShouldStartLoading callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(LoadCallback callback) { didFinish_ = std::move(callback); }
    void setOnDidFailLoading(LoadCallback callback) { didFail_ = std::move(callback); }
    void setOnJSCallback(ScriptCallback callback) { script_ = std::move(callback); }

    // ---- what the page does (desktop and tests)
    void navigate(const std::string& url);  // a link followed inside the page
    void sendScriptMessage(const std::string& message);
    void setDesktopLoadsFail(bool fail) { loadsFail_ = fail; }

    std::string describe() const override;

    WebView() = default;

private:
    void request(const std::string& url);
    void later(std::function<void()> task);

    std::string url_;
    std::vector<std::string> requested_;
    bool loading_ = false;
    bool loadsFail_ = false;
    ShouldStartLoading shouldStart_;
    LoadCallback didFinish_;
    LoadCallback didFail_;
    ScriptCallback script_;
};
