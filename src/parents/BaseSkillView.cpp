/*
 * Common ground of the skill pages that show one learner: title, learner button, scroll view,
 * labelled switches and a report builder that alternates between summary and detail. The init
 * method stores the learner and the window size, which the later size calculations read, so it has
 * to run first. `addSkillView` then looks up the learner by login and sizes a new scroll view by
 * the height `getViewHeightForWithSections` reports, 0 in this class. Switches carry their
 * database row in the tag, which leads a change back to the stored setting. Leaving the page drops
 * the learner and the scroll view.
 */
#include "parents/BaseSkillView.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/PersonalDataMask.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/models/ResultTypeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentResultTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ControlSwitch.h"
#include "engine/GradientLayer.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "parents/DetailReportBuilder.h"
#include "parents/LearnerSkillPage.h"
#include "parents/SummaryReportBuilder.h"
#include "screens/learners/SelectUserDelegate.h"
#include "screens/learners/SelectUserLayer.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"
#include "ui/NativeAlert.h"
#include "ui/widgets/IconWithText.h"

namespace {

const char* const kParent = "Parent";
const char* const kUnknown = "Unknown";
// A long skill name used purely for measuring; its size stands for the space a skill name takes.
const char* const kReferenceSkillName = "Comparing Fractions with different numerators and denominators";
const int kLabelCharacters = 47;
// 153 of 255 is 60 percent opacity, used for the text beside a switch that is off.
const std::uint8_t kDimmed = 153;
const char* const kSetupErrorMessage =
    "Opps, looks like something is really wrong with your setup.  Try opening this screen again, if the problem persists, consider reinstalling the app.  Sorry for the inconvenience.";

// The page's panels leave this margin on either side, in design points of a
// 768-point-high window.
float sideMargin(float H) { return 60.0f * H / 768.0f; }

// Builds a label only to measure it; it is not added to a node. Null text is measured as empty
// text.
SizeF labelSize(BoxedString* text, float fontSize) {
    TextLabel* label = TextLabel::create(text ? text->text() : std::string(), FontUtil::headerFont()->text(), fontSize);
    return label->getContentSize();
}

// `ReportBuilder` is handled through its own pointer type, so reference counting needs this cast
// to the counted side. A null builder gives null.
RefCounted* asObject(ReportBuilder* builder) { return dynamic_cast<RefCounted*>(builder); }

}  // namespace

// `onExit` already drops the learner and the scroll view, but a page that was never entered still
// holds its learner here. The report builder is kept across `onExit` and released here.
BaseSkillView::~BaseSkillView() {
    releaseStudent();
    releaseReportBuilder();
    assignRetained(scrollView_, static_cast<ScrollView*>(nullptr));
}

bool BaseSkillView::init() { return TessavonLayerBase::init(); }

void BaseSkillView::releaseStudent() {
    assignRetained(studentId_, static_cast<BoxedInteger*>(nullptr));
    assignRetained(studentLogin_, static_cast<BoxedString*>(nullptr));
}

bool BaseSkillView::
    initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
        BoxedInteger* studentId, BoxedString* studentLogin, const PointF& backgroundPosition,
        const SizeF& backgroundContentSize, bool hideChangeStudentControl) {
    window_ = SceneDirector::getInstance()->getWinSize();
    assignRetained(studentId_, studentId);
    assignRetained(studentLogin_, studentLogin);
    backgroundPosition_ = backgroundPosition;
    backgroundContentSize_ = backgroundContentSize;
    hideChangeStudentControl_ = hideChangeStudentControl;
    return true;
}

// ---- entering and leaving

void BaseSkillView::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    // Row labels get their height from this factor in `getLabelXOffsetFontSizeItalicsLabelWidth`,
    // so they should be built after the page is entered or after the factor is set some other way.
    labelHeightFactor_ = 1.5f;
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create(kParent), getTrackerAction(),
                                                             BoxedString::create(kUnknown));
    tracker->logMoveToStageWithInfoWithParameters(getTrackerAction(), nullptr, nullptr);
}

void BaseSkillView::onExit() {
    // Holds the page until the method ends, in case the steps below drop the last other reference
    // to it.
    RefPtr<BaseSkillView> keep(this);
    TessavonLayerBase::onExit();
    setUserInteractionEnabled(false);
    cleanupScrollView();
    // From here on id and login are null until the init method sets them again.
    releaseStudent();
}

// ---- the report builder

