// The learner's skill filter over a running board: opened from the board's
// settings button, it grows out of the button and shrinks back into it; a
// changed filter restarts the board with the skills left on, an unchanged one
// lets the game go on.
#include <algorithm>
#include <set>
#include <string>

#include "SkillPagesFixture.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayer.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/PlayStrategyFactory.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "parents/ReportDetailData.h"
#include "parents/ParentsAnswers.h"
#include "parents/SkillFilterStudentView.h"

namespace {

using View = SkillFilterStudentView;

// Drives the filter over a running solo board. The helpers look up the board, its settings button
// and the filter afresh by tag on each call and answer null when the node is not there, so a test
// can ask again after a restart or a close.
class InGameSkillFilter : public SkillPagesFixture {
protected:
    // The base set-up goes first. The install registers the builder that the board's controls use
    // to make the filter; without it a tap on the settings button would have no filter to show.
    void SetUp() override {
        SkillPagesFixture::SetUp();
        ParentsAnswers::install();
    }

    PindroScene* board() const {
        Scene* running = director()->getRunningScene();
        return running ? running->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
    }
    // Runs frames until the board's count-down has started; the board.
    PindroScene* untilTheGameRuns() {
        // Gives up after 600 frames. The check stands before the tick, so a board that is already
        // counting down is returned without running another frame.
        for (int frame = 0; frame < 60 * 10; ++frame) {
            if (board() != nullptr && board()->isCountDownRunning()) return board();
            tick();
        }
        // ADD_FAILURE records the failure but does not leave the function, so callers still have
        // to assert that the board is not null.
        ADD_FAILURE() << "the count-down never started";
        return nullptr;
    }
    PindroScene* startSoloBoard() {
        runScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
        return untilTheGameRuns();
    }
    // The button is a child of the controls, not of the board, so its position is in the controls'
    // space. Callers convert it through its parent before they tap.
    static Button* settingsButton(PindroScene* layer) {
        SceneNode* controls = layer ? layer->getChildByTag(View::kControlsTag) : nullptr;
        return controls ? controls->getChildByTagAs<Button>(View::kSettingsButtonTag) : nullptr;
    }
    View* view() const {
        Scene* running = director()->getRunningScene();
        return running ? running->getChildByTagAs<View>(PindroScene::kSkillFilterTag) : nullptr;
    }
    static SkillFilterParentView* pageOf(View* filter) {
        return filter ? filter->getChildByTagAs<SkillFilterParentView>(View::kPageTag) : nullptr;
    }
    // The skills of the candies on the board.
    static std::set<int> candySkills(PindroScene* layer) {
        // Being a set, it holds a skill once however many candies share it. A missing board or
        // grid gives an empty set, so callers check for that before they loop over it.
        std::set<int> skills;
        LandGrid* land = layer ? layer->getLandGrid() : nullptr;
        if (land == nullptr) return skills;
        for (int row = 0; row < land->getRows(); ++row) {
            for (int column = 0; column < land->getCols(); ++column) {
                // The column goes first here, though the loops run row by row. Cells without a
                // candy, and candies without an equation or a skill type, are passed over.
                BaseConsumable* candy = layer->findTileForLocation(column, row);
                Equation* equation = candy ? candy->getEquation() : nullptr;
                if (equation == nullptr || equation->getSkillType() == nullptr) continue;
                // The candy knows its skill type by entity id, while the enabled skills and a
                // topic's skills are compared by skillId, so the id is translated through the
                // store.
                skills.insert(queryInt("select skillId from SkillTypes where entityId = " +
                                       std::to_string(equation->getSkillType()->entityIdValue())));
            }
        }
        return skills;
    }
    void tapBack(View* filter) {
        auto* back = filter->getChildByTagAs<Button>(View::kBackButtonTag);
        ASSERT_NE(back, nullptr);
        // The button is a direct child of the filter, so the filter's own space is the right one
        // to convert from.
        tapAt(filter->toWorldSpace(back->getPosition()));
    }
};

TEST_F(InGameSkillFilter, TheSettingsButtonGrowsTheFilterOutOfItselfAndBackLetsAnUnchangedGameGoOn) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    Button* settings = settingsButton(layer);
    ASSERT_NE(settings, nullptr) << "the board shows its settings button";
    // Taken before the tap, since the same point is both where the touch lands and where the page
    // has to start growing.
    const PointF from = settings->getParent()->toWorldSpace(settings->getPosition());
    tapAt(from);

