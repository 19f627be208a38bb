/*
 * Tracks each learner's way through the story with one StudentScenes row per scene, holding a
 * status, a current flag and attempt counts. The reads join Scenes, and often Worlds, because the
 * story order and the world of a row live there. Moving forward loads rows, changes them in memory
 * and writes back chosen columns, while the StudentWorld facade is told which world is now
 * current. Several public methods wrap these steps in a transaction; the inner ones they call
 * leave that to their caller.
 */
#include "data/facades/SQLStudentSceneFacade.h"

#include "app/CLSLOG.h"
#include "data/SQLSchema.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonRandom.h"
#include "board/SceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "data/models/StudentWorldModel.h"
#include "data/models/WorldModel.h"
#include "data/sql/SqlTransaction.h"
#include "engine/NotificationHub.h"

namespace SSC = SharedStringConstants;

namespace {
// The order by sequence is part of the contract: completing a scene takes the row that follows it
// in this list as the next scene.
const char* const kRowsOfLearner =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId where ss.studentId = ? order by "
    "s.sequence ";
// If a learner had two scenes of the same name, the one earliest in the story would be taken.
const char* const kRowOfNamedScene =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId where ss.studentId = ? and s.name = ? "
    "order by s.sequence LIMIT 1";
const char* const kCurrentRowOfWorld =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? AND ss.isCurrent = 1 AND w.name = ? order by s.sequence LIMIT 1";
// The two status placeholders come before the world name, so values must be bound in that order.
const char* const kFirstUnfinishedRowOfWorld =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? AND ss.status IN (?, ?) AND w.name = ? order by s.sequence LIMIT 1";
const char* const kLastRowOfWorld =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? AND w.name = ? order by s.sequence desc LIMIT 1";
const char* const kLevelRowsOfLearner =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId where ss.studentId = ? AND s.type = ? "
    "order by s.sequence ";
// The sequence limit is inclusive, so the scene whose sequence is bound is part of the result if
// it has the bound type.
const char* const kLevelRowsOfWorldUpTo =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId where ss.studentId = ? AND s.type = ? "
    "AND s.sequence <= ? AND s.worldId = ? order by s.sequence ";
// The status is compared with not-equal: bound to the not started status, it leaves the levels in
// progress and those completed.
const char* const kStartedLevelRowsOfWorld =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? AND s.type = ? AND ss.status <> ? AND w.name = ? order by s.sequence ";
const char* const kFirstLevelRowOfWorld =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? AND s.type = ? AND w.name = ? order by s.sequence LIMIT 1";
// Yields one row or none, however many scenes are unfinished, since the caller needs only to know
// whether there is one.
const char* const kUnfinishedRowsOfWorldExist =
    "select distinct 0 from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? and w.name = ? and ss.status in (?, ?)";
const char* const kReachedLevelOfWorld =
    "select ss.* from StudentScenes ss join Scenes s on ss.sceneId = s.entityId join Worlds w on s.worldId = "
    "w.entityId where ss.studentId = ? AND ss.status IN (?, ?) AND w.name = ? AND s.type = ? order by s.sequence "
    "LIMIT 1";
// The learner id and the status are bound rather than written into the text.
const char* const kRowsOfNewLearner =
    "insert into StudentScenes (studentId, sceneId, status, attempts, completedAttempts, isCurrent) select ?, "
    "s.entityId, ?, 0, 0, 0 from Scenes s";

// Acts never offered for a random replay.
bool isExcludedFromReplay(BoxedString* act) {
    // A scene without an act is not excluded and stays available for replay.
    return act != nullptr && (act->equals("SecretsRevealed") || act->equals("FireBoss") || act->equals("LightBoss"));
}

// A null id is bound as 0 instead of being dereferenced.
int idOf(BoxedInteger* value) { return value ? value->getValue() : 0; }
std::string textOf(BoxedString* value) { return value ? value->text() : std::string(); }

// A null row, a missing scene and a missing name all give null, so callers test the result once.
BoxedString* sceneNameOf(StudentSceneModel* row) {
    SceneModel* scene = row ? row->getScene() : nullptr;
    return scene ? scene->getName() : nullptr;
}
bool isOfType(StudentSceneModel* row, BoxedString* type) {
    SceneModel* scene = row ? row->getScene() : nullptr;
    return scene != nullptr && scene->getType() != nullptr && scene->getType()->equals(type);
}
WorldModel* worldOf(StudentSceneModel* row) {
    SceneModel* scene = row ? row->getScene() : nullptr;
    return scene ? scene->getWorld() : nullptr;
}
}  // namespace

