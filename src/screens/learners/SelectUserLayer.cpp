/*
 * Lets the user pick a learner from pages of buttons, add one in a pop-up or delete one behind a
 * parental gate. A tapped learner and the pop-up's OK button both lead to handleLoginIdAndGrade,
 * which finds or creates the learner and schedules the callback that closes the picker and tells
 * the delegate. addExistingUsers builds the list and sets numberOfLearners_, which decides whether
 * the pop-up opens by itself and may be closed. A non-null okButton_ marks the pop-up as open.
 * Properties must be set before the layer enters: onEnter reads them and onExit drops them.
 */
#include "screens/learners/SelectUserLayer.h"

#include <cmath>

#include "app/AppConfiguration.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/PersonalDataMask.h"
#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "app/StudentUtils.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/NineSliceSprite.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "levels/AsciiLetters.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/learners/SelectUserDelegate.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "ui/FontUtil.h"
#include "ui/NativeAlert.h"
#include "ui/widgets/CustomUIButton.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/GradeView.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/PageControl.h"

namespace SSC = SharedStringConstants;

namespace {

const char* const kValidCharacters = "abcdefghijklmnopqrstuvwxyz0123456789_";
const char* const kBleep = "Assets/audio/sounds/bleep.aac";
const char* const kStudentButtonFormat = "Assets/image/tessavon/buttons/%s";
const char* const kLoginFieldImage = "Assets/image/tessavon/controls/patch9_1.png";
const char* const kNoLearnerMessage =
    "Looks like the login id you have entered is not valid, if you are logging in for the first time then please make "
    "sure that you have a working internet connection.";
const char* const kBlankLoginMessage = "Login ID cannot be blank";
const char* const kExistingLoginMessage = "Make sure that you do not enter an existing login id";
const char* const kDeleteGateName = "parentalGateForDeleteStudent";
const int kHandButtonOpacity = 153;
const int kBackButtonRaisedZ = 1003;
const int kParentalGateZ = 10000;
const float kSelectionDelaySeconds = 0.1f;
const float kPageSnapDelaySeconds = 0.01f;
const float kKeyboardDelaySeconds = 0.5f;
const float kScrollSeconds = 1.0f;
// Some callbacks here receive the touch phase as a plain int. Reacting to this one value makes a
// press count once, not again when the finger lifts.
const int kTouchBegan = static_cast<int>(Button::TouchEventType::BEGAN);

TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
bool isTablet() { return util()->isTablet(); }
std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

void logParentEvent(BoxedString* action) {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(SSC::kAnalyticsParent, action,
                                                                                     nullptr);
}

}  // namespace

// ---- construction

SelectUserLayer* SelectUserLayer::create() { return makeAutoreleased<SelectUserLayer>(); }

SelectUserLayer* SelectUserLayer::build(SelectUserDelegate* delegate, BoxedInteger* exceptStudentId,
                                        BoxedString* title, bool canDeleteStudents) {
    SelectUserLayer* layer = create();
    if (layer == nullptr) return nullptr;
    // All of this has to be in place before the layer enters the stage, because onEnter builds the
    // list from the excluded id and the delete permission and shows the title.
    layer->setDelegate(delegate);
    layer->setTitle(title);
    layer->setExceptStudentId(exceptStudentId);
    layer->setCanDeleteStudents(canDeleteStudents);
    layer->setTag(kLayerTag);
    if (Sprite* frosted = util()->getFrostedBackgroundSprite()) {
        const SizeF window = layer->getSzWin();
        frosted->setPosition(PointF(window.width / 2.0f, window.height / 2.0f));
        layer->addChild(frosted);
    }
    return layer;
}

Scene* SelectUserLayer::sceneExceptStudentAndTitleCanDeleteStudents(SelectUserDelegate* delegate,
                                                                  BoxedInteger* exceptStudentId, BoxedString* title,
                                                                  bool canDeleteStudents) {
    Scene* scene = Scene::create();
    if (SelectUserLayer* layer = build(delegate, exceptStudentId, title, canDeleteStudents)) scene->addChild(layer, 1);
    return scene;
}

SelectUserLayer* SelectUserLayer::buildExceptStudentAndTitleCanDeleteStudentsLayer(SelectUserDelegate* delegate,
                                                                                  BoxedInteger* exceptStudentId,
                                                                                  BoxedString* title,
                                                                                  bool canDeleteStudents) {
    return build(delegate, exceptStudentId, title, canDeleteStudents);
}

