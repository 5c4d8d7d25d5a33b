/*
 * Declares the easing curves as plain functions and a family of actions that apply them to another
 * interval action. ActionEase holds the inner action and does the forwarding; a concrete ease adds
 * just its curve, its factory and its copies. Time is counted by the ease itself: the inner action
 * gets start, update and stop calls from it, but no step(). Two macros declare the concrete
 * classes, one for fixed curves and one for curves with a parameter.
 */
#pragma once
// Eases: wrap an interval action and bend its time curve.

#include "engine/actions/Action.h"

namespace eng {

namespace ease {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// The back and elastic curves leave the range 0 to 1 on the way, so an inner action used with them
// has to cope with such values.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// The period is the length of one swing in units of t: at 0.3 a little over three swings fit into
// the whole run.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
// A rate of 1 leaves t unchanged; above 1, rateIn starts slowly and rateOut starts fast.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
} // namespace ease

// Needs a successful initWithAction() before anything else, since the other methods use the inner
// action without a null check.
class ActionEase : public ActionInterval {
public:
    // Returns false for a null action; otherwise holds the action and takes over its duration.
    [[nodiscard]] bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    // Not asked for t of 1 or more, where update() passes 1 directly, so a curve need not be exact
    // at its end.
    virtual float ease(float t) const = 0;
    // Held for the life of the ease. The ease drives it, so it should not be run separately at the
    // same time.
    RefPtr<ActionInterval> _inner;
};


// The curve is bound at compile time by its name in the ease namespace. The bodies of create(),
// clone() and reverse() come from the matching macro in the source file, so a new ease needs an
// entry in both lists.
#define ENG_DECLARE_EASE(Name, curve, inverseName)                                  \
    class Name : public ActionEase {                                               \
    public:                                                                        \
        [[nodiscard]] static Name* create(ActionInterval* action);                 \
        Name* clone() const override;                                              \
        ActionEase* reverse() const override;                                      \
                                                                                   \
    protected:                                                                     \
        float ease(float t) const override { return ease::curve(t); }              \
    };

ENG_DECLARE_EASE(EaseSineIn, sineIn, EaseSineOut)
ENG_DECLARE_EASE(EaseSineOut, sineOut, EaseSineIn)
ENG_DECLARE_EASE(EaseSineInOut, sineInOut, EaseSineInOut)
ENG_DECLARE_EASE(EaseBackIn, backIn, EaseBackOut)
ENG_DECLARE_EASE(EaseBackOut, backOut, EaseBackIn)
ENG_DECLARE_EASE(EaseBackInOut, backInOut, EaseBackInOut)
ENG_DECLARE_EASE(EaseBounceIn, bounceIn, EaseBounceOut)
ENG_DECLARE_EASE(EaseBounceOut, bounceOut, EaseBounceIn)
ENG_DECLARE_EASE(EaseBounceInOut, bounceInOut, EaseBounceInOut)
ENG_DECLARE_EASE(EaseExponentialIn, exponentialIn, EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialOut, exponentialOut, EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialInOut, exponentialInOut, EaseExponentialInOut)
ENG_DECLARE_EASE(EaseQuadraticActionIn, quadIn, EaseQuadraticActionOut)
ENG_DECLARE_EASE(EaseQuadraticActionOut, quadOut, EaseQuadraticActionIn)
ENG_DECLARE_EASE(EaseQuadraticActionInOut, quadInOut, EaseQuadraticActionInOut)
ENG_DECLARE_EASE(EaseCubicActionIn, cubicIn, EaseCubicActionOut)
ENG_DECLARE_EASE(EaseCubicActionOut, cubicOut, EaseCubicActionIn)
ENG_DECLARE_EASE(EaseCubicActionInOut, cubicInOut, EaseCubicActionInOut)
#undef ENG_DECLARE_EASE

// Eases with a parameter: the rate of t^rate, or the period of an elastic swing.
#define ENG_DECLARE_PARAM_EASE(Name, Param, defaultValue)                           \
    class Name : public ActionEase {                                               \
    public:                                                                        \
        [[nodiscard]]                                                              \
        static Name* create(ActionInterval* action, float Param = defaultValue);   \
        Name* clone() const override;                                              \
        ActionEase* reverse() const override;                                      \
                                                                                   \
    protected:                                                                     \
        float ease(float t) const override;                                        \
        float _param = defaultValue;                                               \
    };

ENG_DECLARE_PARAM_EASE(EaseIn, rate, 2.f)
ENG_DECLARE_PARAM_EASE(EaseOut, rate, 2.f)
ENG_DECLARE_PARAM_EASE(EaseInOut, rate, 2.f)
ENG_DECLARE_PARAM_EASE(EaseElasticIn, period, 0.3f)
ENG_DECLARE_PARAM_EASE(EaseElasticOut, period, 0.3f)
ENG_DECLARE_PARAM_EASE(EaseElasticInOut, period, 0.3f)
#undef ENG_DECLARE_PARAM_EASE

} // namespace eng
