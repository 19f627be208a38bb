/*
 * Declares a wrapper that lasts as long as the timed step inside it and changes only the progress
 * that step receives. The factories choose the curve, and init must succeed before the step is
 * started, because starting, updating, stopping and cloning all use inner_ directly.
 */
#pragma once
#include "engine/actions/IntervalStep.h"

// Runs a timed action along an easing curve. Every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1.
class EaseStep : public IntervalStep {
public:
    enum class Curve { SineOut, ElasticOut, BounceInOut, BackOut, BackIn };

    // The period shapes ElasticOut alone; the other curves ignore it.
    static EaseStep* create(Curve curve, IntervalStep* action, float period = 0.3f);
    static EaseStep* sineOut(IntervalStep* action) { return create(Curve::SineOut, action); }
    static EaseStep* elasticOut(IntervalStep* action, float period = 0.3f) {
        return create(Curve::ElasticOut, action, period);
    }
    static EaseStep* bounceInOut(IntervalStep* action) { return create(Curve::BounceInOut, action); }
    static EaseStep* backOut(IntervalStep* action) { return create(Curve::BackOut, action); }
    static EaseStep* backIn(IntervalStep* action) { return create(Curve::BackIn, action); }

    // The curve alone, for t in 0..1.
    static float ease(Curve curve, float t, float period = 0.3f);

    // Fails on a null action.
    bool init(Curve curve, IntervalStep* action, float period);
    ActionStep* clone() const override;
    void startWithTarget(SceneNode* target) override;
    // BackOut, BackIn and ElasticOut leave 0..1 on the way, so the inner step must cope with such
    // values.
    void update(float t) override;
    void stop() override;

    Curve getCurve() const { return curve_; }
    IntervalStep* getInnerAction() const { return inner_; }

    EaseStep() = default;
    ~EaseStep() override;

private:
    Curve curve_ = Curve::SineOut;
    IntervalStep* inner_ = nullptr;  // retained
    float period_ = 0.3f;
};
