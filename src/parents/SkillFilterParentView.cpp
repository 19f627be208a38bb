/*
 * Lays out a learner's skills as switches grouped by topic, with a master switch, result types and
 * grades above. Rows are grouped in topicTable_ by topic name; tagTable_ finds the same arrays by
 * switch tag, and skillSwitchTags_ finds a switch's tag by skill id. A touch enters at
 * switchChanged, getImpactedReportDetailsFor picks the affected rows,
 * performActionsOnSwitchChangedIsMainQueue sets them, and handOver passes the update to the store.
 * A grade change takes the same path, first for the master and then for the grade's skills, under
 * a lock kept in the settings.
 */
#include "parents/SkillFilterParentView.h"

#include <algorithm>
#include <string>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillFilterJob.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/ResultTypeModel.h"
#include "data/models/SkillFilterUpdateData.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/StudentResultTypeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ControlSwitch.h"
#include "engine/GradientLayer.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/RefSet.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "parents/DetailReportBuilder.h"
#include "parents/ReportDetailData.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"
#include "ui/widgets/GradeView.h"

namespace {

const char* const kToggleAllSkills = "Toggle All Skills";

// The tables are keyed by text, so tags and skill ids are turned into decimal strings in this one
// way for storing and looking up.
std::string tagText(int tag) { return std::to_string(tag); }

// A row without an id counts as 0. That sorts a topic row ahead of skills with positive ids and
// keeps it out of the id lists sent to the store.
int entityIdOf(ReportDetailData* row) {
    return row != nullptr && row->getEntityId() != nullptr ? row->getEntityId()->getValue() : 0;
}

// Null while the row has no switch, for example when none could be created; callers have to check.
ControlSwitch* switchOf(ReportDetailData* row) {
    return row != nullptr ? dynamic_cast<ControlSwitch*>(row->getView()) : nullptr;
}

float sideMargins(float H) { return 120.0f * H / 768.0f; }

SettingsStore* settings() { return SettingsStore::getInstance(); }

}  // namespace

SkillFilterParentView* SkillFilterParentView::create() { return makeAutoreleased<SkillFilterParentView>(); }

// Repeats the cleanup of onExit for a page destroyed without having been left; tables already
// given up are null by then.
SkillFilterParentView::~SkillFilterParentView() {
    NotificationHub::getInstance()->removeAllObservers(this);
    releaseTables();
}

// After this the three tables are null, a state the tag lookups and the master update test for
// before they read.
void SkillFilterParentView::releaseTables() {
    assignRetained(topicTable_, static_cast<RefDictionary*>(nullptr));
    assignRetained(tagTable_, static_cast<RefDictionary*>(nullptr));
    assignRetained(skillSwitchTags_, static_cast<RefDictionary*>(nullptr));
}

BoxedString* SkillFilterParentView::getTrackerAction() { return BoxedString::create("SkillFiltering"); }

BoxedString* SkillFilterParentView::getPageThinFont() { return FontUtil::headerFont(); }

// Looked up by tag on each call rather than stored, so it is null until the skills have been added
// to the scroll view.
SceneNode* SkillFilterParentView::panel() const {
    return getScrollView() ? getScrollView()->getChildByTag(kPanelTag) : nullptr;
}

// ---- entering and leaving

void SkillFilterParentView::onEnter() {
    BaseSkillView::onEnter();
    // Set before the page is built, as the result types and the grades take their left edge from
    // it.
    xMargin_ = getWindowWidth() / 50.0f;
    addStudentNameButton(NSLocalizedString2("Skills For"));
    resetReportBuilder();
    addSkillView();
}

void SkillFilterParentView::onExit() {
    // Keeps the page alive while its observers and tables are dropped after the base class has
    // left.
    RefPtr<SkillFilterParentView> keep(this);
    BaseSkillView::onExit();
    NotificationHub::getInstance()->removeAllObservers(this);
    releaseTables();
}

// ---- the page

float SkillFilterParentView::getViewHeightForWithSections(StudentModel* student, RefArray*) {
    DetailReportBuilder* builder = DetailReportBuilder::create();
    RefArray* rows =
        builder->getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
            student, FontUtil::smallFontSize(), getFontSize(), getReferenceHeaderSize(), getReferenceSkillNameSize(),
            getReferenceAccuracySize());
    GradientLayer* skills = getSkillToggleFrom(rows);
    // The panel must be in the scroll view under its tag before the next two calls, which find it
    // through panel() and would otherwise return without adding anything.
    getScrollView()->addChild(skills, 0, kPanelTag);
    // Result types come before grades: both start at the panel's present height and then enlarge
    // it, so the order of calls is the order upwards.
    addResultTypes();
    addGrades();
    // Read last, because the two calls above have made the panel taller.
    return skills->getPositionY() + skills->getContentSize().height;
}

