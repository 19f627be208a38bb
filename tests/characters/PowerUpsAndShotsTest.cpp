// Power-ups and their holder, the shots they make, and the power
// consumables on the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/GoodCharacter.h"
#include "characters/consumables/ConsumableBuilder.h"
#include "characters/consumables/FireDoubleConsumable.h"
#include "characters/consumables/HealthConsumable.h"
#include "characters/consumables/PowerUpCharacter.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/powerups/FireDoublePowerUp.h"
#include "characters/powerups/NoPowerUp.h"
#include "characters/shots/DefaultShot.h"
#include "characters/shots/FireDoubleShot.h"
#include "ConsumablesFixture.h"
#include "CharacterBoard.h"
#include "TestLevel.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedValues.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// A holder with the two animations a fire power-up plays on it.
const char* const kHolderSkeleton =
    R"({"bounds": {"x": -50, "y": 0, "width": 100, "height": 200},
        "slots": [{"name": "body", "attachment": "body"}],
        "skins": {"default": {"body": ["body"]}},
        "animations": {"idle": {"duration": 1.0}, "power_up_aura": {"duration": 0.5},
                       "power_up": {"duration": 0.8}}})";

// A consumable known only by its picture.
class Picture : public RefCounted, public Consumable {
public:
    static Picture* create(std::string type) {
        // The new object is handed to the autorelease pool, so a caller that needs it for longer
        // has to hold it in a RefPtr, as the fixture does with candyPicture.
        auto* picture = new Picture(std::move(type));
        picture->autorelease();
        return picture;
    }
    explicit Picture(std::string type) : type_(std::move(type)) {}
    bool canFireShot() override { return true; }
    void onConsumedBy(Character*) override {}
    // This string is all that a shot learns about its picture. The tests pass the name of a sprite
    // frame, the path of a file, or a name that leads to no picture.
    BoxedString* getConsumableType() override { return BoxedString::create(type_); }
    void removeAddons() override {}

private:
    std::string type_;
};

// Looks through every track, because animations can run side by side: a fire power-up has
// "power_up_aura" and "power_up" playing at once. Empty tracks are skipped, and a character
// without a skeleton plays nothing.
bool plays(SkeletonCharacter* character, const std::string& animation) {
    SkeletonAnimator* skeleton = character->getSkeletonNode();
    for (int track = 0; skeleton != nullptr && track < skeleton->getTrackCount(); ++track) {
        SkeletonTrackEntry* entry = skeleton->getCurrent(track);
        if (entry != nullptr && entry->getAnimationName() == animation) return true;
    }
    return false;
}

// How tall the figure shows and which way it faces: the root node's scale
// times the skeleton's.
float shownScaleY(SkeletonCharacter* character) {
    return character->getRootNode()->getScaleY() * character->getSkeletonNode()->getScaleY();
}
// The sign carries the facing: after setFlipX(true) the result is negative, so a grown holder that
// is flipped shows -1.25 times its original scale.
float shownScaleX(SkeletonCharacter* character) {
    return character->getRootNode()->getScaleX() * character->getSkeletonNode()->getScaleX();
}

// Counts over everything the player has logged so far, not since the last call, so the expected
// numbers add up within a test: 1 after the first power-up, 2 after the second.
int played(const std::string& sound) {
    int n = 0;
    for (const std::string& path : AudioPlayer::getInstance()->playedPaths()) n += path == sound ? 1 : 0;
    return n;
}

}  // namespace

class PowerUpsAndShots : public ConsumablesFixture {
protected:
    // The base fixture has to be set up before assets are written. The skeleton files must exist
    // before holder() makes a character, and their path repeats the name that holder() gives it.
    void SetUp() override {
        ConsumablesFixture::SetUp();
        writeAsset("holder/holder.json", kHolderSkeleton);
        writeAsset("holder/holder.atlas", "page holder.png\n");
        layer_ = boardLayer();
    }

    // Builds a healthy character that stands on the layer with its idle animation. The name and
    // the animation are set before the init call, and the scale is adjusted before the character
    // joins the layer.
    SkeletonCharacter* holder() {
        SkeletonCharacter* character = SkeletonCharacter::create();
        character->setName(BoxedString::create("holder"));
        character->addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("idle", false, kIdleAnimation,
                                                                                kHealthy);
        character->onAfterInitShouldAddLightingEffects(false, false);
        character->adjustScaleFor(kPlayContext);
        character->addToParentZ(layer_, 10);
        holders_.emplace_back(character);  // as the board keeps its players
        return character;
    }