// The select lists use ss.*, so these positions follow the column order of the StudentScenes
// table; a column added in the middle would shift them.
void SQLStudentSceneFacade::fill(StudentSceneModel* record, const SqlRow& row) {
    record->setValues(row.getInt(0), row.getInt(1), row.getInt(2), row.getText(3), row.getInt(4), row.getInt(5),
                      row.getInt(6), row.getText(7));
}

void SQLStudentSceneFacade::bootstrapTable() {
    runStatements({SQLSchema::kStudentScenes});
}

BaseModel* SQLStudentSceneFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << idOf(entityId);
    return readOne<StudentSceneModel>(statement, fill);
}

// Shared path of the list queries: the callback binds the values, in the order of the placeholders
// in the text, before the rows are read into records.
RefArray* SQLStudentSceneFacade::rows(const std::string& sql, const std::function<void(SqlStatement&)>& bind) const {
    SqlStatement statement = getDatabase().prepare(sql);
    bind(statement);
    return readAll<StudentSceneModel>(statement, fill);
}

// Writes just the named columns of the row, so counters the caller did not touch are not
// overwritten. Names other than the four handled below are skipped without a message.
void SQLStudentSceneFacade::writeRow(StudentSceneModel* row, std::initializer_list<const char*> columns) {
    RefDictionary* fields = RefDictionary::create();
    for (const char* column : columns) {
        std::string name(column);
        if (name == "isCurrent") fields->set(name, row->getIsCurrent());
        else if (name == "status") fields->set(name, row->getStatus());
        else if (name == "attempts") fields->set(name, row->getAttempts());
        else if (name == "completedAttempts") fields->set(name, row->getCompletedAttempts());
    }
    updateFieldsByEntityId(row->getEntityId(), fields);
}

RefArray* SQLStudentSceneFacade::findByStudentId(BoxedInteger* studentId) {
    return rows(kRowsOfLearner, [&](SqlStatement& s) { s << idOf(studentId); });
}

StudentSceneModel* SQLStudentSceneFacade::getForWithName(BoxedInteger* studentId, BoxedString* sceneName) {
    SqlStatement statement = getDatabase().prepare(kRowOfNamedScene);
    statement << idOf(studentId) << textOf(sceneName);
    return readOneOrEmpty<StudentSceneModel>(statement, fill);
}

// Tries three answers in turn: the row flagged current, the first unfinished row, then, on
// request, the last row. With scene 1 completed, 2 in progress, 3 not started and no flag set, it
// returns 2. With all three completed it returns null, or 3 when the fallback is asked for.
StudentSceneModel* SQLStudentSceneFacade::getCurrentSceneForWithWorld(BoxedInteger* studentId, BoxedString* world,
                                                                      bool fallBackToLastScene) {
    const int learner = idOf(studentId);
    const std::string name = textOf(world);
    RefArray* found = rows(kCurrentRowOfWorld, [&](SqlStatement& s) { s << learner << name; });
    if (found->empty()) {
        found = rows(kFirstUnfinishedRowOfWorld, [&](SqlStatement& s) {
            s << learner << SSC::kStatusNotStarted->text() << SSC::kStatusInProgress->text() << name;
        });
    }
    if (found->empty() && fallBackToLastScene) {
        found = rows(kLastRowOfWorld, [&](SqlStatement& s) { s << learner << name; });
    }
    return found->empty() ? nullptr : dynamic_cast<StudentSceneModel*>(found->at(0));
}

// The world comes from the learner's current world row; without one there is no current scene,
// whatever the scene rows say.
StudentSceneModel* SQLStudentSceneFacade::getCurrentSceneDomainFor(BoxedInteger* studentId, bool fallBackToLastScene) {
    StudentWorldModel* currentWorld = FacadeFactory::getSharedStudentWorldFacadeInstance()->getCurrentWorldFor(studentId);
    WorldModel* world = currentWorld ? currentWorld->getWorld() : nullptr;
    if (world == nullptr) return nullptr;
    return getCurrentSceneForWithWorld(studentId, world->getName(), fallBackToLastScene);
}

StudentSceneModel* SQLStudentSceneFacade::getCurrentSceneFor(BoxedInteger* studentId, bool fallBackToLastScene) {
    return getCurrentSceneDomainFor(studentId, fallBackToLastScene);
}

