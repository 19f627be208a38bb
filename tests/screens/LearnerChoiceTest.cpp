// The learner picker: learners as name buttons on paged screens, the add
// pop-up with its checks, one choice per picker, deleting behind the gate.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/AppConfiguration.h"
#include "app/Session.h"
#include "data/models/GradeModel.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/NineSliceSprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/learners/SelectUserDelegate.h"
#include "screens/learners/SelectUserLayer.h"
#include "ui/widgets/CustomUIButton.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/GradeView.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/PageControl.h"

namespace {

using tessavon::configuration::AppConfiguration;

// Notes what the picker reports and answers its question on cancelling with closeOnCancel, so a
// test can refuse or allow the closing.
class RecordingDelegate : public SelectUserDelegate {
public:
    // Counted references, so a chosen learner can still be read after the picker has left the
    // screen.
    std::vector<RefPtr<StudentModel>> selected;
    int cancels = 0;
    bool closeOnCancel = true;
    void studentSelected(StudentModel* student) override { selected.emplace_back(student); }
    bool studentSelectionCanceled() override {
        ++cancels;
        return closeOnCancel;
    }
};

// A store that never finds nor creates a learner.
class UnreachableLearners : public SQLStudentFacade {
public:
    // The null return is what the picker sees as a failed login. The other calls stay those of
    // SQLStudentFacade.
    StudentModel* findOrCreateStudentAndGrade(BoxedString*, int) override { return nullptr; }
};

// Common ground for the picker tests: the pictures, a home scene under the picker and a delegate
// that records. The picker gets the address of delegate_, so the delegate has to live as long as a
// picker may call it.
class LearnerChoice : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        addPictures();
    }

    // Kept apart from SetUp because LearnerPages registers the pictures again after changing the
    // device.
    void addPictures() {
        image("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", SizeF(1000.0f, 1000.0f));
        frame("button8.png", SizeF(200.0f, 100.0f));
        frame("back.png", SizeF(80.0f, 80.0f));
        frame("turquoise_blue.webp", SizeF(120.0f, 120.0f));
        // Both names are needed for a colour: the outer button of a learner shows the bare one,
        // the inner button the one with the folder.
        for (const char* colour : {"button1", "button3", "button4", "button6"}) {
            image(std::string(colour) + ".png", SizeF(300.0f, 200.0f));
            image(std::string("Assets/image/tessavon/buttons/") + colour + ".png", SizeF(300.0f, 200.0f));
        }
        image("Assets/image/tessavon/allWorlds/button/close.png", SizeF(40.0f, 40.0f));
        image("Assets/image/tessavon/controls/patch9_1.png", SizeF(30.0f, 30.0f));
        image("Assets/image/tessavon/controls/button.9.png", SizeF(60.0f, 30.0f));
        image("Assets/image/tessavon/controls/buttonHighlighted.9.png", SizeF(60.0f, 30.0f));
        image("Assets/image/tessavon/layermask.png", SizeF(100.0f, 100.0f));
        image("Assets/image/tessavon/controls/pagedots_full_dot.png", SizeF(10.0f, 10.0f));
        image("Assets/image/tessavon/controls/pagedots_empty_dot.png", SizeF(10.0f, 10.0f));
    }

    // A home screen with the picker's scene pushed over it.
    SelectUserLayer* pushPicker(BoxedInteger* except = nullptr, bool canDelete = false) {
        // The home scene is made once. A second call pushes over whatever runs by then: home again
        // if the first picker has closed, otherwise the first picker.
        if (director()->getRunningScene() == nullptr) home_ = runScene();
        director()->pushScene(SelectUserLayer::sceneExceptStudentAndTitleCanDeleteStudents(
            &delegate_, except, BoxedString::create("Change Learner"), canDelete));
        // The pushed scene is looked up through getRunningScene, so a frame has to pass first for
        // the change of scene to take effect.
        tick();
        return director()->getRunningScene()->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag);
    }

    // Collects the buttons page by page in child order, so index 2 on a phone is the first button
    // of the second page. The pointers are plain: after the list is rebuilt they must be fetched
    // again. Without a scroll view the result is empty.
    static std::vector<CustomUIButton*> learnerButtons(SelectUserLayer* picker) {
        std::vector<CustomUIButton*> buttons;
        if (picker->getScrollView() == nullptr) return buttons;
        for (SceneNode* page : picker->getScrollView()->getChildren()) {
            for (SceneNode* child : page->getChildren()) {
                if (auto* button = dynamic_cast<CustomUIButton*>(child)) buttons.push_back(button);
            }
        }
        return buttons;
    }
    // The name sits two levels down, as a label among the children of an inner Button. The
    // fallback text makes a comparison fail readably when there is no such label.
    static std::string nameOn(CustomUIButton* button) {
        for (SceneNode* child : button->getChildren()) {
            auto* inner = dynamic_cast<Button*>(child);
            if (inner == nullptr) continue;
            for (SceneNode* part : inner->getChildren()) {
                if (auto* label = dynamic_cast<TextLabel*>(part)) return label->getString();
            }
        }
        return "<no name>";
    }
    // Tells the name button from the delete button by its build: no title label of its own, and a
    // TextLabel as its last child. A change in the order of those children breaks this search and
    // deleteButtonOf with it.
    static Button* innerButtonOf(CustomUIButton* button) {
        for (SceneNode* child : button->getChildren()) {
            auto* inner = dynamic_cast<Button*>(child);
            if (inner && inner->getTitleLabel() == nullptr && !inner->getChildren().empty() &&
                dynamic_cast<TextLabel*>(inner->getChildren().back()) != nullptr) {
                return inner;
            }
        }
        return nullptr;
    }
    // Takes the first Button child that is not the name button. Null is the expected result for a
    // picker opened without the right to delete.
    static Button* deleteButtonOf(CustomUIButton* button) {
        Button* inner = innerButtonOf(button);
        for (SceneNode* child : button->getChildren()) {
            auto* candidate = dynamic_cast<Button*>(child);
            if (candidate && candidate != inner) return candidate;
        }
        return nullptr;
    }

    // A node's position is given in its parent's space, so the parent converts it to a screen
    // point. The node needs a parent, and it is tapped where it stands now, scrolling included.
    void tapNode(SceneNode* node) { tapAt(node->getParent()->toWorldSpace(node->getPosition())); }
    void pressIcon(IconWithText* icon) { tapAt(icon->getParent()->toWorldSpace(icon->getPosition())); }

    // Types in the pop-up's field, picks the grade button of that index and presses "Go!".
    void addLearner(SelectUserLayer* picker, const std::string& name, int gradeIndex) {
        // A failed ASSERT leaves just this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_NE(picker->getLoginId(), nullptr);
        picker->getLoginId()->setText(name);
        auto* grades = picker->getChildByTagAs<GradeView>(SelectUserLayer::kGradeViewTag);
        ASSERT_NE(grades, nullptr);
        // The grade buttons are children of the view's first child, tagged upwards from
        // kFirstButtonTag: index 3 is the button at kFirstButtonTag + 3.
        SceneNode* row = grades->getChildren().front();
        tapNode(row->getChildByTag(GradeView::kFirstButtonTag + gradeIndex));
        pressIcon(picker->getOkButton());
    }

    // Folds an alert into one string of title, message and first caption, so whole lists can be
    // compared at once. An alert without captions must not reach this.
    std::vector<std::string> alertLines() const {
        std::vector<std::string> lines;
        for (const auto& alert : alerts()) lines.push_back(alert.title + " | " + alert.message + " | " + alert.captions[0]);
        return lines;
    }

    // Null until the first pushPicker. Later it is what a test compares with the running scene to
    // see that the picker has closed.
    Scene* home_ = nullptr;
    RecordingDelegate delegate_;
};

