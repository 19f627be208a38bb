/*
 * Turns a learner's skill reports into one flat list of rows, each topic row standing ahead of its
 * skills. The facade computes the reports, the second method walks the sections in order, and the
 * third filters the reports by one standing and groups them. Grouping compares neighbours only and
 * nothing is sorted here, so the order of the incoming reports decides how often a topic row
 * appears.
 */
#include "parents/DetailReportBuilder.h"

#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicModel.h"
#include "engine/RefArray.h"
#include "parents/ReportDetailData.h"
#include "parents/SkillReport.h"

namespace {
// A missing name becomes an empty string object, so a row is not given a null label.
BoxedString* localized(BoxedString* key) { return key ? NSLocalizedString2(key) : BoxedString::create(); }
}  // namespace

RefArray* DetailReportBuilder::
    getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        StudentModel* student, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) {
    // A null learner is passed on as a null id; the facade decides what that yields.
    RefArray* reports = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->computeProgressReportFor(
        student ? student->getEntityId() : nullptr);
    return formatReportByHeadingTopicAndSkillWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        reports, headerFontSize, skillFontSize, referenceHeaderSize, referenceSkillNameSize, referenceAccuracySize);
}

RefArray* DetailReportBuilder::
    formatReportByHeadingTopicAndSkillWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        RefArray* reports, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) {
    RefArray* rows = RefArray::create();
    // A standing without matching reports adds no rows, and headings do not become rows of their
    // own.
    for (const Section& section : kSections) {
        rows->appendAll(
            formatSkillReportWithPredicateHeaderLabelColorWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySizeWithStudentSkillState(
                reports, NSLocalizedString2(section.heading), section.color(), headerFontSize, skillFontSize,
                referenceHeaderSize, referenceSkillNameSize, referenceAccuracySize, section.state));
    }
    return rows;
}

// The heading, the header font size and the header and accuracy sizes are accepted but not used;
// both kinds of row take the skill font size and the skill name size.
RefArray* DetailReportBuilder::
    formatSkillReportWithPredicateHeaderLabelColorWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySizeWithStudentSkillState(
        RefArray* reports, BoxedString*, TessavonColor* color, int, int skillFontSize, const SizeF&,
        const SizeF& referenceSkillNameSize, const SizeF&, StudentSkillState state) {
    RefArray* rows = RefArray::create();
    TopicModel* currentTopic = nullptr;
    ReportDetailData* topicRow = nullptr;
    for (RefCounted* object : *getFilteredSkillReportsFor(reports, state)) {
        auto* report = static_cast<SkillReport*>(object);
        SkillModel* skill = report->getSkill();
        if (skill == nullptr) continue;
        TopicModel* topic = skill->getTopic();
        // Reports with topic codes A, A, B, A give topic rows A, B, A. A topic without a code
        // matches nothing and starts a new row each time. A skill without a topic stays under the
        // row before it, or stands alone if there is none yet.
        bool newTopic = currentTopic == nullptr ||
                        (topic && !(topic->getCode() && topic->getCode()->equals(currentTopic->getCode())));
        if (newTopic && topic) {
            currentTopic = topic;
            topicRow = ReportDetailData::create();
            // The topic row has no accuracy and no skill id, and starts disabled.
            topicRow->initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
                localized(topic->getName()), nullptr, 2, color, skillFontSize, referenceSkillNameSize, state,
                nullptr, false);
            rows->append(topicRow);
        }
        // One enabled skill is enough to enable its topic: off, on, off leaves it on. The row is
        // already in the list, and this changes that same object.
        if (report->getIsEnabled() && topicRow) topicRow->setIsEnabled(true);
        ReportDetailData* skillRow = ReportDetailData::create();
        skillRow->initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
            localized(skill->getName()), report->averageRoundedAccuracy(), 3, color, skillFontSize,
            referenceSkillNameSize, state, skill->getEntityId(), report->getIsEnabled());
        rows->append(skillRow);
    }
    return rows;
}