// Draws from the levels of all worlds, whatever their status, after leaving out the excluded acts.
StudentSceneModel* SQLStudentSceneFacade::getRandomSceneFor(BoxedInteger* studentId) {
    RefArray* levels = rows(kLevelRowsOfLearner,
                            [&](SqlStatement& s) { s << idOf(studentId) << SSC::kSceneKindGameLevel->text(); });
    RefArray* candidates = RefArray::create();
    for (RefCounted* object : *levels) {
        auto* row = dynamic_cast<StudentSceneModel*>(object);
        SceneModel* scene = row ? row->getScene() : nullptr;
        if (scene && !isExcludedFromReplay(scene->getAct())) candidates->append(row);
    }
    // With every level excluded there is nothing to draw from.
    if (candidates->empty()) return nullptr;
    // The upper bound is the last valid index: five candidates give a draw from 0 to 4. This is
    // why an empty list has to return earlier.
    int index = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, static_cast<int>(candidates->count()) - 1);
    return dynamic_cast<StudentSceneModel*>(candidates->at(static_cast<std::size_t>(index)));
}

// Asks the strategy of each level row for its character and keeps a name the first time it
// appears. Rows of other scene kinds are skipped, so a mixed list may be passed; a null list gives
// an empty one.
RefArray* SQLStudentSceneFacade::getRevedizNamesFromGameBoardRevedizsOnly(RefArray* levelRows, bool namedRevediz) {
    RefArray* names = RefArray::create();
    if (levelRows == nullptr) return names;
    SceneStrategyResolver* resolver = SceneStrategyResolver::getSharedInstance();
    for (RefCounted* object : *levelRows) {
        auto* row = dynamic_cast<StudentSceneModel*>(object);
        if (!isOfType(row, SSC::kSceneKindGameLevel)) continue;
        SceneStrategy* strategy = resolver->findStrategyFor(row);
        BoxedString* name = namedRevediz ? strategy->getRevedizCharacter() : strategy->getRealRevedizCharacter();
        if (name != nullptr && !names->contains(name)) names->append(name);
    }
    return names;
}

RefArray* SQLStudentSceneFacade::getPreviousScenesFromCurrentWorld(BoxedInteger* studentId) {
    // The fallback is on, so a learner who has finished the world still gets its levels, counted
    // up to the last scene.
    StudentSceneModel* current = getCurrentSceneFor(studentId, true);
    SceneModel* scene = current ? current->getScene() : nullptr;
    WorldModel* world = scene ? scene->getWorld() : nullptr;
    if (scene == nullptr || world == nullptr) return RefArray::create();
    // The current scene is included when it is a level. With the current scene at sequence 12,
    // levels of that world at 12 or lower are returned, and a world without matches gives an empty
    // list.
    return rows(kLevelRowsOfWorldUpTo, [&](SqlStatement& s) {
        s << idOf(studentId) << SSC::kSceneKindGameLevel->text() << idOf(scene->getSequence())
          << world->entityIdValue();
    });
}

RefArray* SQLStudentSceneFacade::getPreviousRevedizsFor(BoxedInteger* studentId) {
    return getRevedizNamesFromGameBoardRevedizsOnly(getPreviousScenesFromCurrentWorld(studentId), true);
}

RefArray* SQLStudentSceneFacade::getPreviousRevedizsFromSameWorldForAndWorld(BoxedInteger* studentId,
                                                                             BoxedString* world) {
    const int learner = idOf(studentId);
    RefArray* found = rows(kStartedLevelRowsOfWorld, [&](SqlStatement& s) {
        s << learner << SSC::kSceneKindGameLevel->text() << SSC::kStatusNotStarted->text() << textOf(world);
    });
    // A learner who has not started a level in this world still gets a character, that of the
    // world's first level.
    if (found->empty()) {
        found = rows(kFirstLevelRowOfWorld,
                     [&](SqlStatement& s) { s << learner << SSC::kSceneKindGameLevel->text() << textOf(world); });
    }
    return getRevedizNamesFromGameBoardRevedizsOnly(found, false);
}

