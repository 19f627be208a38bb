// The default parental gate: five numbers spelled out in words, keyed in as
// digits. Success 0.2 s after the fifth right digit, a shake and a fresh
// start after five wrong ones, failure from its X button.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/ToolkitAnswers.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "ui/widgets/IconWithText.h"

namespace {

// Ends with a slash, so file names are appended to it directly.
const char* const kImages = "Assets/image/tessavon/parental_gate/numbers/";

// Shows the gate over a plain button and works it as a user would, by tapping its keys. The
// callbacks are recorded, so a test can tell success, failure and a fresh beginning apart.
class NumericParentalGate : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The sizes matter to the layout test, which divides by 800 and 600 for the panel, by 100
        // for a box and by 50 for the X.
        image("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", SizeF(1000.0f, 1000.0f));
        image(std::string(kImages) + "background.png", SizeF(800.0f, 600.0f));
        image(std::string(kImages) + "blank.png", SizeF(100.0f, 100.0f));
        image(std::string(kImages) + "X.png", SizeF(50.0f, 50.0f));
        // An image for each of the twelve grid places, though place 10 gets no key.
        for (int key = 1; key <= 12; ++key) image(std::string(kImages) + std::to_string(key) + ".png", SizeF(80.0f, 80.0f));
        frame("play.png", SizeF(100.0f, 100.0f));
        scene_ = runScene();
        // Lies under the gate, so the tests can check that its touches are off while the gate is
        // up and on again after it closes.
        below_ = Button::create("play.png", "", "", Button::TextureType::SPRITE_FRAME);
        below_->setPosition(PointF(100.0f, 100.0f));
        scene_->addChild(below_);
    }

    NumericParentalGateScene* showGate() {
        NumericParentalGateScene* gate = ServerSettings::sharedInstance()->buildDefaultParentalGate();
        EXPECT_NE(gate, nullptr);
        // Set before the gate is added, because the begin callback runs on entering the scene. The
        // string is handed back to the success callback, which lets the caller tell which request
        // was granted.
        gate->setupWithSuccessFailureOnBegin(
            BoxedString::create("parentalGateForDeleteStudent"),
            [this](BoxedString* name) { successes_.push_back(name ? name->text() : "<null>"); },
            [this] { ++failures_; }, [this] { ++begins_; });
        scene_->addChild(gate, 10000);
        // Taps use positions read from the gate's children, which match the screen only when the
        // gate has come to rest.
        advance(0.35f);  // the slide-in
        return gate;
    }

    // The key of a digit, or of delete (11), as the grown-up taps it.
    void press(NumericParentalGateScene* gate, int key) {
        // Digits 1 to 9 have the tags 561 to 569, so 7 is 567. Zero sits on the eleventh grid
        // place, tag 571, and delete on the twelfth, 572. The 11 passed in is this helper's own
        // code for delete, not a grid place.
        const int tag = key == 0 ? 571 : key == 11 ? 572 : 560 + key;
        auto* button = gate->getChildByTagAs<IconWithText>(tag);
        // A missing key ends only this helper; the test goes on and shows later failures too.
        ASSERT_NE(button, nullptr) << "key " << key;
        tapAt(button->getPosition());
    }
    void pressAll(NumericParentalGateScene* gate, const std::vector<int>& keys) {
        for (int key : keys) press(gate, key);
    }

    // Finds the gate's own labels in child order: heading, prompt, then the numbers in words. The
    // digits in the boxes belong to the boxes and are not among them.
    static std::vector<TextLabel*> labelsOf(SceneNode* gate) {
        std::vector<TextLabel*> labels;
        for (SceneNode* child : gate->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) labels.push_back(label);
        }
        return labels;
    }

    // Reads the spelled-out numbers the way a grown-up does.
    static std::vector<int> digitsSpelledOn(SceneNode* gate) {
        static const std::map<std::string, int> words = {{"zero", 0}, {"one", 1}, {"two", 2},   {"three", 3},
                                                         {"four", 4}, {"five", 5}, {"six", 6},   {"seven", 7},
                                                         {"eight", 8}, {"nine", 9}};
        std::vector<TextLabel*> labels = labelsOf(gate);
        std::vector<int> digits;
        // An unexpected number of labels gives an empty list, which fails the caller's comparison
        // without reading past the end.
        if (labels.size() != 3) return digits;
        std::stringstream text(labels[2]->getString());
        std::string word;
        // Splits at commas and drops one leading space: "three, zero" gives "three" and " zero",
        // then 3 and 0. An unknown word becomes -1, which matches no digit.
        while (std::getline(text, word, ',')) {
            if (!word.empty() && word[0] == ' ') word.erase(0, 1);
            auto found = words.find(word);
            digits.push_back(found == words.end() ? -1 : found->second);
        }
        return digits;
    }

    static std::vector<std::string> boxTexts(SceneNode* gate) {
        std::vector<std::string> texts;
        for (int tag = 761; tag <= 765; ++tag) {
            auto* box = gate->getChildByTagAs<IconWithText>(tag);
            texts.push_back(box && box->getLabel() ? box->getLabel()->getString() : "<none>");
        }
        return texts;
    }

    // How many digits the gate holds; -1 once it let go of them (it left).
    static int enteredCount(NumericParentalGateScene* gate) {
        RefArray* digits = gate->getEnteredDigits();
        return digits ? static_cast<int>(digits->count()) : -1;
    }

    static std::vector<int> wrongDigitsFor(const std::vector<int>& right) {
        std::vector<int> wrong;
        for (int d : right) wrong.push_back((d + 1) % 10);
        return wrong;
    }

    Scene* scene_ = nullptr;
    Button* below_ = nullptr;
    std::vector<std::string> successes_;
    int failures_ = 0;
    // Goes up each time the gate enters the scene, not once per gate.
    int begins_ = 0;
};

