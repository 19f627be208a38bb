-- Result types (the kinds of answer a board asks for), their sub-types (subTypeEnumValue
-- is the generators' ResultSubTypeEnum: 1 and 3 equal, 2 and 4 not equal, 5 less than,
-- 6 greater than) and the prompts each topic is tested with. A row without skillId
-- serves every skill of its topic; prompt prefixes are the texts the explanations compare.
BEGIN;
INSERT INTO ResultTypes (entityId, code, name) VALUES
  (1, 'EQ', 'Equal To'),
  (2, 'NEQ', 'Not Equal To'),
  (3, 'CMP', 'Comparisons');

INSERT INTO ResultSubTypes (entityId, code, name, subTypeEnumValue, resultTypeId) VALUES
  (1, 'EQ', 'Equal To', 1, 1),
  (2, 'NEQ', 'Not Equal To', 2, 2),
  (3, 'EQ_ALL', 'All Equal To', 3, 1),
  (4, 'NEQ_ALL', 'All Not Equal To', 4, 2),
  (5, 'LT', 'Less Than', 5, 3),
  (6, 'GT', 'Greater Than', 6, 3);

INSERT INTO TopicResultSubTypes (entityId, promptPrefix, resultSubTypeId, topicId, skillId) VALUES
  (1, 'Equal To', 1, 1, NULL),
  (2, 'Not Equal To', 2, 1, NULL),
  (3, 'Less Than', 5, 1, NULL),
  (4, 'Greater Than', 6, 1, NULL),
  (5, 'Equal To', 1, 2, NULL),
  (6, 'Not Equal To', 2, 2, NULL),
  (7, 'Less Than', 5, 2, NULL),
  (8, 'Greater Than', 6, 2, NULL),
  (9, 'Equal To', 1, 3, NULL),
  (10, 'Not Equal To', 2, 3, NULL),
  (11, 'Less Than', 5, 3, NULL),
  (12, 'Greater Than', 6, 3, NULL),
  (13, 'Equal To', 1, 4, NULL),
  (14, 'Not Equal To', 2, 4, NULL),
  (15, 'Less Than', 5, 4, NULL),
  (16, 'Greater Than', 6, 4, NULL),
  (17, 'Multiples Of', 1, 5, 31),
  (18, 'Factors Of', 1, 5, 32),
  (19, 'Select All Primes', 1, 6, NULL),
  (20, 'Select All Composite', 2, 6, NULL),
  (21, 'Equal To', 1, 7, NULL),
  (22, 'Less Than', 5, 7, 37),
  (23, 'Greater Than', 6, 7, 37),
  (24, 'Equal To', 1, 8, NULL),
  (25, 'Equal To', 1, 9, NULL);

COMMIT;
