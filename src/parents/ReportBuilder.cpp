/*
 * Picks the records of one standing out of a learner's skill reports and puts them in a fixed
 * order. The standing is computed from the average accuracy at the time of the call.
 */
#include "parents/ReportBuilder.h"

#include "data/models/SkillModel.h"
#include "data/models/TopicModel.h"
#include "app/TessavonColor.h"
#include "engine/RefArray.h"
#include "parents/SkillReport.h"
#include "parents/StudentSkillReportDetail.h"

namespace {
// The skill id settles ties between equal sequences, so the order does not depend on the input.
struct SortKey {
    int topicSequence;
    int skillSequence;
    int skillId;
    bool operator<(const SortKey& other) const {
        if (topicSequence != other.topicSequence) return topicSequence < other.topicSequence;
        if (skillSequence != other.skillSequence) return skillSequence < other.skillSequence;
        return skillId < other.skillId;
    }
};

// A missing skill or topic counts as 0 in the key. The static cast relies on the filter below
// having kept nothing but SkillReport records.
SortKey keyOf(RefCounted* object) {
    SkillModel* skill = static_cast<SkillReport*>(object)->getSkill();
    TopicModel* topic = skill ? skill->getTopic() : nullptr;
    return {topic ? BaseModel::intOf(topic->getSequence()) : 0, skill ? BaseModel::intOf(skill->getSequence()) : 0,
            skill ? skill->entityIdValue() : 0};
}
}  // namespace

const ReportBuilder::Section ReportBuilder::kSections[3] = {
    {"Doing Well In", &TessavonColor::greenColor, kStudentSkillStateDoingWell},
    {"Struggling With", &TessavonColor::redColor, kStudentSkillStateStruggling},
    {"Not Started", &TessavonColor::grayColor, kStudentSkillStateNotStarted}};

RefArray* ReportBuilder::getFilteredSkillReportsFor(RefArray* reports, StudentSkillState state) {
    RefArray* kept = RefArray::create();
    if (reports == nullptr) return kept;
    for (RefCounted* object : *reports) {
        // A null entry ends the scan, whereas an entry of another type is just skipped.
        if (object == nullptr) break;
        auto* report = dynamic_cast<SkillReport*>(object);
        if (report && StudentSkillReportDetail::computeStateFromAccuracy(report->averageAccuracyValue()) == state) {
            kept->append(report);
        }
    }
    kept->sort([](RefCounted* a, RefCounted* b) { return keyOf(a) < keyOf(b); });
    return kept;
}
