/*
 * Carries one line of a skill page from the builders to the views. A builder fills the row through
 * an initialiser, and a view reads its text, size and standing to draw it. In the skill filter the
 * row also lives on after drawing: it holds the switch made for it and the enabled state, which
 * are then changed together.
 */
#pragma once
#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Geometry.h"
#include "engine/RefCounted.h"
#include "parents/StudentSkillState.h"

// One display row of a parents' skill page: a topic (level 2) or a skill
// (level 3) with its standing.
class ReportDetailData : public RefCounted {
public:
    ReportDetailData();
    ~ReportDetailData() override;
    // Every object field null, numbers 0, flags false, maxSize zero.
    static ReportDetailData* create();

    virtual BoxedString* getLabel() const { return label_.get(); }
    virtual void setLabel(BoxedString* label) { label_.reset(label); }
    // Null: the row shows no percentage.
    virtual BoxedInteger* getAccuracy() const { return accuracy_.get(); }
    // Null and zero differ: a null accuracy suppresses the label, while a boxed 0 is shown as 0%.
    virtual void setAccuracy(BoxedInteger* accuracy) { accuracy_.reset(accuracy); }
    virtual int getLevel() const { return level_; }
    // Does not touch the topic flag. Code that changes the level by itself must call setIsTopic as
    // well, or the two disagree.
    virtual void setLevel(int level) { level_ = level; }
    virtual bool getIsTopic() const { return isTopic_; }
    virtual void setIsTopic(bool isTopic) { isTopic_ = isTopic; }
    virtual TessavonColor* getColor() const { return color_.get(); }
    virtual void setColor(TessavonColor* color) { color_.reset(color); }
    virtual int getFontSize() const { return fontSize_; }
    virtual void setFontSize(int fontSize) { fontSize_ = fontSize; }
    virtual SizeF getMaxSize() const { return maxSize_; }
    virtual void setMaxSize(const SizeF& maxSize) { maxSize_ = maxSize; }
    virtual StudentSkillState getStudentSkillState() const { return studentSkillState_; }
    virtual void setStudentSkillState(StudentSkillState state) { studentSkillState_ = state; }
    // The skill's entity id on skill rows.
    virtual BoxedInteger* getEntityId() const { return entityId_.get(); }
    // Left null on a row that stands for no single skill; the skill filter reads null as 0 and
    // sends no id for it.
    virtual void setEntityId(BoxedInteger* entityId) { entityId_.reset(entityId); }
    virtual bool getIsEnabled() const { return isEnabled_; }
    // Changes the stored flag alone. A switch already held in the view has to be set separately.
    virtual void setIsEnabled(bool isEnabled) { isEnabled_ = isEnabled; }
    // The on/off switch the skill filter places for the row; builders never set it.
    virtual RefCounted* getView() const { return view_.get(); }
    virtual void setView(RefCounted* view) { view_.reset(view); }

    // Returns the row itself, so a call can be chained to create().
    virtual ReportDetailData* initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillState(
        BoxedString* label, BoxedInteger* accuracy, int level, TessavonColor* color, int fontSize,
        const SizeF& maxSize, StudentSkillState state);
    virtual ReportDetailData*
    initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
        BoxedString* label, BoxedInteger* accuracy, int level, TessavonColor* color, int fontSize,
        const SizeF& maxSize, StudentSkillState state, BoxedInteger* skillEntityId, bool isEnabled);
    // 1.0 for levels 1 and 2, 1.5 for any other.
    virtual float levelMultiplicationFactor() const;
    virtual float accuracyMultiplicationFactor() const { return 5.0f; }
    virtual bool init() { return true; }

private:
    RefPtr<BoxedString> label_;
    RefPtr<BoxedInteger> accuracy_;
    int level_ = 0;
    // A row straight from create() has level 0 and a false flag; the rule that levels below 3 are
    // topics applies once an initialiser has run.
    bool isTopic_ = false;
    RefPtr<TessavonColor> color_;
    int fontSize_ = 0;
    SizeF maxSize_;
    // A row that was not given a standing therefore counts as doing well when rows are filtered by
    // state.
    StudentSkillState studentSkillState_ = kStudentSkillStateDoingWell;
    RefPtr<BoxedInteger> entityId_;
    bool isEnabled_ = false;
    RefPtr<RefCounted> view_;
};
