#pragma once

#include <memory>

namespace velmora::engine {

// A non-owning reference to a scene object or component that knows when its target is gone.
// The target's life token expires when the target is destroyed (at the end of the frame, or at once for
// an immediate destruction), so a Ref never dangles.
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  Ref(U* target) // NOLINT(google-explicit-constructor): a Ref is a safe stand-in for a pointer
      : ptr_(target), life_(target ? target->LifeToken() : std::weak_ptr<const void>{}) {}
  template <class U> Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.Life()) {}

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

  const std::weak_ptr<const void>& Life() const { return life_; }

private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

} // namespace velmora::engine
