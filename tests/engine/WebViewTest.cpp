// The web view: every navigation is put to the owner first, loads finish in
// a later frame, the page's script messages reach the app.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeTestScene.h"
#include "engine/EngineThread.h"
#include "engine/NodeTreeDump.h"
#include "engine/WebView.h"

namespace {

// Puts a page into the scene whose callbacks all write to one list, each with its own first word:
// ask, finished, failed or script. The tests can therefore check the order across the different
// callbacks, not just that each one ran.
class WebPages : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        page = WebView::create();
        page->setColor(ColorRgb::BLACK);
        page->setAnchorPoint(PointF(0, 0));
        page->setPosition(PointF(0, 0));
        page->setContentSize(SizeF(kWinWidth, kWinHeight * 0.9f));
        page->setTag(100);
        // The owner keeps the page on its own host and hands mail links on.
        page->setOnShouldStartLoading([this](WebView*, const std::string& url) {
            heard.push_back("ask " + url);
            // Refusing the navigation and handing the link on are separate acts: the URL is noted
            // for the app, and false keeps the page from loading it.
            if (url.compare(0, 6, "mailto") == 0) {
                handedOn.push_back(url);
                return false;
            }
            // 26 is the length of the prefix and must change with it. The final slash belongs to
            // the match, so a longer host name that merely begins the same way is refused.
            return url.compare(0, 26, "https://pages.example.org/") == 0;
        });
        page->setOnDidFinishLoading([this](WebView*, const std::string& url) { heard.push_back("finished " + url); });
        page->setOnDidFailLoading([this](WebView*, const std::string& url) { heard.push_back("failed " + url); });
        page->setOnJSCallback([this](WebView*, const std::string& text) { heard.push_back("script " + text); });
        scene_->addChild(page);
    }

    // A plain pointer that holds no reference. After removeFromParent a test may use it only if it
    // has called retain itself.
    WebView* page = nullptr;
    std::vector<std::string> heard;
    std::vector<std::string> handedOn;
};

TEST_F(WebPages, ALoadIsAskedForInTheNextFrameAndFinishesInTheOneAfter) {
    page->loadURL("https://pages.example.org/PrivacyPolicy.html");
    EXPECT_TRUE(heard.empty());
    tick(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ask https://pages.example.org/PrivacyPolicy.html"}));
    // Between the two ticks the owner has agreed but the page has not arrived, so the load counts
    // as running.
    EXPECT_TRUE(page->isLoading());
    tick(1);
    EXPECT_EQ(heard.back(), "finished https://pages.example.org/PrivacyPolicy.html");
    EXPECT_EQ(page->getURL(), "https://pages.example.org/PrivacyPolicy.html");
    EXPECT_FALSE(page->isLoading());
}

TEST_F(WebPages, ARefusedNavigationKeepsThePageWhereItIs) {
    page->loadURL("https://pages.example.org/index.html");
    tick(2);
    // Drops the two lines of the first load, leaving only those of the three navigations.
    heard.clear();
    page->navigate("mailto:support@example.org");
    page->navigate("https://elsewhere.example.com/store");
    page->navigate("https://pages.example.org/sheet.html");
    // All three were requested before any frame ran. They are asked about in that order, and only
    // the accepted one finishes.
    tick(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"ask mailto:support@example.org",
                                               "ask https://elsewhere.example.com/store",
                                               "ask https://pages.example.org/sheet.html",
                                               "finished https://pages.example.org/sheet.html"}));
    EXPECT_EQ(handedOn, std::vector<std::string>{"mailto:support@example.org"});
    // The count takes in refused requests as well: index.html and the three navigations make four.
    EXPECT_EQ(page->getRequestedURLs().size(), 4u);
    EXPECT_EQ(page->getURL(), "https://pages.example.org/sheet.html");
}

TEST_F(WebPages, AFailedLoadIsReportedAndThePageStays) {
    page->loadURL("https://pages.example.org/a.html");
    tick(2);
    // Switched on only after a.html has finished, so there is a page to stay on when b.html fails.
    page->setDesktopLoadsFail(true);
    page->loadURL("https://pages.example.org/b.html");
    tick(2);
    EXPECT_EQ(heard.back(), "failed https://pages.example.org/b.html");
    EXPECT_EQ(page->getURL(), "https://pages.example.org/a.html");
}

TEST_F(WebPages, ScriptMessagesReachTheAppInTheNextFrame) {
    page->sendScriptMessage("https://pages.example.org/sheet-12.pdf");
    EXPECT_TRUE(heard.empty());
    tick(1);
    EXPECT_EQ(heard, std::vector<std::string>{"script https://pages.example.org/sheet-12.pdf"});
}

TEST_F(WebPages, APageThatLeftTheSceneCallsNothing) {
    page->loadURL("https://pages.example.org/a.html");
    // One tick brings the load as far as the question to the owner; its finish is still to come
    // when the page is removed.
    tick(1);
    page->sendScriptMessage("late");
    page->removeFromParent();  // its last reference is the pending work's
    tick(3);
    // Neither the finish nor the script message may arrive. The check reads only the list, since
    // the page itself may be gone by now.
    EXPECT_EQ(heard, std::vector<std::string>{"ask https://pages.example.org/a.html"});
}

TEST_F(WebPages, TheTreeDumpShowsThePage) {
    page->loadURL("https://pages.example.org/a.html");
    // Dumped in the middle of the load: the URL is still empty, because it changes only when the
    // load finishes, and the word "loading" ends the line.
    tick(1);
    EXPECT_EQ(NodeTreeDump::describeNode(page),
              "WebView name=\"\" tag=100 pos=(0,0) size=(1024,691.2) visible url=\"\" loading");
    tick(1);
    EXPECT_EQ(NodeTreeDump::describeNode(page),
              "WebView name=\"\" tag=100 pos=(0,0) size=(1024,691.2) visible url=\"https://pages.example.org/a.html\"");
}

}  // namespace

namespace {

TEST_F(WebPages, ALoadDroppedUnrunLetsGoOfThePage) {
    page->retain();
    // The count includes the test's own reference, which keeps the page alive. It must be the same
    // once the queued load is thrown away without having run.
    const unsigned held = page->getReferenceCount();
    page->loadURL("https://pages.example.org/a.html");
    EngineThread::discardPendingTasks();
    EXPECT_EQ(page->getReferenceCount(), held);
    page->release();
}

}  // namespace