    View* filter = view();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->getLocalZOrder(), 1000);
    EXPECT_EQ(events().back(), "Student/StudentSkillfilteringScreen/");
    EXPECT_EQ(screenViews().back(), "StudentSkillfilteringScreen");
    SceneNode* scroll = pageOf(filter)->getScrollView();
    // These hold only before time runs on: the page starts at the button's point, at a hundredth
    // of its size and fully transparent, with the frosted glass still invisible behind it.
    EXPECT_EQ(scroll->getPosition(), from);
    EXPECT_FLOAT_EQ(scroll->getScale(), 0.01f);
    EXPECT_EQ(scroll->getOpacity(), 0);
    Sprite* frosted = filter->getChildByTagAs<Sprite>(View::kFrostedBackgroundTag);
    ASSERT_NE(frosted, nullptr);
    EXPECT_EQ(frosted->getOpacity(), 0);

    advance(0.5f);
    // Half a second covers the whole way in, so page, glass and back button have reached their
    // final values.
    EXPECT_EQ(scroll->getPosition(), PointF(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(scroll->getScale(), 1.0f);
    EXPECT_EQ(scroll->getOpacity(), 255);
    EXPECT_EQ(frosted->getOpacity(), 255);
    SceneNode* header = filter->getChildByTag(View::kNameHeaderTag);
    EXPECT_EQ(dynamic_cast<TextLabel*>(header)->getString(), "Skills For Mia");
    EXPECT_EQ(header->getPosition(), PointF(W() / 2.0f, H() - H() / 15.0f));
    EXPECT_EQ(filter->getChildByTag(View::kBackButtonTag)->getOpacity(), 255);

    tapBack(filter);
    EXPECT_EQ(filter->getChildByTag(View::kFrostedBackgroundTag), nullptr) << "the glass goes at once";
    // The glass goes within the tap itself, but the view needs this time to shrink before it is
    // removed.
    advance(0.4f);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(board(), layer) << "the same game goes on";
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(events().back(), "Parent/End/Unknown");
}

TEST_F(InGameSkillFilter, AChangedFilterRestartsTheBoardWithTheSkillsLeftOn) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    const std::set<int> before = candySkills(layer);
    // An empty set would let the loop below pass without checking anything.
    ASSERT_FALSE(before.empty());
    const std::vector<int> adding = skillsOfTopic("ADD");
    // The board has to start with addition skills alone. Only then does their absence at the end
    // prove that the new filter reached the new board.
    for (int skill : before) ASSERT_NE(std::find(adding.begin(), adding.end(), skill), adding.end()) << skill;

    tapAt(settingsButton(layer)->getParent()->toWorldSpace(settingsButton(layer)->getPosition()));
    advance(0.5f);
    SkillFilterParentView* page = pageOf(view());
    ASSERT_NE(page, nullptr);
    // Addition off: what is left on for a first-grade learner is subtraction.
    ControlSwitch* addition = nullptr;
    // The table holds one array of rows per key. The first row is the topic's head, whose view is
    // its switch, so the switch is found by the head's label instead of by a fixed key.
    for (const std::string& key : page->getTagTable()->keys()) {
        auto* rows = page->getTagTable()->getAs<RefArray>(key);
        auto* head = rows ? rows->atAs<ReportDetailData>(0) : nullptr;
        if (head && head->getLabel()->text() == "Addition") addition = dynamic_cast<ControlSwitch*>(head->getView());
    }
    ASSERT_NE(addition, nullptr);
    tapSwitch(addition);
    // The tap leaves exactly one job waiting. It is run before Back, so the change is written by
    // the time the board restarts.
    EXPECT_EQ(runSkillJobs(), 1);

    tapBack(view());
    advance(0.5f);
    EXPECT_EQ(view(), nullptr);
    PindroScene* restarted = untilTheGameRuns();
    ASSERT_NE(restarted, nullptr);
    EXPECT_NE(restarted, layer) << "a new board";
    const std::set<int> enabled = enabledSkills();
    const std::set<int> now = candySkills(restarted);
    ASSERT_FALSE(now.empty());
    for (int skill : now) {
        // Both checks are needed: the first ties the candies to the stored filter, the second
        // shows that addition is really gone.
        EXPECT_EQ(enabled.count(skill), 1u) << "skill " << skill;
        EXPECT_EQ(std::find(adding.begin(), adding.end(), skill), adding.end()) << "skill " << skill;
    }
}

