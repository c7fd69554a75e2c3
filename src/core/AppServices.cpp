/*
 * Gives the application short access to the services of whichever world is current at the moment
 * of the call, so a world must be current before any helper is used. PrefFlag builds on Prefs,
 * which puts an in-memory store in place when it finds none.
 */
#include "core/AppServices.h"

#include "engine/World.h"
#include "platform/AppLifecycle.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/Preferences.h"

#include <map>
#include <string>

namespace velmora::app {

namespace {

engine::World& CurrentWorld() { return *engine::World::Current(); }

// Stands in when a device has no preference store (unit tests of single components): values live for
// the run only.
class RunPreferences final : public platform::Preferences {
public:
  bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
  int GetInt(std::string_view key) const override {
    const auto it = values_.find(std::string(key));
    return it != values_.end() && it->second.isInt ? it->second.number : 0;
  }
  // Replaces the whole value, so an int written over a string also drops the old text.
  void SetInt(std::string_view key, int value) override { values_[std::string(key)] = {true, value, {}}; }
  std::string GetString(std::string_view key) const override {
    const auto it = values_.find(std::string(key));
    return it != values_.end() && !it->second.isInt ? it->second.text : std::string();
  }
  void SetString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = {false, 0, std::string(value)};
  }

private:
  // isInt tells which member counts; reading with the other type gives 0 or an empty string,
  // without conversion.
  struct Value {
    bool isInt = false;
    int number = 0;
    std::string text;
  };
  std::map<std::string, Value, std::less<>> values_;
};

} // namespace

platform::Log& Log() { return CurrentWorld().Log(); }

platform::Preferences& Prefs() {
  auto& services = CurrentWorld().Services();
  // The fallback goes into the world's services, so later calls find the same store with its
  // values.
  if (!services.preferences)
    services.preferences = std::make_unique<RunPreferences>();
  return *services.preferences;
}

// This and Lifecycle can return null, so callers test the pointer before using it.
platform::Permissions* Permissions() { return CurrentWorld().Services().permissions.get(); }
platform::AppLifecycle* Lifecycle() { return CurrentWorld().Services().lifecycle.get(); }

bool PrefFlag(std::string_view key) { return Prefs().HasKey(key) && Prefs().GetInt(key) == 1; }

void Haptic(platform::HapticPattern pattern) {
  if (auto* haptics = CurrentWorld().Services().haptics.get())
    haptics->Play(pattern);
}

} // namespace velmora::app