SelectUserLayer* SelectUserLayer::buildLayerWithDelegateAndTitle(SelectUserDelegate* delegate, BoxedString* title) {
    return build(delegate, nullptr, title, false);
}

bool SelectUserLayer::init() { return TessavonLayerBase::init(); }

SelectUserLayer::~SelectUserLayer() {
    // Releases whatever onExit has not already dropped; its setters leave null behind, so nothing
    // is released twice. The page control and hand button are missing here because they are plain
    // pointers to children, owned by the node tree.
    for (RefCounted* held : std::initializer_list<RefCounted*>{scrollView_, loginId_, okButton_, title_,
                                                                validCharacters_, exceptStudentId_}) {
        if (held) held->release();
    }
}

// ---- properties

void SelectUserLayer::setScrollView(ScrollView* scrollView) { assignRetained(scrollView_, scrollView); }
void SelectUserLayer::setLoginId(CustomUIEditBox* field) { assignRetained(loginId_, field); }
void SelectUserLayer::setOkButton(IconWithText* button) { assignRetained(okButton_, button); }
void SelectUserLayer::setTitle(BoxedString* title) { assignRetained(title_, title); }
void SelectUserLayer::setValidCharacters(BoxedString* characters) { assignRetained(validCharacters_, characters); }
void SelectUserLayer::setExceptStudentId(BoxedInteger* studentId) { assignRetained(exceptStudentId_, studentId); }

void SelectUserLayer::editBoxReturn(EditBox*) {}

// ---- life cycle

void SelectUserLayer::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    // The order matters. The list comes first because it counts the learners for the prompt at the
    // end, and the title follows the hand button because it takes its height from it. An embedded
    // picker leaves out the New button, the way back and the title.
    addExistingUsers();
    setValidCharacters(BoxedString::create(kValidCharacters));
    if (!embedded_) {
        addNewUserButton();
        addHandButton();
        addTitleZTag(title_, 1, kListTitleTag);
    }
    promptNewUserIfNeeded();
}

void SelectUserLayer::onExit() {
    // Both listeners hold a bare pointer to this layer, so they are cut before the base class
    // takes the children down.
    if (scrollView_) {
        scrollView_->setScrollListener(nullptr);
        scrollView_->setTouchListener(nullptr);
    }
    TessavonLayerBase::onExit();
    // The edit box also points back to this layer as its delegate and could outlive it if
    // something else holds it.
    if (loginId_) loginId_->setDelegate(nullptr);
    setScrollView(nullptr);
    setLoginId(nullptr);
    setOkButton(nullptr);
    setTitle(nullptr);
    setValidCharacters(nullptr);
    setExceptStudentId(nullptr);
    // The base removed every child.
    pageControl_ = nullptr;
    handButton_ = nullptr;
}

int SelectUserLayer::handButtonY() const {
    const int H = static_cast<int>(getSzWin().height);
    // Places the button a little under 6 per cent below the top: a height of 1000 gives 1000 -
    // floor(58.59) = 942.
    return static_cast<int>(static_cast<float>(H) - std::floor(static_cast<float>(H) * 4.5f / 76.8f));
}

void SelectUserLayer::addHandButton() {
    handButton_ = setupHandButton(handButtonY());
    if (handButton_) handButton_->setOpacity(kHandButtonOpacity);
}

