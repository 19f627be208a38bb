/*
 * Reads the two dialogue strings, text and voice, then lets BaseAction read the shared keys and
 * return the action.
 */
#include "levels/actions/DialogAction.h"

#include "app/TessavonJson.h"

BaseAction* DialogAction::initWithStringError(const json::value& data) {
    setText(TessavonJson::getJsonValueAsString(data, "text"));
    setVoice(TessavonJson::getJsonValueAsString(data, "voice"));
    return BaseAction::initWithStringError(data);
}
