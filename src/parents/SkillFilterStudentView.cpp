/*
 * Shows the learner's skill page on top of a game and moves it out of and back into the game's
 * settings button. Entering builds the back button, the heading and the page; animateIn finds
 * these by tag, so it has to come after that, and it also makes the back button visible. Going
 * back shrinks the parts, then reStartGame removes the view and either resumes the director or, if
 * a switch was operated, restarts the game.
 */
#include "parents/SkillFilterStudentView.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/Actions.h"
#include "parents/LearnerSkillPage.h"
#include "parents/SkillFilterParentView.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"

namespace {

const char* const kBackImage = "Assets/image/tessavon/report/back.png";

SceneDirector* director() { return SceneDirector::getInstance(); }

// Gives only the end values, so the caller must first put the node at its start position, opacity
// and scale, as animateIn does. With scale false the node's own scale is left untouched.
ActionStep* growFrom(const PointF& to, float seconds, bool scale) {
    std::vector<ActionStep*> steps = {EaseStep::sineOut(MoveToStep::create(seconds, to)),
                                      EaseStep::sineOut(FadeInStep::create(seconds))};
    if (scale) steps.push_back(EaseStep::sineOut(ScaleToStep::create(seconds, 1.0f)));
    return ParallelStep::create(steps);
}

// The node ends tiny and transparent but is still a child of its parent; taking it away is left to
// reStartGame, which removes the whole view.
ActionStep* shrinkInto(const PointF& point, float seconds) {
    return ParallelStep::create({EaseStep::sineOut(ScaleToStep::create(seconds, 0.01f)),
                                 EaseStep::sineOut(MoveToStep::create(seconds, point)),
                                 EaseStep::sineOut(FadeOutStep::create(seconds))});
}

}  // namespace

SkillFilterStudentView* SkillFilterStudentView::create() { return makeAutoreleased<SkillFilterStudentView>(); }

bool SkillFilterStudentView::init() { return TessavonLayerBase::init(); }

SkillFilterStudentView::~SkillFilterStudentView() {
    assignRetained(studentId_, static_cast<BoxedInteger*>(nullptr));
    assignRetained(studentLogin_, static_cast<BoxedString*>(nullptr));
}

bool SkillFilterStudentView::isTablet() { return TessavonUtil::getSharedInstance()->isTablet(); }

void SkillFilterStudentView::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    // The heading and the page read the id and login, so these have to be fetched before showView.
    initializeStudentInformation();
    showView();
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel(
        BoxedString::create("Student"), BoxedString::create("StudentSkillfilteringScreen"), nullptr);
    tracker->logMoveToStageWithInfoWithParameters(BoxedString::create("StudentSkillfilteringScreen"), nullptr,
                                                  nullptr);
}

void SkillFilterStudentView::onExit() {
    RefPtr<SkillFilterStudentView> keep(this);
    TessavonLayerBase::onExit();
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "End", "Unknown");
}

void SkillFilterStudentView::initializeStudentInformation() {
    LearnerSkillPage::takeLoggedInLearner(studentId_, studentLogin_);
}

void SkillFilterStudentView::showView() {
    const PointF back = addTextBackButton();
    addStudentNameHeader(back);
    onSkillFilterTabClicked();
}

PointF SkillFilterStudentView::addTextBackButton() {
    const SizeF window = getSzWin();
    const PointF position(window.width / 12.0f, window.height - window.height / 15.0f);
    Button* button = Button::create(getLocaleFileName(kBackImage));
    // The position is returned even without a button image, since the heading takes its height
    // from it.
    if (button == nullptr) return position;
    button->onClick([this](RefCounted*) { onBack(); });
    button->setPosition(position);
    const float height = button->getContentSize().height;
    // The button becomes 7% of the window's height: in a window 1000 high an image 140 high gets
    // scale 0.5. An image of no height is left unscaled, which avoids a division by zero.
    if (height > 0.0f) button->setScale(0.07f * window.height / height);
    // Stays invisible until animateIn fades it in or sets it opaque.
    button->setOpacity(0);
    addChild(button, kContentZ, kBackButtonTag);
    return position;
}