    // Builds a consumable through the shared builder, where the type string picks the class:
    // "FireDouble" gives a FireDoubleConsumable and "Health" a HealthConsumable. The cell and
    // position are the same for each one. The caller gets a plain pointer and must add the
    // consumable to a parent or hold it if it is to last.
    BaseConsumable* powerConsumable(const char* type) {
        return ConsumableBuilder::getSharedInstance()->buildConsumableWithTypeAndIndex(
            BoxedString::create(type), BaseConsumable::kCorrectTag, Equation::createBlank(), cell(2, 1),
            PointF(500.0f, 250.0f), 0);
    }

    RefPtr<Picture> candyPicture{Picture::create("pink_rectangle.png")};
    SceneNode* layer_ = nullptr;
    std::vector<RefPtr<SkeletonCharacter>> holders_;
};

TEST_F(PowerUpsAndShots, AFirePowerUpFiresThreeDoubleShotsThenTheHolderFiresDefaultShots) {
    FireDoublePowerUp* fire = FireDoublePowerUp::create();
    EXPECT_EQ(fire->getShotsLeft(), 3);
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        // Building a shot does not use one up; only onAfterShotFired() does. Three rounds of both
        // calls therefore take the count from 3 to 0, and the check at the top still passes in the
        // third round.
        ASSERT_TRUE(fire->hasMoreShots());
        Shot* made = fire->buildShotToFire(candyPicture.get());
        EXPECT_NE(dynamic_cast<FireDoubleShot*>(made), nullptr);
        EXPECT_EQ(made->getImpactCaused(), 2);
        fire->onAfterShotFired();
    }
    EXPECT_FALSE(fire->hasMoreShots());
    // What the holder takes in its place.
    NoPowerUp* none = NoPowerUp::create();
    Shot* plain = none->buildShotToFire(candyPicture.get());
    EXPECT_NE(dynamic_cast<DefaultShot*>(plain), nullptr);
    EXPECT_EQ(plain->getImpactCaused(), 1);
    // Ten calls are well past the three shots of a fire power-up, which shows that the plain
    // power-up does not count down.
    for (int i = 0; i < 10; ++i) none->onAfterShotFired();
    EXPECT_TRUE(none->hasMoreShots());
}

TEST_F(PowerUpsAndShots, KindsAreToldApartByClassName) {
    struct Case {
        const char* name;
        BasePowerUp* powerUp;
    };
    const std::vector<Case> cases = {{"BasePowerUp", BasePowerUp::create()},
                                     {"NoPowerUp", NoPowerUp::create()},
                                     {"FireDoublePowerUp", FireDoublePowerUp::create()}};
    for (const Case& a : cases) {
        EXPECT_EQ(a.powerUp->getClassName()->text(), a.name);
        // Compares each kind with each kind, itself included, so 3 of the 9 pairs must match. The
        // base class gets no special treatment: a BasePowerUp is not the same as a power-up
        // derived from it.
        for (const Case& b : cases) EXPECT_EQ(a.powerUp->isSameAs(b.powerUp), a.name == std::string(b.name));
        EXPECT_FALSE(a.powerUp->isSameAs(nullptr));
    }
    // Another object of the same class counts as the same, so the comparison is by kind and not by
    // address.
    EXPECT_TRUE(cases[2].powerUp->isSameAs(FireDoublePowerUp::create()));
}

TEST_F(PowerUpsAndShots, AReloadRefillsTheShots) {
    FireDoublePowerUp* held = FireDoublePowerUp::create();
    held->onAfterShotFired();
    held->onAfterShotFired();
    ASSERT_EQ(held->getShotsLeft(), 1);
    // With one shot left, a reload gives 3 and not 1 + 3 = 4: the count is replaced, not added to.
    held->reloadWith(FireDoublePowerUp::create());
    EXPECT_EQ(held->getShotsLeft(), 3);
    held->reloadWith(NoPowerUp::create());  // not a fire power-up: nothing to take
    EXPECT_EQ(held->getShotsLeft(), 3);
}

