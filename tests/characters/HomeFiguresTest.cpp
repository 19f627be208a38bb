// The figures of the home screens: the peeling background and the two idle
// monsters beside the buttons.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "characters/figures/PeelingHomeScreen.h"
#include "characters/figures/RivuzidiHome.h"
#include "characters/figures/TikTokHome.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"

namespace {

// These tests put home-screen figures in a test scene, move time on and read what each animation
// track is playing. The background helper creates a figure, initialises it and adds its root node
// to the scene, but returns a plain pointer, so a test must take its own reference before the
// first tick if it needs the figure afterwards. The tests cover both the figure's animations and
// how long its nodes outlive it.
class HomeFigures : public CharacterFixture {
protected:
    PeelingHomeScreen* background(bool peel) {
        PeelingHomeScreen* made = PeelingHomeScreen::create(BoxedString::create("HomeScreenPeelingAnimation"), peel);
        made->initCharacter();
        scene_->addChild(made->getRootNode());
        return made;
    }
};

TEST_F(HomeFigures, ABackgroundSpansTheWindowFromItsMiddleAndStandsStillUnlessItPeels) {
    RefPtr<PeelingHomeScreen> still(background(false));
    EXPECT_EQ(still->getPosition(), PointF(charactertest::TestBoard::kWidth / 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(still->getCharacterNode()->getBoundingBox().size.width, charactertest::TestBoard::kWidth);
    advance(5.0f);
    SkeletonAnimator* node = still->getCharacterNode();
    for (int track = 0; track < node->getTrackCount(); ++track) EXPECT_EQ(node->getCurrent(track), nullptr);
    EXPECT_FALSE(still->hasHealth());
}

TEST_F(HomeFigures, APeelingBackgroundPeelsOnceThenFadesForEver) {
    RefPtr<PeelingHomeScreen> peeling(background(true));
    SkeletonAnimator* node = peeling->getCharacterNode();
    tick();
    EXPECT_EQ(playing(peeling.get(), 0), "peeloff");
    // The two advances bracket the end of the peel: after 1.45 seconds it still runs, and another
    // 0.1 takes it past its end, where the looping fade takes over.
    advance(1.45f);
    EXPECT_EQ(playing(peeling.get(), 0), "peeloff");
    advance(0.1f);
    EXPECT_EQ(playing(peeling.get(), 0), "fading");
    EXPECT_TRUE(node->getCurrent(0)->getLoop());

    // Another entry of track 0 completing does not start the fading anew.
    node->setAnimation(0, "peeloff", false);
    // The 1.6 seconds outlast this second peel. The track then plays nothing, though its last pose
    // stays, so the fade was tied to the first entry and not to any completion on the track.
    advance(1.6f);
    EXPECT_EQ(posedBy(peeling.get(), 0), "peeloff");
    EXPECT_EQ(playing(peeling.get(), 0), "");
}

TEST_F(HomeFigures, ThePeelGoesOnAfterTheCharacterIsGoneAndItsNodesLeaveWithTheScreen) {
    PeelingHomeScreen* peeling = background(true);
    // The node references are taken before the tick because the figure is gone after it, and its
    // getters could no longer be called.
    RefPtr<SceneNode> root(peeling->getRootNode());
    RefPtr<SkeletonAnimator> node(peeling->getCharacterNode());
    tick();  // only the scene graph holds the nodes now
    advance(1.6f);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "fading");
    EXPECT_TRUE(root->isRunning());

    RefPtr<PeelingHomeScreen> kept(background(true));
    root = kept->getRootNode();
    root->removeFromParent(true);
    EXPECT_EQ(kept->getRootNode(), nullptr) << "it let go when its background left the scene";
    EXPECT_EQ(kept->getCharacterNode(), nullptr);
}

TEST_F(HomeFigures, TheHomeMonstersIdleOnTheirOwnTracksWhateverStopsTheirIdles) {
    RefPtr<RivuzidiHome> rivuzidi(RivuzidiHome::create());
    EXPECT_FALSE(rivuzidi->initCharacter()) << "its initialiser answers false";
    RefPtr<TikTokHome> tiktok(TikTokHome::create());
    EXPECT_TRUE(tiktok->initCharacter());
    // Both stops come after the idles have begun and before the ticks, so the names read below
    // show that the idles survive them.
    rivuzidi->stopIdleAnimations();
    tiktok->stopIdleAnimations();
    tick(2);
    EXPECT_EQ(playing(rivuzidi.get(), 0), "hands_moving");
    EXPECT_EQ(playing(rivuzidi.get(), 1), "blinking");
    EXPECT_EQ(playing(rivuzidi.get(), 2), "breathing");
    EXPECT_EQ(playing(tiktok.get(), 0), "brearhing");
    EXPECT_EQ(tiktok->getShotsCount(), 1);
    EXPECT_EQ(rivuzidi->getShotsCount(), 2);
    EXPECT_EQ(tiktok->getHealthIndicator(), nullptr);
    EXPECT_EQ(rivuzidi->getHealthIndicator(), nullptr);
}

}  // namespace
