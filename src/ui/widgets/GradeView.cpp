/*
 * Builds one button per grade title inside a container node and keeps the chosen index in step
 * with the highlighted button. Button tags carry the index, so clicks and outside selections both
 * find their way through the tag. Clicks also post a notification, while `selectGrade` stays
 * silent.
 */
#include "ui/widgets/GradeView.h"

#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "ui/FontUtil.h"
#include "ui/widgets/ChoiceRow.h"

namespace {
const char* const kNormalImage = "Assets/image/tessavon/controls/button.9.png";
const char* const kHighlightedImage = "Assets/image/tessavon/controls/buttonHighlighted.9.png";
}  // namespace

GradeView* GradeView::create() { return makeAutoreleased<GradeView>(); }

GradeView::~GradeView() = default;

bool GradeView::init() { return SceneNode::init(); }

void GradeView::onEnter() { SceneNode::onEnter(); }

bool GradeView::init(const PointF& position, GradeModel* grade) {
    TessavonUtil* util = TessavonUtil::getSharedInstance();
    position_ = position;
    windowSize_ = SceneDirector::getInstance()->getWinSize();
    selectedIndex_ = util->convertGradeEntityIdToIndex(grade);
    RefArray* titles = util->getGradeTitles();
    const float W = windowSize_.width;
    const float H = windowSize_.height;
    const int count = static_cast<int>(titles->count());
    buttonCount_ = count;
    SceneNode* container = SceneNode::create();
    for (int i = 0; i < count; ++i) {
        auto* title = titles->atAs<BoxedString>(static_cast<std::size_t>(i));
        // For a window 1000 wide each button asks for a width of 130 and starts at 0, 130, 260 and
        // so on, so neighbours touch.
        Button* button = ChoiceRow::makeButton(kNormalImage, kHighlightedImage, SizeF(W * 1.3f / 10.0f, H / 12.0f),
                                               title ? title->text() : std::string(),
                                               FontUtil::equivalentFontSizeForDevice(17.0f));
        // A button that cannot be made leaves a gap: place and tag come from the title's index, so
        // the others still match their grades.
        if (button == nullptr) continue;
        width_ += button->getContentSize().width;
        button->setPosition(PointF(static_cast<float>(i) * 1.3f * W / 10.0f, H / 24.0f));
        button->setAnchorPoint(PointF(0.0f, 0.5f));
        button->setTag(kFirstButtonTag + i);
        button->onClick([this, count](RefCounted* sender) { onGradeClicked(dynamic_cast<SceneNode*>(sender), count); });
        button->setHighlighted(i == selectedIndex_);
        container->addChild(button);
    }
    container->setPosition(PointF(position.x, position.y - H / 20.0f));
    container->setAnchorPoint(PointF(0.0f, 0.5f));
    addChild(container);
    return true;
}

// Tag 93922 gives index 2. The index must be stored before the post, because `getSelectEntityId`
// reads it to build the notification's value.
void GradeView::onGradeClicked(SceneNode* button, int count) {
    if (button == nullptr) return;
    selectedIndex_ = button->getTag() - kFirstButtonTag;
    CLSLOG("I just got clicked! %d", selectedIndex_);
    ChoiceRow::highlightOnly(dynamic_cast<Button*>(button), kFirstButtonTag, count);
    NotificationHub::getInstance()->post(kGradeChanged, BoxedInteger::create(getSelectEntityId()));
}

void GradeView::selectGrade(GradeModel* grade) {
    const int index = TessavonUtil::getSharedInstance()->convertGradeEntityIdToIndex(grade);
    // The container is the first child that `init` adds. Before that, or for an index without a
    // button, the old selection stays untouched.
    SceneNode* container = getChildren().empty() ? nullptr : getChildren().front();
    auto* button = container ? dynamic_cast<Button*>(container->getChildByTag(kFirstButtonTag + index)) : nullptr;
    if (button == nullptr) return;
    selectedIndex_ = index;
    ChoiceRow::highlightOnly(button, kFirstButtonTag, buttonCount_);
}

int GradeView::getSelectEntityId() const {
    return TessavonUtil::getSharedInstance()->convertIndexToGradeEnityId(selectedIndex_);
}

float GradeView::getHeight() const { return windowSize_.height / 10.0f; }