void BaseSkillView::releaseReportBuilder() {
    // The pointer is cleared along with the reference, so a second call does nothing.
    if (RefCounted* object = asObject(reportBuilder_)) object->release();
    reportBuilder_ = nullptr;
}

void BaseSkillView::resetReportBuilder() {
    releaseReportBuilder();
    // With no builder left, the toggle picks the summary, whatever was shown before.
    toggleReportBuilder();
}

// The sequence is none, summary, detail, summary and so on. The kind of the current builder is
// read before it is released, and the new one is retained before it is stored.
void BaseSkillView::toggleReportBuilder() {
    ReportBuilder* next = nullptr;
    if (reportBuilder_ == nullptr || reportBuilder_->isDetailed()) {
        next = SummaryReportBuilder::create();
    } else {
        next = DetailReportBuilder::create();
    }
    if (RefCounted* object = asObject(next)) object->retain();
    releaseReportBuilder();
    reportBuilder_ = next;
}

// ---- sizes

bool BaseSkillView::isTablet() { return TessavonUtil::getSharedInstance()->isTablet(); }

int BaseSkillView::getFontSize() {
    // The cast cuts off the fraction: a medium size of 32 gives 22 on a tablet (22.4) and 24 on a
    // phone.
    return static_cast<int>(static_cast<float>(FontUtil::mediumFontSize()) * (isTablet() ? 0.7f : 0.75f));
}

float BaseSkillView::getTopicMultiplicationFactor() { return isTablet() ? 1.5f : 2.2f; }

float BaseSkillView::getSkillMultiplicationFactor() { return isTablet() ? 1.8f : 2.0f; }

// The height kept free of the scroll view. In a window 768 high it is 230.4 with the learner
// button and 102.4 when that control is hidden.
float BaseSkillView::getYOffset() { return hideChangeStudentControl_ ? window_.height / 7.5f : 0.3f * window_.height; }

float BaseSkillView::getSwitchOffset() { return isTablet() ? 5.0f : 0.0f; }

BoxedString* BaseSkillView::getPageThinFont() { return FontUtil::latoRegularFont(); }

// Measures fixed texts in the current language instead of the learner's own data, so the sizes are
// the same for each learner. The skill name gets 30 percent extra height: a label 20 high counts
// as 26.
void BaseSkillView::initializeReferenceLabels() {
    referenceAccuracySize_ = labelSize(NSLocalizedString2("100 %%"), static_cast<float>(getFontSize()));
    const SizeF skillName = labelSize(NSLocalizedString2(kReferenceSkillName), static_cast<float>(getFontSize()));
    referenceSkillNameSize_ = SizeF(skillName.width, 1.3f * skillName.height);
    referenceHeaderSize_ = labelSize(NSLocalizedString2(kReferenceSkillName), static_cast<float>(FontUtil::smallFontSize()));
}

GradientLayer* BaseSkillView::getGradientFor(StudentSkillState state) {
    ColorRgb color(236, 240, 241);  // the skill panel's own background
    switch (static_cast<int>(state)) {
        case kStudentSkillStateDoingWell:
            color = ColorRgb(26, 188, 156);
            break;
        case kStudentSkillStateStruggling:
            color = ColorRgb(255, 162, 96);
            break;
        case kStudentSkillStateNotStarted:
            color = ColorRgb(208, 213, 218);
            break;
        // Other states keep the panel's background colour, so their layer does not stand out.
        default:
            break;
    }
    // Both ends have the same colour, which makes the gradient a flat fill.
    GradientLayer* layer = GradientLayer::create(ColorRgba(color, 255), ColorRgba(color, 255));
    // In a 1024 by 768 window the margin is 60 on either side, so the layer is 904 wide and its x
    // position is 452.
    const float width = window_.width - 2.0f * sideMargin(window_.height);
    layer->setPosition(PointF((window_.width - 2.0f * sideMargin(window_.height)) / 2.0f, 50.0f));
    layer->setContentSize(SizeF(width, 100.0f));
    return layer;
}

// ---- title and learner button