// Walks the story once and carries a flag from each row to the next. Completing B in A, B, C
// clears A, marks B completed with one more completed attempt, and makes C current. Completing the
// last scene leaves no row flagged current. It opens no transaction of its own, which lets a
// caller include it in a larger one.
void SQLStudentSceneFacade::completeSceneAndMakeNextCurrentForWithSceneNameOnly(BoxedInteger* studentId,
                                                                                BoxedString* sceneName) {
    StudentWorldFacade* worlds = FacadeFactory::getSharedStudentWorldFacadeInstance();
    NotificationHub* hub = NotificationHub::getInstance();
    bool previousRowCompleted = false;
    for (RefCounted* object : *findByStudentId(studentId)) {
        auto* row = dynamic_cast<StudentSceneModel*>(object);
        if (row == nullptr) continue;
        // Cleared on each row first, so that an earlier current row anywhere in the story loses
        // the flag.
        row->setIsCurrent(BoxedInteger::create(0));
        if (previousRowCompleted) {
            row->setIsCurrent(BoxedInteger::create(1));
            // A next scene that was already in progress or completed keeps its status; it only
            // becomes current.
            if (row->getStatus() && row->getStatus()->equals(SSC::kStatusNotStarted)) {
                row->setStatus(SSC::kStatusInProgress);
            }
            // The next scene may open another world, so the current world is moved along with it.
            WorldModel* world = worldOf(row);
            if (world) worlds->makeCurrentForWithWorldName(studentId, world->getName());
        }
        BoxedString* name = sceneNameOf(row);
        // Set only after the flag of the preceding row has been used above; assigning it earlier
        // would make the completed scene itself the current one.
        previousRowCompleted = name != nullptr && sceneName != nullptr && name->equals(sceneName);
        if (previousRowCompleted) {
            row->setStatus(SSC::kStatusCompleted);
            row->setCompletedAttempts(BoxedInteger::create(idOf(row->getCompletedAttempts()) + 1));
        }
        writeRow(row, {"isCurrent", "status", "completedAttempts"});
        hub->post(SSC::kNotificationStudentSceneUpdated->text(), BoxedInteger::create(row->entityIdValue()));
    }
}

void SQLStudentSceneFacade::completeSceneAndMakeNextCurrentForWithSceneName(BoxedInteger* studentId,
                                                                            BoxedString* sceneName) {
    // Groups the writes of all rows, so a story with the old scene completed and the next not yet
    // current is not committed by itself.
    SqlTransaction transaction(getDatabase());
    completeSceneAndMakeNextCurrentForWithSceneNameOnly(studentId, sceneName);
    transaction.commit();
}

// Makes a scene current inside its own world only. The first pass finds the scene, the second
// rewrites the rows of that world; rows of other worlds keep their current flag, so each world
// remembers its own place.
void SQLStudentSceneFacade::makeCurrentForWithSceneNameWithUpdateAttempt(BoxedInteger* studentId,
                                                                         BoxedString* sceneName, bool countAttempt) {
    RefArray* all = findByStudentId(studentId);
    StudentSceneModel* target = nullptr;
    for (RefCounted* object : *all) {
        auto* row = dynamic_cast<StudentSceneModel*>(object);
        BoxedString* name = sceneNameOf(row);
        if (name && sceneName && name->equals(sceneName)) target = row;
    }
    WorldModel* targetWorld = worldOf(target);
    // Returns before the first write, so an unknown scene name, or a scene without a world, leaves
    // the current flags as they were.
    if (target == nullptr || targetWorld == nullptr) return;
    const int worldId = targetWorld->entityIdValue();
    StudentWorldFacade* worlds = FacadeFactory::getSharedStudentWorldFacadeInstance();
    for (RefCounted* object : *all) {
        auto* row = dynamic_cast<StudentSceneModel*>(object);
        WorldModel* world = worldOf(row);
        if (world == nullptr || world->entityIdValue() != worldId) continue;
        row->setIsCurrent(BoxedInteger::create(0));
        BoxedString* name = sceneNameOf(row);
        if (name && name->equals(sceneName)) {
            row->setIsCurrent(BoxedInteger::create(1));
            // Replaying a completed scene makes it current without taking back its completion.
            if (row->getStatus() && row->getStatus()->equals(SSC::kStatusNotStarted)) {
                row->setStatus(SSC::kStatusInProgress);
            }
            // A missing count is read as 0, so the first counted attempt stores 1.
            if (countAttempt) row->setAttempts(BoxedInteger::create(idOf(row->getAttempts()) + 1));
            worlds->makeCurrentForWithWorldName(studentId, world->getName());
        }
        writeRow(row, {"isCurrent", "status", "attempts"});
    }
}

void SQLStudentSceneFacade::makeCurrentForWithSceneName(BoxedInteger* studentId, BoxedString* sceneName) {
    makeCurrentForWithSceneNameWithUpdateAttempt(studentId, sceneName, false);
}

void SQLStudentSceneFacade::updateAttemptsAndMakeCurrentForWithSceneName(BoxedInteger* studentId,
                                                                         BoxedString* sceneName) {
    // The attempt count and the moved current flags of the world are committed together.
    SqlTransaction transaction(getDatabase());
    makeCurrentForWithSceneNameWithUpdateAttempt(studentId, sceneName, true);
    transaction.commit();
}

