#pragma once
#include <string>
#include <vector>

#include "data/sql/SqlDatabase.h"

class SqlRow;

// The scene work of the video-scenes step (100) and of the duplicate repair
// (102), on the learner database inside the step's transaction. Every line is
// logged through CLSLOG; a failing statement raises SqlException to the step.
class VideoSceneRepair {
public:
    // The handler of "select max(entityId) from Scenes ": with m its column 0
    // (0 for NULL) it drops "ZavuvuCaptureScene" and the learner rows of
    // scenes that no longer exist, inserts the five story videos as m + 1 to
    // m + 5, removes duplicate scenes and adds the missing learner scenes.
    static void insertVideoScenesAfterHighestScene(const SqlDatabase& database, const SqlRow& highestScene);

    // The names of the five story videos that step 100 inserts.
    static std::vector<std::string> videoSceneNames();

    // Of scenes named alike only the newest (highest entityId) stays; their
    // learner rows are left as they are.
    static void removeDuplicateScenes(const SqlDatabase& database);
    // Every learner gets a "NOT_STARTED" row (counters 0, not current) for
    // every scene it has no row for.
    static void insertMissingStudentScenes(const SqlDatabase& database);
};
