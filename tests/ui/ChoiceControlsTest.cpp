// The page dots, the grade picker and the segmented control: which one is
// marked, and what a click tells the rest of the game.
#include <string>
#include <vector>

#include "app/TessavonUtil.h"
#include "data/models/GradeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "ui/widgets/GradeView.h"
#include "ui/widgets/PageControl.h"
#include "ui/widgets/SegmentedControl.h"
#include "UiFixture.h"

namespace {

// Supplies the pictures the controls load and records the notifications they post. The dot images
// are 20 x 20, and the dot positions and sizes expected below are worked out from that.
class ChoiceControls : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image(PageControl::kFullDot, SizeF(20.0f, 20.0f));
        image(PageControl::kEmptyDot, SizeF(20.0f, 20.0f));
        image("Assets/image/tessavon/controls/button.9.png", SizeF(40.0f, 40.0f));
        image("Assets/image/tessavon/controls/buttonHighlighted.9.png", SizeF(40.0f, 40.0f));
        // Recording has to be on before a click, because posted() reads back what the hub kept.
        NotificationHub::getInstance()->setRecording(true);
    }
    // The values posted under the name, in order.
    static std::vector<int> posted(const std::string& name) {
        // A post whose object is not a BoxedInteger is listed as -999 instead of being skipped, so
        // a wrong value type fails the comparison and the number of posts stays right.
        std::vector<int> values;
        for (const auto& post : NotificationHub::getInstance()->recordedPosts()) {
            if (post.name != name) continue;
            auto* value = dynamic_cast<BoxedInteger*>(post.object);
            values.push_back(value ? value->getValue() : -999);
        }
        return values;
    }
    static std::vector<Button*> buttonsOf(SceneNode* control) {
        std::vector<Button*> buttons;
        // The buttons are the children of the control's first child, its row. A child of another
        // type would come back as nullptr, and highlighted() calls through these pointers, so the
        // row has to hold nothing but buttons.
        for (SceneNode* child : control->getChildren().at(0)->getChildren()) buttons.push_back(dynamic_cast<Button*>(child));
        return buttons;
    }
    static std::vector<bool> highlighted(SceneNode* control) {
        std::vector<bool> marks;
        for (Button* button : buttonsOf(control)) marks.push_back(button->isHighlighted());
        return marks;
    }
};

// Visibility is read after setNumberOfPages(), with the hiding flag set beforehand. The last step
// returns to one page with the flag off, which shows that the count alone does not hide the dots.
TEST_F(ChoiceControls, ASinglePageHidesTheDotsWhenAskedAndTwoShowThemAgain) {
    PageControl* dots = PageControl::create();
    dots->setHidesForSinglePage(true);
    dots->setNumberOfPages(1);
    EXPECT_FALSE(dots->isVisible());
    dots->setNumberOfPages(2);
    EXPECT_TRUE(dots->isVisible());
    dots->setHidesForSinglePage(false);
    dots->setNumberOfPages(1);
    EXPECT_TRUE(dots->isVisible());
}

TEST_F(ChoiceControls, RebuildingTheDotsKeepsTheCurrentPageMarked) {
    PageControl* dots = PageControl::create();
    dots->setNumberOfPages(4);
    dots->setCurrentPage(2);
    // Page 2 is the third dot: two dots of 20 before it plus half its own width give x = 50, and
    // half its height gives y = 10.
    EXPECT_EQ(dots->getCurrentPageDot()->getPosition(), PointF(50.0f, 10.0f));
    // The current dot has to come through the rebuild as a child, at z-order 2 and on page 2. Five
    // dots of 20 make a width of 100, and the last empty dot is centred at 4 x 20 + 10 = 90.
    dots->setNumberOfPages(5);
    EXPECT_EQ(dots->getChildrenCount(), 6u);  // five empty dots and the current one
    EXPECT_EQ(dots->getContentSize(), SizeF(100.0f, 20.0f));
    EXPECT_EQ(dots->getCurrentPageDot()->getParent(), dots);
    EXPECT_EQ(dots->getCurrentPageDot()->getLocalZOrder(), 2);
    EXPECT_EQ(dots->getCurrentPageDot()->getPosition(), PointF(50.0f, 10.0f));
    EXPECT_EQ(dots->getChildren().at(4)->getPosition(), PointF(90.0f, 10.0f));
    EXPECT_EQ(dots->sizeForNumberOfPages(3), SizeF(60.0f, 20.0f));
}

TEST_F(ChoiceControls, PagesOutOfRangeOrUnchangedAreIgnored) {
    PageControl* dots = PageControl::create();
    dots->setNumberOfPages(3);
    dots->setCurrentPage(1);
    // Three pages are numbered 0 to 2. The loop tries the page already set, one below the range
    // and one just past it.
    for (int page : {1, -1, 3}) {
        dots->setCurrentPage(page);
        EXPECT_EQ(dots->getCurrentPage(), 1) << page;
    }
    // A negative count is refused and not clamped to 0, so the three pages remain.
    dots->setNumberOfPages(-2);
    EXPECT_EQ(dots->getNumberOfPages(), 3);
}