using Boxes = std::vector<std::string>;

TEST_F(NumericParentalGate, TheRightFiveDigitsSucceedAFifthOfASecondAfterTheLastKey) {
    // The fixed seed gives the same numbers on every run, while the test still reads them off the
    // gate instead of assuming them.
    TessavonRandom::setSource(TessavonRandom::seededSource(20240611));
    NumericParentalGateScene* gate = showGate();
    // The gate leaves the scene when it succeeds; this keeps it alive for the checks that follow.
    RefPtr<NumericParentalGateScene> keep(gate);
    EXPECT_EQ(begins_, 1);
    const std::vector<int> digits = digitsSpelledOn(gate);
    ASSERT_EQ(digits.size(), 5u);
    // The words shown and the digits the gate will compare against must agree, or a correct
    // reading would be refused.
    EXPECT_EQ(digits, std::vector<int>(gate->getExpectedDigits(), gate->getExpectedDigits() + 5));

    pressAll(gate, digits);
    EXPECT_EQ(boxTexts(gate)[4], std::to_string(digits[4]));
    // The two steps bracket the 0.2 s delay: nothing at 0.18 s, done by 0.22 s.
    advance(0.18f);
    EXPECT_TRUE(successes_.empty());
    EXPECT_EQ(gate->getParent(), scene_);
    advance(0.04f);
    EXPECT_EQ(successes_, std::vector<std::string>{"parentalGateForDeleteStudent"});
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_TRUE(below_->isTouchEnabled());
    // One bleep per key; the success adds none.
    EXPECT_EQ(bleeps(), 5);
}

TEST_F(NumericParentalGate, ThreeZeroZeroSevenOneIsSpelledOutAndTheElevenKeyTypesZero) {
    // Sets the next random draws, in order. The gate takes one per number and allows repeats, as
    // the two zeros show.
    scripted({3, 0, 0, 7, 1});
    NumericParentalGateScene* gate = showGate();
    RefPtr<NumericParentalGateScene> keep(gate);
    std::vector<TextLabel*> labels = labelsOf(gate);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->getString(), "Grown-Ups Only!");
    EXPECT_EQ(labels[1]->getString(), "Please enter the numbers");
    EXPECT_EQ(labels[2]->getString(), "three, zero, zero, seven, one");

    pressAll(gate, {3, 0, 0, 7, 1});
    EXPECT_EQ(boxTexts(gate), (Boxes{"3", "0", "0", "7", "1"}));
    advance(0.25f);
    EXPECT_EQ(successes_.size(), 1u);
}

TEST_F(NumericParentalGate, FiveWrongDigitsShakeAndEmptyTheBoxesAndKeyingStartsAgain) {
    scripted({3, 0, 0, 7, 1});
    NumericParentalGateScene* gate = showGate();
    RefPtr<NumericParentalGateScene> keep(gate);
    // Only the last digit is wrong, and nothing happens before it: the answer is judged as a whole
    // once five digits are in.
    pressAll(gate, {3, 0, 0, 7, 2});
    ASSERT_EQ(gate->getParent(), scene_) << "a wrong answer keeps the gate open";
    // The held digits go at once but the boxes keep showing the old ones until the shake ends, so
    // the two disagree for a while.
    EXPECT_EQ(enteredCount(gate), 0);  // emptied at once
    EXPECT_EQ(boxTexts(gate), (Boxes{"3", "0", "0", "7", "2"}));

    auto* box = gate->getChildByTagAs<IconWithText>(761);
    ASSERT_NE(box, nullptr);
    // Held: a gate that closed itself meanwhile would free the box's picture.
    RefPtr<Sprite> firstBox(box->getIconSprite());
    ASSERT_NE(firstBox.get(), nullptr);
    const PointF rest = firstBox->getPosition();
    // At 0.3 s the box is away from its place; by 0.5 s it must be back exactly, or repeated wrong
    // answers would make it drift.
    advance(0.3f);
    EXPECT_NE(firstBox->getPosition(), rest);  // shaking
    advance(0.2f);
    EXPECT_EQ(firstBox->getPosition(), rest);
    EXPECT_EQ(boxTexts(gate), (Boxes{"", "", "", "", ""}));
    EXPECT_TRUE(successes_.empty());
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(gate->getParent(), scene_);

    // A wrong answer draws no new numbers, so the words on the screen remain valid.
    pressAll(gate, {3, 0, 0, 7, 1});  // the same numbers still open it
    advance(0.25f);
    EXPECT_EQ(successes_.size(), 1u);
}

