#pragma once

class SkeletonCharacter;

namespace HeroPowers {
// The ten powers every hero carries, in the order they answer an event:
// walking, eating, reincarnation, then the reactions to each kind of attack.
void attachTo(SkeletonCharacter* hero);
}  // namespace HeroPowers