void SkillFilterStudentView::addStudentNameHeader(const PointF& position) {
    const std::string text =
        NSLocalizedString2("Skills For")->text() + " " + LearnerSkillPage::shownFirstName(studentId_)->text();
    TextLabel* label =
        TextLabel::create(text, FontUtil::headerFont()->text(), static_cast<float>(FontUtil::largeFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setPosition(PointF(getSzWin().width / 2.0f, position.y));
    addChild(label, kContentZ, kNameHeaderTag);
}

void SkillFilterStudentView::onSkillFilterTabClicked() {
    // No tag is passed here, yet pageScrollView and anySwitchOperated look the page up by
    // kPageTag, so the page must already carry that tag.
    if (SkillFilterParentView* page = LearnerSkillPage::build(studentId_, studentLogin_)) addChild(page, kContentZ);
}

SceneNode* SkillFilterStudentView::pageScrollView() {
    auto* page = getChildByTagAs<SkillFilterParentView>(kPageTag);
    return page ? page->getScrollView() : nullptr;
}

bool SkillFilterStudentView::anySwitchOperated() {
    auto* page = getChildByTagAs<SkillFilterParentView>(kPageTag);
    // Without a page the answer is false, so leaving the view resumes the game and does not
    // restart it.
    return page != nullptr && page->getIsAnySwitchOperated();
}

SceneNode* SkillFilterStudentView::getSettingsButton() {
    SceneNode* parent = getParent();
    if (parent == nullptr) return nullptr;
    // The controls directly under the parent are tried first. If they are missing or hold no
    // settings button, the search goes on to the controls inside the left game layer.
    if (SceneNode* controls = parent->getChildByTag(kControlsTag)) {
        if (SceneNode* button = controls->getChildByTag(kSettingsButtonTag)) return button;
    }
    SceneNode* board = parent->getChildByTag(kLeftGameLayerTag);
    SceneNode* controls = board ? board->getChildByTag(kControlsTag) : nullptr;
    return controls ? controls->getChildByTag(kSettingsButtonTag) : nullptr;
}

PointF SkillFilterStudentView::settingsPoint() {
    SceneNode* button = getSettingsButton();
    // Without a settings button the animations use the window's centre, (400, 300) in a window of
    // 800 x 600.
    if (button == nullptr || button->getParent() == nullptr) {
        const SizeF window = getSzWin();
        return PointF(window.width / 2.0f, window.height / 2.0f);
    }
    // The button's position is in its own parent's coordinates, so it goes through world space to
    // reach this view's.
    return toNodeSpace(button->getParent()->toWorldSpace(button->getPosition()));
}

void SkillFilterStudentView::animateIn(bool animated) {
    const SizeF window = getSzWin();
    const PointF from = settingsPoint();
    // Actions do not advance while the director is paused, so in that case the parts get their
    // final look at once.
    const bool moving = animated && !director()->isPaused();
    if (Sprite* frosted = TessavonUtil::getSharedInstance()->getFrostedBackgroundSprite()) {
        frosted->setPosition(PointF(window.width / 2.0f, window.height / 2.0f));
        const SizeF size = frosted->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            // Each axis is stretched on its own to cover the window: a 200 x 100 sprite in a 1000
            // x 600 window gets scales 5 and 6.
            frosted->setScale(window.width / size.width, window.height / size.height);
        }
        addChild(frosted, kFrostedZ, kFrostedBackgroundTag);
        frosted->setOpacity(moving ? 0 : 255);
        if (moving) frosted->runAction(FadeInStep::create(kInSeconds));
    }
    struct Part {
        SceneNode* node;
        bool scale;
    };
    // The back button moves and fades without scaling, because growing it to 1 would overwrite the
    // scale addTextBackButton gave it.
    for (const Part& part : {Part{pageScrollView(), true}, Part{getChildByTag(kNameHeaderTag), true},
                             Part{getChildByTag(kBackButtonTag), false}}) {
        if (part.node == nullptr) continue;
        if (!moving) {
            part.node->setOpacity(255);
            continue;
        }
        // Read before the node is moved to the start point, as this is where the animation has to
        // bring it back.
        const PointF home = part.node->getPosition();
        part.node->setPosition(from);
        part.node->setOpacity(0);
        if (part.scale) part.node->setScale(0.01f);
        part.node->runAction(growFrom(home, kInSeconds, part.scale));
    }
}

void SkillFilterStudentView::onBack() {
    TessavonUtil::getSharedInstance()->playBleep();
    animateOut();
}

void SkillFilterStudentView::animateNodeOut(SceneNode* button, float duration, SceneNode* node) {
    if (node == nullptr) return;
    // Without a button the node shrinks into settingsPoint, which has its own fallback.
    const PointF into = button ? toNodeSpace(button->getParent()->toWorldSpace(button->getPosition())) : settingsPoint();
    node->runAction(shrinkInto(into, duration));
}

void SkillFilterStudentView::animateOut() {
    removeChildByTag(kFrostedBackgroundTag);
    SceneNode* scroll = pageScrollView();
    if (director()->isPaused() || scroll == nullptr) {
        // No animation would end while the director is paused.
        reStartGame(anySwitchOperated());
        return;
    }
    const PointF into = settingsPoint();
    for (SceneNode* node : {getChildByTag(kBackButtonTag), getChildByTag(kNameHeaderTag)}) {
        if (node != nullptr) node->runAction(shrinkInto(into, kOutSeconds));
    }
    // The final step holds a reference, so the view lives until that step has run. The other parts
    // shrink for the same time, so all are done when it runs. Whether a switch was operated is
    // asked only then, so one used during the animation still counts.
    RefPtr<SkillFilterStudentView> self(this);
    scroll->runAction(SequenceStep::create(
        {shrinkInto(into, kOutSeconds), CallStep::create([self]() { self->reStartGame(self->anySwitchOperated()); })}));
}

void SkillFilterStudentView::reStartGame(bool changed) {
    RefPtr<SkillFilterStudentView> keep(this);
    SceneNode* parent = getParent();
    TessavonLayerBase* game = nullptr;
    // The game is looked for before the view is removed, since afterwards there is no parent to
    // search. The layer directly under the parent comes first, then the controls layer of the left
    // game layer.
    if (parent != nullptr) {
        game = dynamic_cast<TessavonLayerBase*>(parent->getChildByTag(kGameLayerTag));
        if (game == nullptr) {
            SceneNode* board = parent->getChildByTag(kLeftGameLayerTag);
            game = board ? dynamic_cast<TessavonLayerBase*>(board->getChildByTag(kControlsTag)) : nullptr;
        }
    }
    // These references keep the view and the game alive through the removal and the restart call.
    RefPtr<TessavonLayerBase> keepGame(game);
    removeFromParent(true);
    // With no switch operated the game goes on where it stood; otherwise it has to start again to
    // take up the new skills.
    if (!changed) {
        director()->resume();
        return;
    }
    if (game == nullptr) {
        CLSLOG("The skill filter found no game to restart with the new skills");
        return;
    }
    game->onRestartClicked(nullptr);
}