// Growing and shrinking take place within one second, and the holder may turn during that time.
// The size must end up right without bringing back the facing the holder had when the change
// began.
TEST_F(PowerUpsAndShots, ATurnWhileTheHolderGrowsOrShrinksIsKept) {
    struct Case {
        const char* name;
        bool taking;  // the power-up is taken, or runs out
        float turnAfter;
    };
    for (const Case& c : {Case{"turning before the growth starts", true, 0.2f},
                          Case{"turning while it grows", true, 0.7f},
                          Case{"turning while it shrinks", false, 0.7f}}) {
        SCOPED_TRACE(c.name);
        SkeletonCharacter* hero = holder();
        const float original = hero->getOriginalScale();
        // To shrink, the holder must first have grown, so this case takes a power-up and lets the
        // full second pass before the turn is tested.
        if (!c.taking) {
            FireDoublePowerUp::create()->prepareCharacter(hero);
            advance(1.0f);
        }
        // Starts out flipped, so that the later setFlipX(false) is a real change of sign.
        hero->setFlipX(true);
        if (c.taking) {
            FireDoublePowerUp::create()->prepareCharacter(hero);
        } else {
            // A new power-up object can undo what another one did, so the size to return to has to
            // come from the character and not from the power-up.
            FireDoublePowerUp::create()->unPrepareCharacter(hero);
        }
        // The test after this one finds the holder still at its original size after 0.4 s and
        // fully grown after 1 s. A turn at 0.2 s therefore comes before the growth, and one at 0.7
        // s falls in the middle of it.
        advance(c.turnAfter);
        hero->setFlipX(false);  // a step to the right
        advance(1.0f - c.turnAfter);
        const float size = c.taking ? 1.25f * original : original;
        EXPECT_FLOAT_EQ(shownScaleY(hero), size);
        // The expected value is positive. A change that ran to the x scale it saw at its start
        // would finish at -1.25 times the original and turn the holder round again.
        EXPECT_FLOAT_EQ(shownScaleX(hero), size) << "facing the way of the last step";
    }
}

TEST_F(PowerUpsAndShots, TheHolderGrowsOnceHoweverOftenItReloadsAndShrinksBackWhenItRunsOut) {
    SkeletonCharacter* hero = holder();
    hero->setFlipX(true);
    ASSERT_NE(hero->getSkeletonNode(), nullptr);
    const float original = hero->getOriginalScale();
    // With an original scale of zero the size checks below would pass whatever the power-up did.
    ASSERT_GT(original, 0.0f);

    FireDoublePowerUp::create()->prepareCharacter(hero);
    EXPECT_EQ(played("Assets/audio/sounds/power-up.mp3"), 1);
    EXPECT_TRUE(plays(hero, "power_up_aura"));
    EXPECT_TRUE(plays(hero, "power_up"));
    // The sound and both animations start at once, but the growth waits: nothing has changed after
    // 0.4 s, and the full 1.25 is reached by 1 s.
    advance(0.4f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), original);
    advance(0.6f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), 1.25f * original);
    EXPECT_FLOAT_EQ(shownScaleX(hero), -1.25f * original) << "still facing the same way";

    // A second fire consumable: prepared again, the same size.
    FireDoublePowerUp::create()->prepareCharacter(hero);
    EXPECT_EQ(played("Assets/audio/sounds/power-up.mp3"), 2);
    advance(1.0f);
    // The size is worked out from the original scale. Growing from the current size would give
    // 1.25 * 1.25 = 1.5625 here.
    EXPECT_FLOAT_EQ(shownScaleY(hero), 1.25f * original);

    FireDoublePowerUp::create()->unPrepareCharacter(hero);
    EXPECT_EQ(played("Assets/audio/sounds/power-down.mp3"), 1);
    // The aura stops as soon as the power-up is taken off, before the holder has had time to
    // shrink.
    EXPECT_FALSE(plays(hero, "power_up_aura"));
    advance(1.0f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), original);
    EXPECT_FLOAT_EQ(shownScaleX(hero), -original);

    // The plain power-ups leave the holder as it is.
    NoPowerUp::create()->prepareCharacter(hero);
    NoPowerUp::create()->unPrepareCharacter(hero);
    advance(1.0f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), original);
    // Still 2 from the fire power-ups, so the plain one made no sound either.
    EXPECT_EQ(played("Assets/audio/sounds/power-up.mp3"), 2);
}

