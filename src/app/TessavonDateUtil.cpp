/*
 * Splits a count of seconds into clock digits by integer division and remainder.
 */
#include "app/TessavonDateUtil.h"

std::vector<std::string> TessavonDateUtil::getHoursMinutesSecondsFromSeconds(int seconds) {
    // Hours do not wrap at 24: 90000 seconds gives 2 5 0 0 0 0.
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    const int secs = seconds % 60;
    return {std::to_string(hours / 10), std::to_string(hours % 10), std::to_string(minutes / 10),
            std::to_string(minutes % 10), std::to_string(secs / 10), std::to_string(secs % 10)};
}
