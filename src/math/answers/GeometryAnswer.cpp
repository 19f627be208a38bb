/*
 * Describes a shape by text and picture and builds the scene shown after a wrong pick. All its
 * texts come from one fallback chain, so the prompt, the description and the equation value agree.
 * The scene mixes two sources: the icon is this answer's own, the explanation is the correct
 * answer's. Objects given to the setters are held until replaced or until the destructor releases
 * them, and the icon name is chosen on first use.
 */
#include "math/answers/GeometryAnswer.h"

#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/shapes/BaseShapeDetail.h"
#include "math/shapes/ShapeAttribute.h"

GeometryAnswer::~GeometryAnswer() {
    if (shapeDetail_) shapeDetail_->release();
    if (icoName_) icoName_->release();
    if (skillType_) skillType_->release();
    if (description_) description_->release();
    if (errorDescription_) errorDescription_->release();
    if (attribute_) attribute_->release();
}

GeometryAnswer* GeometryAnswer::create() { return makeAutoreleased<GeometryAnswer>(); }

GeometryAnswer* GeometryAnswer::create(BaseShapeDetail* shapeDetail) {
    GeometryAnswer* answer = create();
    answer->setShapeDetail(shapeDetail);
    return answer;
}

void GeometryAnswer::setShapeDetail(BaseShapeDetail* shapeDetail) {
    // Passing the object already held is a no-op; any other replaces it, and the slot owns one
    // reference for the destructor to release. Each setter below works the same way.
    if (shapeDetail != shapeDetail_) assignRetained(shapeDetail_, shapeDetail);
}
void GeometryAnswer::setIcoName(BoxedString* icoName) {
    if (icoName != icoName_) assignRetained(icoName_, icoName);
}
void GeometryAnswer::setSkillType(SkillTypeGeometryModel* skillType) {
    if (skillType != skillType_) assignRetained(skillType_, skillType);
}
void GeometryAnswer::setDescription(BoxedString* description) {
    if (description != description_) assignRetained(description_, description);
}
void GeometryAnswer::setErrorDescription(BoxedString* errorDescription) {
    if (errorDescription != errorDescription_) assignRetained(errorDescription_, errorDescription);
}
void GeometryAnswer::setAttribute(ShapeAttribute* attribute) {
    if (attribute != attribute_) assignRetained(attribute_, attribute);
}

// Callers may use the result without a null check, which getPromptPrefixFor relies on. It can be
// the stored description itself, so treat it as read-only.
BoxedString* GeometryAnswer::getNotNullDescription() const {
    if (description_ != nullptr) return description_;
    if (shapeDetail_ != nullptr) return BoxedString::create(shapeDetail_->getName());
    return BoxedString::create();
}

BoxedString* GeometryAnswer::description() const { return getNotNullDescription(); }

BoxedString* GeometryAnswer::getEquationValue() const { return getNotNullDescription(); }

bool GeometryAnswer::isValidSkill(SkillTypeModel* skillType) const {
    // The cast also yields null for a null skill type, so that returns false too.
    return dynamic_cast<SkillTypeGeometryModel*>(skillType) != nullptr;
}

// The caller's prefix is ignored, even when neither a description nor a shape is set and the
// result is empty.
std::string GeometryAnswer::getPromptPrefixFor(BoxedString*) const { return getNotNullDescription()->text(); }

BoxedString* GeometryAnswer::getIconPath() { return shapeDetail_ ? shapeDetail_->getIconPath() : nullptr; }

BoxedString* GeometryAnswer::getIconName() {
    // A name set by hand or picked earlier is returned as is. Changing the shape does not reset
    // it, so the shape should be in place before the first call.
    if (icoName_ != nullptr) return icoName_;
    if (shapeDetail_ == nullptr) return nullptr;
    setIcoName(shapeDetail_->getIconNameFor(this));
    return icoName_;
}

SceneNode* GeometryAnswer::getFormattedErrorMessage(BoxedString*, BoxedString*, Answer* correctAnswer) {
    std::string explanation;
    // A correct answer that is null, of another kind or without an error description leaves the
    // explanation empty; the icon still appears.
    if (auto* board = dynamic_cast<GeometryAnswer*>(correctAnswer)) {
        if (board->getErrorDescription() != nullptr) explanation = board->getErrorDescription()->text();
    }
    return buildShapeWithExplanation(this, getIconPath(), getIconName(), explanation);
}

// Static and typed on Answer because the geometric fraction and partition answers call it too
// without being GeometryAnswers. The answer only supplies the label's font and size.
SceneNode* GeometryAnswer::buildShapeWithExplanation(Answer* answer, BoxedString* iconPath, BoxedString* iconName,
                                                     const std::string& explanation) {
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    SceneNode* node = SceneNode::create();
    if (iconPath != nullptr && iconName != nullptr) {
        if (Sprite* icon = Sprite::createWithSpriteFrameName(BaseShapeDetail::frameNameFor(iconPath, iconName))) {
            const float width = icon->getContentSize().width;
            // In a 1000 by 800 window a 250-wide sprite is scaled by 100 / 250 = 0.4 and placed
            // 100 above the origin. A zero width keeps its own scale, as it can't be divided by.
            if (width > 0.0f) icon->setScale(window.width / 10.0f / width);
            icon->setPosition(0.0f, window.height * 0.125f);
            node->addChild(icon);
        }
    }
    TextLabel* label = TextLabel::create(explanation, answer->getErrorMessageFont()->text(),
                                         static_cast<float>(answer->getErrorMessageFontSize()));
    label->setPosition(0.0f, 0.0f);
    // Anchored at its top edge, the label grows downward as the explanation gets longer and so
    // keeps clear of the icon.
    label->setAnchorPoint(PointF(0.5f, 1.0f));
    node->addChild(label);
    return node;
}
