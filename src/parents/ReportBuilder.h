#pragma once
#include "engine/Geometry.h"
#include "parents/StudentSkillState.h"

class RefArray;
class StudentModel;
class TessavonColor;

// Turns a learner's progress report into ordered display rows. Of the sizes
// only the skill font size and the reference skill-name size shape the rows.
class ReportBuilder {
public:
    virtual ~ReportBuilder() = default;

    virtual bool isDetailed() = 0;
    // ReportDetailData rows: "Doing Well In", "Struggling With", "Not Started".
    virtual RefArray*
    getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        StudentModel* student, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) = 0;
    // The SkillReport records of that standing, by topic sequence, then skill
    // sequence, then skill id.
    virtual RefArray* getFilteredSkillReportsFor(RefArray* reports, StudentSkillState state);

protected:
    // The three sections of every report, in order, with their heading
    // colours.
    struct Section {
        const char* heading;
        TessavonColor* (*color)();
        StudentSkillState state;
    };
    static const Section kSections[3];
};