void SelectUserLayer::addTitleZTag(BoxedString* title, int z, int tag) {
    const SizeF window = getSzWin();
    TextLabel* label = TextLabel::create(textOf(title), FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::largeFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setOpacity(255);
    // Lines the title up with the hand button; without one it sits a tenth of the height below the
    // top, at 900 in a window 1000 high.
    const float y = handButton_ ? handButton_->getPositionY() : window.height - window.height / 10.0f;
    label->setPosition(PointF(window.width / 2.0f, y));
    addChild(label, z, tag);
}

void SelectUserLayer::promptNewUserIfNeeded() {
    // The left-out learner is not counted, so the pop-up also opens when that learner is the only
    // one in the store. The boxed 1 takes the place of the press argument a button would pass,
    // which showAddPlayerPopup tests first.
    if (numberOfLearners_ == 0) showAddPlayerPopup(BoxedInteger::create(1));
}

void SelectUserLayer::addNewUserButton() {
    const SizeF window = getSzWin();
    const int W = static_cast<int>(window.width);
    const int H = static_cast<int>(window.height);
    IconWithText* button = IconWithText::create()->init2(
        NSLocalizedString2("New"), FontUtil::buttonFont(), static_cast<float>(util()->unitToFontSize(0.3f)),
        PointF(static_cast<float>(W / 2), static_cast<float>(H / 7)), kNewButtonTag, TessavonColor::blackColor(),
        BoxedString::create("button8"), BoxedString::create("%s.png"));
    Sprite* icon = button->getIconSprite();
    // The icon is scaled to a seventh of the window height on tablets and a fifth elsewhere. On a
    // tablet 700 high the target is 100, so an icon 200 high gets scale 0.5. A missing or flat
    // icon keeps scale 1.
    const float target = std::floor(window.height / (isTablet() ? 7.0f : 5.0f));
    const float height = icon ? icon->getContentSize().height : 0.0f;
    button->updateIconScaleAndLabelScale(height > 0.0f ? target / height : 1.0f, 1.0f);
    if (TextLabel* label = button->getLabel()) {
        label->setTextColor(ColorRgba::WHITE);
        label->enableOutline(ColorRgba::BLACK, isTablet() ? 2 : 1);
    }
    button->setLabelOffset(PointF(0.0f, window.height / 78.6f));
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector_object(SelectUserLayer::showAddPlayerPopup));
    button->addToParentZ(this, 2);
}

// ---- the learner list

int SelectUserLayer::learnersPerPage() const { return isTablet() ? 4 : 2; }

bool SelectUserLayer::isLeftOut(StudentModel* student) const {
    // With no excluded id set, nobody is left out.
    return exceptStudentId_ != nullptr && student != nullptr &&
           student->entityIdValue() == exceptStudentId_->getValue();
}

BoxedString* SelectUserLayer::getStudentNameBackgroundImageColor(int index) {
    static const char* const kColours[] = {"button1", "button3", "button4", "button6"};
    // The second modulo keeps negative indices in range: -1 gives 3 and so "button6", while 5
    // gives 1 and so "button3".
    return BoxedString::create(kColours[((index % 4) + 4) % 4]);
}

BoxedString* SelectUserLayer::imageFromIcon(BoxedString* imageName) {
    return BoxedString::format(kStudentButtonFormat, textOf(imageName).c_str());
}

