/*
 * Reads the music key, then lets BaseAction read the shared keys and return the action.
 */
#include "levels/actions/ChangeMusicAction.h"

#include "app/TessavonJson.h"

BaseAction* ChangeMusicAction::initWithStringError(const json::value& data) {
    setMusic(TessavonJson::getJsonValueAsString(data, "music"));
    return BaseAction::initWithStringError(data);
}
