-- Fractions, decimals and geometry: what the generators of these skill types
-- need from the curriculum beyond the rows of the earlier seeds.
BEGIN;

-- Equal parts of shapes: the part count is drawn from minNum1..maxNum1, so the
-- range must hold counts a picture exists for (2 to 8, never 7). The
-- rectangle-and-circle exercise stops at 6; with 5 parts only the circle shows it.
UPDATE SkillTypes SET minNum1 = 2, maxNum1 = 6 WHERE entityId = 62 AND discriminatorSubType = 'PART_RECT_CIR_N_EQUAL';
UPDATE SkillTypes SET minNum1 = 2, maxNum1 = 8 WHERE entityId = 63 AND discriminatorSubType = 'PART_SHAPE_N_EQUAL';

-- Comparing fractions with the same numerator on a less-than or greater-than
-- board draws the answer's numerator from minNum1..maxNum1 - 4, which must
-- not be empty, and leaves larger denominators for the smaller candies.
UPDATE SkillTypes SET maxNum1 = 6 WHERE entityId = 48 AND discriminatorSubType = 'FRAC_COMP_SN';

COMMIT;