void SelectUserLayer::addExistingUsers() {
    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    RefArray* learners = FacadeFactory::getSharedStudentFacadeInstance()->fetchAllStudents();
    numberOfLearners_ = learners ? static_cast<int>(learners->count()) : 0;
    if (learners != nullptr) {
        for (RefCounted* entry : *learners) {
            // The count must match the buttons placed further down, which skip the same learner.
            // It is lowered once, and the loop stops at the first match.
            if (isLeftOut(dynamic_cast<StudentModel*>(entry))) {
                --numberOfLearners_;
                break;
            }
        }
    }
    const int perPage = learnersPerPage();
    // Rounds up, so 5 learners at 4 per page need (5 + 3) / 4 = 2 pages. No learners give 0 pages.
    const int pages = (numberOfLearners_ + perPage - 1) / perPage;

    ScrollView* scrollView = ScrollView::create();
    scrollView->setPosition(PointF(0.0f, H / 3.0f));
    scrollView->setContentSize(SizeF(W, 2.0f * H / 3.0f));
    scrollView->setInnerContainerSize(SizeF(W * static_cast<float>(pages), 2.0f * H / 3.0f));
    scrollView->setDirection(ScrollView::Direction::HORIZONTAL);
    scrollView->setBounceEnabled(true);
    scrollView->setTouchEnabled(true);
    scrollView->setScrollBarEnabled(false);
    // These callbacks capture the layer without holding a reference, which would otherwise tie the
    // layer and its own child together. In return onExit and refreshLearnerList have to clear
    // them.
    scrollView->setScrollListener([this](ScrollView*, ScrollView::EventType) { scrollViewDidScroll(); });
    scrollView->setTouchListener(
        [this](ScrollView*, ScrollView::TouchEventType type) { onScrollTouchHandle(static_cast<int>(type)); });
    setScrollView(scrollView);

    PageControl* pageControl = PageControl::create();
    pageControl->setPosition(PointF(W / 2.0f, H / 3.0f));
    pageControl->setAnchorPoint(PointF(0.5f, 1.0f));
    pageControl->setContentSize(SizeF(W, H / 15.0f));
    pageControl->setNumberOfPages(pages);
    pageControl->setCurrentPage(0);
    pageControl_ = pageControl;

    Session* session = Session::getSharedInstance();
    // With nobody logged in, the session starts for the first learner in the store, even if that
    // one is left out of the list.
    if (learners != nullptr && !learners->empty() && !session->isStudentLoggedIn()) {
        session->beginSessionFor(learners->atAs<StudentModel>(0));
    }

    const float buttonWidth = std::floor(W / (isTablet() ? 6.0f : 5.0f));
    // Heights are measured upwards from the page's bottom, so places 0 and 1 form the lower row. A
    // tablet 1000 high gets rows at 125 and 400. Elsewhere a page holds two learners and the
    // second height is not used.
    const float rowY[2] = {std::floor(std::floor(H) / (isTablet() ? 8.0f : 6.0f)), std::floor(std::floor(H) / 2.5f)};
    int shown = 0;
    SceneNode* page = nullptr;
    if (learners != nullptr) {
        for (RefCounted* entry : *learners) {
            auto* learner = dynamic_cast<StudentModel*>(entry);
            if (learner == nullptr || isLeftOut(learner)) continue;
            // Splits the running number into page and place: with 4 per page, number 5 is place 1
            // on page 1. That page node starts one window width to the right, and place 1 sits at
            // three quarters of the width.
            const int place = shown % perPage;
            if (place == 0) {
                page = SceneNode::create();
                page->setPosition(PointF(W * static_cast<float>(shown / perPage), 0.0f));
                page->setContentSize(SizeF(W, 2.0f * H / 3.0f));
                scrollView->addChild(page, 0);
            }
            const float x = std::floor(std::floor(W) * (place % 2 == 0 ? 1.0f : 3.0f) * 0.25f);
            const float y = place < 2 ? rowY[0] : rowY[1];
            BoxedString* colour = getStudentNameBackgroundImageColor(shown);
            // Counted before the button is made, so a learner whose picture is missing leaves a
            // gap. Otherwise the next learner would take the same place, and at place 0 a second
            // page node would be added on top of the first.
            ++shown;
            CustomUIButton* button = CustomUIButton::create(BoxedString::format("%s.png", colour->text().c_str()));
            if (button == nullptr) {
                CLSLOG("No button image for learner %s", PersonalDataMask::name(textOf(learner->getLogin())).c_str());
                continue;
            }
            button->setPosition(PointF(x, y));
            button->setBackgroundFrame(RectF(0.0f, W / 40.0f, buttonWidth, std::floor(2.0f * buttonWidth / 3.0f)));
            BoxedString* name = util()->getDisplayStudentName(learner->getFirstname(), 11);
            button->setBackgroundImageForState(imageFromIcon(BoxedString::format("%s.png", colour->text().c_str())),
                                               name, FontUtil::buttonFont(), util()->unitToFontSize(0.3f),
                                               [this](RefCounted* sender) { handleLogin(sender); });
            // The login is what identifies the learner later; handleLogin and deleteStudent read
            // it back from here. The visible name is shortened for display and cannot serve for
            // that.
            button->setLocalUserData(learner->getLogin());
            if (canDeleteStudents_) {
                button->addDeleteButtonWithCallBackTargetWithCallBackSelectorSize(
                    this, selector_object(SelectUserLayer::onDeleteStudentRequested), W / 20.0f);
            }
            page->addChild(button);
        }
    }

    // On the first build the hand button does not exist yet, so the list goes to 0. On a rebuild
    // the old button is still there and lends its order.
    const int z = handButton_ ? handButton_->getLocalZOrder() : 0;
    addChild(scrollView, z);
    addChild(pageControl, z);
    // Inner width over window width, so two pages give 2. onScrollTouchHandle relies on it to turn
    // page numbers into percentages.
    pagesRatio_ = W > 0.0f ? scrollView->getInnerContainerSize().width / W : 0.0f;
}

// ---- paging

