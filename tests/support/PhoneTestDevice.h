#pragma once
// The device the board, level and story tests run on: a phone of 1365x768
// points with its own data folder under /tmp, the desktop Java side, and the
// learner store with the learner "ava" of grade G1 logged in. Fixtures call
// the steps in order and add their own between them.
#include <string>
#include <vector>

class PhoneTestDevice {
public:
    static constexpr float kWidth = 1365.0f;
    static constexpr float kHeight = 768.0f;

    // A fresh folder under /tmp named from `prefix`, with a "data" folder
    // inside; "" when none can be made.
    static std::string makeRoot(const std::string& prefix);
    // Files, settings and the Java side use root's data folder; the view is
    // a phone; `searchPaths` are the read-only asset folders, in order.
    static void install(const std::string& root, const std::vector<std::string>& searchPaths);
    // Seeds the random sources, stops the clock and opens the learner store.
    static void openStore(unsigned boardSeed);
    // Logs in "ava" of grade G1, created when missing; her id, or 0.
    static int logInLearner();
    // The candy, geometry and fraction sheets, and the frosted glass,
    // settings and pause pictures the build does not ship, known by their size.
    static void loadBoardPictures();
    // Undoes install and openStore and removes root; call it after the
    // fixture's own teardown and the engine fixture's.
    static void release(const std::string& root);
};
