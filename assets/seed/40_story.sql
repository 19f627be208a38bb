-- The story: four worlds and their scenes in story order. sequence runs over the
-- whole story; act names the act whose scene strategy the board uses; type says
-- what the story controller opens (GameLevel a designed level, PindroScene a board,
-- PlanetsLayer the planets map, VideoScene a story video).
BEGIN;
INSERT INTO Worlds (entityId, name, sequence) VALUES
  (1, 'Monster', 1),
  (2, 'Magic', 2),
  (3, 'Fire', 3),
  (4, 'Light', 4);

INSERT INTO Scenes (entityId, name, act, sequence, type, worldId) VALUES
  (1, 'ZavoCaptureScene', 'ZavoKidnapped', 10, 'VideoScene', 1),
  (2, 'TikTokLevel', 'TikTok', 20, 'GameLevel', 1),
  (3, 'TikTokBoard', 'TikTok', 30, 'PindroScene', 1),
  (4, 'DozorevuLevel', 'Dozorevu', 40, 'GameLevel', 1),
  (5, 'RivuzidiLevel', 'Rivuzidi', 60, 'GameLevel', 1),
  (6, 'VidavirLevel', 'Vidavir', 80, 'GameLevel', 1),
  (7, 'SecretsRevealedLevel', 'SecretsRevealed', 100, 'GameLevel', 1),
  (8, 'MonsterWorldEndScene', 'MonsterWorldEnd', 180, 'VideoScene', 2),
  (9, 'MovingToNextPlanet', 'MovingToNextPlanet', 190, 'PlanetsLayer', 2),
  (10, 'AStrangeWorld', 'AStrangeWorld', 200, 'PindroScene', 2),
  (11, 'RodaruvLevel', 'Rodaruv', 220, 'GameLevel', 2),
  (12, 'RodaruvBoard', 'Rodaruv', 230, 'PindroScene', 2),
  (13, 'HypnoLevel', 'Hypno', 250, 'GameLevel', 2),
  (14, 'DarkagonLevel', 'Darkagon', 280, 'GameLevel', 2),
  (15, 'DarkFlyLevel', 'DarkFly', 310, 'GameLevel', 2),
  (16, 'PlatosLevel', 'Platos', 340, 'GameLevel', 2),
  (17, 'MagicWorldEndScene', 'MagicWorldEnd', 383, 'VideoScene', 3),
  (18, 'MovingToFirePlanet', 'MovingToFirePlanet', 385, 'PlanetsLayer', 3),
  (19, 'RazurozadLevel', 'Razurozad', 390, 'GameLevel', 3),
  (20, 'RazurozadBoard', 'Razurozad', 395, 'PindroScene', 3),
  (21, 'PyromancerLevel', 'Pyromancer', 400, 'GameLevel', 3),
  (22, 'PartyFigLevel', 'PartyFig', 410, 'GameLevel', 3),
  (23, 'SnagonLevel', 'Snagon', 420, 'GameLevel', 3),
  (24, 'FireBossLevel', 'FireBoss', 430, 'GameLevel', 3),
  (25, 'FireWorldEndScene', 'FireWorldEnd', 435, 'VideoScene', 4),
  (26, 'MovingToLightPlanet', 'MovingToLightPlanet', 437, 'PlanetsLayer', 4),
  (27, 'DarkBlobLevel', 'DarkBlob', 440, 'GameLevel', 4),
  (28, 'DarkBlobBoard', 'DarkBlob', 445, 'PindroScene', 4),
  (29, 'FireFlyLevel', 'FireFly', 450, 'GameLevel', 4),
  (30, 'GeckoLevel', 'Gecko', 460, 'GameLevel', 4),
  (31, 'DJBoothLevel', 'DJBooth', 470, 'GameLevel', 4),
  (32, 'LightBossLevel', 'LightBoss', 480, 'GameLevel', 4),
  (33, 'LightWorldEndScene', 'LightWorldEnd', 500, 'VideoScene', 4);

COMMIT;
