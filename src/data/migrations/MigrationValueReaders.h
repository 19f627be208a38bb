#pragma once
#include "data/sql/SqlDatabase.h"

// The two numbers the times-tables-to-20 step (130) builds its skills from,
// read inside its transaction. A missing row or a NULL reads as 0.
class MigrationValueReaders {
public:
    // entityId of the topic with code "MUL".
    static int multiplicationTopicId(const SqlDatabase& database);
    // The highest entityId of Skills.
    static int highestSkillId(const SqlDatabase& database);
};