// Follows a first learner all the way: the forced pop-up, the entry in the store and in the shared
// configuration, the delayed report to the delegate, and then a second picker that refuses the
// same name in other letters.
TEST_F(LearnerChoice, AnEmptyStoreOpensTheAddPopupAndTomInGradeThreeIsCreated) {
    ASSERT_TRUE(loginsInStore().empty());
    SelectUserLayer* picker = pushPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getNumberOfLearners(), 0);

    // The pop-up, at once.
    auto* title = picker->getChildByTagAs<TextLabel>(SelectUserLayer::kPopupTitleTag);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Add New Learner");
    CustomUIEditBox* field = picker->getLoginId();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "New Player's Name");
    EXPECT_EQ(field->getPosition(), PointF(W() / 20.0f, H() / 1.32f));
    EXPECT_EQ(field->getInputFlag(), EditBox::InputFlag::SENSITIVE);
    // The keyboard is not up at once; it opens by itself within the 0.55 s that are advanced next.
    EXPECT_FALSE(field->isKeyboardOpen());
    advance(0.55f);
    EXPECT_TRUE(field->isKeyboardOpen());
    auto* grades = picker->getChildByTagAs<GradeView>(SelectUserLayer::kGradeViewTag);
    ASSERT_NE(grades, nullptr);
    EXPECT_EQ(grades->getSelectEntityId(), 6);  // KG preselected
    // The field takes its width from the grade view, so a change to the grade buttons also moves
    // the field's right edge.
    EXPECT_FLOAT_EQ(field->getContentSize().width, grades->getWidth());
    ASSERT_NE(picker->getOkButton(), nullptr);
    EXPECT_EQ(picker->getOkButton()->getLabel()->getString(), "Go!");
    // The list and the back button are hidden, not removed, while this pop-up is open, so closing
    // it can simply show them again.
    EXPECT_FALSE(picker->getScrollView()->isVisible());
    EXPECT_FALSE(picker->getHandButton()->isVisible());

    // Tapping beside the pop-up cannot skip the first learner.
    tapAt(PointF(W() / 2.0f, 20.0f));
    EXPECT_NE(picker->getLoginId(), nullptr);
    EXPECT_NE(picker->getChildByTag(SelectUserLayer::kPopupTitleTag), nullptr);

    addLearner(picker, "Tom", 3);
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"Tom"});
    // The child's name never reaches the log whole.
    EXPECT_TRUE(logged("Creating a student with name : T*** (3)"));
    EXPECT_FALSE(logged("Creating a student with name : Tom"));
    // The grade is kept twice in different forms: the store has the number 3, the shared
    // configuration the text "G3". Both are checked, as are the name and the active mark.
    StudentModel* tom = FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(BoxedString::create("Tom"));
    ASSERT_NE(tom, nullptr);
    EXPECT_EQ(tom->getGradeIdValue(), 3);
    EXPECT_EQ(events(), std::vector<std::string>{"Setup/CreateStudent/Grade 3"});
    std::vector<tessavon::configuration::Student*> configured = AppConfiguration::getInstance()->getAllStudents();
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0]->getName(), "Tom");
    EXPECT_EQ(configured[0]->getGrade(), "G3");
    EXPECT_TRUE(configured[0]->isActive());
    // The entries of getAllStudents belong to the caller here, so they have to be deleted after
    // reading.
    for (auto* entry : configured) delete entry;

    // 0.1 s later the picker leaves and tells whoever asked.
    EXPECT_TRUE(delegate_.selected.empty());
    // Just past the 0.1 s delay. The empty list before it and the one entry after it show that the
    // report is delayed and made once.
    advance(0.12f);
    ASSERT_EQ(delegate_.selected.size(), 1u);
    EXPECT_EQ(delegate_.selected[0]->getLogin()->text(), "Tom");
    // Marks a learner created in this picker; one chosen from the list reports false, as
    // OneTapChoosesOnceAndTheSecondIsIgnored checks.
    EXPECT_TRUE(delegate_.selected[0]->getIsNew());
    EXPECT_EQ(director()->getRunningScene(), home_);

    // "tom" is the same login id.
    picker = pushPicker();
    EXPECT_EQ(picker->getNumberOfLearners(), 1);
    EXPECT_EQ(picker->getLoginId(), nullptr);  // no pop-up while a learner exists
    pressIcon(picker->getChildByTagAs<IconWithText>(SelectUserLayer::kNewButtonTag));
    ASSERT_NE(picker->getLoginId(), nullptr);
    // Alerts pile up over the whole test, so the list is emptied to compare just what the next
    // attempt shows.
    DesktopJavaSide::instance().clearShownAlerts();
    // Another grade is picked on purpose: the name alone decides the clash, and upper and lower
    // case do not count.
    addLearner(picker, "tom", 1);
    EXPECT_EQ(alertLines(), std::vector<std::string>{
                                "Invalid Learner Name | Make sure that you do not enter an existing login id | Ok"});
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"Tom"});
    EXPECT_NE(picker->getLoginId(), nullptr);  // the pop-up stays
    // Twice the usual delay, to show that the refused attempt has not scheduled a report either.
    advance(0.2f);
    EXPECT_EQ(delegate_.selected.size(), 1u);
}

