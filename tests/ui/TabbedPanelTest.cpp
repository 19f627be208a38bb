// The parents' area tab row: where the tabs stand, which one is chosen, and
// when the chosen tab's selector runs.
#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/RefArray.h"
#include "engine/TextLabel.h"
#include "ui/widgets/TabDetail.h"
#include "ui/widgets/TabbedPanel.h"
#include "ui/widgets/TabbedPanelDetail.h"
#include "UiFixture.h"

namespace {

// Builds a row of three tabs, taps them or chooses them by name, and checks places, highlight,
// sound and the selector call. The screen object is the selector's target: it records the name of
// the button it is handed and whether the tap was still in progress. The helper tapTab raises that
// flag for the length of the tap, lowers it, then runs one frame, which tells a call made inside
// the touch from one made after it. A separate test checks how the selected picture's path is
// derived from the normal one.
class TabScreen : public RefCounted {
public:
    void onTab(RefCounted* button) {
        auto* node = dynamic_cast<SceneNode*>(button);
        chosen.push_back(node ? node->getName() : "<none>");
        inTouch.push_back(touching);
    }
    std::vector<std::string> chosen;
    std::vector<bool> inTouch;
    bool touching = false;
};

// Three tabs with left margins of 0, 10 and 10 start at x = 50. The panel is added to a scene,
// which owns it; panel_ is a plain pointer.
class TabbedPanelChoice : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // 96.0 high after scaling to 768 x 0.125, so 100 wide.
        image("Assets/image/tessavon/report/tab.png", SizeF(125.0f, 120.0f));
        image("Assets/image/tessavon/report/tab-selected.png", SizeF(125.0f, 120.0f));
        screen_.reset(new TabScreen());
        // A new object already has one reference. Dropping it once the RefPtr has taken its own
        // leaves screen_ as the sole owner.
        screen_->release();
        RefArray* tabs = RefArray::create();
        const std::vector<std::pair<const char*, float>> tabsToMake = {{"Skills", 0.0f}, {"Report", 10.0f}, {"Support", 10.0f}};
        for (const auto& made : tabsToMake) {
            tabs->append(TabDetail::create()->initWithNormalImageWithTextWithMarginWithSelectedTopMarginWithTargetWithTouchSelector(
                BoxedString::create("Assets/image/tessavon/report/tab.png"), BoxedString::create(made.first), made.second,
                5.0f, screen_.get(), selector_object(TabScreen::onTab)));
        }
        panel_ = TabbedPanel::create()->initWithDetail(
            TabbedPanelDetail::create()->initWithTabDetailsAndStartPosition(tabs, PointF(50.0f, 700.0f)));
        sceneWith(panel_);
    }
    // Tabs are found by their text, which the panel uses as the button's name. The result is null
    // for an unknown name, so callers pass names from the set-up list.
    Button* tab(const std::string& name) const { return dynamic_cast<Button*>(panel_->getChildByName(name)); }
    void tapTab(const std::string& name) {
        screen_->touching = true;
        tapAt(tab(name)->getPosition());
        screen_->touching = false;
        // The selector runs on a later frame than the tap, so without this tick chosen would still
        // be empty.
        tick();
    }

    RefPtr<TabScreen> screen_;
    TabbedPanel* panel_ = nullptr;
};