// Changes status and completed attempts but neither the current flag nor the current world; use
// the methods that make a scene current for that.
void SQLStudentSceneFacade::updateStatusForWithSceneNameTo(BoxedInteger* studentId, BoxedString* sceneName,
                                                           BoxedString* status) {
    StudentSceneModel* row = getForWithName(studentId, sceneName);
    if (row == nullptr || row->getEntityId() == nullptr) {
        CLSLOG("SQLStudentSceneFacade: learner %d has no scene named \"%s\", status left alone", idOf(studentId),
               textOf(sceneName).c_str());
        return;
    }
    SqlTransaction transaction(getDatabase());
    // A completed scene is never set back. At 2 completed attempts, a request for in progress
    // changes nothing, while another request for completed raises the count to 3.
    if (!row->isComplete()) row->setStatus(status);
    if (status && status->equals(SSC::kStatusCompleted)) {
        row->setCompletedAttempts(BoxedInteger::create(idOf(row->getCompletedAttempts()) + 1));
    }
    writeRow(row, {"status", "completedAttempts"});
    transaction.commit();
}

// Closes the row only if it is a planets layer, and does nothing for another kind or for null, so
// callers can pass a lookup result unchecked.
void SQLStudentSceneFacade::resetCurrentForPlanetsScene(StudentSceneModel* row) {
    if (!isOfType(row, SSC::kSceneKindPlanetsLayer)) return;
    row->setCompletedAttempts(BoxedInteger::create(idOf(row->getCompletedAttempts()) + 1));
    row->setIsCurrent(BoxedInteger::create(0));
    row->setStatus(SSC::kStatusCompleted);
    writeRow(row, {"isCurrent", "status", "completedAttempts"});
}

// Leaves the planets view and enters the given world. The planets scene of the old world is closed
// first, then the scene to continue with is found and made current, and the world itself is
// switched last.
void SQLStudentSceneFacade::markPlanetsSceneCompleteForAndWorld(BoxedInteger* studentId, BoxedString* world) {
    SqlTransaction transaction(getDatabase());
    // Must run before any switch of world, because this lookup starts from the world that is
    // current now.
    resetCurrentForPlanetsScene(getCurrentSceneDomainFor(studentId, true));
    StudentSceneModel* current = getCurrentSceneForWithWorld(studentId, world, false);
    if (current != nullptr) {
        if (isOfType(current, SSC::kSceneKindPlanetsLayer)) {
            resetCurrentForPlanetsScene(current);
            // Read again, since the closed row is no longer flagged or unfinished. The next
            // unfinished scene is found, or the last scene of the world if none is left.
            current = getCurrentSceneForWithWorld(studentId, world, true);
        }
        if (current != nullptr) makeCurrentForWithSceneName(studentId, sceneNameOf(current));
    }
    // Runs even when the world gave no scene to continue with, so the learner still arrives there.
    FacadeFactory::getSharedStudentWorldFacadeInstance()->makeCurrentForWithWorldName(studentId, world);
    transaction.commit();
}

// Adds a row for each scene known at this moment, so Scenes must be filled first. No row is
// flagged current; the first unfinished scene then serves as the current one. With completed set,
// the statuses start as completed but the attempt counts still start at 0.
void SQLStudentSceneFacade::bootstrapForStudent(BoxedInteger* studentId, bool completed) {
    SqlStatement insert = getDatabase().prepare(kRowsOfNewLearner);
    insert << idOf(studentId) << (completed ? SSC::kStatusCompleted->text() : SSC::kStatusNotStarted->text());
    insert.execute();
}

// True when no unfinished row is found, which also holds for a world in which the learner has no
// rows.
bool SQLStudentSceneFacade::areAllScenesCompletedForWorldBy(BoxedInteger* studentId, BoxedString* world) {
    SqlStatement statement = getDatabase().prepare(kUnfinishedRowsOfWorldExist);
    statement << idOf(studentId) << textOf(world) << SSC::kStatusInProgress->text() << SSC::kStatusNotStarted->text();
    return statement.forEachRow([](const SqlRow&) {}) == 0;
}

bool SQLStudentSceneFacade::hasUnlockedForAndWorld(BoxedInteger* studentId, BoxedString* world) {
    RefArray* found = rows(kReachedLevelOfWorld, [&](SqlStatement& s) {
        s << idOf(studentId) << SSC::kStatusInProgress->text() << SSC::kStatusCompleted->text() << textOf(world)
          << SSC::kSceneKindGameLevel->text();
    });
    return !found->empty();
}