TEST_F(LearnerChoice, TheAddPopupChecksTheLoginIdBeforeCreating) {
    // Without Mia in the store the case "MIA" would be an ordinary new name.
    learner("Mia");
    struct Case {
        const char* typed;
        const char* alert;  // "" when the learner is created
    };
    const Case cases[] = {{"", "Invalid Learner Name | Login ID cannot be blank | Ok"},
                          {"MIA", "Invalid Learner Name | Make sure that you do not enter an existing login id | Ok"},
                          {"Émile", ""}};
    SelectUserLayer* picker = pushPicker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DesktopJavaSide::instance().clearShownAlerts();
        // Called again for the next case although a refused attempt leaves the pop-up open, so the
        // call has to cope with a pop-up already there.
        picker->showAddPlayerPopup(BoxedInteger::create(1));
        picker->getLoginId()->setText(c.typed);
        // The return value is true just when the learner was accepted. The alert text of the case
        // decides what is expected: an empty one means acceptance.
        EXPECT_EQ(picker->loginButtonClicked(), std::string(c.alert).empty());
        EXPECT_EQ(alertLines(), std::string(c.alert).empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.alert});
    }
    // The accented name is stored as typed, and the refused cases have left nothing behind.
    EXPECT_EQ(loginsInStore(), (std::vector<std::string>{"Mia", "Émile"}));
}

