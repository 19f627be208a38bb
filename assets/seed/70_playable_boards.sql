-- Whole-number ranges that make every prompt of a skill type a full board
-- whose candies keep to what the skill's name promises.
--
-- Addition and subtraction: a "Greater Than" board needs wrong candies below
-- the answer, and those values start at 2, so answers start at 3. Wrong
-- values stay within the skill's numbers.
-- Subtraction: every value, the answer + 1 of a "Greater Than" board
-- included, stays below the largest minuend (maxNum1), so no candy starts
-- above it ("9-0" on "Subtraction within 5").
-- Times tables and division: wrong candies keep the table's factor or the
-- divisor, and only their other number is wrong.
BEGIN;

-- Addition within 10 makes 10 too (3+7), the one sum of the range that carries.
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 5, minWrongAnswer = 0, maxWrongAnswer = 5 WHERE entityId = 1;
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 10, minWrongAnswer = 0, maxWrongAnswer = 10, isWithCarry = 1 WHERE entityId = 3;
UPDATE SkillTypes SET minAnswer = 5, maxAnswer = 20, minWrongAnswer = 0, maxWrongAnswer = 20 WHERE entityId = 5;
-- Without carrying, 100 has no sum: answers stop at 98 so "Greater Than" has 99.
UPDATE SkillTypes SET minAnswer = 10, maxAnswer = 98, minWrongAnswer = 0, maxWrongAnswer = 99 WHERE entityId = 9;
UPDATE SkillTypes SET minAnswer = 20, maxAnswer = 100, minWrongAnswer = 10, maxWrongAnswer = 100 WHERE entityId = 11;
UPDATE SkillTypes SET minAnswer = 100, maxAnswer = 1000, minWrongAnswer = 50, maxWrongAnswer = 1000 WHERE entityId = 13;
-- A value below 10 holds no multiple of 10 to add.
UPDATE SkillTypes SET minAnswer = 11, maxAnswer = 99, minWrongAnswer = 10, maxWrongAnswer = 99 WHERE entityId = 7;

UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 3, minWrongAnswer = 0, maxWrongAnswer = 4 WHERE entityId = 2;
-- Subtraction within 10 takes from 10 too (10-3), the one minuend that borrows.
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 8, minWrongAnswer = 0, maxWrongAnswer = 9, isWithBorrow = 1 WHERE entityId = 4;
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 18, minWrongAnswer = 0, maxWrongAnswer = 19 WHERE entityId = 6;
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 90, minWrongAnswer = 0, maxWrongAnswer = 98 WHERE entityId = 10;
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 90, minWrongAnswer = 0, maxWrongAnswer = 98 WHERE entityId = 12;
UPDATE SkillTypes SET minAnswer = 10, maxAnswer = 900, minWrongAnswer = 0, maxWrongAnswer = 998 WHERE entityId = 14;
-- Taking away a multiple of 10 needs 10 more below the largest minuend.
UPDATE SkillTypes SET minAnswer = 3, maxAnswer = 80, minWrongAnswer = 0, maxWrongAnswer = 89 WHERE entityId = 8;

UPDATE SkillTypes SET minWrongAnswer = correctMultiplier, maxWrongAnswer = correctMultiplier
  WHERE discriminator = 'SkillTypeMultiplicationModel';
-- 1x0 asks for 0, and no product of the table lies below it on a "Greater Than" board.
UPDATE SkillTypes SET minNum1 = 1 WHERE entityId = 15;
UPDATE SkillTypes SET minWrongAnswer = correctDivisor, maxWrongAnswer = correctDivisor
  WHERE discriminator = 'SkillTypeDivisionModel';

-- A board comparing with 1/2 keeps to itself: a neighbour comparing like
-- denominators has no fraction over 2 below 1/2 to offer.
UPDATE SkillTypes SET maxParallelSkillTypes = 0 WHERE entityId = 46 AND discriminatorSubType = 'FRAC_COMP_12';

COMMIT;
