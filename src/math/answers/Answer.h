#pragma once
#include <string>

#include "engine/RefCounted.h"

class BoxedString;
class SceneNode;
class SkillTypeModel;

// The value of an equation, or the answer a board asks for. The base kind
// holds nothing; the numeric, fraction, decimal and shape kinds build on it.
class Answer : public RefCounted {
public:
    Answer() = default;
    ~Answer() override;
    static Answer* create();

    virtual bool init() { return true; }
    virtual std::string className() const { return "Answer"; }
    virtual int intValue() const { return 0; }
    // The text shown for the answer.
    virtual BoxedString* description() const;
    // The value as text for comparisons and range tests.
    virtual BoxedString* getEquationValue() const;
    virtual bool isValidSkill(SkillTypeModel* skillType) const;
    // The label explaining why the eaten candy was wrong.
    virtual SceneNode* getFormattedErrorMessage(BoxedString* promptPrefix, BoxedString* equationDescription,
                                                Answer* correctAnswer);
    virtual std::string getPromptPrefixFor(BoxedString* promptPrefix) const;
    // True when an equation carrying this answer shows the answer's own text.
    virtual bool canBuildEquationDescription() const { return false; }

    BoxedString* getErrorMessageFont() const;
    int getErrorMessageFontSize() const;
    SceneNode* getFormattedErrorMessageNode() const;
    // The explanation text, before its final pass through the localiser.
    std::string getFormattedErrorMessageString(BoxedString* promptPrefix, BoxedString* equationDescription,
                                               Answer* correctAnswer) const;
};