TEST_F(LearnerChoice, TheMaskClosesThePopupOnceALearnerExists) {
    learner("Mia");
    SelectUserLayer* picker = pushPicker();
    pressIcon(picker->getChildByTagAs<IconWithText>(SelectUserLayer::kNewButtonTag));
    ASSERT_NE(picker->getLoginId(), nullptr);
    // The same spot near the lower edge that changes nothing while the store is empty; here a
    // learner exists, so the pop-up may be left.
    tapAt(PointF(W() / 2.0f, 20.0f));
    EXPECT_EQ(picker->getLoginId(), nullptr);
    EXPECT_EQ(picker->getOkButton(), nullptr);
    EXPECT_EQ(picker->getChildByTag(SelectUserLayer::kGradeViewTag), nullptr);
    EXPECT_EQ(picker->getChildByTag(SelectUserLayer::kPopupTitleTag), nullptr);
    // 999 is the tag by which TheAddPopupOpenedTwiceIsStillOnePopup counts ok buttons. This shows
    // that the node has left the layer, not merely that the getter returns null.
    EXPECT_EQ(picker->getChildByTag(999), nullptr);
    EXPECT_TRUE(picker->getScrollView()->isVisible());
    EXPECT_TRUE(picker->getHandButton()->isVisible());
}

TEST_F(LearnerChoice, WhatTheListShows) {
    // Twelve letters, one more than the button allows: eight are kept and three dots follow, which
    // makes 11 bytes.
    learner("Maximilianus");
    learner("Ann");
    SelectUserLayer* picker = pushPicker();
    const float w = W(), h = H();
    auto* title = picker->getChildByTagAs<TextLabel>(SelectUserLayer::kListTitleTag);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Change Learner");
    Button* hand = picker->getHandButton();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getTag(), 1004);
    EXPECT_EQ(hand->getOpacity(), 153);
    // Repeats the picker's rounding step by step, since the comparison is exact. With H = 640: 640
    // * 4.5 / 76.8 = 37.5, floored to 37, so y is 603.
    const float handY = static_cast<float>(static_cast<int>(h - std::floor(h * 4.5f / 76.8f)));
    EXPECT_EQ(hand->getPositionY(), handY);
    EXPECT_EQ(title->getPosition(), PointF(w / 2.0f, handY));

    auto* add = picker->getChildByTagAs<IconWithText>(SelectUserLayer::kNewButtonTag);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getLabel()->getString(), "New");
    // The screen size is cut to whole numbers before dividing, so the division drops the rest as
    // well: W = 1025 gives 512, not 512.5.
    EXPECT_EQ(add->getPosition(), PointF(static_cast<float>(static_cast<int>(w) / 2),
                                         static_cast<float>(static_cast<int>(h) / 7)));
    // The icon is scaled to a fifth of the screen height, rounded down: with H = 640 that is 128 /
    // 100 = 1.28.
    EXPECT_FLOAT_EQ(add->getIconSprite()->getScaleY(), std::floor(h / 5.0f) / 100.0f);

    ScrollView* list = picker->getScrollView();
    EXPECT_EQ(list->getPosition(), PointF(0.0f, h / 3.0f));
    EXPECT_EQ(list->getInnerContainerSize(), SizeF(w, 2.0f * h / 3.0f));
    std::vector<CustomUIButton*> buttons = learnerButtons(picker);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(nameOn(buttons[0]), "Maximili...");  // 11 bytes at most
    EXPECT_EQ(nameOn(buttons[1]), "Ann");
    // Places are relative to the page. As the list starts at H/3, a button at H/6 shows at half
    // the screen height. The two stand at a quarter and three quarters of the width.
    EXPECT_EQ(buttons[0]->getPosition(), PointF(std::floor(w * 0.25f), std::floor(h / 6.0f)));
    EXPECT_EQ(buttons[1]->getPosition(), PointF(std::floor(w * 0.75f), std::floor(h / 6.0f)));
    EXPECT_EQ(innerButtonOf(buttons[0])->getPosition(), PointF(0.0f, w / 40.0f));
    EXPECT_EQ(buttons[0]->getNormalSprite()->getFileName(), "button1.png");  // the colours take turns
    EXPECT_EQ(buttons[1]->getNormalSprite()->getFileName(), "button3.png");
    EXPECT_EQ(innerButtonOf(buttons[1])->getNormalSprite()->getFileName(), "Assets/image/tessavon/buttons/button3.png");
    EXPECT_EQ(deleteButtonOf(buttons[0]), nullptr);  // no deleting asked for
    // Somebody is logged in: the first learner, as nobody was.
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Maximilianus");
}

// One device and number of learners with the paging expected from them. pages is learners divided
// by the places per page, rounded up; onLastPage is what remains for the final page.
struct PagingCase {
    const char* name;
    bool tablet;
    int learners;
    int pages;
    int onLastPage;
};
// GoogleTest finds this by the argument's type and prints the case name in its messages instead of
// the raw bytes.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }


