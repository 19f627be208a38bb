/*
 * Turns a learner's skill reports into display rows that merge neighbouring skills of one topic.
 * The entry method fetches the reports from the facade and passes on a copy of the list; the next
 * method runs the grouping once per section and joins the results in section order. Grouping
 * filters the reports by standing, walks them once while collecting text and numbers, and emits a
 * row whenever a group ends. It compares neighbours only, so the order of the filtered reports
 * decides which skills share a row.
 */
#include "parents/SummaryReportBuilder.h"

#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicModel.h"
#include "engine/RefArray.h"
#include "parents/ReportDetailData.h"
#include "parents/SkillReport.h"

namespace {
BoxedString* localized(BoxedString* key) { return key ? NSLocalizedString2(key) : BoxedString::create(); }

// Compares by value, since equal numbers may sit in different objects. Elements that are not
// integers are passed over.
bool containsValue(const RefArray* numbers, int value) {
    for (RefCounted* object : *numbers) {
        auto* number = dynamic_cast<BoxedInteger*>(object);
        if (number && number->getValue() == value) return true;
    }
    return false;
}
}  // namespace

RefArray* SummaryReportBuilder::
    getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        StudentModel* student, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) {
    RefArray* reports = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->computeProgressReportFor(
        student ? student->getEntityId() : nullptr);
    // The formatter gets its own array of the same report objects, so changing that array leaves
    // the facade's list as it was.
    RefArray* copy = RefArray::create();
    copy->appendAll(reports);
    return formatReportByHeadingTopicAndSkillWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        copy, headerFontSize, skillFontSize, referenceHeaderSize, referenceSkillNameSize, referenceAccuracySize);
}

RefArray* SummaryReportBuilder::
    formatReportByHeadingTopicAndSkillWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
        RefArray* reports, int headerFontSize, int skillFontSize, const SizeF& referenceHeaderSize,
        const SizeF& referenceSkillNameSize, const SizeF& referenceAccuracySize) {
    RefArray* rows = RefArray::create();
    for (const Section& section : kSections) {
        rows->appendAll(
            formatSkillReportWithPredicateHeaderLabelColorWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySizeWithSkillStatus(
                reports, NSLocalizedString2(section.heading), section.color(), headerFontSize, skillFontSize,
                referenceHeaderSize, referenceSkillNameSize, referenceAccuracySize, section.state));
    }
    return rows;
}

RefArray* SummaryReportBuilder::
    formatSkillReportWithPredicateHeaderLabelColorWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySizeWithSkillStatus(
        RefArray* reports, BoxedString*, TessavonColor* color, int, int skillFontSize, const SizeF&,
        const SizeF& referenceSkillNameSize, const SizeF&, StudentSkillState state) {
    TessavonUtil* util = TessavonUtil::getSharedInstance();
    RefArray* rows = RefArray::create();
    // State of the open group. The numbers array stays null until the first group starts, which
    // tells the loop and the final step whether there is a row to emit.
    BoxedString* groupCode = nullptr;
    RefPtr<BoxedString> groupText;
    RefPtr<RefArray> numbers;
    for (RefCounted* object : *getFilteredSkillReportsFor(reports, state)) {
        auto* report = static_cast<SkillReport*>(object);
        SkillModel* skill = report->getSkill();
        // Skipping leaves the open group untouched, so the reports on either side can still share
        // a row.
        if (skill == nullptr) continue;
        TopicModel* topic = skill->getTopic();
        BoxedString* code = topic ? topic->getCode() : nullptr;
        BoxedInteger* number = skill->getName() ? util->extractNumberFrom(skill->getName()) : nullptr;
        // A missing code never matches, so each skill without a topic code gets its own row. Codes
        // A, A, B, A give three groups, because the later A is not joined to the first run.
        bool startsGroup = !numbers || !(code && groupCode && code->equals(groupCode));
        if (startsGroup) {
            if (numbers) {
                addFormattedReportSkillFontSizeReferenceSkillNameSizeSkillsStringSkillTypeNumbersColorAndStudentSkillState(
                    rows, skillFontSize, referenceSkillNameSize, groupText.get(), numbers.get(), color, state);
            }
            groupCode = code;
            BoxedString* text = skill->getName() ? util->extractStringFrom(skill->getName()) : nullptr;
            // The skill that opens the group supplies its text; later ones add only numbers.
            // Without a text from the skill name, the topic's name is used, or an empty string
            // when there is no topic.
            groupText.reset(text ? text : (topic ? topic->getName() : BoxedString::create()));
            numbers.reset(RefArray::create());
            if (number) numbers->append(number);
        } else if (number && !containsValue(numbers.get(), number->getValue())) {
            numbers->append(number);
        }
    }
    // The loop emits a group only when the next one starts, so the last group is emitted here.
    if (numbers) {
        addFormattedReportSkillFontSizeReferenceSkillNameSizeSkillsStringSkillTypeNumbersColorAndStudentSkillState(
            rows, skillFontSize, referenceSkillNameSize, groupText.get(), numbers.get(), color, state);
    }
    return rows;
}

void SummaryReportBuilder::
    addFormattedReportSkillFontSizeReferenceSkillNameSizeSkillsStringSkillTypeNumbersColorAndStudentSkillState(
        RefArray* rows, int skillFontSize, const SizeF& referenceSkillNameSize, BoxedString* groupText,
        RefArray* numbers, TessavonColor* color, StudentSkillState state) {
    std::string joined;
    bool first = true;
    for (RefCounted* object : *numbers) {
        auto* number = dynamic_cast<BoxedInteger*>(object);
        if (number == nullptr) continue;
        if (!first) joined += ", ";
        // Each number is looked up as a localisation key of its own, separately from the group's
        // text.
        joined += NSLocalizedString2(BoxedString::format("%d", number->getValue()))->text();
        first = false;
    }
    BoxedString* label = BoxedString::format("%s %s", localized(groupText)->cText(), joined.c_str());
    ReportDetailData* row = ReportDetailData::create();
    // A row can stand for several skills, so it carries no accuracy and no skill id. The width
    // limit is doubled and the height kept: 150 by 40 becomes 300 by 40.
    row->initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
        label, nullptr, 2, color, skillFontSize,
        SizeF(referenceSkillNameSize.width * 2.0f, referenceSkillNameSize.height), state, nullptr, false);
    rows->append(row);
}
