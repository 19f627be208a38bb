/*
 * Forwards rating calls to a single `RatingControllerInner`, which the first `getInstance` creates
 * by way of `init`. Both objects are made on demand without a lock and are never deleted.
 */
#include "services/rating/RatingController.h"

#include "services/rating/RatingControllerInner.h"

namespace tessavon {
namespace rating {

namespace {
// Returns a reference to the pointer itself, so `inner` can both test it and fill it in.
RatingControllerInner*& innerController() {
    static RatingControllerInner* inner = nullptr;  // kept for the whole run
    return inner;
}
}  // namespace

RatingController* RatingController::getInstance() {
    static RatingController* controller = nullptr;
    if (controller == nullptr) {
        controller = new RatingController();
        controller->init();
    }
    return controller;
}

bool RatingController::init() {
    inner();
    return true;
}

RatingControllerInner* RatingController::inner() {
    if (innerController() == nullptr) innerController() = new RatingControllerInner();
    return innerController();
}

void RatingController::incrementRunCount() { inner()->incrementRunCount(); }

void RatingController::setPlayedAtLeastOneLevel(int stars) { inner()->setPlayedAtLeastOneLevel(stars); }

bool RatingController::askForInAppRatingIfPossible(const std::string& source) {
    return inner()->askForInAppRatingIfPossible(source);
}

// Chooses the rule by overload: an int is checked against run counts, a string against the page it
// names.
bool RatingController::askForInAppRatingIfPossible(int count, const std::string&) {
    return inner()->askForInAppRatingIfPossible(count);
}

}  // namespace rating
}  // namespace tessavon