class LearnerPages : public LearnerChoice, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(LearnerPages, LearnersFillPagesOfTwoOnPhonesAndFourOnTablets) {
    const PagingCase& c = GetParam();
    Device device;
    device.tablet = c.tablet;
    // The device must be set before the picker is built, as the number of places on a page depends
    // on it. The pictures are then registered once more.
    useDevice(device);
    addPictures();
    for (int i = 0; i < c.learners; ++i) learner("kid" + std::to_string(i));
    SelectUserLayer* picker = pushPicker();
    EXPECT_EQ(picker->getPageControl()->getNumberOfPages(), c.pages);
    // The ratio is the full number of pages as well, not the fraction: five learners on a phone
    // give 3, not 2.5.
    EXPECT_FLOAT_EQ(picker->getPagesRatio(), static_cast<float>(c.pages));
    ScrollView* list = picker->getScrollView();
    ASSERT_EQ(list->getChildrenCount(), static_cast<std::size_t>(c.pages));
    SceneNode* last = list->getChildren().back();
    // Pages lie side by side, a screen width apart, so the last of three starts at 2 W.
    EXPECT_EQ(last->getPosition(), PointF(W() * static_cast<float>(c.pages - 1), 0.0f));
    // The count covers all children of the page, so a page must hold nothing besides its learner
    // buttons.
    EXPECT_EQ(last->getChildrenCount(), static_cast<std::size_t>(c.onLastPage));
    if (c.tablet) {
        // The four places of a tablet page.
        std::vector<CustomUIButton*> buttons = learnerButtons(picker);
        // Needs at least four buttons, which TabletFive, the one tablet case, provides. Indices 2
        // and 3 form the page's second row at H / 2.5.
        const float w = W(), h = H();
        EXPECT_EQ(buttons[2]->getPosition(), PointF(std::floor(w * 0.25f), std::floor(h / 2.5f)));
        EXPECT_EQ(buttons[3]->getPosition(), PointF(std::floor(w * 0.75f), std::floor(h / 2.5f)));
    }
}

