/*
 * Turns linear progress into eased progress and passes it on to a wrapped action. The free
 * functions in the ease namespace are the curves, pure functions of t. ActionEase sends each
 * update through its virtual ease() and hands the result to the inner action, which it also starts
 * and stops along with itself. The macros at the end generate create(), clone() and reverse() for
 * each concrete ease and pair it with the ease that plays its curve backwards.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace eng {

namespace ease {
namespace {
constexpr float kPi = 3.14159265358979f;
// With this value backIn dips to about -0.1 near t = 0.42 before it rises, and backOut peaks at
// about 1.1.
constexpr float kBackOvershoot = 1.70158f;
} // namespace

float sineIn(float t) { return -1.f * std::cos(t * kPi / 2.f) + 1.f; }
float sineOut(float t) { return std::sin(t * kPi / 2.f); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

float backIn(float t) { return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot); }
// The mirror of backIn, equal to 1 - backIn(1 - t): it runs past the goal and then settles on it.
float backOut(float t)
{
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}
float backInOut(float t)
{
    // Each half is scaled by 0.5 below, which would halve the dip as well. The larger factor makes
    // up for that and keeps it at about 0.1.
    const float overshoot = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f)
        return (t * t * ((overshoot + 1.f) * t - overshoot)) / 2.f;
    t -= 2.f;
    return (t * t * ((overshoot + 1.f) * t + overshoot)) / 2.f + 1.f;
}

namespace {
// Four parabolas of the same steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1 /
// 2.75; the others fall to 0.75, 0.9375 and 0.984375 and meet at 1 where they join. Changing one
// constant alone breaks a join.
float bounceTime(float t)
{
    if (t < 1.f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

// Runs the bounces backwards, so the smallest comes first.
float bounceIn(float t) { return 1.f - bounceTime(1.f - t); }
float bounceOut(float t) { return bounceTime(t); }
float bounceInOut(float t)
{
    if (t < 0.5f)
        return (1.f - bounceTime(1.f - t * 2.f)) * 0.5f;
    return bounceTime(t * 2.f - 1.f) * 0.5f + 0.5f;
}

// The ends are returned as they are because the formula leaves a small remainder at t = 0. The
// period is a divisor and must not be 0.
float elasticIn(float t, float period)
{
    if (t == 0.f || t == 1.f)
        return t;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the negated swing
    // arrives at exactly 1.
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
}
float elasticOut(float t, float period)
{
    if (t == 0.f || t == 1.f)
        return t;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) + 1.f;
}
float elasticInOut(float t, float period)
{
    if (t == 0.f || t == 1.f)
        return t;
    // Maps t to -1..1. Both branches give 0.5 at the middle, so the halves join without a jump.
    t = t * 2.f - 1.f;
    const float s = period / 4.f;
    if (t < 0.f)
        return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi * 2.f / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) * 0.5f + 1.f;
}

// 2^-10 is about 0.00098, so taking off 0.001 starts the curve close to 0. It also leaves 0.999 at
// t = 1, which ActionEase::update() covers by passing 1 itself.
float exponentialIn(float t) { return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)) - 0.001f; }
// Without the case for 1 the curve would stop at 1 - 2^-10, about 0.999.
float exponentialOut(float t) { return t == 1.f ? 1.f : -std::pow(2.f, -10.f * t) + 1.f; }
float exponentialInOut(float t)
{
    if (t == 0.f || t == 1.f)
        return t;
    if (t < 0.5f)
        return 0.5f * std::pow(2.f, 10.f * (t * 2.f - 1.f));
    return 0.5f * (-std::pow(2.f, -10.f * (t * 2.f - 1.f)) + 2.f);
}

float quadIn(float t) { return t * t; }
float quadOut(float t) { return -t * (t - 2.f); }
// Two half-size parabolas. For t = 0.75 the doubled t is 1.5, then 0.5 after the decrement, and
// the result is 0.875.
float quadInOut(float t)
{
    t *= 2.f;
    if (t < 1.f)
        return 0.5f * t * t;
    --t;
    return -0.5f * (t * (t - 2.f) - 1.f);
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t)
{
    t -= 1.f;
    return t * t * t + 1.f;
}
float cubicInOut(float t)
{
    t *= 2.f;
    if (t < 1.f)
        return 0.5f * t * t * t;
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}

float rateIn(float t, float rate) { return std::pow(t, rate); }
// The inverse function of rateIn: with rate 2, rateIn takes 0.5 to 0.25 and this takes 0.25 back
// to 0.5. The rate must not be 0.
float rateOut(float t, float rate) { return std::pow(t, 1.f / rate); }
float rateInOut(float t, float rate)
{
    t *= 2.f;
    if (t < 1.f)
        return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}
} // namespace ease

// Fails on null. The duration is read once here, so a later change to the inner action's duration
// does not reach the ease.
bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action)
        return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

// The end is passed as an exact 1, whatever the curve yields there, so the inner action reaches
// its goal. Before that, back and elastic curves can pass values below 0 or above 1.
void ActionEase::update(float t) { _inner->update(t >= 1.f ? 1.f : ease(t)); }

namespace {
template <class E>
E* makeEase(ActionInterval* action)
{
    return createAutoreleasedWith<E>([&](E* ease) { return ease->initWithAction(action); });
}
} // namespace

// The inverse curve around the reversed inner action retraces the motion in time: quadOut(0.25) is
// 0.4375, the same as 1 - quadIn(0.75).
#define ENG_DEFINE_EASE(Name, Inverse)                                                       \
    Name* Name::create(ActionInterval* action) { return makeEase<Name>(action); }           \
    Name* Name::clone() const { return create(_inner->clone()); }                           \
    ActionEase* Name::reverse() const { return Inverse::create(_inner->reverse()); }

ENG_DEFINE_EASE(EaseSineIn, EaseSineOut)
ENG_DEFINE_EASE(EaseSineOut, EaseSineIn)
ENG_DEFINE_EASE(EaseSineInOut, EaseSineInOut)
ENG_DEFINE_EASE(EaseBackIn, EaseBackOut)
ENG_DEFINE_EASE(EaseBackOut, EaseBackIn)
ENG_DEFINE_EASE(EaseBackInOut, EaseBackInOut)
ENG_DEFINE_EASE(EaseBounceIn, EaseBounceOut)
ENG_DEFINE_EASE(EaseBounceOut, EaseBounceIn)
ENG_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut)
ENG_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut)
ENG_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn)
ENG_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut)
ENG_DEFINE_EASE(EaseQuadraticActionIn, EaseQuadraticActionOut)
ENG_DEFINE_EASE(EaseQuadraticActionOut, EaseQuadraticActionIn)
ENG_DEFINE_EASE(EaseQuadraticActionInOut, EaseQuadraticActionInOut)
ENG_DEFINE_EASE(EaseCubicActionIn, EaseCubicActionOut)
ENG_DEFINE_EASE(EaseCubicActionOut, EaseCubicActionIn)
ENG_DEFINE_EASE(EaseCubicActionInOut, EaseCubicActionInOut)
#undef ENG_DEFINE_EASE

#define ENG_DEFINE_PARAM_EASE(Name, Inverse, curve)                                            \
    Name* Name::create(ActionInterval* action, float param)                                   \
    {                                                                                          \
        return createAutoreleasedWith<Name>([&](Name* e) {                                     \
            e->_param = param;                                                                 \
            return e->initWithAction(action);                                                  \
        });                                                                                    \
    }                                                                                          \
    Name* Name::clone() const { return create(_inner->clone(), _param); }                     \
    ActionEase* Name::reverse() const { return Inverse::create(_inner->reverse(), _param); }  \
    float Name::ease(float t) const { return ease::curve(t, _param); }

ENG_DEFINE_PARAM_EASE(EaseIn, EaseOut, rateIn)
ENG_DEFINE_PARAM_EASE(EaseOut, EaseIn, rateOut)
ENG_DEFINE_PARAM_EASE(EaseInOut, EaseInOut, rateInOut)
ENG_DEFINE_PARAM_EASE(EaseElasticIn, EaseElasticOut, elasticIn)
ENG_DEFINE_PARAM_EASE(EaseElasticOut, EaseElasticIn, elasticOut)
ENG_DEFINE_PARAM_EASE(EaseElasticInOut, EaseElasticInOut, elasticInOut)
#undef ENG_DEFINE_PARAM_EASE

} // namespace eng
