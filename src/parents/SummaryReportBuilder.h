/*
 * Declares the report builder that condenses skills into grouped rows, in nested steps: fetch the
 * student's reports, go through the sections, group one section's skills, append one row. Each
 * step calls the next through a virtual method, so an override replaces its own stage and leaves
 * the others in place. The class declares no fields, so everything a step needs arrives as an
 * argument.
 */
#pragma once
#include "engine/RefCounted.h"
#include "parents/ReportBuilder.h"

class BoxedString;
class TessavonColor;

// The summary skill page: per standing, one row per run of skills of one
// topic, such as "Times Tables 2, 5".
class SummaryReportBuilder : public RefCounted, public ReportBuilder {
public:
    SummaryReportBuilder() = default;
    ~SummaryReportBuilder() override = default;
    static SummaryReportBuilder* create() { return makeAutoreleased<SummaryReportBuilder>(); }
    virtual bool init() { return true; }

    bool isDetailed() override { return false; }
    RefArray*
    getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        StudentModel* student, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) override;
    // Returns one flat list in which the rows of one section directly follow those of the section
    // before.
    virtual RefArray*
    formatReportByHeadingTopicAndSkillWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        RefArray* reports, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize);
    // Needs the skills of a topic to be adjacent in the filtered reports; a topic that comes back
    // later opens another row.
    virtual RefArray*
    formatSkillReportWithPredicateHeaderLabelColorWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySizeWithSkillStatus(
        RefArray* reports, BoxedString* heading, TessavonColor* color, int headerFontSize, int skillFontSize,
        const SizeF& referenceHeaderSize, const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize,
        StudentSkillState state);
    // Appends the row of one group: its text and its distinct numbers.
    virtual void addFormattedReportSkillFontSizeReferenceSkillNameSizeSkillsStringSkillTypeNumbersColorAndStudentSkillState(
        RefArray* rows, int skillFontSize, const SizeF& referenceSkillNameSize, BoxedString* groupText,
        RefArray* numbers, TessavonColor* color, StudentSkillState state);
};
