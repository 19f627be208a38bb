#pragma once
#include "engine/RefCounted.h"

class Answer;
class BoxedString;
class Equation;
class SceneNode;

// Draws numbers, stacked fractions and sums of fractions as small trees of
// labels under one empty node centred on the drawing; the caller places and
// scales the node. The candy form uses the number font at the candy size; the
// prompt form takes the caller's font and size and draws fractions at 0.8 of it.
class EquationAnswerNodeBuilder : public RefCounted {
public:
    // Made on first use and kept for the run.
    static EquationAnswerNodeBuilder* getSharedInstance();

    EquationAnswerNodeBuilder() = default;
    ~EquationAnswerNodeBuilder() override;
    virtual bool init() { return true; }

    // The candy form of the equation's answer; an empty node without one.
    SceneNode* buildFor(Equation* equation);
    // The candy form.
    SceneNode* buildFor(Answer* answer);
    // The prompt form.
    SceneNode* buildFor(Answer* answer, BoxedString* fontFile, float fontSize);
    SceneNode* buildFor(Answer* answer, BoxedString* fontFile, float fontSize, bool scale, bool prompt);

    void buildForNumeric(Answer* answer, BoxedString* fontFile, float fontSize, SceneNode* node);
    void buildForFraction(Answer* answer, float fontSize, bool scale, SceneNode* node);
    void buildForFractionAddition(Answer* answer, float fontSize, bool scale, SceneNode* node);

    static constexpr const char* kBarFont = "Ubuntu-B.ttf";

private:
    static BoxedString* numberFont();
    static int candyFontSize();
};