TEST_F(ChoiceControls, ClickingTheThirdGradeMarksItAlonePostsItsIdAndRemembersIt) {
    GradeModel* grade = GradeModel::create();
    grade->setValues(1, "G1", "Grade 1");  // index 1
    GradeView* view = GradeView::create();
    view->init(PointF(100.0f, 400.0f), grade);
    sceneWith(view);
    EXPECT_EQ(highlighted(view), (std::vector<bool>{false, true, false, false, false, false}));
    std::vector<Button*> buttons = buttonsOf(view);
    EXPECT_EQ(buttons[2]->getTitleText(), "Grade 2");
    EXPECT_EQ(buttons[2]->getTag(), 93922);
    // Six buttons of 1.3 tenths of 1366 each: 6 x 177.58 = 1065.48.
    EXPECT_FLOAT_EQ(view->getWidth(), 6.0f * 1366.0f * 1.3f / 10.0f);
    EXPECT_FLOAT_EQ(view->getHeight(), 76.8f);

    SceneNode* row = view->getChildren().at(0);
    // Button positions are in the row's space, so the row has to turn the point into world space
    // for the tap.
    tapAt(row->toWorldSpace(buttons[2]->getPosition() + PointF(20.0f, 0.0f)));
    EXPECT_EQ(highlighted(view), (std::vector<bool>{false, false, true, false, false, false}));
    // The expected id comes from the same index conversion the app offers, because a grade's id is
    // not its index in every case: Kindergarten is id 6 at index 0.
    const int thirdGrade = TessavonUtil::getSharedInstance()->convertIndexToGradeEnityId(2);
    EXPECT_EQ(posted("studentGradeChanged"), (std::vector<int>{thirdGrade}));
    EXPECT_EQ(view->getSelectEntityId(), thirdGrade);
    EXPECT_TRUE(logged("I just got clicked! 2"));

    tapAt(row->toWorldSpace(buttons[2]->getPosition() + PointF(20.0f, 0.0f)));  // again: posted again
    EXPECT_EQ(posted("studentGradeChanged").size(), 2u);
}

// Grade 6 by id lands on the first button, while Grade 1 by id lands on the second, so the row
// must not be indexed by id.
TEST_F(ChoiceControls, TheKindergartenGradeIsShownFirst) {
    GradeModel* kindergarten = GradeModel::create();
    kindergarten->setValues(6, "KG", "Kindergarten");
    GradeView* view = GradeView::create();
    view->init(PointF(), kindergarten);
    EXPECT_EQ(highlighted(view).front(), true);
    EXPECT_EQ(view->getSelectEntityId(), 6);
}

TEST_F(ChoiceControls, AGradeSelectedFromCodeIsMarkedAloneAndToldToNobody) {
    GradeModel* first = GradeModel::create();
    first->setValues(1, "G1", "Grade 1");
    GradeModel* fourth = GradeModel::create();
    fourth->setValues(4, "G4", "Grade 4");
    GradeView* view = GradeView::create();
    view->init(PointF(), first);
    // Selecting from code moves the mark from index 1 to index 4 and changes the id like a click
    // does, but posts nothing, so a listener is not told of a change made by the program itself.
    view->selectGrade(fourth);
    EXPECT_EQ(highlighted(view), (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(view->getSelectEntityId(), 4);
    EXPECT_TRUE(posted("studentGradeChanged").empty());
}

TEST_F(ChoiceControls, ClickingASegmentPostsItsPositionCountedFromOne) {
    SegmentedControl* control = SegmentedControl::create();
    RefArray* titles = RefArray::createWith({BoxedString::create("Week"), BoxedString::create("Month"),
                                             BoxedString::create("Year")});
    ASSERT_TRUE(control->initWithViewWithOffsetWithGrade(
        PointF(683.0f, 400.0f), titles, BoxedString::create("Assets/image/tessavon/controls/button.9.png"),
        BoxedString::create("Assets/image/tessavon/controls/buttonHighlighted.9.png"), 500,
        BoxedString::create("reportPeriodChanged"), 10));
    sceneWith(control);
    EXPECT_EQ(highlighted(control), (std::vector<bool>{true, false, false}));
    SceneNode* row = control->getChildren().at(0);
    // The row starts half its width left of the given centre: 683 - 1.5 x 204.9 = 375.65. It sits
    // 38.4 below the given height, at 361.6.
    EXPECT_EQ(row->getPosition(), PointF(683.0f - 3.0f * 0.5f * 204.9f, 400.0f - 38.4f));
    std::vector<Button*> buttons = buttonsOf(control);
    EXPECT_FLOAT_EQ(buttons[1]->getPositionX(), 204.9f + 75.0f + 10.0f);

    tapAt(row->toWorldSpace(buttons[0]->getPosition()));
    // The first segment is already marked when it is tapped and still posts. Posted positions
    // count from one while getSelectedIndex() counts from zero, so the third segment posts 3 and
    // is index 2.
    tapAt(row->toWorldSpace(buttons[2]->getPosition()));
    EXPECT_EQ(posted("reportPeriodChanged"), (std::vector<int>{1, 3}));
    EXPECT_EQ(highlighted(control), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(control->getSelectedIndex(), 2);

    // Without this reference, leaving the parent could destroy the control before its notification
    // is read.
    RefPtr<SegmentedControl> keep(control);
    control->removeFromParent();
    EXPECT_EQ(control->getNotification(), nullptr);  // let go when it leaves
}

}  // namespace