TEST_F(NumericParentalGate, ADigitKeyedWhileTheBoxesShakeStaysShown) {
    scripted({3, 0, 0, 7, 1});
    NumericParentalGateScene* gate = showGate();
    RefPtr<NumericParentalGateScene> keep(gate);
    pressAll(gate, {9, 9, 9, 9, 9});
    // Keyed during the shake, this is already the first digit of the new attempt. Blanking all
    // five boxes when the shake ends would hide a digit the gate still holds.
    press(gate, 3);
    advance(0.5f);
    EXPECT_EQ(boxTexts(gate), (Boxes{"3", "", "", "", ""}));
    // Four more keys complete 3, 0, 0, 7, 1, which shows that the early 3 was counted as well as
    // displayed.
    pressAll(gate, {0, 0, 7, 1});
    advance(0.25f);
    EXPECT_EQ(successes_.size(), 1u);
}

TEST_F(NumericParentalGate, DeleteTakesBackTheLastDigitAndASixthDigitIsIgnored) {
    scripted({3, 0, 0, 7, 1});
    NumericParentalGateScene* gate = showGate();
    RefPtr<NumericParentalGateScene> keep(gate);
    press(gate, 11);  // nothing to delete: only the bleep
    EXPECT_EQ(bleeps(), 1);
    EXPECT_EQ(enteredCount(gate), 0);

    // The 5 is taken back, leaving 3, 0. With 0 and 7 the count is four, so no check has run yet.
    pressAll(gate, {3, 0, 5});
    press(gate, 11);
    EXPECT_EQ(boxTexts(gate), (Boxes{"3", "0", "", "", ""}));
    pressAll(gate, {0, 7});
    EXPECT_EQ(enteredCount(gate), 4);
    press(gate, 1);  // the fifth digit: checked now
    // Falls in the short wait before the success, when the gate is still open and its keys can be
    // tapped.
    press(gate, 4);  // a sixth is ignored
    EXPECT_EQ(enteredCount(gate), 5);
    EXPECT_EQ(boxTexts(gate), (Boxes{"3", "0", "0", "7", "1"}));
    advance(0.25f);
    EXPECT_EQ(successes_.size(), 1u);
}

TEST_F(NumericParentalGate, TheXButtonFailsTheGateAndNeverSucceeds) {
    scripted({3, 0, 0, 7, 1});
    NumericParentalGateScene* gate = showGate();
    RefPtr<NumericParentalGateScene> keep(gate);
    EXPECT_FALSE(below_->isTouchEnabled());
    // Stops one digit short, so the gate is left with an unfinished answer.
    pressAll(gate, {3, 0, 0, 7});
    tapAt(gate->getChildByTagAs<IconWithText>(2331)->getPosition());
    EXPECT_EQ(failures_, 1);
    EXPECT_TRUE(successes_.empty());
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_TRUE(below_->isTouchEnabled());
    // Well past the 0.2 s delay, so a success that was still pending would have shown up.
    advance(0.5f);
    EXPECT_TRUE(successes_.empty());
}