TEST_F(InGameSkillFilter, WithoutASettingsButtonTheFilterGrowsFromTheWindowsCentre) {
    View* filter = View::create();
    sceneWith(filter, 1000);
    // No board opened this filter, so the test starts the animation itself. With no settings
    // button to start from, the page and the back button both begin at the centre.
    filter->animateIn(true);
    SceneNode* scroll = pageOf(filter)->getScrollView();
    EXPECT_EQ(scroll->getPosition(), PointF(W() / 2.0f, H() / 2.0f));
    EXPECT_EQ(filter->getChildByTag(View::kBackButtonTag)->getPosition(), PointF(W() / 2.0f, H() / 2.0f));
    advance(0.5f);
    EXPECT_EQ(scroll->getPosition(), PointF(0.0f, 0.0f));
    // The page ends at the origin, but the back button has a place of its own: in a window of 1200
    // by 1500 it would be at (100, 1400).
    EXPECT_EQ(filter->getChildByTag(View::kBackButtonTag)->getPosition(), PointF(W() / 12.0f, H() - H() / 15.0f));
}

TEST_F(InGameSkillFilter, TheBoardsOwnFilterPausesTheGameAndShowsAndClosesAtOnce) {
    Scene* scene = PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory);
    // Set before the scene runs, because the board acts on the flag as its game begins.
    scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag)->setShowSkillFilterOnStart(true);
    runScene(scene);
    for (int frame = 0; frame < 600 && view() == nullptr; ++frame) tick();
    View* filter = view();
    ASSERT_NE(filter, nullptr) << "the board opened the filter as its game began";
    EXPECT_TRUE(director()->isPaused());
    // The board clears the flag when it opens the filter, so the request counts once.
    EXPECT_FALSE(board()->getShowSkillFilterOnStart());
    // Nothing animates while the director is paused: everything is in place.
    tick(3);
    SceneNode* scroll = pageOf(filter)->getScrollView();
    EXPECT_EQ(scroll->getPosition(), PointF(0.0f, 0.0f));
    EXPECT_EQ(scroll->getOpacity(), 255);
    EXPECT_EQ(filter->getChildByTag(View::kBackButtonTag)->getOpacity(), 255);
    EXPECT_EQ(filter->getChildByTagAs<Sprite>(View::kFrostedBackgroundTag)->getOpacity(), 255);

    // The tap takes the filter out of its scene. This reference keeps it alive so that its parent
    // can still be asked for afterwards.
    RefPtr<View> keep(filter);
    tapBack(filter);
    // Checked without running a frame, as the filter closes within the tap here instead of
    // shrinking first.
    EXPECT_EQ(filter->getParent(), nullptr) << "closed at once";
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(InGameSkillFilter, TheBoardOpensOneFilterAndNoneWhilePausedOrUntouchable) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* name;
        bool paused;
        bool touches;
        bool opens;
    };
    // The case that opens comes last: its filter stays up, which would spoil the null check of a
    // case after it, and the second half of the test builds on it.
    for (const Case& c : {Case{"paused", true, true, false}, Case{"touches off", false, false, false},
                          Case{"in play", false, true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.paused) director()->pause();
        layer->setUserInteractionEnabled(c.touches);
        // Earlier steps may have bleeped already, so only the difference counts: one more when the
        // filter opens, none when the call is refused.
        const int bleepsBefore = bleeps();
        layer->showSummarySkillFilter();
        EXPECT_EQ(view() != nullptr, c.opens);
        EXPECT_EQ(bleeps(), bleepsBefore + (c.opens ? 1 : 0));
        director()->resume();
        layer->setUserInteractionEnabled(true);
    }
    View* first = view();
    layer->showSummarySkillFilter();
    // Rules out a paused director as the reason why the next call opens nothing; the filter
    // already shown has to be the reason.
    director()->resume();
    layer->showSummarySkillFilter();
    int filters = 0;
    // Each comparison adds 0 or 1, so the sum is the number of the scene's direct children with
    // that tag.
    for (SceneNode* child : director()->getRunningScene()->getChildren()) filters += child->getTag() == 9823;
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(view(), first);
}

TEST_F(InGameSkillFilter, AChangedFilterWithNoGameBelowJustCloses) {
    View* filter = View::create();
    sceneWith(filter, 1000);
    filter->animateIn(true);
    advance(0.5f);
    // Marks the filter as changed without a tap on a switch, which sends Back down the path that
    // looks for a game to restart.
    pageOf(filter)->setIsAnySwitchOperated(true);
    RefPtr<View> keep(filter);
    tapBack(filter);
    advance(0.4f);
    EXPECT_EQ(filter->getParent(), nullptr);
    // The line in the log proves that the restart was tried; closing alone would look the same as
    // for an unchanged filter.
    EXPECT_TRUE(logged("The skill filter found no game to restart with the new skills"));
}

}  // namespace
