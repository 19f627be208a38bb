#pragma once
#include <memory>

#include "characters/SkeletonCharacter.h"

class SkeletonTrackEntry;

// A home screen's full-width animated background. Made to peel, it plays
// "peeloff" once and then loops "fading"; otherwise it stands still. The
// character lets go of its nodes when its root node leaves the scene, or
// when it goes first; the scene graph keeps the nodes, and a peel under
// way still turns into the fading loop.
class PeelingHomeScreen : public SkeletonCharacter {
public:
    // Peels on start, and has no skeleton name.
    static PeelingHomeScreen* create();
    static PeelingHomeScreen* create(BoxedString* skeletonName, bool peelOnStart);

    PeelingHomeScreen() = default;
    ~PeelingHomeScreen() override;

    virtual bool getPeelOnStart() const { return peelOnStart_; }
    virtual void setPeelOnStart(bool peel) { peelOnStart_ = peel; }

    using SkeletonCharacter::initCharacter;
    bool initCharacter() override;
    bool hasHealth() override { return false; }
    BoxedString* className() override;

private:
    bool peelOnStart_ = true;
    RefPtr<SkeletonTrackEntry> peel_;
    // What the root node's exit callback calls; emptied when the character goes.
    std::shared_ptr<PeelingHomeScreen*> self_;
};