void SelectUserLayer::onScrollTouchHandle(int touchType) {
    if (scrollView_ == nullptr) return;
    const float W = getSzWin().width;
    const float innerX = scrollView_->getInnerContainerPosition().x;
    if (touchType == static_cast<int>(ScrollView::TouchEventType::BEGAN)) {
        // The inner container moves to negative x as the user pages forward, and this rounds to
        // the nearest page, counted from 0. With a width of 1000, x -400 gives floor(-0.1) + 1 = 0
        // and x -600 gives floor(0.1) + 1 = 1.
        touchStartPage_ = std::floor((std::fabs(innerX) - W / 2.0f) / W) + 1.0f;
        touchStartX_ = innerX;
        return;
    }
    // A ratio of 1 means a single page: there is nowhere to go, and the division below would be by
    // zero.
    if (touchType != static_cast<int>(ScrollView::TouchEventType::ENDED) || pagesRatio_ == 1.0f) return;
    const float direction = innerX < touchStartX_ ? 1.0f : -1.0f;
    // Content dragged to the left means the next page. With three pages, going on from page 0
    // gives 1 / 2 x 100 = 50 per cent, the middle page. Going on from page 2 gives 150, which
    // scrollToPercentage cuts to 100.
    const float percent = (touchStartPage_ + direction) / (pagesRatio_ - 1.0f) * 100.0f;
    // The scroll runs after a short delay, once this callback has returned, and the captured
    // reference keeps the layer alive until then.
    RefPtr<SelectUserLayer> self(this);
    runAction(SequenceStep::create(
        {DelayStep::create(kPageSnapDelaySeconds), CallStep::create([self, percent]() { self->scrollToPercentage(percent); })}));
}

void SelectUserLayer::scrollToPercentage(float percent) {
    if (percent < 0.0f) percent = 0.0f;
    if (percent > 100.0f) percent = 100.0f;
    CLSLOG("Actual Move with percentage: %f", percent);
    if (scrollView_) scrollView_->scrollToPercentHorizontal(percent, kScrollSeconds, true);
}

int SelectUserLayer::getCurrentScrollPage() const {
    if (scrollView_ == nullptr) return 0;
    const float W = getSzWin().width;
    // Same rounding as at the start of a touch, so the page indicator changes when a page is more
    // than half in view.
    return static_cast<int>(std::floor((std::fabs(scrollView_->getInnerContainerPosition().x) - W / 2.0f) / W) + 1.0f);
}

void SelectUserLayer::scrollViewDidScroll() {
    if (pageControl_) pageControl_->setCurrentPage(getCurrentScrollPage());
}

// ---- choosing a learner

void SelectUserLayer::handleLogin(RefCounted* sender) {
    // Ignores further taps while a choice is under way. The mark stays set after a success,
    // through the delay before the picker closes; handleLoginIdAndGrade clears it when it gets no
    // learner.
    if (loginInProgress_) return;
    auto* node = dynamic_cast<SceneNode*>(sender);
    // The sender is a child of the learner's button, so the login is found one level up, on the
    // parent.
    auto* button = node ? dynamic_cast<CustomUIButton*>(node->getParent()) : nullptr;
    auto* login = button ? dynamic_cast<BoxedString*>(button->getLocalUserData()) : nullptr;
    if (login == nullptr) return;
    // Another app may have deleted the learner since the list was built:
    // logging it in would make it again and undo that deletion.
    if (FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(login) == nullptr) {
        CLSLOG("The learner %s is no longer in the store: the list is refreshed",
               PersonalDataMask::name(login->text()).c_str());
        // A null learner brings up the "Try Again" alert and returns before anything is scheduled
        // for the delegate.
        studentInformationAvailable(nullptr);
        refreshLearnerList();
        return;
    }
    loginInProgress_ = true;
    // No grade is picked on this path, so 0 is passed; the add pop-up passes the grade selected
    // there.
    handleLoginIdAndGrade(login, 0);
}

bool SelectUserLayer::handleLoginIdAndGrade(BoxedString* login, int gradeId) {
    RefPtr<SelectUserLayer> keep(this);
    util()->playSound(BoxedString::create(kBleep));
    StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(login, gradeId);
    // This merely schedules the callback to the delegate. The configuration update further down
    // runs straight away, so it is done before the delegate receives the learner.
    studentInformationAvailable(learner);
    if (learner == nullptr) {
        loginInProgress_ = false;
        return false;
    }
    StudentUtils::updateAppConfigurationForNewStudent(gradeId, learner);
    return true;
}

void SelectUserLayer::studentInformationAvailable(StudentModel* student) {
    if (student == nullptr) {
        NativeAlert::show(getLocaleText("Try Again"), getLocaleText(kNoLearnerMessage), "Ok");
        return;
    }
    if (student->getIsNew()) {
        GradeModel* grade = student->getGrade();
        EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
            SSC::kAnalyticsSetup, SSC::kAnalyticsCreateStudent, grade ? grade->getName() : nullptr);
    }
    // Without a delegate nothing is scheduled, and the picker stays open.
    if (delegate_ != nullptr) {
        performSelectorWithObjectAfterDelay(selector_object(SelectUserLayer::studentSelectedCallback), student,
                                            kSelectionDelaySeconds);
    }
}