// Collects the rows into one array per topic name, with the topic row at index 0 and its skills
// after it. A topic that occurs several times is merged: Fractions (off), skill 12, Fractions
// (on), skill 7 become Fractions, 7, 12, and the topic row ends up on.
void SkillFilterParentView::buildTopicVsSkillDictionary(RefArray* rows) {
    if (rows == nullptr) return;
    RefArray* current = nullptr;
    for (RefCounted* object : *rows) {
        auto* row = dynamic_cast<ReportDetailData*>(object);
        if (row == nullptr) break;
        if (row->getLevel() == 2) {
            const std::string name = row->getLabel() ? row->getLabel()->text() : std::string();
            if (!topicTable_->has(name)) topicTable_->set(name, RefArray::create());
            current = topicTable_->getAs<RefArray>(name);
        }
        // Skill rows that come before the first topic row belong to no array and are dropped.
        if (current == nullptr) continue;
        // A topic row is stored just once, as the first entry of an empty array; a repeat of it
        // adds nothing but its flag below.
        if (row->getLevel() == 3 || current->empty()) current->append(row);
        if (row->getLevel() == 2) {
            auto* head = current->atAs<ReportDetailData>(0);
            // The merged topic is on as soon as one of its occurrences is on.
            head->setIsEnabled(head->getIsEnabled() || row->getIsEnabled());
        }
    }
    topicTable_->forEach([](const std::string&, RefCounted* object) {
        auto* array = dynamic_cast<RefArray*>(object);
        if (array == nullptr) return;
        // Skills go by ascending id. The topic row, without an id, sorts as 0 and so keeps index
        // 0, where the tag arithmetic and the master update expect it.
        array->sort([](RefCounted* a, RefCounted* b) {
            return entityIdOf(static_cast<ReportDetailData*>(a)) < entityIdOf(static_cast<ReportDetailData*>(b));
        });
    });
}

// Gives the names in order of first appearance without repeats. A name's position here sets both
// the topic's place on the page and its tags.
RefArray* SkillFilterParentView::getUniqueOrderedTopicNames(RefArray* rows) {
    RefArray* names = RefArray::create();
    std::vector<std::string> seen;
    if (rows == nullptr) return names;
    for (RefCounted* object : *rows) {
        auto* row = dynamic_cast<ReportDetailData*>(object);
        if (row == nullptr) break;
        if (row->getLevel() != 2) continue;
        const std::string name = row->getLabel() ? row->getLabel()->text() : std::string();
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        names->append(BoxedString::create(name));
    }
    return names;
}

