// The story home's "Change Learner" screen: the chosen learner is logged in
// and meets its skill filter; the back button changes nothing.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/Session.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/learners/SelectUserLayer.h"
#include "screens/learners/SelectUserScene.h"
#include "ui/widgets/CustomUIButton.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/IconWithText.h"

namespace {

// The pictures the picker draws with are registered up front, and the skill filter is replaced by
// a named empty scene, so the tests can follow a choice from the tap to the scene that comes after
// it.
class ChangeLearnerScene : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        frame("back.png", SizeF(80.0f, 80.0f));
        frame("button8.png", SizeF(200.0f, 100.0f));
        frame("turquoise_blue.webp", SizeF(120.0f, 120.0f));
        for (const char* colour : {"button1", "button3"}) {
            image(std::string(colour) + ".png", SizeF(300.0f, 200.0f));
            image(std::string("Assets/image/tessavon/buttons/") + colour + ".png", SizeF(300.0f, 200.0f));
        }
        image("Assets/image/tessavon/allWorlds/button/close.png", SizeF(40.0f, 40.0f));
        image("Assets/image/tessavon/controls/button.9.png", SizeF(60.0f, 30.0f));
        image("Assets/image/tessavon/controls/buttonHighlighted.9.png", SizeF(60.0f, 30.0f));
        // Each request for the skill filter adds its isNew flag, so the list shows both how often
        // it was asked for and whether the learner counted as new.
        ScreenNeighbours::setSkillFilterSceneBuilder([this](bool isNew) {
            skillFilters_.push_back(isNew);
            Scene* scene = Scene::create();
            scene->setName("SkillFilter");
            return scene;
        });
    }

    // Puts a home scene under the picker, so that leaving the picker has somewhere to return to.
    // The scene's first child is the screen, and the picker is looked up in it by tag.
    SelectUserLayer* openChangeLearner() {
        home_ = runScene();
        director()->pushScene(SelectUserScene::scene());
        tick();
        Scene* scene = director()->getRunningScene();
        SceneNode* screen = scene->getChildren().front();
        EXPECT_EQ(dynamic_cast<SelectUserScene*>(screen)->className(), "SelectUserScene");
        return screen->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag);
    }

    // The index is the place on the picker's first page, counted from 0 in the order of the page's
    // children. An index past the end throws from at().
    void tapLearner(SelectUserLayer* picker, std::size_t index) {
        SceneNode* page = picker->getScrollView()->getChildren().front();
        auto* button = dynamic_cast<CustomUIButton*>(page->getChildren().at(index));
        for (SceneNode* child : button->getChildren()) {
            auto* inner = dynamic_cast<Button*>(child);
            // The button to tap is the inner one whose last child is a text label; other inner
            // buttons are passed over. The check for children comes first because back() on an
            // empty list is undefined.
            if (inner && !inner->getChildren().empty() && dynamic_cast<TextLabel*>(inner->getChildren().back())) {
                // The inner position is relative to the learner's button, while the tap needs a
                // place on the screen.
                tapAt(button->toWorldSpace(inner->getPosition()));
                return;
            }
        }
        // Reached when no inner button has a label. It marks the test as failed but does not stop
        // it.
        ADD_FAILURE() << "no learner button " << index;
    }

    Scene* home_ = nullptr;
    std::vector<bool> skillFilters_;
};

TEST_F(ChangeLearnerScene, AReturningLearnerIsLoggedInAndMeetsTheSkillFilter) {
    learner("Mia");
    learner("Ann");
    // Mia is logged in first, so that finding Ann afterwards proves a change.
    Session::getSharedInstance()->beginSessionFor(
        FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(BoxedString::create("Mia")));
    SelectUserLayer* picker = openChangeLearner();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getChildByTagAs<TextLabel>(SelectUserLayer::kListTitleTag)->getString(), "Change Learner");
    EXPECT_TRUE(picker->getCanDeleteStudents());

    // The second learner added, Ann.
    tapLearner(picker, 1);
    advance(0.15f);
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Ann");
    // One entry, false: the filter was built exactly once and for a learner who already existed.
    EXPECT_EQ(skillFilters_, std::vector<bool>{false});
    EXPECT_EQ(director()->getRunningScene()->getName(), "SkillFilter");
    EXPECT_EQ(director()->getStackDepth(), 2u);  // the picker's scene was popped first
    // With a depth of 2, the home is at the bottom and the skill filter on top, so leaving the
    // filter leads home and not back to the picker.
    EXPECT_EQ(director()->getSceneAt(0), home_);
}

TEST_F(ChangeLearnerScene, ALearnerAddedInThePickerMeetsTheSkillFilterAsNew) {
    learner("Mia");
    SelectUserLayer* picker = openChangeLearner();
    picker->showAddPlayerPopup(BoxedInteger::create(1));
    // The name is typed into the popup's edit box, which has to be open before createStudent() can
    // read it.
    picker->getLoginId()->setText("Zoe");
    EXPECT_TRUE(picker->createStudent());
    advance(0.15f);
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Zoe");
    // The flag is true here, where choosing an existing learner gave false.
    EXPECT_EQ(skillFilters_, std::vector<bool>{true});
}

TEST_F(ChangeLearnerScene, BackLeavesTheHomeShowingAndTheLearnerUnchanged) {
    learner("Mia");
    learner("Ann");
    // Ann is the second learner, so a fallback to the first one in the list would be noticed.
    Session::getSharedInstance()->beginSessionFor(
        FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(BoxedString::create("Ann")));
    SelectUserLayer* picker = openChangeLearner();
    Button* hand = picker->getHandButton();
    tapAt(hand->getPosition());
    tick();
    // The same scene object as before, not a newly built home.
    EXPECT_EQ(director()->getRunningScene(), home_);
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Ann");
    EXPECT_TRUE(skillFilters_.empty());
}

TEST_F(ChangeLearnerScene, WithoutASkillFilterTheChoiceIsLoggedInAndTheStepLogged) {
    // Takes away the builder installed in SetUp(), so this must come before a learner is chosen.
    ScreenNeighbours::reset();
    learner("Mia");
    SelectUserLayer* picker = openChangeLearner();
    tapLearner(picker, 0);
    advance(0.15f);
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Mia");
    EXPECT_TRUE(logged("No skill filter scene is installed"));
    // The picker is closed even though nothing follows it, which leaves the home on top.
    EXPECT_EQ(director()->getRunningScene(), home_);
}

}  // namespace
