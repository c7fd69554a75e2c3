#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>
#include <utility>

namespace velmora::engine {

// What a tween changes. Begin runs once, when the tween first advances after its delay (a target that
// starts from the current value reads it there); Apply gets the eased progress, which overshoots [0, 1]
// for the back, elastic and spring curves.
class TweenTarget {
public:
  TweenTarget() = default;
  TweenTarget(const TweenTarget&) = delete;
  TweenTarget& operator=(const TweenTarget&) = delete;
  virtual ~TweenTarget() = default;

  virtual void Begin() {}
  virtual void Apply(float eased) = 0;
};

// Interpolation of the tweenable value types: floats and vectors (colours are glm::vec4) blend
// linearly, rotations take the shortest arc.
inline float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
template <glm::length_t N, class T, glm::qualifier Q>
glm::vec<N, T, Q> Interpolate(const glm::vec<N, T, Q>& from, const glm::vec<N, T, Q>& to, float t) {
  return from + (to - from) * t;
}
inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t) {
  return glm::slerp(from, to, t);
}

// A value from `from` to `to` written through `setter` every step. Without a fixed start value, `getter`
// supplies it when the tween begins.
template <class T> class ValueTarget final : public TweenTarget {
public:
  using Setter = std::function<void(const T&)>;
  using Getter = std::function<T()>;

  ValueTarget(T from, T to, Setter setter)
      : from_(std::move(from)), to_(std::move(to)), setter_(std::move(setter)) {}
  ValueTarget(Getter getter, T to, Setter setter)
      : to_(std::move(to)), getter_(std::move(getter)), setter_(std::move(setter)) {}

  void Begin() override {
    if (getter_)
      from_ = getter_();
  }
  void Apply(float eased) override {
    if (setter_)
      setter_(Interpolate(from_.value_or(to_), to_, eased));
  }

private:
  std::optional<T> from_;
  T to_;
  Getter getter_;
  Setter setter_;
};

// A target that only reports the eased progress (for effects that compute their own values).
class ProgressTarget final : public TweenTarget {
public:
  explicit ProgressTarget(std::function<void(float)> apply) : apply_(std::move(apply)) {}
  void Apply(float eased) override {
    if (apply_)
      apply_(eased);
  }

private:
  std::function<void(float)> apply_;
};

} // namespace velmora::engine