// Rebuilds the three tables together with the nodes, so tags and rows belong to the same page.
// Height y grows upwards, hence topics and their rows are placed from last to first, and the
// master switch comes on top.
GradientLayer* SkillFilterParentView::getSkillToggleFrom(RefArray* rows) {
    releaseTables();
    const float W = getWindowWidth();
    const float H = getWindowHeight();
    const float R = rowHeight();
    const float topicSpacing = R * getTopicMultiplicationFactor();
    const float skillSpacing = R * getSkillMultiplicationFactor();
    GradientLayer* skills = getGradientFor(static_cast<StudentSkillState>(3));
    assignRetained(topicTable_, RefDictionary::create());
    buildTopicVsSkillDictionary(rows);
    RefArray* topics = getUniqueOrderedTopicNames(rows);
    assignRetained(tagTable_, RefDictionary::create());
    assignRetained(skillSwitchTags_, RefDictionary::create());

    float y = H / 10.0f;
    for (int t = static_cast<int>(topics->count()) - 1; t >= 0; --t) {
        const std::string name = topics->atAs<BoxedString>(static_cast<std::size_t>(t))->text();
        RefArray* array = topicTable_->getAs<RefArray>(name);
        if (array == nullptr) continue;
        // One less than the array's length, since index 0 is the topic row.
        const int skillCount = static_cast<int>(array->count()) - 1;
        // A switch's tag is the topic's base plus its index. An index that reached the tag step
        // would be read back as a switch of the next topic.
        if (skillCount > kMostSkillsOfATopic) {
            CLSLOG("The topic %s has %d skills: more than %d cannot have switches of their own, so it is left out",
                   name.c_str(), skillCount, kMostSkillsOfATopic);
            // Taking the topic out here also stops its flag from turning the master switch on, as
            // it has no switch to turn it off again.
            topicTable_->remove(name);
            continue;
        }
        // The base must be a multiple of the step for tags to be taken apart again. If step and
        // first tag were both 1000, topic 2 would have base 3000 and its skill at index 5 the tag
        // 3005; 3005 % 1000 gives back 5, and the rest is the base.
        const int base = kFirstTopicTag + kTopicTagStep * t;
        tagTable_->set(tagText(base), array);
        for (int index = static_cast<int>(array->count()) - 1; index >= 0; --index) {
            auto* row = array->atAs<ReportDetailData>(static_cast<std::size_t>(index));
            const bool topicRow = row->getLevel() == 2;
            // Steps back by one skill so that the topic stands level with its first skill. With
            // skill spacing 50, topic spacing 80 and a start at 100, two skills go to 100 and 150,
            // the topic to 150, and the next topic starts at 280.
            if (topicRow) y -= skillSpacing;
            skills->addChild(getSkillToggleViewReportDetailDataWithTagWithIndex(y, row, base, index));
            y += topicRow ? skillSpacing + topicSpacing : skillSpacing;
        }
    }

    // Level 1 and no skill id: the row stands for the whole page. Its initial enabled flag is
    // replaced by updateMasterSwitchIfRequired below.
    ReportDetailData* master = ReportDetailData::create();
    master->initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
        NSLocalizedString2(kToggleAllSkills), nullptr, 1, TessavonColor::blackColor(),
        static_cast<int>(1.5f * static_cast<float>(getFontSize())), getReferenceSkillNameSize(),
        kStudentSkillStateNotStarted, nullptr, true);
    skills->addChild(getSkillToggleViewReportDetailDataWithTagWithIndex(y, master, kMasterTag, 0));
    RefArray* masterArray = RefArray::createWith({master});
    // The master needs an entry in both tables: by name for updateMasterSwitchIfRequired, and by
    // tag so that rowOfTag finds it and a touch on it includes its own row.
    topicTable_->set(NSLocalizedString2(kToggleAllSkills)->text(), masterArray);
    tagTable_->set(tagText(kMasterTag), masterArray);
    // Runs after the master's switch and table entry exist; earlier it would find no master and
    // return.
    updateMasterSwitchIfRequired();

    skills->setPosition(PointF(sideMargins(H) / 2.0f, 0.0f));
    skills->setContentSize(SizeF(W - sideMargins(H), y + topicSpacing));
    skills->setAnchorPoint(PointF(0.5f, 0.0f));
    return skills;
}

SceneNode* SkillFilterParentView::getSkillToggleViewReportDetailDataWithTagWithIndex(float y, ReportDetailData* row,
                                                                                     int baseTag, int index) {
    const float W = getWindowWidth();
    // The master row shares the topics' column. In a window 1000 wide, levels 1 and 2 start at 20
    // and level 3 at 40 + 350 = 390.
    const int c = row->getLevel() <= 2 ? 2 : row->getLevel();
    SceneNode* node = SceneNode::create();
    node->setPosition(PointF(W / 50.0f * static_cast<float>(c - 1) + 0.35f * W * static_cast<float>(c - 2), y));
    TextLabel* label = getSkillNameView(row);
    node->addChild(label);
    ControlSwitch* control = getSkillSwitchTagIndexSkillNameLabel(baseTag + index, row, label);
    // The name is still shown without a switch. The row's view then stays unset, and later changes
    // reach its flag alone.
    if (control == nullptr) return node;
    if (row->getEntityId() != nullptr) {
        // Lets a grade change get from a skill id to the switch on this page; topic and master
        // rows have no id and are not entered.
        skillSwitchTags_->set(tagText(row->getEntityId()->getValue()), BoxedInteger::create(control->getTag()));
    }
    // From here on the row leads to its switch, which is how changes to one row reach the others
    // on screen.
    row->setView(control);
    node->addChild(control);
    updateAlphaForIsEnabled(control, row->getIsEnabled());
    return node;
}

