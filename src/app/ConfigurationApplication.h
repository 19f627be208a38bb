#pragma once

// Applies the device-wide configuration store to this app's learners: at
// launch and on every return to the foreground.
class ConfigurationApplication {
public:
    // Unless the settings flag "skipTessavonConfiguration" is set: resets the
    // parent's e-mail to its placeholder, loads the store, removes the learners
    // marked deleted (logging them out), finds or creates the others in their
    // grade ("KG" when none is named; an unknown grade skips the entry) and
    // logs in the first active one when nobody is logged in.
    static void loadTessavonConfigurations();
};
