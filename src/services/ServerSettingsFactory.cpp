/*
 * Makes a separate ServerSettings; being autoreleased, it must be retained to last.
 */
#include "services/ServerSettingsFactory.h"

#include "services/ServerSettings.h"

ServerSettings* ServerSettingsFactory::createServerSettingsInstance() { return makeAutoreleased<ServerSettings>(); }
