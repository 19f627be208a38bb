#pragma once
#include "app/BoxedConstant.h"

// Settings-store words of the audio and hint switches and the tuning values.
namespace SettingsKeys {
Q2_BOXED_CONSTANT(kMusic, "music");  // audio kind, stored as "audio_music_status"
Q2_BOXED_CONSTANT(kSound, "sound");  // audio kind, stored as "audio_sound_status"
Q2_BOXED_CONSTANT(kSystemHintsStatus, "system_hints_status");
Q2_BOXED_CONSTANT(kScoreMultiplier, "_score_multiplier_");
Q2_BOXED_CONSTANT(kRevedizMoveEvery, "_revediz_move_every_");
Q2_BOXED_CONSTANT(kLastFewSeconds, "_last_few_seconds_");
// Where the privacy and terms pages live: a secure address of a folder.
Q2_BOXED_CONSTANT(kPolicyPagesLocation, "PolicyPagesLocation");
// The printables site (a secure address ending in "/") and the access token
// the site asks of this app.
Q2_BOXED_CONSTANT(kPrintablesSiteAddress, "PrintablesSiteAddress");
Q2_BOXED_CONSTANT(kPrintablesAccessToken, "PrintablesAccessToken");
}  // namespace SettingsKeys
