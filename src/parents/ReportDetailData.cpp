/*
 * Fills a display row in one call; the longer initialiser runs the shorter one and adds the
 * skill's id and the enabled flag.
 */
#include "parents/ReportDetailData.h"

ReportDetailData::ReportDetailData() = default;
ReportDetailData::~ReportDetailData() = default;

ReportDetailData* ReportDetailData::create() { return makeAutoreleased<ReportDetailData>(); }

ReportDetailData* ReportDetailData::initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillState(
    BoxedString* label, BoxedInteger* accuracy, int level, TessavonColor* color, int fontSize, const SizeF& maxSize,
    StudentSkillState state) {
    setLabel(label);
    setAccuracy(accuracy);
    setLevel(level);
    // Level 1 counts as a topic too, so the flag alone does not tell a page-wide row from a topic
    // row.
    setIsTopic(level < 3);
    setColor(color);
    setFontSize(fontSize);
    setMaxSize(maxSize);
    setStudentSkillState(state);
    return this;
}

ReportDetailData* ReportDetailData::
    initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
        BoxedString* label, BoxedInteger* accuracy, int level, TessavonColor* color, int fontSize,
        const SizeF& maxSize, StudentSkillState state, BoxedInteger* skillEntityId, bool isEnabled) {
    // The shorter form leaves entity id and enabled flag untouched, so on a fresh row they stay
    // null and false unless set below.
    initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillState(label, accuracy, level, color,
                                                                                      fontSize, maxSize, state);
    setEntityId(skillEntityId);
    setIsEnabled(isEnabled);
    return this;
}

float ReportDetailData::levelMultiplicationFactor() const { return (level_ == 1 || level_ == 2) ? 1.0f : 1.5f; }
