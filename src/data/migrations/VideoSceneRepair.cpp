/*
 * Replaces the story video rows of Scenes and then brings StudentScenes in line with them. The
 * order matters: the old scene goes first, then the learner rows that lost their scene, then the
 * new scenes are added, duplicates are removed and the learner rows are filled in last. Filling in
 * earlier would create learner rows for duplicates that are about to be deleted. The two later
 * stages are also callable by themselves.
 */
#include "data/migrations/VideoSceneRepair.h"

#include "app/CLSLOG.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"

namespace {

// One row to insert, with the text logged before it; world is a name that the insert turns into an
// id.
struct VideoScene {
    const char* logLine;
    const char* name;
    const char* act;
    int sequence;
    const char* world;
};

// The array order decides the ids, since each entry takes the next number; videoSceneNames reads
// the same table, so both stay in step.
const VideoScene kVideoScenes[] = {
    {"inserting ZavoCapture", "ZavoCaptureScene", "ZavoKidnapped", 10, "Monster"},
    {"inserting MonsterWorldEnd", "MonsterWorldEndScene", "MonsterWorldEnd", 180, "Magic"},
    {"inserting MagicWorldEnd", "MagicWorldEndScene", "MagicWorldEnd", 383, "Fire"},
    {"inserting FireWorldEnd", "FireWorldEndScene", "FireWorldEnd", 435, "Light"},
    {"inserting LightWorldEnd", "LightWorldEndScene", "LightWorldEnd", 500, "Light"},
};

}  // namespace

std::vector<std::string> VideoSceneRepair::videoSceneNames() {
    std::vector<std::string> names;
    for (const VideoScene& scene : kVideoScenes) names.emplace_back(scene.name);
    return names;
}

void VideoSceneRepair::insertVideoScenesAfterHighestScene(const SqlDatabase& database, const SqlRow& highestScene) {
    // This maximum predates the delete below, so the new ids stay above the removed scene's id
    // even if that was the highest.
    const int highest = highestScene.getInt(0);

    CLSLOG("%s", "deleting row for ZavuvuCaptureScene from Scenes");
    SqlStatement removeScene = database.prepare("DELETE FROM Scenes where name = ?");
    removeScene << "ZavuvuCaptureScene";
    removeScene.execute();

    CLSLOG("%s", "deleting rows for ZavuvuCaptureScene from StudentScenes");
    // Removes the rows of every missing scene, not just the one deleted above, so it has to run
    // after that delete.
    database.execute("DELETE FROM StudentScenes where sceneId not in (select entityId from Scenes)");

    int offset = 0;
    for (const VideoScene& scene : kVideoScenes) {
        CLSLOG("%s", scene.logLine);
        SqlStatement insert = database.prepare(
            "INSERT INTO Scenes (entityId, name, act, sequence, type, worldId) values (?, ?, ?, ?, ?, (select entityId "
            "from worlds where name = ?))");
        // The offset is raised before use: with a highest id of 200 the scenes get 201 to 205. A
        // world name without a match stores NULL as worldId.
        insert << highest + (++offset) << scene.name << scene.act << scene.sequence << "VideoScene" << scene.world;
        insert.execute();
    }

    // A video scene that was already present under the same name has a lower id than the row just
    // inserted, so the older row is the one that goes.
    removeDuplicateScenes(database);
    insertMissingStudentScenes(database);
}

void VideoSceneRepair::removeDuplicateScenes(const SqlDatabase& database) {
    CLSLOG("%s", "deleting any duplicate scenes caused by previously faulty migration");
    // A row is deleted when a namesake has a higher id: of ids 7, 9 and 12 with one name, 7 and 9
    // go and 12 stays.
    database.execute(
        "delete from scenes where entityId in  (select entityid from scenes s1 where exists (select 1 from scenes s2    "
        "where s1.entityId < s2.entityId    and s1.name = s2.name))");
}

void VideoSceneRepair::insertMissingStudentScenes(const SqlDatabase& database) {
    CLSLOG("%s", "inserting all new Student scenes");
    // The cross join pairs each learner with each scene, and "not exists" drops the pairs already
    // stored. Existing progress is therefore untouched, and a second run adds nothing.
    SqlStatement insert = database.prepare(
        "INSERT INTO StudentScenes (studentId, sceneId, status, attempts, completedAttempts, isCurrent)  select "
        "st.entityId, s.entityId, ?, 0, 0, 0  from Scenes s cross join       Students st where not exists (select 1 "
        "from StudentScenes ss where ss.studentId = st.entityid and ss.sceneId = s.entityId)");
    insert << "NOT_STARTED";
    insert.execute();
}
