#pragma once
#include <string>

#include "engine/EditBox.h"
#include "ui/TessavonLayerBase.h"

class BoxedInteger;
class BoxedString;
class Button;
class CustomUIButton;
class CustomUIEditBox;
class GradeView;
class PageControl;
class Scene;
class ScrollView;
class SelectUserDelegate;
class StudentModel;

// The learner picker: the learners of the store as big name buttons on
// horizontally paged screens (2 a page on phones, 4 on tablets), a "New"
// button that opens the add pop-up (a login id and a grade), and, when
// allowed, a delete button on each learner behind the parental gate (asked
// once per picker). The first tap on a learner chooses it; 0.1 s later the
// picker leaves its scene (unless embedded) and tells the delegate. With no
// learner at all the add pop-up opens at once and cannot be closed without
// adding one (once the last learner is deleted, the back button stays above
// it). A learner that left the store since the list was built is not logged
// in: the list is built again. The delegate is not retained.
//
// Tags: the layer -888; the list title 8889 (z 1); the pop-up's title 8989
// (z 1002); the "New" button 91 (z 2); the grade picker 7654 (z 1002).
class SelectUserLayer : public TessavonLayerBase, public EditBoxDelegate {
public:
    static constexpr int kLayerTag = -888;
    static constexpr int kListTitleTag = 8889;
    static constexpr int kPopupTitleTag = 8989;
    static constexpr int kNewButtonTag = 91;
    static constexpr int kGradeViewTag = 7654;
    static constexpr int kDefaultGradeId = 6;
    static constexpr int kPopupZ = 1002;
    // validateLoginId's answers.
    static constexpr int kLoginIdValid = 0;
    static constexpr int kLoginIdBlank = 1;
    static constexpr int kLoginIdExists = 3;

    // A new scene holding a new picker at z 1; the caller pushes it.
    static Scene* sceneExceptStudentAndTitleCanDeleteStudents(SelectUserDelegate* delegate, BoxedInteger* exceptStudentId,
                                                            BoxedString* title, bool canDeleteStudents);
    static SelectUserLayer* buildExceptStudentAndTitleCanDeleteStudentsLayer(SelectUserDelegate* delegate,
                                                                            BoxedInteger* exceptStudentId,
                                                                            BoxedString* title, bool canDeleteStudents);
    // No learner left out, no deleting.
    static SelectUserLayer* buildLayerWithDelegateAndTitle(SelectUserDelegate* delegate, BoxedString* title);
    static SelectUserLayer* create();
    ~SelectUserLayer() override;

    // ---- properties (object setters retain)
    virtual ScrollView* getScrollView() const { return scrollView_; }
    virtual void setScrollView(ScrollView* scrollView);
    void editBoxReturn(EditBox* box) override;
    virtual CustomUIEditBox* getLoginId() const { return loginId_; }
    virtual void setLoginId(CustomUIEditBox* field);
    virtual IconWithText* getOkButton() const { return okButton_; }
    virtual void setOkButton(IconWithText* button);
    virtual SelectUserDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(SelectUserDelegate* delegate) { delegate_ = delegate; }
    virtual BoxedString* getTitle() const { return title_; }
    virtual void setTitle(BoxedString* title);
    virtual bool getEmbedded() const { return embedded_; }
    virtual void setEmbedded(bool embedded) { embedded_ = embedded; }
    virtual bool getCanDeleteStudents() const { return canDeleteStudents_; }
    virtual void setCanDeleteStudents(bool canDelete) { canDeleteStudents_ = canDelete; }
    virtual bool getIsParentalGateCleared() const { return isParentalGateCleared_; }
    virtual void setIsParentalGateCleared(bool cleared) { isParentalGateCleared_ = cleared; }
    virtual BoxedString* getValidCharacters() const { return validCharacters_; }
    virtual void setValidCharacters(BoxedString* characters);
    virtual BoxedInteger* getExceptStudentId() const { return exceptStudentId_; }
    virtual void setExceptStudentId(BoxedInteger* studentId);