TEST_F(PowerUpsAndShots, AShotShowsTheEatenCandyAndTheFireShotBurns) {
    struct Case {
        const char* name;
        Shot* shot;
        int impact;
        bool fire;
    };
    const std::vector<Case> cases = {{"default", DefaultShot::createWithConsumable(candyPicture.get()), 1, false},
                                     {"fire", FireDoubleShot::createWithConsumable(candyPicture.get()), 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds plain Shot pointers, while the child nodes, opacity and scale are
        // reached through BaseShot, which both kinds derive from.
        auto* shot = dynamic_cast<BaseShot*>(c.shot);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getImpactCaused(), c.impact);
        auto* picture = dynamic_cast<Sprite*>(shot->getChildByTag(BaseShot::kPictureTag));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getFrameName(), "pink_rectangle.png");
        EXPECT_EQ(picture->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
        SceneNode* fire = shot->getChildByTag(BaseShot::kFireTag);
        // Works in both directions: the fire shot must have a fire node and the default shot must
        // not. The later fire checks are guarded because this node is null for the default shot.
        ASSERT_EQ(fire != nullptr, c.fire);
        if (fire != nullptr) {
            EXPECT_NE(dynamic_cast<ParticleSystem*>(fire), nullptr);
            EXPECT_EQ(fire->getLocalZOrder(), 9);
        }

        // A float is a share from 0 to 1, so 0.5 becomes 127 of 255 (127.5 cut down). The fire
        // does not follow by degrees in these checks: it is hidden at zero and shown otherwise.
        shot->setOpacity(0.0f);
        EXPECT_EQ(picture->getOpacity(), 0);
        if (fire != nullptr) {
            EXPECT_FALSE(fire->isVisible());
        }
        shot->setOpacity(0.5f);
        EXPECT_EQ(shot->getOpacity(), 127);
        EXPECT_EQ(picture->getOpacity(), 127);
        if (fire != nullptr) {
            EXPECT_TRUE(fire->isVisible());
        }
        // The cast picks the overload that takes a byte from 0 to 255. It has to hide the fire
        // just as the float version does.
        shot->setOpacity(static_cast<std::uint8_t>(0));
        if (fire != nullptr) {
            EXPECT_FALSE(fire->isVisible());
        }

        // The scale is handed to the children as it is, not multiplied by their own: the picture
        // goes from 0.5 to 2.0, not to 1.0.
        shot->setScale(2.0f);
        EXPECT_FLOAT_EQ(shot->getScaleY(), 2.0f);
        EXPECT_FLOAT_EQ(picture->getScaleX(), 2.0f);
        if (fire != nullptr) {
            EXPECT_FLOAT_EQ(fire->getScaleY(), 2.0f);
        }
        shot->setPosition(PointF(10.0f, 20.0f));
        EXPECT_EQ(shot->getPosition(), PointF(10.0f, 20.0f));
    }

    // A picture given by path, and a consumable without one.
    RefPtr<Picture> file(Picture::create("Assets/image/tessavon/stars/center.png"));
    DefaultShot* byPath = DefaultShot::createWithConsumable(file.get());
    auto* star = dynamic_cast<Sprite*>(byPath->getChildByTag(BaseShot::kPictureTag));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getFileName(), "Assets/image/tessavon/stars/center.png");
    RefPtr<Picture> missing(Picture::create("no_such_candy.png"));
    // A picture that cannot be found does not stop the shot. It is still made and keeps its impact
    // of 2, has no picture child, and leaves a line in the log.
    FireDoubleShot* bare = FireDoubleShot::createWithConsumable(missing.get());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getImpactCaused(), 2);
    EXPECT_EQ(bare->getChildByTag(BaseShot::kPictureTag), nullptr);
    EXPECT_TRUE(logged("the shot has no picture"));
}

