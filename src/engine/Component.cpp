/*
 * Links a component to its object and world: SetEnabled turns a flag change into OnEnabled or
 * OnDisabled, and routines run in the world's scheduler with the component as owner.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace velmora::engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }
World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
  return !dead_ && enabled_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || dead_)
    return;
  enabled_ = enabled;
  const bool now = IsActiveAndEnabled();
  // Under an inactive object the flag changes but the effective state stays false, so no hook
  // runs.
  if (now == wasActiveAndEnabled_)
    return;
  // Stored before the hook, so a nested SetEnabled compares with the new state.
  wasActiveAndEnabled_ = now;
  if (now)
    OnEnabled();
  else
    OnDisabled();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (dead_)
    return {};
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

std::string Component::TypeName() const { return DemangledName(typeid(*this).name()); }

std::string DemangledName(const char* mangled) {
  int status = 0;
  // The returned buffer comes from malloc, hence the free below; on failure the mangled name is
  // used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

} // namespace velmora::engine