TextLabel* SkillFilterParentView::getSkillNameView(ReportDetailData* row) {
    const float W = getWindowWidth();
    float fontSize = static_cast<float>(row->getFontSize());
    if (row->getLevel() == 3) fontSize *= 0.95f;
    // Widths for master, topic and skill: about 357, 238 and 345 in a window 1000 wide. The height
    // of 0 leaves the label free to wrap.
    const float width = row->getLevel() == 1 ? W / 2.8f : row->getLevel() == 2 ? W / 4.2f : W / 2.9f;
    TextLabel* label = TextLabel::create(row->getLabel() ? row->getLabel()->text() : std::string(),
                                         FontUtil::headerFont()->text(), fontSize, SizeF(width, 0.0f));
    label->setTextColor(ColorRgba(getSkillColorFor(row), 255));
    label->setAnchorPoint(PointF(0.0f, 1.0f));
    return label;
}

// Green and red are for rows with a skill id. Topics, the master and skills not started are black.
ColorRgb SkillFilterParentView::getSkillColorFor(ReportDetailData* row) {
    if (row != nullptr && row->getEntityId() != nullptr) {
        if (row->getStudentSkillState() == kStudentSkillStateDoingWell) return ColorRgb(45, 94, 23);
        if (row->getStudentSkillState() == kStudentSkillStateStruggling) return ColorRgb(153, 21, 25);
    }
    return ColorRgb(0, 0, 0);
}

ControlSwitch* SkillFilterParentView::getSkillSwitchTagIndexSkillNameLabel(int tag, ReportDetailData* row,
                                                                          TextLabel* label) {
    ControlSwitch* control = TessavonUtil::getSharedInstance()->createControlSwitch();
    if (control == nullptr) return nullptr;
    const float W = getWindowWidth();
    const bool tablet = isTablet();
    const bool skill = row->getLevel() > 2;
    // Skills get a larger offset than topics because their names are wider: on a tablet 1000 wide
    // it is 333 against 222.
    const float offset = skill ? (tablet ? W / 3.0f : W / 2.5f) : (tablet ? W / 4.5f : W / 4.0f);
    const PointF at = label ? label->getPosition() : PointF();
    control->setPosition(PointF(at.x + W / 100.0f + offset, at.y));
    control->setAnchorPoint(PointF(0.0f, tablet ? 0.65f : 0.75f));
    // Set before the target is added, so that giving the switch its first state cannot arrive in
    // switchChanged as a touch.
    control->setOn(row->getIsEnabled());
    control->addValueChangedTarget(this, selector_object(SkillFilterParentView::switchChanged));
    control->setTag(tag);
    const float width = control->getContentSize().width;
    // Scales the switch to a share of the window's width: on a tablet 1024 wide the goal is 51.2,
    // so a switch 64 wide gets 0.8. One that reports no width keeps its scale.
    if (width > 0.0f) control->setScale((tablet ? W / 20.0f : W / 12.0f) / width);
    return control;
}

// ---- result types and grades

void SkillFilterParentView::addResultTypes() { addStudentResultTypesViewCurrentYPositionStudentIdWithXOffset(getStudentId()); }

// Places the result type switches in a row above the skills and enlarges the panel by that row,
// even when the learner has none.
void SkillFilterParentView::addStudentResultTypesViewCurrentYPositionStudentIdWithXOffset(BoxedInteger* studentId) {
    SceneNode* skills = panel();
    if (skills == nullptr) return;
    const float W = getWindowWidth();
    const float H = getWindowHeight();
    const float gap = isTablet() ? H / 20.0f : H / 12.0f;
    RefArray* rows = FacadeFactory::getSharedStudentResultTypeFacadeInstance()->findByStudentId(studentId);
    const int n = rows != nullptr ? static_cast<int>(rows->count()) : 0;
    // Lowered for the labels made in the loop and multiplied back after it. An early return placed
    // between the two would leave the factor changed for the rest of the page.
    setLabelHeightFactor(getLabelHeightFactor() / 1.5f);
    const float y = gap + skills->getContentSize().height;
    for (int k = n - 1; k >= 0; --k) {
        auto* row = rows->atAs<StudentResultTypeModel>(static_cast<std::size_t>(k));
        if (row == nullptr) continue;
        ResultTypeModel* type = row->getResultType();
        // Divides the width inside the margins evenly. With W = 1000, H = 768, a margin of 20 and
        // three types, the step is 840 / 3 = 280 and x is 20, 300 and 580. The loop does not run
        // for n = 0, so there is no division by zero.
        const float x = getXMargin() + static_cast<float>(k) * (W - sideMargins(H) - 2.0f * getXMargin()) /
                                           static_cast<float>(n);
        // A row without a stored flag is shown as off.
        const bool on = row->getIsEnabled() != nullptr && row->getIsEnabled()->getValue() == 1;
        skills->addChild(
            getToggleViewWithLabelWithTagCurrentXPositionCurrentYPositionSwitchXOffsetSwitchSelectorWithIsOnWithIsEnabledWithThinFontWithLabelOffsetLabelWidth(
                type ? type->getName() : nullptr, kResultTypeTagBase + row->entityIdValue(), x, y,
                isTablet() ? W / 5.1f : W / 4.8f, selector_object(BaseSkillView::resultTypeSwitchChanged), on, true,
                true, 0.0f, W / 5.0f));
    }
    setLabelHeightFactor(getLabelHeightFactor() * 1.5f);
    const SizeF size = skills->getContentSize();
    skills->setContentSize(SizeF(size.width, size.height + gap + rowHeight() * getTopicMultiplicationFactor()));
}

