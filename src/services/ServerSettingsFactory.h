#pragma once

class ServerSettings;

class ServerSettingsFactory {
public:
    // A new autoreleased ServerSettings (not the singleton, no platform part); null on failure.
    static ServerSettings* createServerSettingsInstance();
};
