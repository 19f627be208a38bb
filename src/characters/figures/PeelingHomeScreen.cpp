/*
 * Builds the background, fits it to the window's width and runs the change from peel to fading
 * loop. The name and the peel choice must be set before initCharacter, which reads them. The
 * change hangs on a listener held by the skeleton node, so it can outlive the character. A shared
 * pointer cell tells the root's exit callback whether the character still exists.
 */
#include "characters/figures/PeelingHomeScreen.h"

#include "engine/BoxedString.h"
#include "engine/SkeletonAnimator.h"

namespace {
// When that very entry completes, track 0 loops "fading" and the listener goes.
void fadeAfterPeel(SkeletonAnimator* node, SkeletonTrackEntry* peel) {
    // Holding the entry keeps its address from being reused, so the comparison below can only
    // match this peel.
    RefPtr<SkeletonTrackEntry> kept(peel);
    node->setCompleteListener([node, kept](SkeletonTrackEntry* entry) {
        if (entry != kept.get()) return;
        node->setAnimation(0, "fading", true);
        // Clearing the listener may destroy this closure and what it captured, so nothing may
        // follow it.
        node->setCompleteListener(nullptr);
    });
}
}  // namespace

PeelingHomeScreen* PeelingHomeScreen::create() { return makeAutoreleased<PeelingHomeScreen>(); }

PeelingHomeScreen* PeelingHomeScreen::create(BoxedString* skeletonName, bool peelOnStart) {
    PeelingHomeScreen* screen = create();
    if (screen == nullptr) return nullptr;
    screen->setName(skeletonName);
    screen->setPeelOnStart(peelOnStart);
    return screen;
}

PeelingHomeScreen::~PeelingHomeScreen() {
    // Emptied first, so an exit callback run during or after the release finds null and leaves the
    // dying character alone.
    if (self_) *self_ = nullptr;
    RefPtr<SkeletonAnimator> node(getSkeletonNode());
    onReleaseReferences();
    // Set after the release so that the release cannot undo it, and only while the peel is still
    // the current entry of track 0; a later animation is left as it is.
    if (node && peel_ && node->getCurrent(0) == peel_.get()) fadeAfterPeel(node.get(), peel_.get());
}

bool PeelingHomeScreen::initCharacter() {
    setPosition(PointF(getSzWin().width / 2.0f, 0.0f));
    onAfterInit(true);
    SkeletonAnimator* skeleton = getSkeletonNode();
    if (peelOnStart_ && skeleton != nullptr) {
        peel_ = skeleton->setAnimation(0, "peeloff", false);
        // Replaces the character's own listener for good.
        if (peel_) fadeAfterPeel(skeleton, peel_.get());
    }
    SceneNode* root = getRootNode();
    // With a window 640 wide and a root 320 wide the factor is 2, so a skeleton scale of 0.5
    // becomes 1. The width test also keeps the division from a zero divisor.
    if (skeleton != nullptr && root != nullptr && root->getContentSize().width > 0.0f) {
        const float factor = getSzWin().width / root->getContentSize().width;
        skeleton->setScaleX(skeleton->getScaleX() * factor);
        skeleton->setScaleY(skeleton->getScaleY() * factor);
    }
    if (root != nullptr) {
        // The callback shares this cell instead of retaining the character, so the root node does
        // not keep the character alive.
        self_ = std::make_shared<PeelingHomeScreen*>(this);
        std::shared_ptr<PeelingHomeScreen*> self = self_;
        root->setOnExitCallback([self]() {
            if (*self != nullptr) (*self)->onReleaseReferences();
        });
    }
    return true;
}

BoxedString* PeelingHomeScreen::className() { return BoxedString::create("PeelingHomeScreen"); }
