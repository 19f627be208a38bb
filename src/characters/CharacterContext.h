#pragma once

// Where a character is shown; it selects the character's size and ground
// offset. 3 is mapped to a size but no screen uses it.
enum Context : int {
    kPlayContext = 0,          // boards, walking layers, home screens, power candies
    kSceneContext = 1,         // story scenes and the level loading screen
    kSecondPlayerContext = 2,  // the opponent on a two-player board
};

// A size class in design units (see SkeletonCharacter::get1XSizeByContext):
// 0 -> 100, 1 -> 60, 2 -> 121, 3 -> 165, 4 and above -> 200.
using IconSize = int;