TEST_F(PowerUpsAndShots, APowerConsumableShowsItsFigureInPlaceOfTheCandy) {
    struct Case {
        const char* type;
        const char* figure;
        int tag;
        bool glowsLater;
    };
    for (const Case& c : std::vector<Case>{{"FireDouble", "firedouble_powerup", 102021, true},
                                           {"Health", "health_powerup", 102022, false}}) {
        SCOPED_TRACE(c.type);
        auto* power = dynamic_cast<BasePowerConsumable*>(powerConsumable(c.type));
        ASSERT_NE(power, nullptr);
        // The icon has to be scaled and placed before the consumable joins the layer, because the
        // figure takes over its position.
        power->computeAndUpdateIconAndLabelScale(kCell);
        Sprite* picture = power->getIconSprite();
        ASSERT_NE(picture, nullptr);
        // Read now because joining the layer takes the picture off the consumable; the figure must
        // then stand at this same point.
        const PointF at = picture->getPosition();
        power->addToParentZ(layer_, 5);

        PowerUpCharacter* figure = power->getPowerUpCharacter();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getName()->text(), c.figure);
        EXPECT_EQ(figure->className()->text(), "PowerUpCharacter");
        EXPECT_TRUE(plays(figure, "power_up"));
        // The figure's root node hangs below the consumable under a tag of its own for each type,
        // and that tag is how the test later sees that it has gone.
        SceneNode* root = power->getChildByTag(c.tag);
        ASSERT_EQ(root, figure->getRootNode());
        EXPECT_EQ(root->getLocalZOrder(), picture->getLocalZOrder() - 1);
        EXPECT_EQ(root->getPosition(), at);
        EXPECT_EQ(picture->getParent(), nullptr) << "only the figure shows";
        // The consumable takes its size and actual position from the figure's bounding box, so
        // whatever reads them gets the area that is really shown.
        EXPECT_EQ(power->getContentSize(), root->getBoundingBox().size);
        EXPECT_EQ(power->getActualPosition(), root->getBoundingBox().origin);
        // The glow flag and the light are separate: the fire power-up already has the flag on its
        // first entry, but no light yet.
        EXPECT_EQ(power->getGlow(), c.glowsLater);
        EXPECT_EQ(power->getGlowLight(), nullptr) << "no light on the first entry";

        // The figure does not start at scale 1, so its own scale is the yardstick: doubling and
        // then halving must lead back to it.
        const float scale = root->getScale();
        power->scaleUpBy(2.0f);
        EXPECT_FLOAT_EQ(root->getScale(), 2.0f * scale);
        power->scaleDownBy(2.0f);
        EXPECT_FLOAT_EQ(root->getScale(), scale);

        // Marking the consumable as eaten also removes the figure and makes the consumable
        // invalid, so nothing stays on the board to be eaten again.
        power->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false);
        EXPECT_EQ(power->getChildByTag(c.tag), nullptr);
        EXPECT_FALSE(power->isValidConsumable());
    }
}

TEST_F(PowerUpsAndShots, TheFirePowerUpGlowsFromItsSecondEntry) {
    BaseConsumable* fire = powerConsumable("FireDouble");
    // Leaving the layer gives up the parent's reference, so the test needs one of its own to add
    // the same object a second time.
    RefPtr<BaseConsumable> keep(fire);
    fire->addToParentZ(layer_, 5);
    // The qualified name calls the node's own version directly, so the consumable simply leaves
    // the layer and is not treated as eaten.
    fire->SceneNode::removeFromParent(true);
    fire->addToParentZ(layer_, 5);
    ASSERT_NE(fire->getGlowLight(), nullptr);
    EXPECT_EQ(fire->getGlowLight()->getColor(), ColorRgb(192, 203, 127));
    // The second entry has to bring a figure as well as the light, since the consumable still
    // needs something to show.
    ASSERT_NE(dynamic_cast<BasePowerConsumable*>(fire)->getPowerUpCharacter(), nullptr) << "a new figure";
}

TEST_F(PowerUpsAndShots, AHealthPowerUpSuitsOnlyAHurtCharacter) {
    HealthConsumable* health = dynamic_cast<HealthConsumable*>(powerConsumable("Health"));
    auto* fire = dynamic_cast<FireDoubleConsumable*>(powerConsumable("FireDouble"));
    ASSERT_NE(health, nullptr);
    // A local type that joins a skeleton character with GoodCharacter, so that the health check
    // can be tried on a hero without loading a real one.
    struct Hero : public SkeletonCharacter, public GoodCharacter {
        static Hero* create() { return makeAutoreleased<Hero>(); }
    };
    Hero* hero = Hero::create();
    hero->setShotsNeeded(BoxedInteger::create(100));
    // A new hero counts as unhurt even before a shots count is set, so health is refused while the
    // fire power-up is accepted.
    EXPECT_FALSE(health->isValidForCharacter(hero));
    EXPECT_TRUE(fire->isValidForCharacter(hero));
    // One short of the 100 needed is enough to count as hurt. Without a character the answer is
    // no.
    hero->setShotsCount(99);
    EXPECT_TRUE(health->isValidForCharacter(hero));
    EXPECT_FALSE(health->isValidForCharacter(nullptr));
}