// Puts the grade buttons one gap above the present top and their title at 2.5 gaps, then extends
// the panel by 3.5. On a tablet 768 high the gap is 38.4, which adds 134.4.
void SkillFilterParentView::addGrades() {
    SceneNode* skills = panel();
    if (skills == nullptr) return;
    const float H = getWindowHeight();
    const float gap = isTablet() ? H / 20.0f : H / 12.0f;
    const float height = skills->getContentSize().height;
    BoxedString* title =
        AppDetails::isUserCountryBritain() ? NSLocalizedString2("Student Year") : NSLocalizedString2("Student Grade");
    TextLabel* label = TextLabel::create(title->text(), FontUtil::headerFont()->text(),
                                         static_cast<float>(getFontSize()));
    label->setTextColor(ColorRgba::BLACK);
    label->setPosition(PointF(getXMargin(), height + 2.5f * gap));
    label->setAnchorPoint(PointF(0.0f, 0.5f));
    skills->addChild(label);

    StudentModel* student = FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(getStudentLogin());
    GradeView* grades = GradeView::create();
    // Without a stored student the view gets a null grade.
    grades->init(PointF(0.0f, 0.0f), student ? student->getGrade() : nullptr);
    grades->setPosition(PointF(getXMargin(), height + gap));
    skills->addChild(grades, 0, kGradeViewTag);
    skills->setContentSize(SizeF(skills->getContentSize().width, height + 3.5f * gap));

    NotificationHub* hub = NotificationHub::getInstance();
    // The first observer hears a choice made in the grade view, the second the end of an update.
    // kGradeLock serves as the name of that notification and as the key of the lock in the
    // settings.
    hub->addObserver(this, selector_object(SkillFilterParentView::studentGradeChanged), kGradeChanged);
    hub->addObserver(this, selector_object(SkillFilterParentView::studentGradeChangedSuccessfully), kGradeLock);
    // Clears a lock left in the settings by an earlier page. If this page itself still waits for a
    // grade change to complete, the lock stays.
    studentGradeChangedSuccessfully(nullptr);
}

// ---- changes

void SkillFilterParentView::handOver(RefArray* updates) {
    // The list holds one SkillFilterUpdateData per operated switch, in the order the switches were
    // set. A grade change depends on this order: the master's off comes before the skills' on.
    FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->updateIsEnabledForAndSkillsIsEnabled(updates);
}

