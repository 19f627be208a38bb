-- The indexes the store's bootstrap makes on every database that lacks them:
-- shipped with them, a new device's first launch has nothing to add.
BEGIN;
CREATE INDEX IF NOT EXISTS GameLogsByGamePlaySkill ON GameLogs (gamePlaySkillId);
CREATE INDEX IF NOT EXISTS GamePlayEquationsByGamePlay ON GamePlayEquations (gamePlayId);
CREATE INDEX IF NOT EXISTS GamePlaySkillsByGamePlay ON GamePlaySkills (gamePlayId, skillTypeId);
CREATE INDEX IF NOT EXISTS GamePlaySkillsBySkillType ON GamePlaySkills (skillTypeId);
CREATE INDEX IF NOT EXISTS GamePlaysByStudentAndStatus ON GamePlays (studentId, status);
CREATE INDEX IF NOT EXISTS GamePlaysByStudentAndStart ON GamePlays (studentId, startDate);
CREATE INDEX IF NOT EXISTS StudentSkillSummariesByStudent ON StudentSkillSummaries (studentId, skillTypeId);
COMMIT;