// Five learners fill 2 + 2 + 1 places on a phone and 4 + 1 on a tablet. Four on a phone fill
// exactly two pages and must not add an empty third. The case names become part of the test names,
// so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Devices, LearnerPages,
                         ::testing::Values(PagingCase{"PhoneFive", false, 5, 3, 1},
                                           PagingCase{"TabletFive", true, 5, 2, 1},
                                           PagingCase{"PhoneFour", false, 4, 2, 2}),
                         [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST_F(LearnerChoice, OnlyAListedLeftOutLearnerMakesThePagesFewer) {
    // A counted reference keeps the id valid while more learners are added and the picker is built
    // with it.
    RefPtr<BoxedInteger> first(learner("kid0")->getEntityId());
    learner("kid1");
    learner("kid2");
    SelectUserLayer* picker = pushPicker(first.get());
    EXPECT_EQ(picker->getNumberOfLearners(), 2);
    // Three learners less the one left out are two, which fit on one phone page.
    EXPECT_EQ(picker->getPageControl()->getNumberOfPages(), 1);
    std::vector<CustomUIButton*> buttons = learnerButtons(picker);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(nameOn(buttons[0]), "kid1");

    // No learner has this id, so nothing may be subtracted: three learners stay listed on two
    // pages. A count lowered blindly would give one page and lose a button.
    picker = pushPicker(BoxedInteger::create(9999));
    EXPECT_EQ(picker->getNumberOfLearners(), 3);
    EXPECT_EQ(picker->getPageControl()->getNumberOfPages(), 2);
    EXPECT_EQ(learnerButtons(picker).size(), 3u);
}

TEST_F(LearnerChoice, ADragSnapsToTheNextPageAndStopsAtTheFirst) {
    for (int i = 0; i < 5; ++i) learner("kid" + std::to_string(i));
    SelectUserLayer* picker = pushPicker();
    ScrollView* list = picker->getScrollView();
    const float y = 0.9f * H();  // above the name buttons
    // Leftwards from page 0 of three: half-way, the middle page.
    beganAt(PointF(W() * 0.6f, y));
    // The finger moves a fifth of the screen width, far less than a page; the rest of the way is
    // the snap after the touch ends.
    movedAt(PointF(W() * 0.4f, y));
    endedAt(PointF(W() * 0.4f, y));
    advance(1.1f);
    // The container moves left as the pages go forward, so the second page stands at -W. The
    // logged percentage is its index over the last index: 1 / 2 = 50.
    EXPECT_NEAR(list->getInnerContainerPosition().x, -W(), 0.5f);
    EXPECT_EQ(picker->getCurrentScrollPage(), 1);
    EXPECT_EQ(picker->getPageControl()->getCurrentPage(), 1);
    EXPECT_TRUE(logged("Actual Move with percentage: 50.000000"));

    // Rightwards from the middle page back to the first, and no further.
    for (int drag = 0; drag < 2; ++drag) {
        // The first round returns from page 1 to page 0. The second starts on page 0 and has to
        // end there too.
        beganAt(PointF(W() * 0.4f, y));
        movedAt(PointF(W() * 0.6f, y));
        endedAt(PointF(W() * 0.6f, y));
        advance(1.1f);
    }
    EXPECT_NEAR(list->getInnerContainerPosition().x, 0.0f, 0.5f);
    EXPECT_EQ(picker->getPageControl()->getCurrentPage(), 0);
    EXPECT_TRUE(logged("Actual Move with percentage: 0.000000"));
}

TEST_F(LearnerChoice, OneTapChoosesOnceAndTheSecondIsIgnored) {
    learner("Mia");
    learner("Ann");
    SelectUserLayer* picker = pushPicker();
    // A choice pops the picker's scene, and this reference keeps the layer alive through it.
    RefPtr<SelectUserLayer> keep(picker);
    std::vector<CustomUIButton*> buttons = learnerButtons(picker);
    // The second learner is tapped first, so a picker that merely took the first in the list would
    // be caught.
    tapNode(innerButtonOf(buttons[1]));
    tapNode(innerButtonOf(buttons[0]));
    EXPECT_TRUE(picker->getLoginInProgress());
    advance(0.15f);
    ASSERT_EQ(delegate_.selected.size(), 1u);
    EXPECT_EQ(delegate_.selected[0]->getLogin()->text(), "Ann");
    EXPECT_FALSE(delegate_.selected[0]->getIsNew());
    EXPECT_EQ(director()->getRunningScene(), home_);
    EXPECT_TRUE(events().empty());  // no learner was created
}

TEST_F(LearnerChoice, AFailedLoginShowsTryAgainAndAllowsAnotherTap) {
    learner("Mia");
    SelectUserLayer* picker = pushPicker();
    auto* unreachable = new UnreachableLearners();
    // Exchanged after the picker was built, so the list still shows Mia and only the login that
    // follows fails. The test gives up its own reference right after handing the store over.
    substituteLearners(unreachable);
    unreachable->release();
    std::vector<CustomUIButton*> buttons = learnerButtons(picker);
    ASSERT_EQ(buttons.size(), 1u);
    tapNode(innerButtonOf(buttons[0]));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Try Again");
    EXPECT_EQ(alerts()[0].message,
              "Looks like the login id you have entered is not valid, if you are logging in for the first time then "
              "please make sure that you have a working internet connection.");
    EXPECT_FALSE(picker->getLoginInProgress());
    // A direct call fails the same way and shows its own alert. With the tap before and the tap
    // after, that makes the three alerts counted below.
    EXPECT_FALSE(picker->handleLoginIdAndGrade(BoxedString::create("Mia"), 0));
    tapNode(innerButtonOf(buttons[0]));
    EXPECT_EQ(alerts().size(), 3u);  // the tap was taken again
    // Longer than the delay of a successful choice, so a report scheduled by mistake would have
    // arrived.
    advance(0.2f);
    EXPECT_TRUE(delegate_.selected.empty());
}

TEST_F(LearnerChoice, TheAddPopupOpenedTwiceIsStillOnePopup) {
    learner("Mia");
    SelectUserLayer* picker = pushPicker();
    picker->showAddPlayerPopup(BoxedInteger::create(1));
    picker->showAddPlayerPopup(BoxedInteger::create(1));
    int okButtons = 0, titles = 0, fields = 0;
    // Counts the layer's children instead of asking the getters: a second set of nodes left behind
    // would not show in getters that return one node.
    for (SceneNode* child : picker->getChildren()) {
        okButtons += child->getTag() == 999 ? 1 : 0;
        titles += child->getTag() == SelectUserLayer::kPopupTitleTag ? 1 : 0;
        fields += dynamic_cast<CustomUIEditBox*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(okButtons, 1);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(fields, 1);
    // Once closed by its mask it opens again.
    tapAt(PointF(W() / 2.0f, 20.0f));
    EXPECT_EQ(picker->getOkButton(), nullptr);
    picker->showAddPlayerPopup(BoxedInteger::create(1));
    EXPECT_NE(picker->getOkButton(), nullptr);
}

// Another app on the device deleted Ann while her button was on screen.
TEST_F(LearnerChoice, ALearnerDeletedMeanwhileIsNotLoggedInAndTheListIsBuiltAgain) {
    for (const char* name : {"Mia", "Ann"}) {
        learner(name);
        // The learner is entered in the store and in the shared list, because both are changed
        // later and both are checked.
        AppConfiguration::getInstance()->addNewStudent(name, "G3", 3);
    }
    SelectUserLayer* picker = pushPicker();
    RefPtr<SelectUserLayer> keep(picker);
    // The buttons are held here because the tap makes the picker rebuild its list, which would
    // otherwise free the one being tapped.
    std::vector<RefPtr<CustomUIButton>> shown;
    for (CustomUIButton* button : learnerButtons(picker)) shown.emplace_back(button);
    ASSERT_EQ(shown.size(), 2u);
    // Removed behind the picker's back in both places, while the button for Ann is still in the
    // list.
    FacadeFactory::getSharedStudentFacadeInstance()->deleteStudentWithLogin(BoxedString::create("Ann"));
    AppConfiguration::getInstance()->deleteStudent("Ann", "", 1);

    tapNode(innerButtonOf(shown[1].get()));
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"Mia"}) << "Ann is not made again";
    std::vector<tessavon::configuration::Student*> configured = AppConfiguration::getInstance()->getAllStudents();
    std::vector<std::string> active;
    for (auto* entry : configured) {
        // A deleted learner may remain in the shared list with a mark, so the marks decide who
        // counts. The entry is read first and freed after.
        if (entry->isActive() && !entry->isDeleted()) active.push_back(entry->getName());
        delete entry;
    }
    EXPECT_EQ(active, std::vector<std::string>{"Mia"}) << "the deletion stays in the shared list";
    EXPECT_TRUE(logged("The learner A*** (3) is no longer in the store: the list is refreshed"));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Try Again");
    EXPECT_FALSE(picker->getLoginInProgress());
    // The rebuild waits for the next frame, so the new buttons can be fetched only after this.
    tick();
    std::vector<CustomUIButton*> buttons = learnerButtons(picker);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(nameOn(buttons[0]), "Mia");
    ASSERT_NE(picker->getHandButton(), nullptr);

    tapNode(innerButtonOf(buttons[0]));  // the learner still there is chosen as ever
    advance(0.15f);
    ASSERT_EQ(delegate_.selected.size(), 1u);
    EXPECT_EQ(delegate_.selected[0]->getLogin()->text(), "Mia");
}