TextLabel* BaseSkillView::createReportTypePrefix(BoxedString* title) {
    // The former title goes first, so repeated calls replace it instead of stacking labels under
    // one tag.
    removeChildByTag(kTitleTag);
    TextLabel* label = TextLabel::create(title ? title->text() : std::string(), FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::largeFontSize()));
    label->setTag(kTitleTag);
    label->setTextColor(ColorRgba::WHITE);
    label->enableOutline(ColorRgba::BLACK,
                         static_cast<int>(2.0f * TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor()));
    const float width = label->getContentSize().width;
    // Half the width is added so that the text's left edge stays at a twentieth of the window
    // however long the title is. For a window 1024 wide and a label 300 wide, x is 51.2 + 150 =
    // 201.2.
    label->setPosition(PointF(window_.width / 20.0f + width / 2.0f, backgroundPosition_.y +
                                                                       backgroundContentSize_.height / 2.0f -
                                                                       window_.width / 15.0f));
    addChild(label);
    return label;
}

void BaseSkillView::addStudentNameButton(BoxedString* title) {
    // With the control hidden, the title is not created here either.
    if (hideChangeStudentControl_) return;
    TextLabel* prefix = createReportTypePrefix(title);
    removeChildByTag(kStudentNameButtonTag);

    BoxedString* shown = LearnerSkillPage::shownFirstName(studentId_);
    // The place depends on the finished title's width, so the title has to be created before the
    // button.
    const PointF place(prefix->getPositionX() + prefix->getContentSize().width / 2.0f + window_.width / 8.0f,
                       prefix->getPositionY());
    IconWithText* button = IconWithText::create()->init4(
        shown, FontUtil::latoBlackFont(), FontUtil::equivalentFontSizeForDevice(44.0f), place, kStudentNameButtonTag,
        TessavonColor::whiteColor(), TessavonColor::blackColor(), 1.0f, BoxedString::create("student-Button"),
        BoxedString::create("Assets/image/tessavon/report/%s.png"));
    if (TextLabel* label = button->getLabel()) label->enableOutline(ColorRgba::BLACK, 3);
    Sprite* icon = button->getIconSprite();
    // The height check protects the division below.
    if (icon != nullptr && icon->getContentSize().height > 0.0f) {
        const SizeF iconSize = icon->getContentSize();
        // Scales the icon to a fixed share of the window height: on a tablet 768 high, an icon 100
        // high gets 76.8 / 100 = 0.768.
        const float scale = (isTablet() ? window_.height / 10.0f : window_.height / 8.5f) / iconSize.height;
        const float labelWidth = button->getLabel() ? button->getLabel()->getContentSize().width : 0.0f;
        // A label wider than the scaled icon is shrunk to 98 percent of the icon's width. With the
        // icon 153.6 wide and the label 300, the factor is about 0.5; a narrower label keeps 1.
        const float labelScale =
            labelWidth > scale * iconSize.width ? 0.98f * scale * iconSize.width / labelWidth : 1.0f;
        button->updateIconScaleAndLabelScale(scale, labelScale);
    }
    button->updateIconOpacityAndLabelOpacity(180.0f / 255.0f, 1.0f);
    button->setTouchToggleSelector(selector_object(BaseSkillView::selectUserPopupIsTouchStarted));
    button->setTouchSelectorTarget(this);
    button->setTag(kStudentNameButtonTag);
    addChild(button, 1);
}

void BaseSkillView::selectUserPopupIsTouchStarted(RefCounted* touchPhase) {
    auto* phase = dynamic_cast<BoxedInteger*>(touchPhase);
    // Only an integer phase above zero counts, and only while the page accepts input.
    if (phase == nullptr || phase->getValue() <= 0 || !getUserInteractionEnabled()) return;
    auto* delegate = dynamic_cast<SelectUserDelegate*>(getParent());
    if (delegate == nullptr) {
        // Only a host that takes the choice (the parents' area) can change the learner.
        CLSLOG("The skill page's host takes no learner choice: the learner stays");
        return;
    }
    playSound(BoxedString::create(kBleepSound));
    // The picker reports to the page's parent, not to this page, so the parent carries out the
    // change of learner.
    Scene* picker = SelectUserLayer::sceneExceptStudentAndTitleCanDeleteStudents(
        delegate, nullptr, NSLocalizedString2("Change Learner"), false);
    if (picker != nullptr) SceneDirector::getInstance()->pushScene(picker);
}

// Checks that the learner still exists in the store before the page is prepared. Otherwise the
// user sees an alert and the scene is popped, but only with another scene beneath it, so the last
// one stays.
void BaseSkillView::showParentView() {
    if (FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(studentId_) != nullptr) {
        cleanupScrollView();
        initializeReferenceLabels();
        return;
    }
    NativeAlert::show(getLocaleText("Unknown Error"), getLocaleText(kSetupErrorMessage), getLocaleText("Ok"));
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getStackDepth() > 1) director->popScene();
}

