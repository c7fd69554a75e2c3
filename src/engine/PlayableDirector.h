#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace velmora::engine {

struct TemplateContext;

// A small timeline player: tracks that key a property of an object over time, and signals that call a
// named method of a named receiver when playback passes their time.
//
// Timing: while playing, every-frame steps advance the time by the frame's delta, apply every track at
// the new time and raise the signals whose time lies in (previous time, new time]. Playback stops at the
// duration and holds there. SetTime applies the tracks at once and raises no signals, so a jump over a
// signal skips it. A track whose target is missing is logged once when the player is created and left
// out; the other tracks play.
//
// Tracks: "scale" (vec3 keys, blended linearly between keys) and "active" (bool keys, each holding from
// its time until the next one).
//
// Template entry: {"type": "PlayableDirector", "duration": 202, "playOnAwake": false,
//   "signals": [{"time": 2.5, "receiver": "MonumentEffects", "method": "OnPauseSignal"}],
//   "tracks": [{"target": "Effects", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}
class PlayableDirector : public Component {
public:
  struct Key {
    double time = 0.0;
    std::variant<glm::vec3, bool> value;
  };
  enum class Property { Scale, Active };
  struct Track {
    std::string target; // reference path from the player's object
    Property property = Property::Scale;
    std::vector<Key> keys; // in time order
  };
  struct Signal {
    double time = 0.0;
    std::string receiver; // the receiving component's type name, as authored
    std::string method;
  };

  // Throws std::invalid_argument for values of the wrong kind or an unknown property.
  static std::unique_ptr<PlayableDirector> FromJson(const nlohmann::json& properties,
                                                    const TemplateContext& context);

  void SetDuration(double seconds) { duration_ = seconds > 0.0 ? seconds : 0.0; }
  double Duration() const { return duration_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Before the player is created the tracks are resolved at creation; afterwards at once.
  void AddTrack(Track track);
  void AddSignal(Signal signal);

  double Time() const { return time_; }
  // Moves the playhead (clamped to [0, duration]) and applies the tracks there.
  void SetTime(double seconds);
  // Plays from the current time.
  void Play();
  // Holds the playhead; raises Paused when it was playing.
  void Pause();
  // Plays again after a pause.
  void Resume() { Play(); }
  bool IsPlaying() const { return playing_; }

  Event<PlayableDirector&> Paused;
  // A signal passed: receiver and method as authored.
  Event<const std::string&, const std::string&> SignalRaised;

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  struct BoundTrack {
    Track track;
    SceneObject* object = nullptr;
    std::weak_ptr<const void> life;
  };
  void Bind(Track track);
  void Apply();
  static void ApplyTrack(const BoundTrack& bound, double time);

  double duration_ = 0.0;
  bool playOnAwake_ = false;
  bool created_ = false;
  bool playing_ = false;
  double time_ = 0.0;
  std::vector<Track> pending_;
  std::vector<BoundTrack> tracks_;
  std::vector<Signal> signals_;
};

} // namespace velmora::engine