TEST_F(LearnerChoice, TheBackButtonClosesThePickerOnlyWhenTheDelegateAgrees) {
    // With a learner in the store no pop-up opens, and the back button is visible and can be
    // tapped.
    learner("Mia");
    delegate_.closeOnCancel = false;
    SelectUserLayer* picker = pushPicker();
    // Remembered to show that a refusal leaves this very scene running. The delegate is asked
    // again at the next tap, as its count of two proves.
    Scene* pickerScene = director()->getRunningScene();
    tapNode(picker->getHandButton());
    tick();
    EXPECT_EQ(delegate_.cancels, 1);
    EXPECT_EQ(director()->getRunningScene(), pickerScene);

    delegate_.closeOnCancel = true;
    tapNode(picker->getHandButton());
    tick();
    EXPECT_EQ(delegate_.cancels, 2);
    EXPECT_EQ(director()->getRunningScene(), home_);
    EXPECT_TRUE(delegate_.selected.empty());
}

class LearnerDeletion : public LearnerChoice {
protected:
    void SetUp() override {
        LearnerChoice::SetUp();
        const std::string numbers = "Assets/image/tessavon/parental_gate/numbers/";
        for (const char* name : {"background", "blank", "X", "1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12"}) {
            image(numbers + name + ".png", SizeF(80.0f, 80.0f));
        }
    }
    // The gate is searched among the children of the running scene, beside the picker and not
    // inside it. Null means that no gate is open.
    NumericParentalGateScene* gateOnScreen() {
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            if (auto* gate = dynamic_cast<NumericParentalGateScene*>(child)) return gate;
        }
        return nullptr;
    }
    void passGate(NumericParentalGateScene* gate) {
        // The gate needs this moment after opening before its buttons are pressed.
        advance(0.35f);
        for (int k = 0; k < 5; ++k) {
            const int digit = gate->getExpectedDigits()[k];
            // The button of a digit has the tag 560 + digit, so 7 is 567. Zero is the exception
            // with 571, since 560 + 0 would break the pattern's search.
            pressIcon(gate->getChildByTagAs<IconWithText>(digit == 0 ? 571 : 560 + digit));
        }
        // The gate closes and the deletion runs shortly after the fifth digit, so callers can
        // check the results at once.
        advance(0.25f);
    }
};