// ---- the scroll view

void BaseSkillView::cleanupScrollView() {
    // Makes the method repeatable: exit, rebuild and `showParentView` may call it in any order.
    if (scrollView_ == nullptr) return;
    scrollView_->setTouchEnabled(false);
    scrollView_->removeFromParent();
    assignRetained(scrollView_, static_cast<ScrollView*>(nullptr));
}

void BaseSkillView::addSkillView() { addSkillViewWithStyle(); }

void BaseSkillView::addSkillViewWithStyle() {
    // The lookup uses the login, while `showParentView` checks by entity id.
    StudentModel* student = FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(studentLogin_);
    cleanupScrollView();
    assignRetained(scrollView_, ScrollView::create());
    initializeReferenceLabels();
    // An unknown learner still gets an attached scroll view, with content height 0, so later code
    // finds `scrollView_` set.
    if (student == nullptr) {
        CLSLOG("The skill page of %s stays empty: the learner is not in the store",
               PersonalDataMask::name(studentLogin_ ? studentLogin_->text() : std::string()).c_str());
        setupScrollViewForHeight(0.0f);
        return;
    }
    setupScrollViewForHeight(getViewHeightForWithSections(student, RefArray::create()));
}

// The base has no content of its own; a page with skills has to supply its real height, or nothing
// scrolls.
float BaseSkillView::getViewHeightForWithSections(StudentModel*, RefArray*) { return 0.0f; }

void BaseSkillView::setupScrollViewForHeight(float height) {
    if (scrollView_ == nullptr) return;
    scrollView_->setPosition(PointF(0.0f, 0.0f));
    // The visible part ends below the header area, while the inner container takes the full
    // content height. In a 1024 by 768 window with the learner button, 537.6 points are visible,
    // and content 900 high scrolls within them.
    scrollView_->setContentSize(SizeF(window_.width, window_.height - getYOffset()));
    scrollView_->setInnerContainerSize(SizeF(window_.width, height));
    scrollView_->setDirection(ScrollView::Direction::VERTICAL);
    scrollView_->setBounceEnabled(true);
    scrollView_->setTouchEnabled(true);
    scrollView_->setScrollBarEnabled(true);
    scrollView_->setTag(kScrollViewTag);
    // A view that is already attached is only resized, so this may be called again once the real
    // height is known.
    if (scrollView_->getParent() == nullptr) addChild(scrollView_);
}

// ---- labelled switches

TextLabel* BaseSkillView::getLabelXOffsetFontSizeItalicsLabelWidth(BoxedString* text, float x, float fontSize,
                                                                  bool thinFont, float labelWidth) {
    // Cuts the text to the 47-character limit before the label is made; null text becomes an empty
    // label.
    BoxedString* cut = TessavonUtil::getSharedInstance()->trimToLength(text ? text : BoxedString::create(),
                                                                       kLabelCharacters);
    BoxedString* font = thinFont ? getPageThinFont() : FontUtil::latoBoldFont();
    TextLabel* label = TextLabel::create(cut->text(), font->text(), fontSize);
    label->setTextColor(ColorRgba::BLACK);
    label->setPosition(PointF(x, 0.0f));
    // Anchored at the left middle, so x is the text's left edge and labels of different lengths
    // line up.
    label->setAnchorPoint(PointF(0.0f, 0.5f));
    // With the factor 1.5 set in `onEnter`, the label box is 2.5 rows high, which leaves room for
    // wrapped text.
    label->setDimensions(labelWidth, rowHeight() * (labelHeightFactor_ + 1.0f));
    return label;
}

ControlSwitch* BaseSkillView::getSwitchWithTagReferenceLabelXOffsetSwitchSelectorWithIsOnWithIsEnabled(
    int tag, SceneNode* label, float xOffset, SelectorObject selector, bool isOn, bool isEnabled) {
    ControlSwitch* control = TessavonUtil::getSharedInstance()->createControlSwitch();
    if (control == nullptr) return nullptr;
    // The switch is placed relative to its label; without one, the offsets count from the origin.
    const PointF at = label ? label->getPosition() : PointF();
    control->setPosition(PointF(at.x + xOffset, at.y + getSwitchOffset()));
    control->setTag(tag);
    const float width = control->getContentSize().width;
    // Fits the switch to the window width: on a tablet 1024 wide the target is 51.2, so a switch
    // 128 wide is scaled by 0.4. A switch without width keeps its scale.
    if (width > 0.0f) control->setScale((isTablet() ? window_.width / 20.0f : window_.width / 12.0f) / width);
    control->setOn(isOn);
    control->setEnabled(isEnabled);
    // The target is added after the initial state is set, so building the page does not reach the
    // selector as if the user had changed something.
    control->addValueChangedTarget(this, selector);
    return control;
}

