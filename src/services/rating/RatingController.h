#pragma once
#include <string>

namespace tessavon {
namespace rating {

class RatingControllerInner;

// The face the screens call to ask for an in-app rating: at most once per
// installed app version, when the rules of `RatingControllerInner` are met.
// One instance for the whole run; engine thread only.
class RatingController {
public:
    static RatingController* getInstance();

    bool init();
    void incrementRunCount();
    void setPlayedAtLeastOneLevel(int stars);
    // The source form: "Home page" and "Reports page".
    bool askForInAppRatingIfPossible(const std::string& source);
    // The count form of the result layers; the source is not used.
    bool askForInAppRatingIfPossible(int count, const std::string& source);

private:
    RatingController() = default;
    RatingControllerInner* inner();
};

}  // namespace rating
}  // namespace tessavon