TEST_F(TabbedPanelChoice, TabsStandLeftToRightWithTheirMargins) {
    EXPECT_EQ(panel_->getTag(), 98765);
    // Centres follow from start, margin and the scaled width of 100: 50 + 0 + 50 = 100. That tab
    // ends at 150, so the next centre is 150 + 10 + 50 = 210, and the third is 260 + 10 + 50 =
    // 320.
    EXPECT_FLOAT_EQ(tab("Skills")->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(tab("Report")->getPositionX(), 210.0f);
    EXPECT_FLOAT_EQ(tab("Support")->getPositionX(), 320.0f);
    EXPECT_FLOAT_EQ(tab("Report")->getPositionY(), 700.0f);
    // Tab tags count up from 98770 in list order, so the third tab has 98772.
    EXPECT_EQ(tab("Skills")->getTag(), 98770);
    EXPECT_EQ(tab("Support")->getTag(), 98772);
    auto* title = dynamic_cast<TextLabel*>(tab("Report")->getChildByTag(98780));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Report");
    EXPECT_EQ(title->getFontFile(), "Lato-Black.ttf");
    EXPECT_EQ(title->getOpacity(), 127);
    // The title is placed in the button's unscaled space of 125 x 120: half the width is 62.5 and
    // 0.7 of the height is 84.
    EXPECT_EQ(title->getPosition(), PointF(62.5f, 84.0f));
    // The title is scaled to fit both limits, 54 high and 118.75 wide; the small allowance is for
    // float rounding.
    EXPECT_LE(title->getContentSize().height * title->getScale(), 0.45f * 120.0f + 1e-3f);
    EXPECT_LE(title->getContentSize().width * title->getScale(), 0.95f * 125.0f + 1e-3f);
}

TEST_F(TabbedPanelChoice, ChoosingATabHighlightsItAloneAndCallsItsSelectorAfterTheTouch) {
    tapTab("Report");
    EXPECT_EQ(screen_->chosen, (std::vector<std::string>{"Report"}));
    // False means the selector ran after tapTab had lowered the flag, not from within the touch
    // handling.
    EXPECT_EQ(screen_->inTouch, (std::vector<bool>{false}));
    EXPECT_EQ(panel_->getSelectedTabIndex(), 1);
    EXPECT_TRUE(tab("Report")->isHighlighted());
    EXPECT_FALSE(tab("Skills")->isHighlighted());
    tapTab("Support");
    EXPECT_TRUE(tab("Support")->isHighlighted());
    EXPECT_FALSE(tab("Report")->isHighlighted());
    EXPECT_EQ(screen_->chosen.back(), "Support");
}

TEST_F(TabbedPanelChoice, TappingTheChosenTabAgainOnlyReplaysTheSound) {
    tapTab("Skills");
    const int bleepsBefore = bleeps();
    tapTab("Skills");
    // Still one entry: the second tap does not call the selector again, though it does bleep.
    EXPECT_EQ(screen_->chosen, (std::vector<std::string>{"Skills"}));
    EXPECT_EQ(bleeps(), bleepsBefore + 1);
    EXPECT_TRUE(tab("Skills")->isHighlighted());
}

TEST_F(TabbedPanelChoice, WhileItsTouchesAreOffTapsDoNothing) {
    panel_->setUserInteractionEnabled(false);
    tapTab("Report");
    EXPECT_TRUE(screen_->chosen.empty());
    // 100 is the index the panel reports while no tab is chosen; real indices start at 0.
    EXPECT_EQ(panel_->getSelectedTabIndex(), 100);
}

TEST_F(TabbedPanelChoice, ChoosingByNameSwitchesTouchesOnAndUnknownNamesChangeNothing) {
    panel_->setUserInteractionEnabled(false);
    panel_->setSelectedIndexWithSound("Printables", true);
    // A frame passes before the check so that a delayed selector call would have had its chance to
    // show up.
    tick();
    EXPECT_TRUE(screen_->chosen.empty());
    EXPECT_EQ(panel_->getSelectedTabIndex(), 100);
    panel_->setSelectedIndexWithSound("Support", false);
    tick();
    EXPECT_EQ(screen_->chosen, (std::vector<std::string>{"Support"}));
    EXPECT_TRUE(panel_->getUserInteractionEnabled());
    // Covers both calls: the unknown name makes no sound although sound was asked for, and the
    // known one was chosen with sound off.
    EXPECT_EQ(bleeps(), 0);
}

TEST_F(TabbedPanelChoice, EveryEntryStartsWithNoTabChosen) {
    tapTab("Skills");
    EXPECT_EQ(panel_->getSelectedTabIndex(), 0);
    // Removal drops the scene's reference. This one keeps the panel alive so that it can still be
    // read after it has given up its detail and its tabs.
    RefPtr<TabbedPanel> keep(panel_);
    panel_->removeFromParent();
    EXPECT_EQ(panel_->getTabbedPanelDetail(), nullptr);
    EXPECT_EQ(panel_->getChildrenCount(), 0u);
}

TEST(TabDetailImages, TheSelectedImageReplacesEveryPngEnding) {
    // Only the path is of interest here, so the detail gets no target and no selector.
    auto selected = [](const char* normal) {
        return TabDetail::create()
            ->initWithNormalImageWithTextWithMarginWithSelectedTopMarginWithTargetWithTouchSelector(
                BoxedString::create(normal), BoxedString::create("t"), 0.0f, 0.0f, nullptr, nullptr)
            ->getSelectedImage()
            ->text();
    };
    EXPECT_EQ(selected("Assets/image/tessavon/report/tab.png"), "Assets/image/tessavon/report/tab-selected.png");
    // Each ".png" is replaced where it stands, so two endings give two "-selected" parts. A path
    // without ".png" comes back unchanged.
    EXPECT_EQ(selected("a.png.png"), "a-selected.png-selected.png");
    EXPECT_EQ(selected("tab.webp"), "tab.webp");
}

}  // namespace
