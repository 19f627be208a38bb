#pragma once
#include <string>

namespace tessavon {
namespace rating {

// The rules of the in-app rating prompt over the settings store: the run
// count and the asked mark of the installed version, and whether a board
// ever ended with two stars or more. Holds nothing itself: every call reads
// and writes the store, so a new version starts over while the played flag
// stays. Engine thread only.
class RatingControllerInner {
public:
    static const char* const kRunCountKey;        // "NumberOfRuns"
    static const char* const kAskedForRatingKey;  // "AskedForRating"
    static const char* const kPlayedAtLeastOneLevelKey;
    // The Java side's rating dialog.
    static const char* const kJavaClass;
    static const char* const kJavaMethod;

    // "NumberOfRuns_<version name>" and "AskedForRating_<version name>".
    std::string getRunCountKey() const;
    std::string getHaveAskedForRatingKey() const;

    int getRunCount() const;
    void incrementRunCount();
    void resetRunCount();
    bool haveAskedForRating() const;
    void setAskedForRating();
    bool hasPlayedAtLeastOneLevel() const;
    // Two stars or more mark the flag; it is never cleared.
    void setPlayedAtLeastOneLevel(int stars);

    // "Home page" and "Reports page" once a level was played, before this
    // version asked; every other source never.
    bool shouldShowInAppRatingPromptFromThisSource(const std::string& source) const;
    // Both forms post "RatingConditionsMet" or "RatingConditionsNotMet"; when
    // met they reset the run count, set the asked mark and call the Java side.
    bool askForInAppRatingIfPossible(const std::string& source);
    // Met with a count and a run count of 3 or more, before this version asked.
    bool askForInAppRatingIfPossible(int count);

private:
    bool actOn(bool met);
};

}  // namespace rating
}  // namespace tessavon
