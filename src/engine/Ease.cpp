/*
 * Computes easing values from a small set of in curves and derives most of the others by mirroring
 * them. Evaluate clamps the progress, picks the curve by enum value and hands its one-argument in
 * form to Out or InOut. Sine has a closed form for each variant, while bounce is defined by its
 * out form. A single table serves the lookups between enum and name in both directions.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmora::engine {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f; // the classic 10 % overshoot of the back curves
// InOut halves the curve's height and with it the overshoot. The larger factor, about 2.595, dips
// to about -0.2 in the in form, which halves to the same 10 %.
constexpr float backOvershootInOut = 1.70158f * 1.525f;

// The in-out form of a curve whose in form is `in`: the first half speeds up, the second mirrors it.
template <class In> float InOut(In in, float t) {
  // With the square curve, t = 0.25 gives in(0.5) * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 =
  // 0.875. The halves meet at 0.5 because in(1) is 1.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}
// The out form mirrors the in form in time and value.
template <class In> float Out(In in, float t) { return 1.0f - in(1.0f - t); }

float InPower(float t, int power) {
  float value = 1.0f;
  for (int i = 0; i < power; ++i)
    value *= t;
  return value;
}
float InSineCurve(float t) { return 1.0f - std::cos(t * pi * 0.5f); }
float InExpoCurve(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
// The max keeps the root's argument from going negative, which would give NaN.
float InCircCurve(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float InBackCurve(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
// The ends are returned as they are because the formula gives about -0.0005 at t = 0. Near t = 1
// the sine's argument approaches -pi/2, so the curve runs into 1 without a jump.
float InElasticCurve(float t) {
  if (t <= 0.0f || t >= 1.0f)
    return t;
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * pi) / 0.3f);
}
// Four parabolas of equal steepness, each shifted to its own lowest point; neighbours meet at 1,
// where the curve touches its target. For t = 0.5 the second applies: t becomes about -0.0455, and
// 7.5625 * t * t + 0.75 is about 0.7656.
float OutBounceCurve(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d)
    return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounceCurve(float t) { return 1.0f - OutBounceCurve(1.0f - t); }

// A settling spring: it shoots past the target (about 32 % at t = 0.4), swings back below it and comes to
// rest exactly at 1. The envelope (1 - t)^2.2 damps the swing; 1.25 periods fit into the duration.
float SpringCurve(float t) { return 1.0f - std::pow(1.0f - t, 2.2f) * std::cos(2.5f * pi * t); }

struct Named {
  Ease ease;
  std::string_view name;
};
// A new Ease value needs a row here and a larger array size. Without its row, EaseName would
// report it as "Linear" and EaseFromName could not find it.
constexpr std::array<Named, 32> names{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Spring, "Spring"},
}};

} // namespace

float Evaluate(Ease ease, float t) {
  // The curves below count on this range: t = 1.2 is treated as 1 and t = -0.5 as 0.
  t = std::clamp(t, 0.0f, 1.0f);
  // Binds the exponent, so that Out and InOut receive a function of one argument like the other
  // curves.
  const auto power = [](int p) { return [p](float x) { return InPower(x, p); }; };
  const auto back = [](float x) { return InBackCurve(x, backOvershoot); };
  const auto backInOut = [](float x) { return InBackCurve(x, backOvershootInOut); };
  switch (ease) {
  case Ease::Linear: return t;
  case Ease::InSine: return InSineCurve(t);
  // The sine forms are exact closed forms, so OutSine(0.5) is sin(pi/4) to the last bit.
  case Ease::OutSine: return std::sin(t * pi * 0.5f);
  case Ease::InOutSine: return 0.5f * (1.0f - std::cos(pi * t));
  case Ease::InQuad: return power(2)(t);
  case Ease::OutQuad: return Out(power(2), t);
  case Ease::InOutQuad: return InOut(power(2), t);
  case Ease::InCubic: return power(3)(t);
  case Ease::OutCubic: return Out(power(3), t);
  case Ease::InOutCubic: return InOut(power(3), t);
  case Ease::InQuart: return power(4)(t);
  case Ease::OutQuart: return Out(power(4), t);
  case Ease::InOutQuart: return InOut(power(4), t);
  case Ease::InQuint: return power(5)(t);
  case Ease::OutQuint: return Out(power(5), t);
  case Ease::InOutQuint: return InOut(power(5), t);
  // The exponential curves are pinned at their ends (2^-10 would leave a jump of 0.001).
  case Ease::InExpo: return t >= 1.0f ? 1.0f : InExpoCurve(t);
  case Ease::OutExpo: return t >= 1.0f ? 1.0f : Out(InExpoCurve, t);
  case Ease::InOutExpo: return t <= 0.0f || t >= 1.0f ? t : InOut(InExpoCurve, t);
  case Ease::InCirc: return InCircCurve(t);
  case Ease::OutCirc: return Out(InCircCurve, t);
  case Ease::InOutCirc: return InOut(InCircCurve, t);
  case Ease::InBack: return back(t);
  case Ease::OutBack: return Out(back, t);
  case Ease::InOutBack: return InOut(backInOut, t);
  case Ease::InElastic: return InElasticCurve(t);
  case Ease::OutElastic: return Out(InElasticCurve, t);
  case Ease::InOutElastic: return InOut(InElasticCurve, t);
  case Ease::InBounce: return InBounceCurve(t);
  case Ease::OutBounce: return OutBounceCurve(t);
  case Ease::InOutBounce: return InOut(InBounceCurve, t);
  case Ease::Spring: return SpringCurve(t);
  }
  // Reached only by a value that matches no enumerator, which then behaves as linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const Named& entry : names)
    if (entry.ease == ease)
      return entry.name;
  return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const Named& entry : names)
    if (entry.name == name)
      return entry.ease;
  // The match is exact and case-sensitive. An empty result lets the caller tell an unknown name
  // from a real "Linear".
  return std::nullopt;
}

} // namespace velmora::engine
