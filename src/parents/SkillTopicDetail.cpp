/*
 * Frees a map and the details it owns, ignoring null.
 */
#include "parents/SkillTopicDetail.h"

void SkillTopicDetail::deleteInstances(std::map<int, SkillTopicDetail*>* details) {
    if (details == nullptr) return;
    for (auto& entry : *details) delete entry.second;
    delete details;
}