void SelectUserLayer::studentSelectedCallback(RefCounted* student) {
    // Closing the picker can drop the last other reference to this layer, and delegate_ is still
    // read afterwards.
    RefPtr<SelectUserLayer> keep(this);
    // The picker closes before the delegate is told. In the other order, a scene pushed by the
    // delegate would be the one that gets popped.
    onActualQuit();
    if (delegate_ != nullptr) delegate_->studentSelected(dynamic_cast<StudentModel*>(student));
}

void SelectUserLayer::onActualQuit() {
    // An embedded picker has no scene of its own, so popping would take away its host.
    if (embedded_) return;
    SceneDirector* director = SceneDirector::getInstance();
    director->pause();
    director->resume();
    // Pops only while another scene lies beneath to return to.
    if (director->getStackDepth() >= 2) director->popScene();
}

void SelectUserLayer::onQuitClicked(RefCounted*, int touchPhase) {
    if (touchPhase != kTouchBegan) return;
    RefPtr<SelectUserLayer> keep(this);
    util()->playBleep();
    // The delegate decides whether the picker may close; with no delegate the button does nothing
    // beyond the sound.
    if (delegate_ != nullptr && delegate_->studentSelectionCanceled()) onActualQuit();
}

// ---- adding a learner

void SelectUserLayer::showAddPlayerPopup(RefCounted* pressed) {
    if (!IconWithText::isTouchStarted(pressed)) return;
    // This guards against a second set of fields and buttons. _helpOk_ resets okButton_, after
    // which the pop-up can open again.
    if (okButton_ != nullptr) return;  // already open
    CLSLOG("Showing Add Player Popup!");
    util()->playBleep();
    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    // The text field has to come first, because addGrades places the grades below it and then fits
    // its width to theirs.
    addLoginTextField();
    addGrades();
    IconWithText* ok = setupOkButton(PointF(W / 1.1f, H / 1.32f));
    ok->setTouchSelector(nullptr);
    ok->setTouchToggleSelector(selector_object(SelectUserLayer::_dismissButtonClicked_2));
    setOkButton(ok);
    addPopupContainerCtrlsPositionButtonPositionBackgroundSprite(nullptr, PointF(W / 2.0f, H / 2.0f),
                                                                 ok->getIconPosition(),
                                                                 util()->getFrostedBackgroundSprite());
    hideNativeControls();
    // hideNativeControls has just hidden the hand button. When the source app's details are
    // available it is shown again and raised, so that the way back stays in reach above the
    // pop-up.
    if (tessavon::configuration::AppConfiguration::getInstance()->isSourceAppDetailAvailable() && handButton_) {
        handButton_->setVisible(true);
        handButton_->setLocalZOrder(kBackButtonRaisedZ);
    }
    addTitleZTag(NSLocalizedString2("Add New Learner"), kPopupZ, kPopupTitleTag);
}

void SelectUserLayer::addLoginTextField() {
    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    NineSliceSprite* background = NineSliceSprite::create(kLoginFieldImage);
    CustomUIEditBox* field = CustomUIEditBox::create(SizeF(2.0f * W / 3.0f, H / 12.0f), background, nullptr, nullptr);
    field->setPosition(PointF(W / 20.0f, H / 1.32f));
    field->setAnchorPoint(PointF(0.0f, 0.5f));
    field->setInputMode(EditBox::InputMode::SINGLE_LINE);
    field->setInputFlag(EditBox::InputFlag::SENSITIVE);
    field->setColor(ColorRgb::WHITE);
    field->setFontColor(ColorRgb::BLACK);
    field->setPlaceHolder(getLocaleText("New Player's Name"));
    const float fontSize = static_cast<float>(util()->unitToFontSize(0.25f));
    field->setPlaceholderFontSize(fontSize);
    field->setFontSize(fontSize);
    field->setDelegate(this);
    // An earlier field leaves the screen before the setter lets go of it, so two fields never lie
    // on top of each other.
    if (loginId_ && loginId_->getParent()) loginId_->removeFromParent(true);
    setLoginId(field);
    addChild(field, kPopupZ);
    performSelectorWithObjectAfterDelay(selector_void(SelectUserLayer::showKeyboard), kKeyboardDelaySeconds);
}

void SelectUserLayer::showKeyboard() {
    // The call arrives half a second after the field was added, and the pop-up may have closed in
    // between.
    if (loginId_) loginId_->openKeyboard();
}