TEST_F(NumericParentalGate, WhatTheGrownUpSees) {
    scripted({3, 0, 0, 7, 1});
    NumericParentalGateScene* gate = showGate();
    const float w = W(), h = H();
    auto* background = gate->getChildByTagAs<Sprite>(2322);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), PointF(0.5f * w, 0.475f * h));
    // The 800 wide picture scaled by w / 1600 fills half the screen's width. At 0.95 h tall with
    // its centre at 0.475 h, the panel's lower edge meets the bottom of the screen.
    EXPECT_FLOAT_EQ(background->getScaleX(), w / 2.0f / 800.0f);
    EXPECT_FLOAT_EQ(background->getScaleY(), 0.95f * h / 600.0f);

    std::vector<TextLabel*> labels = labelsOf(gate);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->getPosition(), PointF(w / 2.0f, 0.85f * h));
    EXPECT_EQ(labels[1]->getPosition(), PointF(w / 2.0f, 0.85f * h - h / 12.0f));
    EXPECT_EQ(labels[2]->getPosition(), PointF(w / 2.0f, 0.85f * h - 2.0f * h / 14.0f));

    for (int k = 0; k < 5; ++k) {
        auto* box = gate->getChildByTagAs<IconWithText>(761 + k);
        ASSERT_NE(box, nullptr);
        // Counting from the middle box gives offsets of -2 to 2 steps. A step is w / 14 and a box
        // w / 16 wide, which leaves a gap of w / 112 between neighbours.
        EXPECT_EQ(box->getPosition(), PointF(w / 2.0f + static_cast<float>(k - 2) * w / 14.0f,
                                             0.85f * h - 2.8f * h / 12.0f));
        EXPECT_FLOAT_EQ(box->getIconSprite()->getScaleX(), w / 16.0f / 100.0f);
    }
    // Keys in 4 rows of 3, the bottom-left place empty.
    const float rows[4] = {0.48f * h, 0.48f * h - 0.12f * h, 0.48f * h - 0.24f * h, 0.48f * h - 3.15f * 0.12f * h};
    for (int grid = 1; grid <= 12; ++grid) {
        auto* key = gate->getChildByTagAs<IconWithText>(560 + grid);
        if (grid == 10) {
            EXPECT_EQ(key, nullptr);
            continue;
        }
        ASSERT_NE(key, nullptr) << grid;
        // Turns a place from 1 to 12 into a row and column counted from zero: place 11 gives row
        // 3, column 1, which is the bottom middle.
        const int row = (grid - 1) / 3, column = (grid - 1) % 3;
        EXPECT_EQ(key->getPosition(), PointF(w / 2.0f + static_cast<float>(column - 1) * w / 10.0f, rows[row])) << grid;
    }
    auto* x = gate->getChildByTagAs<IconWithText>(2331);
    ASSERT_NE(x, nullptr);
    // The panel's top right corner is at 0.75 w and 0.95 h; the button's centre lies 5 in from it
    // both ways.
    EXPECT_EQ(x->getPosition(), PointF(w / 2.0f + w / 4.0f - 5.0f, 0.475f * h + 0.95f * h / 2.0f - 5.0f));
    EXPECT_FLOAT_EQ(x->getIconSprite()->getScaleX(), w / 20.0f / 50.0f);
    EXPECT_EQ(gate->className(), "BaseParentalGateScene");
}

TEST_F(NumericParentalGate, EachEntryDrawsNewNumbers) {
    // Two sets of five, one for each time the gate enters the scene.
    scripted({3, 0, 0, 7, 1, 8, 8, 2, 4, 6});
    NumericParentalGateScene* gate = showGate();
    RefPtr<NumericParentalGateScene> keep(gate);
    EXPECT_EQ(digitsSpelledOn(gate), (std::vector<int>{3, 0, 0, 7, 1}));
    // Leaving this way is neither a success nor a failure. The reference in keep lets the same
    // gate be added again.
    gate->removeFromParent();
    scene_->addChild(gate, 10000);
    EXPECT_EQ(digitsSpelledOn(gate), (std::vector<int>{8, 8, 2, 4, 6}));
    EXPECT_EQ(begins_, 2);
}

TEST_F(NumericParentalGate, TheStorePageOpensOnlyBehindTheRealGate) {
    ToolkitAnswers::install();
    scripted({4, 4, 1, 0, 9});
    TessavonLayerBase* home = TessavonLayerBase::create();
    // Turned on first, so that the gate switching it off and back on can be seen.
    home->setUserInteractionEnabled(true);
    scene_->addChild(home);
    home->showStoreDialog(BoxedString::create("RateUsHomeClicked"), false);
    NumericParentalGateScene* gate = nullptr;
    // The page puts its gate into the scene and not into itself, so the search goes through the
    // scene's children.
    for (SceneNode* child : scene_->getChildren()) {
        if (auto* found = dynamic_cast<NumericParentalGateScene*>(child)) gate = found;
    }
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getLocalZOrder(), 10000);
    EXPECT_FALSE(home->getUserInteractionEnabled());
    // This gate didn't come from showGate, so the slide-in has to be waited out here before its
    // keys are tapped.
    advance(0.35f);
    pressAll(gate, {4, 4, 1, 0, 9});
    // The fifth right digit alone opens nothing; the address is opened only when the delayed
    // success arrives.
    EXPECT_TRUE(Application::openedURLs().empty());
    advance(0.25f);
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"market://details?id=com.tessavon.quazzle2"});
    EXPECT_TRUE(home->getUserInteractionEnabled());
}

}  // namespace
