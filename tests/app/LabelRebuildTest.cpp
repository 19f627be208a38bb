// Rebuilding a label in the current language after a language change.
#include <gtest/gtest.h>

#include "FoundationTestFixture.h"
#include "app/LocalizationSystem.h"
#include "engine/SceneNode.h"
#include "engine/TextLabel.h"

namespace {

// Each test starts with a panel holding one label tagged 1095. Its x and y scales differ from each
// other, and its place and opacity are set explicitly, so a property that is lost or swapped in a
// rebuild shows up.
class LabelRebuild : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        writeAsset("en.lproj/Localizable.json", R"({"Music":"Music","Sound":"Sound"})");
        writeAsset("de.lproj/Localizable.json", R"({"Music":"Musik","Sound":"Ton"})");
        panel_.reset(SceneNode::create());
        old_ = TextLabel::create("Music", "Lato-Black.ttf", 20.0f);
        old_->setTag(1095);
        old_->setPosition(PointF(120.0f, 40.0f));
        old_->setScale(0.5f, 0.75f);
        old_->setOpacity(200);
        panel_->addChild(old_);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the panel goes first, the base fixture last.
        panel_.reset();
        FoundationTest::TearDown();
    }
    // Null means either that no child has the tag or that the child with it is not a label.
    TextLabel* shown(int tag) const { return dynamic_cast<TextLabel*>(panel_->getChildByTag(tag)); }

    RefPtr<SceneNode> panel_;
    // Borrowed, unlike panel_. After a successful rebuild it is only compared as an address, never
    // dereferenced.
    TextLabel* old_ = nullptr;
};

TEST_F(LabelRebuild, TheLabelIsReplacedInTheNewLanguageKeepingItsPlace) {
    LocalizationSystem::sharedLocalSystem()->setLanguage(std::string("de"));
    EXPECT_TRUE(setStringForTag(old_, "Music", 1095));
    TextLabel* label = shown(1095);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label, old_);
    EXPECT_EQ(panel_->getChildrenCount(), 1u);
    EXPECT_EQ(label->getString(), "Musik");
    EXPECT_EQ(label->getFontFile(), "onboarding-assets/ChildParentTeacher/CaveatBrush-Regular.ttf");
    // The size is 31.5, not the old label's 20: font file and size are chosen anew, while place,
    // scale and opacity are carried over.
    EXPECT_FLOAT_EQ(label->getFontSize(), 21.0f * 1.5f);
    EXPECT_EQ(label->getPosition(), PointF(120.0f, 40.0f));
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.75f);
    EXPECT_EQ(label->getOpacity(), 200);
}

TEST_F(LabelRebuild, AnotherTagANodeThatIsNotALabelOrNoParentChangeNothing) {
    // The label's own tag is 1095, so asking for 1096 must refuse and leave the same object in the
    // panel.
    EXPECT_FALSE(setStringForTag(old_, "Music", 1096));
    EXPECT_EQ(shown(1095), old_);
    SceneNode* plain = SceneNode::create();
    plain->setTag(1096);
    panel_->addChild(plain);
    EXPECT_FALSE(setStringForTag(plain, "Sound", 1096));
    EXPECT_EQ(panel_->getChildByTag(1096), plain);
    // This label has the right type and the right tag, but it was never added to a parent, so
    // there is nowhere to put a replacement.
    TextLabel* loose = TextLabel::create("Sound", "Lato-Black.ttf", 20.0f);
    loose->setTag(1096);
    EXPECT_FALSE(setStringForTag(loose, "Sound", 1096));
    EXPECT_FALSE(setStringForTag(nullptr, "Sound", 1096));
}

}  // namespace