// Stores the new grade and makes the switches match it by turning the whole page off and then the
// grade's skills on. The changes are gathered in one list and handed over together.
void SkillFilterParentView::studentGradeChanged(RefCounted* gradeId) {
    // A change is refused while an earlier one is unfinished, so that two sets of updates do not
    // mix.
    if (settings()->getBoolForKey(kGradeLock)) {
        CLSLOG("Another program is already trying to change the students grade, ignoring the call");
        // The buttons show what the store holds, not the refused choice.
        StudentModel* student = FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(getStudentLogin());
        auto* grades = panel() ? dynamic_cast<GradeView*>(panel()->getChildByTag(kGradeViewTag)) : nullptr;
        if (grades != nullptr && student != nullptr) grades->selectGrade(student->getGrade());
        return;
    }
    settings()->setBoolForKey(kGradeLock, true);
    CLSLOG("About to execute the grade change logic");
    setIsAnySwitchOperated(true);
    StudentModel* student = FacadeFactory::getSharedStudentFacadeInstance()->updateGradeForStudentAndGrade(
        getStudentId(), dynamic_cast<BoxedInteger*>(gradeId));
    ReportDetailData* masterRow = rowOfTag(kMasterTag);
    ControlSwitch* master = switchOf(masterRow);
    // The switches to turn on are looked up before the state of the page changes. Without a
    // student or a grade the list stays empty, and the page is just turned off.
    RefArray* kept = RefArray::create();
    GradeModel* grade = student ? student->getGrade() : nullptr;
    if (RefSet* gradeSkills = grade ? grade->getSkills() : nullptr) {
        for (RefCounted* object : *gradeSkills) {
            auto* skill = dynamic_cast<SkillModel*>(object);
            auto* tag = skill ? skillSwitchTags_->getAs<BoxedInteger>(tagText(skill->entityIdValue())) : nullptr;
            // The grade may contain a skill that has no switch on this page; it is passed over.
            if (tag == nullptr) continue;
            if (ControlSwitch* control = switchOf(rowOfTag(tag->getValue()))) kept->append(control);
        }
    }
    RefArray* updates = RefArray::create();
    if (master != nullptr) {
        // Must come before the loop below: the master's change reaches the rows of all topics on
        // the page and would undo skills already turned on.
        master->setOn(false);
        updates->append(performActionsOnSwitchChangedIsMainQueue(master));
    }
    for (RefCounted* object : *kept) {
        auto* control = static_cast<ControlSwitch*>(object);
        control->setOn(true);
        // Turning on the first skill of a topic also turns on the topic, through
        // getImpactedReportDetailsFor.
        updates->append(performActionsOnSwitchChangedIsMainQueue(control));
    }
    handOver(updates);
    // Remembers which hand-over belongs to this change. The lock stays set when the method
    // returns; studentGradeChangedSuccessfully deletes it once that hand-over has completed.
    gradeChangeHandOver_ = SkillFilterJob::lastHandedOver();
    CLSLOG("Releasing the lock for grade change logic -- OUTER");
}

// With a grade change handed over as 7, completions 5 and 6 return at the test and 7 ends the
// lock. A remembered value of 0 means that none is awaited, and the lock is deleted at once.
void SkillFilterParentView::studentGradeChangedSuccessfully(RefCounted* object) {
    (void)object;
    // Only the grade change's own update ends the lock: the updates of single
    // switches complete in between.
    if (gradeChangeHandOver_ != 0 && SkillFilterJob::lastCompleted() < gradeChangeHandOver_) return;
    gradeChangeHandOver_ = 0;
    CLSLOG("About to reset the setting since the student grade has been reset successfully");
    settings()->deleteValueForKey(kGradeLock);
}

void SkillFilterParentView::switchChanged(RefCounted* sender) {
    auto* control = dynamic_cast<ControlSwitch*>(sender);
    if (control == nullptr) return;
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "SkillSwitchOperatred",
                                                                                     "Unknown");
    setIsAnySwitchOperated(true);
    // A single touch makes one update, though it may name many skills.
    handOver(RefArray::createWith({performActionsOnSwitchChangedIsMainQueue(control)}));
}

// Carries a switch's new state over to the rows that depend on it and returns the update for the
// store, which the caller must hand over.
SkillFilterUpdateData* SkillFilterParentView::performActionsOnSwitchChangedIsMainQueue(ControlSwitch* control) {
    // Has to be found before the loop sets anything, because the choice compares the skill's new
    // state with the topic's old one.
    RefArray* rows = getImpactedReportDetailsFor(control->getTag());
    CLSLOG("SwitchView Tag: %d", control->getTag());
    const bool on = control->isOn();
    RefArray* skillIds = RefArray::create();
    for (RefCounted* object : *rows) {
        auto* row = dynamic_cast<ReportDetailData*>(object);
        if (row == nullptr) continue;
        row->setIsEnabled(on);
        ControlSwitch* shown = switchOf(row);
        // The operated switch already shows the new state, so it is not set again.
        if (shown != nullptr && shown != control) shown->setOn(on);
        updateAlphaForIsEnabled(shown, on);
        // Topic and master rows change on screen but have no skill id, so the store hears of
        // skills alone.
        if (entityIdOf(row) > 0) skillIds->append(row->getEntityId());
    }
    SkillFilterUpdateData* update = SkillFilterUpdateData::create();
    update->setStudentId(getStudentId());
    update->setSkillIds(skillIds);
    update->setIsOn(on);
    // Follows the loop because it reads the topic rows' enabled flags, which have just changed.
    updateMasterSwitchIfRequired();
    return update;
}

