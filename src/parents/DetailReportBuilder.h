/*
 * Declares the builder that lists skills in detail, grouped by standing and then by topic. Callers
 * use the overridden method, which fetches the reports and hands them to the second, which in turn
 * calls the third once per standing. The class declares no fields, so sizes and fonts travel
 * through the parameters.
 */
#pragma once
#include "engine/RefCounted.h"
#include "parents/ReportBuilder.h"

class BoxedString;
class TessavonColor;

// The detailed skill page: per standing, a topic row followed by one row per
// skill of that topic.
class DetailReportBuilder : public RefCounted, public ReportBuilder {
public:
    DetailReportBuilder() = default;
    ~DetailReportBuilder() override = default;
    // The result is autoreleased: a holder that needs it later must retain it, through the
    // RefCounted base.
    static DetailReportBuilder* create() { return makeAutoreleased<DetailReportBuilder>(); }
    virtual bool init() { return true; }

    bool isDetailed() override { return true; }
    RefArray*
    getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        StudentModel* student, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) override;
    // Takes reports that are already computed, so it can format a list without asking the facade.
    virtual RefArray*
    formatReportByHeadingTopicAndSkillWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        RefArray* reports, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize);
    // Answers the rows of a single standing; the list is empty when no report matches.
    virtual RefArray*
    formatSkillReportWithPredicateHeaderLabelColorWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySizeWithStudentSkillState(
        RefArray* reports, BoxedString* heading, TessavonColor* color, int headerFontSize, int skillFontSize,
        const SizeF& referenceHeaderSize, const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize,
        StudentSkillState state);
};
