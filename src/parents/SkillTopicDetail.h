#pragma once
#include <map>
#include <string>

// One skill with its topic, as the weekly report copies it into each detail.
// A plain record: made with new, freed only by deleteInstances.
class SkillTopicDetail {
public:
    int skillId = 0;
    std::string skillName;
    int topicId = 0;
    std::string topicName;
    int topicSequence = 0;

    // Deletes every detail held as a value of the map, then the map.
    static void deleteInstances(std::map<int, SkillTopicDetail*>* details);
};