SceneNode* BaseSkillView::
    getToggleViewWithLabelWithTagCurrentXPositionCurrentYPositionSwitchXOffsetSwitchSelectorWithIsOnWithIsEnabledWithThinFontWithLabelOffsetLabelWidth(
        BoxedString* text, int tag, float x, float y, float switchXOffset, SelectorObject selector, bool isOn,
        bool isEnabled, bool thinFont, float labelOffset, float labelWidth) {
    SceneNode* node = SceneNode::create();
    node->setPosition(PointF(x, y));
    TextLabel* label = getLabelXOffsetFontSizeItalicsLabelWidth(
        NSLocalizedString2(text ? text : BoxedString::create()), labelOffset,
        FontUtil::equivalentFontSizeForDevice(25.0f), thinFont, labelWidth);
    node->addChild(label);
    ControlSwitch* control =
        getSwitchWithTagReferenceLabelXOffsetSwitchSelectorWithIsOnWithIsEnabled(tag, label, switchXOffset, selector,
                                                                                 isOn, isEnabled);
    if (control != nullptr) {
        // The switch must be in the node before the next call, which finds the label through the
        // switch's parent.
        node->addChild(control);
        // The on state decides the dimming, not whether the switch can be operated.
        updateAlphaForIsEnabled(control, isOn);
    }
    return node;
}

void BaseSkillView::updateAlphaForIsEnabled(ControlSwitch* control, bool isEnabled) {
    SceneNode* parent = control ? control->getParent() : nullptr;
    if (parent == nullptr) return;
    // Changes the switch's siblings and skips switches themselves, so the control stays fully
    // visible while its text fades.
    for (SceneNode* child : parent->getChildren()) {
        if (dynamic_cast<ControlSwitch*>(child) == nullptr) child->setOpacity(isEnabled ? 255 : kDimmed);
    }
}

// `y` is both input and result: it moves on by one spacing for each row added, so the caller can
// continue from there. With a row height of 20 on a tablet, three rows add 90. Entries of another
// type are skipped without leaving a gap, and missing rows leave `y` unchanged.
void BaseSkillView::addStudentResultTypesViewCurrentYPositionStudentIdWithXOffset(SceneNode* node, float& y,
                                                                                   BoxedInteger* studentId, float x) {
    RefArray* rows = FacadeFactory::getSharedStudentResultTypeFacadeInstance()->findByStudentId(studentId);
    if (node == nullptr || rows == nullptr) return;
    const float topicSpacing = rowHeight() * getTopicMultiplicationFactor();
    for (RefCounted* object : *rows) {
        auto* row = dynamic_cast<StudentResultTypeModel*>(object);
        if (row == nullptr) continue;
        ResultTypeModel* type = row->getResultType();
        // A missing value counts as off, as does each number other than 1.
        const bool on = row->getIsEnabled() != nullptr && row->getIsEnabled()->getValue() == 1;
        // The tag is the row's entity id plus 1000, so row 12 gets 1012; `resultTypeSwitchChanged`
        // subtracts the same 1000, and both places must change together.
        node->addChild(
            getToggleViewWithLabelWithTagCurrentXPositionCurrentYPositionSwitchXOffsetSwitchSelectorWithIsOnWithIsEnabledWithThinFontWithLabelOffsetLabelWidth(
                type ? type->getName() : nullptr, 1000 + row->entityIdValue(), x, y, window_.width / 5.0f,
                selector_object(BaseSkillView::resultTypeSwitchChanged), on, true, true, 0.0f,
                window_.width / 1.8f));
        y += topicSpacing;
    }
}

void BaseSkillView::resultTypeSwitchChanged(RefCounted* sender) {
    auto* control = dynamic_cast<ControlSwitch*>(sender);
    if (control == nullptr) return;
    setIsAnySwitchOperated(true);
    // Turns the tag back into the row's id, 1012 into 12, and stores the switch's new state under
    // it at once.
    FacadeFactory::getSharedStudentResultTypeFacadeInstance()->updateIsEnabledForIsEnabled(
        BoxedInteger::create(control->getTag() - 1000), control->isOn());
    updateAlphaForIsEnabled(control, control->isOn());
}