RefArray* SkillFilterParentView::topicArrayOfTag(int tag) const {
    if (tagTable_ == nullptr) return nullptr;
    // Cuts the index off the tag and leaves the topic's base, the key under which the array was
    // stored. The master's tag has to be a multiple of the step as well.
    return tagTable_->getAs<RefArray>(tagText(tag - tag % kTopicTagStep));
}

ReportDetailData* SkillFilterParentView::rowOfTag(int tag) const {
    RefArray* array = topicArrayOfTag(tag);
    // The remainder of the tag is the index within the topic's array, with 0 for the topic row.
    // This holds as long as the arrays are not reordered after the switches got their tags.
    return array ? array->atAs<ReportDetailData>(static_cast<std::size_t>(tag % kTopicTagStep)) : nullptr;
}

// Lists the rows that must take over the state of the switch with this tag: the whole page for the
// master, the topic and its skills for a topic, and for a skill the row itself, sometimes with its
// topic. An unknown tag gives an empty list.
RefArray* SkillFilterParentView::getImpactedReportDetailsFor(int tag) {
    RefArray* rows = RefArray::create();
    if (tagTable_ == nullptr) return rows;
    if (tag == kMasterTag) {
        // The master's own array is in this table too, so its row is changed along with the
        // others.
        tagTable_->forEach([rows](const std::string&, RefCounted* object) {
            if (auto* array = dynamic_cast<RefArray*>(object)) rows->appendAll(array);
        });
        return rows;
    }
    RefArray* array = topicArrayOfTag(tag);
    if (array == nullptr) return rows;
    if (tag % kTopicTagStep == 0) {
        rows->appendAll(array);
        return rows;
    }
    ReportDetailData* row = rowOfTag(tag);
    auto* topic = array->atAs<ReportDetailData>(0);
    if (row == nullptr) return rows;
    rows->append(row);
    ControlSwitch* rowSwitch = switchOf(row);
    ControlSwitch* topicSwitch = switchOf(topic);
    // When skill and topic already agree, the topic needs no change; without one of the switches
    // there is nothing to compare.
    if (rowSwitch == nullptr || topicSwitch == nullptr || rowSwitch->isOn() == topicSwitch->isOn()) return rows;
    if (rowSwitch->isOn()) {
        // A skill turned on under a topic that is off turns the topic on, while its other skills
        // stay as they are.
        rows->append(topic);
        return rows;
    }
    // A topic goes off with its last skill. With A and B on, turning A off stops at B and changes
    // A alone; turning B off then finds none on and adds the topic. The count starts at 1 to leave
    // out the topic's own switch, which is still on.
    for (std::size_t i = 1; i < array->count(); ++i) {
        ControlSwitch* other = switchOf(array->atAs<ReportDetailData>(i));
        if (other != nullptr && other->isOn()) return rows;
    }
    rows->append(topic);
    return rows;
}

// Shows the master as on when at least one topic is on. It changes neither topics nor skills and
// makes no update for the store.
void SkillFilterParentView::updateMasterSwitchIfRequired() {
    if (topicTable_ == nullptr) return;
    const std::string masterName = NSLocalizedString2(kToggleAllSkills)->text();
    auto* masterArray = topicTable_->getAs<RefArray>(masterName);
    ReportDetailData* master = masterArray ? masterArray->atAs<ReportDetailData>(0) : nullptr;
    if (master == nullptr) return;
    bool anyOn = false;
    topicTable_->forEach([&anyOn, &masterName](const std::string& name, RefCounted* object) {
        auto* array = dynamic_cast<RefArray*>(object);
        auto* head = array ? array->atAs<ReportDetailData>(0) : nullptr;
        // The master's own entry is left out, or a master that is on would keep itself on after
        // the last topic went off.
        if (name != masterName && head != nullptr && head->getIsEnabled()) anyOn = true;
    });
    // The flag is stored even when the master has no switch to show it.
    master->setIsEnabled(anyOn);
    ControlSwitch* control = switchOf(master);
    if (control == nullptr) return;
    control->setOn(anyOn);
    updateAlphaForIsEnabled(control, anyOn);
}