TEST_F(LearnerDeletion, AGrownUpDeletesTwoLearnersPassingTheGateOnce) {
    for (const char* name : {"Mia", "Ann", "Zed"}) {
        learner(name);
        AppConfiguration::getInstance()->addNewStudent(name, "G3", 3);
    }
    // Ann is logged in on purpose: deleting her also has to move the session on to somebody else.
    Session::getSharedInstance()->beginSessionFor(
        FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(BoxedString::create("Ann")));
    SelectUserLayer* picker = pushPicker(nullptr, true);
    std::vector<CustomUIButton*> buttons = learnerButtons(picker);
    ASSERT_EQ(buttons.size(), 3u);
    ASSERT_NE(deleteButtonOf(buttons[1]), nullptr);

    tapNode(deleteButtonOf(buttons[1]));
    NumericParentalGateScene* gate = gateOnScreen();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getLocalZOrder(), 10000);
    EXPECT_EQ(gate->getText()->text(), "parentalGateForDeleteStudent");
    // The list is locked while the gate is open and freed when it has been passed or closed.
    EXPECT_FALSE(picker->getUserInteractionEnabled());
    EXPECT_EQ(loginsInStore().size(), 3u);  // nothing deleted before the gate

    passGate(gate);
    EXPECT_EQ(gateOnScreen(), nullptr);
    EXPECT_EQ(loginsInStore(), (std::vector<std::string>{"Mia", "Zed"}));
    // Ann was logged in: the rebuilt list logs in its first learner.
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Mia");
    EXPECT_EQ(events(), std::vector<std::string>{"Parent/DeleteStudentClearedAgeGate/"});
    EXPECT_TRUE(picker->getUserInteractionEnabled());
    tick();  // the list is rebuilt after the frame
    buttons = learnerButtons(picker);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(nameOn(buttons[1]), "Zed");
    // Three learners needed two phone pages, the two left need one, so the page dots have to
    // follow the rebuilt list.
    EXPECT_EQ(picker->getPageControl()->getNumberOfPages(), 1);
    ASSERT_NE(picker->getHandButton(), nullptr);
    EXPECT_EQ(picker->getHandButton()->getOpacity(), 153);

    // Index 0 is Mia in the rebuilt list. The passed gate is remembered by the picker, so she is
    // deleted at once.
    tapNode(deleteButtonOf(buttons[0]));  // no gate the second time
    EXPECT_EQ(gateOnScreen(), nullptr);
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"Zed"});
    std::vector<tessavon::configuration::Student*> configured = AppConfiguration::getInstance()->getAllStudents();
    // Deletion marks an entry in the shared list instead of removing it, so Ann and Mia are both
    // still found there.
    int deleted = 0;
    for (auto* entry : configured) {
        deleted += entry->isDeleted() ? 1 : 0;
        delete entry;
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(LearnerDeletion, ClosingTheGateDeletesNothingAndGivesTheListBack) {
    learner("Mia");
    SelectUserLayer* picker = pushPicker(nullptr, true);
    tapNode(deleteButtonOf(learnerButtons(picker)[0]));
    NumericParentalGateScene* gate = gateOnScreen();
    ASSERT_NE(gate, nullptr);
    advance(0.35f);
    // The gate's X ends the attempt: a different event is raised than after passing, and no
    // learner is touched.
    pressIcon(gate->getChildByTagAs<IconWithText>(NumericParentalGateScene::kXButtonTag));
    EXPECT_EQ(gateOnScreen(), nullptr);
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"Mia"});
    EXPECT_EQ(events(), std::vector<std::string>{"Parent/DeleteStudentFailedAgeGate/"});
    EXPECT_TRUE(picker->getUserInteractionEnabled());
    EXPECT_FALSE(picker->getIsParentalGateCleared());
    tapNode(deleteButtonOf(learnerButtons(picker)[0]));
    EXPECT_NE(gateOnScreen(), nullptr);  // asked again
}

TEST_F(LearnerDeletion, DeletingTheLastLearnerOpensTheAddPopup) {
    learner("Mia");
    SelectUserLayer* picker = pushPicker(nullptr, true);
    // Set directly, so the tap deletes without a gate; the gate itself is covered by the tests
    // before.
    picker->setIsParentalGateCleared(true);
    tapNode(deleteButtonOf(learnerButtons(picker)[0]));
    tick();
    EXPECT_TRUE(loginsInStore().empty());
    EXPECT_EQ(picker->getNumberOfLearners(), 0);
    // With the last learner gone the picker ends in the same state as when opened on an empty
    // store, except that its back button stays visible.
    EXPECT_NE(picker->getLoginId(), nullptr);
    EXPECT_NE(picker->getChildByTag(SelectUserLayer::kPopupTitleTag), nullptr);

    // Its back button lies above the pop-up's mask and leaves the picker.
    Button* back = picker->getHandButton();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_GT(back->getLocalZOrder(), 1001);
    // The delegate agrees to close, so the tap leads home although no learner exists any more.
    tapNode(back);
    tick();
    EXPECT_EQ(delegate_.cancels, 1);
    EXPECT_EQ(director()->getRunningScene(), home_);
}

}  // namespace