void SelectUserLayer::addGrades() {
    const float H = getSzWin().height;
    GradeModel* grade = dynamic_cast<GradeModel*>(
        FacadeFactory::getSharedGradeFacadeInstance()->findByEntityId(BoxedInteger::create(kDefaultGradeId)));
    GradeView* grades = GradeView::create();
    if (grades == nullptr) return;
    PointF position;
    if (loginId_) {
        // Starts a tenth of the window height below the field's lower edge. In a window 1000 high
        // the field is centred at about 757.6 and 83.3 high, so the grades go to about 757.6 -
        // 41.7 - 100 = 615.9.
        position = PointF(loginId_->getPositionX(),
                          loginId_->getPositionY() - loginId_->getContentSize().height / 2.0f - H / 10.0f);
    }
    grades->init(position, grade);
    grades->setTag(kGradeViewTag);
    grades->setPositionX(0.0f);
    // The new view has its tag but is not yet a child, so this removes just the earlier one.
    // loginButtonClicked finds the view by this tag and must not meet an old selection.
    removeChildByTag(kGradeViewTag, true);
    addChild(grades, kPopupZ);
    if (loginId_) loginId_->setContentSize(SizeF(grades->getWidth(), loginId_->getContentSize().height));
}

void SelectUserLayer::_dismissButtonClicked_2(RefCounted* pressed) {
    if (!IconWithText::isTouchStarted(pressed)) return;
    RefPtr<SelectUserLayer> keep(this);
    // After a success the picker is about to close, so the field stops reporting to it. After a
    // refusal the delegate stays and the user can correct the name.
    if (createStudent() && loginId_) loginId_->setDelegate(nullptr);
}

bool SelectUserLayer::createStudent() { return loginButtonClicked(); }

bool SelectUserLayer::loginButtonClicked() {
    // A missing field is treated like an empty one and ends in the blank-name message.
    BoxedString* typed = BoxedString::create(loginId_ ? loginId_->getText() : std::string());
    const int validity = validateLoginId(typed);
    if (validity == kLoginIdBlank || validity == kLoginIdExists) {
        const char* message = validity == kLoginIdBlank ? kBlankLoginMessage : kExistingLoginMessage;
        NativeAlert::show(getLocaleText("Invalid Learner Name"), getLocaleText(message), getLocaleText("Ok"));
        return false;
    }
    BoxedString* name = removeSpecialCharacters(typed);
    CLSLOG("Creating a student with name : %s", PersonalDataMask::name(name->text()).c_str());
    auto* grades = getChildByTagAs<GradeView>(kGradeViewTag);
    // Falls back to the default grade when the grade view could not be created.
    const int gradeId = grades ? grades->getSelectEntityId() : kDefaultGradeId;
    return handleLoginIdAndGrade(name, gradeId);
}

int SelectUserLayer::validateLoginId(BoxedString* text) {
    const std::string typed = textOf(text);
    if (typed.empty()) return kLoginIdBlank;
    // The lookup uses the lower-case form, so "Sam" is refused when a learner "sam" exists. The
    // blank test comes first and spares the store a pointless lookup.
    StudentModel* existing = FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(
        BoxedString::create(lowerAsciiLetters(typed)));
    return existing != nullptr ? kLoginIdExists : kLoginIdValid;
}

BoxedString* SelectUserLayer::removeSpecialCharacters(BoxedString* text) { return BoxedString::create(textOf(text)); }

void SelectUserLayer::hideNativeControls() {
    if (scrollView_) scrollView_->setVisible(false);
    if (pageControl_) pageControl_->setVisible(false);
    if (handButton_) handButton_->setVisible(false);
}

void SelectUserLayer::showNativeControls() {
    if (scrollView_) scrollView_->setVisible(true);
    if (pageControl_) pageControl_->setVisible(true);
    if (handButton_) handButton_->setVisible(true);
}

void SelectUserLayer::removeNewLoginControls() {
    if (loginId_) {
        // The delegate is cleared before the field is removed, so that its closing cannot call
        // back into this layer.
        loginId_->setDelegate(nullptr);
        loginId_->removeFromParent(true);
        setLoginId(nullptr);
    }
    removeChildByTag(kGradeViewTag, true);
}