TEST_F(PowerUpsAndShots, AHealthPowerUpEatenInALevelGivesAHurtEaterOneLifeBack) {
    RefPtr<charactertest::TestBoard> board(charactertest::TestBoard::create(4));
    ASSERT_NE(board.get(), nullptr);
    TestLevel* level = TestLevel::create();
    // The level gets a plain pointer to the board, so the local RefPtr above must keep the board
    // alive for the whole test.
    level->controller = board.get();
    layer_->addChild(level);
    SkeletonCharacter* hurt = holder();
    // holder() put the character on the layer. Moving it under the level is what lets the
    // consumable report to that level; the last part of the test leaves this step out.
    hurt->addToParentZ(level, 1);
    hurt->setShotsNeeded(BoxedInteger::create(10));
    // 4 of the 10 shots needed, so the eater is hurt and can get a life back.
    hurt->setShotsCount(4);
    powerConsumable("Health")->onConsumedBy(hurt);
    ASSERT_EQ(level->raised.size(), 1u);
    EXPECT_EQ(level->raised[0].first, kPowerUpConsumed);
    EXPECT_EQ(level->raised[0].second, nullptr);
    ASSERT_EQ(board->lifeReductions.size(), 1u);
    EXPECT_EQ(board->lifeReductions[0].first, hurt);
    // A life is given back as a reduction of -1, through the same call that takes lives away.
    EXPECT_EQ(board->lifeReductions[0].second, -1);

    // A full life: the event, nothing more.
    hurt->setShotsCount(10);
    powerConsumable("Health")->onConsumedBy(hurt);
    EXPECT_EQ(level->raised.size(), 2u);
    EXPECT_EQ(board->lifeReductions.size(), 1u);

    // On a plain board nothing is reported.
    SkeletonCharacter* onBoard = holder();
    onBoard->setShotsNeeded(BoxedInteger::create(10));
    onBoard->setShotsCount(4);
    powerConsumable("Health")->onConsumedBy(onBoard);
    EXPECT_EQ(level->raised.size(), 2u);
    EXPECT_EQ(board->lifeReductions.size(), 1u);
}

TEST_F(PowerUpsAndShots, AHeroThatEatsAFirePowerUpFiresThreeDoubleShotsThenADefaultShot) {
    SkeletonCharacter* hero = holder();
    const float original = hero->getOriginalScale();
    // Eating the consumable does the whole job: it gives the hero the power-up and prepares the
    // hero for it, so the test makes no prepare call of its own.
    powerConsumable("FireDouble")->onConsumedBy(hero);
    ASSERT_NE(dynamic_cast<FireDoublePowerUp*>(hero->getCurrentPowerUp()), nullptr);
    advance(1.0f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), 1.25f * original);

    // Two shots in, a second fire power-up fills it up again.
    for (int shot = 0; shot < 2; ++shot) {
        // Two shots take the count from 3 to 1, and neither of them is worth a game event.
        EXPECT_EQ(hero->buildShotToFire(candyPicture.get())->getImpactCaused(), 2);
        EXPECT_EQ(hero->onAfterShotFired(), kIgnoreGameEvent);
    }
    powerConsumable("FireDouble")->onConsumedBy(hero);
    EXPECT_EQ(played("Assets/audio/sounds/power-up.mp3"), 2);
    // Eating again brings the count to 3, not 4. The sound plays a second time, but the hero does
    // not grow any further.
    EXPECT_EQ(dynamic_cast<FireDoublePowerUp*>(hero->getCurrentPowerUp())->getShotsLeft(), 3);
    advance(1.0f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), 1.25f * original);

    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        Shot* fired = hero->buildShotToFire(candyPicture.get());
        EXPECT_NE(dynamic_cast<FireDoubleShot*>(fired), nullptr);
        EXPECT_EQ(fired->getImpactCaused(), 2);
        // Only the shot that empties the power-up reports kPowerUpConsumed: shots 1 and 2 leave 2
        // and 1, and shot 3 leaves none.
        EXPECT_EQ(hero->onAfterShotFired(), shot < 3 ? kIgnoreGameEvent : kPowerUpConsumed);
    }
    // Using up the last shot also swaps the power-up, so the next build already gives a default
    // shot without any further call.
    Shot* fourth = hero->buildShotToFire(candyPicture.get());
    EXPECT_NE(dynamic_cast<DefaultShot*>(fourth), nullptr);
    EXPECT_EQ(fourth->getImpactCaused(), 1);
    EXPECT_EQ(played("Assets/audio/sounds/power-down.mp3"), 1);
    // The power-down sound is there at once, but the hero needs this second to shrink back to its
    // original size.
    advance(1.0f);
    EXPECT_FLOAT_EQ(shownScaleY(hero), original);
}
