#pragma once
#include <string>
#include <vector>

// Seconds to clock digits.
class TessavonDateUtil {
public:
    // Six one-digit texts: tens and units of the hours, of the minutes within
    // the hour and of the seconds within the minute (3725 -> 0 1 0 2 0 5).
    static std::vector<std::string> getHoursMinutesSecondsFromSeconds(int seconds);
};
