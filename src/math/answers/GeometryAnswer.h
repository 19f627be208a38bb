#pragma once
#include <string>

#include "math/answers/Answer.h"

class BaseShapeDetail;
class ShapeAttribute;
class SkillTypeGeometryModel;

// A shape on a candy, or the shapes a geometry board asks for: the board's
// answer carries the prompt as its description and the explanation shown
// under an eaten wrong candy; a candy's answer only its shape (and the colour
// it is drawn in, where that matters).
class GeometryAnswer : public Answer {
public:
    GeometryAnswer() = default;
    ~GeometryAnswer() override;
    static GeometryAnswer* create();
    static GeometryAnswer* create(BaseShapeDetail* shapeDetail);

    bool init() override { return true; }
    std::string className() const override { return "GeometryAnswer"; }
    BoxedString* description() const override;
    BoxedString* getEquationValue() const override;
    // True for a geometry skill type (or a subclass).
    bool isValidSkill(SkillTypeModel* skillType) const override;
    // This shape with the board answer's explanation under it.
    SceneNode* getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                        Answer* correctAnswer) override;
    std::string getPromptPrefixFor(BoxedString* promptPrefix) const override;
    bool canBuildEquationDescription() const override { return true; }

    virtual BaseShapeDetail* getShapeDetail() const { return shapeDetail_; }
    virtual void setShapeDetail(BaseShapeDetail* shapeDetail);
    virtual BoxedString* getIcoName() const { return icoName_; }
    virtual void setIcoName(BoxedString* icoName);
    virtual SkillTypeGeometryModel* getSkillType() const { return skillType_; }
    virtual void setSkillType(SkillTypeGeometryModel* skillType);
    virtual BoxedString* getDescription() const { return description_; }
    virtual void setDescription(BoxedString* description);
    virtual BoxedString* getErrorDescription() const { return errorDescription_; }
    virtual void setErrorDescription(BoxedString* errorDescription);
    virtual ShapeAttribute* getAttribute() const { return attribute_; }
    virtual void setAttribute(ShapeAttribute* attribute);
    virtual bool getRotated() const { return rotated_; }
    virtual void setRotated(bool rotated) { rotated_ = rotated; }

    // The description, else the shape's name, else empty.
    BoxedString* getNotNullDescription() const;
    BoxedString* getIconPath();
    // Chosen once and kept; null without a shape.
    BoxedString* getIconName();

    // The wrong-candy scene of the shape answers: the icon (scaled to a tenth
    // of the window's width) above the explanation.
    static SceneNode* buildShapeWithExplanation(Answer* answer, BoxedString* iconPath, BoxedString* iconName,
                                                const std::string& explanation);

private:
    BaseShapeDetail* shapeDetail_ = nullptr;
    BoxedString* icoName_ = nullptr;
    SkillTypeGeometryModel* skillType_ = nullptr;
    BoxedString* description_ = nullptr;
    BoxedString* errorDescription_ = nullptr;
    ShapeAttribute* attribute_ = nullptr;
    bool rotated_ = false;
};