void SelectUserLayer::_helpOk_(RefCounted* sender, int touchPhase) {
    // With no learner to choose, the pop-up cannot be dismissed this way, as an empty list would
    // be all that lies behind it.
    if (touchPhase != kTouchBegan || numberOfLearners_ == 0) return;
    RefPtr<SelectUserLayer> keep(this);
    removeNewLoginControls();
    showNativeControls();
    TessavonLayerBase::_helpOk_(sender, touchPhase);
    removeChildByTag(kPopupTitleTag, true);
    if (okButton_) okButton_->removeFromParent(true);
    // Resetting the pointer also marks the pop-up as closed; without it showAddPlayerPopup would
    // keep returning early.
    setOkButton(nullptr);
}

// ---- deleting a learner

void SelectUserLayer::disableTouches() { setTouches(false); }

void SelectUserLayer::setTouches(bool enabled) { setUserInteractionEnabled(enabled); }

void SelectUserLayer::onDeleteStudentRequested(RefCounted* studentButton) {
    // Once the gate has been passed, this layer does not ask again for further deletions.
    if (isParentalGateCleared_) {
        deleteStudent(studentButton);
        return;
    }
    NumericParentalGateScene* gate = ServerSettings::sharedInstance()->buildDefaultParentalGate();
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    // If the gate cannot be shown, nothing is deleted.
    if (gate == nullptr || scene == nullptr) {
        CLSLOG("No parental gate to show before deleting a learner");
        return;
    }
    disableTouches();
    // The gate answers later, so its callbacks hold the layer and the pressed button until then.
    // The gate itself is captured as a plain pointer, since a counted reference inside its own
    // callbacks would keep it alive.
    RefPtr<SelectUserLayer> self(this);
    RefPtr<RefCounted> button(studentButton);
    gate->setupWithSuccessFailureOnBegin(
        BoxedString::create(kDeleteGateName),
        [self, gate, button](BoxedString*) {
            logParentEvent(SSC::kAnalyticsDeleteStudentClearedAgeGate);
            self->onParentGateFinished(gate);
            self->setIsParentalGateCleared(true);
            self->deleteStudent(button.get());
            self->reEnableDisabledTouches();
        },
        [self, gate]() {
            logParentEvent(SSC::kAnalyticsDeleteStudentFailedAgeGate);
            self->onParentGateFinished(gate);
        },
        [self]() { self->onBeginShowParentalGate(); });
    scene->addChild(gate, kParentalGateZ);
}

void SelectUserLayer::deleteStudent(RefCounted* studentButton) {
    auto* button = dynamic_cast<CustomUIButton*>(studentButton);
    auto* login = button ? dynamic_cast<BoxedString*>(button->getLocalUserData()) : nullptr;
    if (login == nullptr) return;
    RefPtr<SelectUserLayer> keep(this);
    RefPtr<CustomUIButton> keepButton(button);
    // The login hangs on the button as its user data, and the button is removed below, so both are
    // held until the method ends.
    RefPtr<BoxedString> keepLogin(login);
    FacadeFactory::getSharedStudentFacadeInstance()->deleteStudentWithLogin(login);
    tessavon::configuration::AppConfiguration::getInstance()->deleteStudent(login->text(), "", 1);
    button->setOpacity(0);
    // Ends the session that may still run for this login, before the list is rebuilt.
    // addExistingUsers can then begin one for the first remaining learner.
    Session::getSharedInstance()->terminateSessionForLogin(login);
    button->removeFromParent(true);
    refreshLearnerList();
}

void SelectUserLayer::refreshLearnerList() {
    if (scrollView_) {
        scrollView_->setScrollListener(nullptr);
        scrollView_->setTouchListener(nullptr);
        scrollView_->removeFromParent(true);
        setScrollView(nullptr);
    }
    if (pageControl_) {
        pageControl_->removeFromParent(true);
        pageControl_ = nullptr;
    }
    // The rebuild is put off because this can run inside a touch callback of a button in the list
    // being removed. The new list is built once that call has returned.
    performSelectorWithObjectAfterDelay(selector_void(SelectUserLayer::reinitializeControls), 0.0f);
}

void SelectUserLayer::reinitializeControls() {
    // The old hand button stays until the list is built, because the list takes its drawing order
    // from it. Then it is replaced by a fresh, visible one, as the prompt may have hidden the old
    // one.
    addExistingUsers();
    promptNewUserIfNeeded();
    if (embedded_) return;
    if (handButton_) handButton_->removeFromParent(true);
    handButton_ = nullptr;
    addHandButton();
    // The add pop-up opened for want of a learner: its mask must not cover the way back.
    if (handButton_ && okButton_) handButton_->setLocalZOrder(kBackButtonRaisedZ);
}
