#pragma once
#include <string>

class SceneNode;
class TextLabel;

// What both result layers do alike: reveal a filled star over its empty one
// with a burst, post the "Level Played" analytics event and make their
// labels.
class ResultStars {
public:
    static constexpr int kExplosionTagBase = 391121;

    // Shows the node of the tag and hides the one of tag - 100 (when there is
    // one); with `explosion` a burst of 50 particles at the star, tagged
    // 391121 + `explosionTag`, thrown the way of its side of the row.
    static void showStarsByTagAndExplosion(SceneNode* layer, int tag, bool explosion, int explosionTag);
    // "RaiseEvent" with "Level Played", the layer's name and, when a
    // launching app's details are held, its code.
    static void postLevelPlayed(const std::string& name);
    // The header font at the large size, white; outlined 2 wide on tablets, else 1.
    static TextLabel* label(const std::string& text, bool outlined);

    ResultStars() = delete;
};