    // ---- building
    virtual void addTitleZTag(BoxedString* title, int z, int tag);
    // Opens the add pop-up when there is no learner to choose.
    virtual void promptNewUserIfNeeded();
    virtual void addNewUserButton();
    virtual void reinitializeControls();
    using TessavonLayerBase::disableTouches;
    // The picker's own touch off while the parental gate shows.
    virtual void disableTouches();
    virtual void setTouches(bool enabled);
    // Finds or creates the learner and chooses it; false (and the tap
    // allowed again) when the store gives no learner.
    virtual bool handleLoginIdAndGrade(BoxedString* login, int gradeId);
    virtual BoxedString* getStudentNameBackgroundImageColor(int index);
    virtual void studentInformationAvailable(StudentModel* student);
    // Leaves the picker's scene, unless embedded.
    virtual void onActualQuit();
    virtual void fadeOutUIViewControls() {}
    virtual void fadeInUIViewControls() {}
    virtual bool createStudent();
    // Checks the typed login id and creates the learner; false keeps the pop-up.
    virtual bool loginButtonClicked();
    virtual void showAddPlayerPopup(RefCounted* pressed);
    virtual void addGrades();
    virtual void hideNativeControls();
    virtual void showNativeControls();
    virtual void addLoginTextField();
    using TessavonLayerBase::_dismissButtonClicked_2;
    // The "Go!" button; acts as a touch begins (pressed 1).
    virtual void _dismissButtonClicked_2(RefCounted* pressed);
    virtual void removeNewLoginControls();
    virtual void addExistingUsers();
    virtual BoxedString* imageFromIcon(BoxedString* imageName);
    // A tap on a learner's button (the sender is its inner button).
    virtual void handleLogin(RefCounted* sender);
    virtual void onDeleteStudentRequested(RefCounted* studentButton);
    virtual void deleteStudent(RefCounted* studentButton);
    virtual void scrollViewDidScroll();
    virtual void studentSelectedCallback(RefCounted* student);

    // ---- layer base overrides
    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "SelectUserLayer"; }
    void onQuitClicked(RefCounted* sender, int touchPhase) override;
    void _helpOk_(RefCounted* sender, int touchPhase) override;

    void onScrollTouchHandle(int touchType);
    int getCurrentScrollPage() const;
    // Clamped to 0..100; eased over 1 s.
    void scrollToPercentage(float percent);
    void showKeyboard();
    int validateLoginId(BoxedString* text);
    // The name as typed.
    BoxedString* removeSpecialCharacters(BoxedString* text);

    int getNumberOfLearners() const { return numberOfLearners_; }
    bool getLoginInProgress() const { return loginInProgress_; }
    PageControl* getPageControl() const { return pageControl_; }
    Button* getHandButton() const { return handButton_; }
    float getPagesRatio() const { return pagesRatio_; }

    SelectUserLayer() = default;

private:
    static SelectUserLayer* build(SelectUserDelegate* delegate, BoxedInteger* exceptStudentId, BoxedString* title,
                                  bool canDeleteStudents);
    int learnersPerPage() const;
    int handButtonY() const;
    void addHandButton();
    bool isLeftOut(StudentModel* student) const;
    // Drops the shown list and builds it again from the store after this frame.
    void refreshLearnerList();

    int numberOfLearners_ = 0;
    PageControl* pageControl_ = nullptr;  // a child while shown
    Button* handButton_ = nullptr;        // a child while shown
    bool loginInProgress_ = false;
    ScrollView* scrollView_ = nullptr;    // retained
    CustomUIEditBox* loginId_ = nullptr;  // retained
    IconWithText* okButton_ = nullptr;    // retained
    SelectUserDelegate* delegate_ = nullptr;
    BoxedString* title_ = nullptr;  // retained
    bool embedded_ = false;
    bool canDeleteStudents_ = false;
    bool isParentalGateCleared_ = false;
    BoxedString* validCharacters_ = nullptr;  // retained
    BoxedInteger* exceptStudentId_ = nullptr;  // retained
    float pagesRatio_ = 0.0f;
    float touchStartPage_ = 0.0f;
    float touchStartX_ = 0.0f;
};
