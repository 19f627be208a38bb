#pragma once
#include "engine/RefCounted.h"

class SkeletonCharacter;

// An attack's hold on the hero it has made its victim, kept by the step of
// the monster's script that raises the victim event. Raising it hands the
// hero over to his reaction, which frees him. A step that never runs (the
// monster's node was removed with cleanup first, as a rewind or a last shot
// removes it) lets go of the hold unhanded, and that gives the hero back to
// the learner: no longer a victim, his idle animations on again.
class VictimHold : public RefCounted {
public:
    static VictimHold* create(SkeletonCharacter* hero);

    VictimHold() = default;
    ~VictimHold() override;

    bool init(SkeletonCharacter* hero);
    // The victim event goes out now.
    void handOver() { handedOver_ = true; }

private:
    SkeletonCharacter* hero_ = nullptr;  // retained
    bool handedOver_ = false;
};
