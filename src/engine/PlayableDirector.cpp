/*
 * Plays a timeline by moving a playhead and writing the resulting values to scene objects.
 * FromJson builds the player from a template, and its tracks wait in a pending list until
 * OnCreated, when their paths can be resolved from the owning object. From then on OnFrame
 * advances the time, applies the bound tracks and raises the signals just passed, while SetTime
 * only moves and applies. Both rely on keys and signals being kept in time order, which AddTrack
 * and AddSignal ensure by sorting.
 */
#include "engine/PlayableDirector.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UIPaths.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace velmora::engine {

namespace {

// A missing key gives the fallback, while a present value of another kind throws instead of
// silently becoming the default.
double Number(const nlohmann::json& node, const char* key, double fallback) {
  const auto it = node.find(key);
  if (it == node.end())
    return fallback;
  if (!it->is_number())
    throw std::invalid_argument(std::string(key) + " must be a number");
  return it->get<double>();
}

// The property decides which alternative the value holds. ApplyTrack asks for exactly that one,
// and std::get throws on a mismatch.
PlayableDirector::Key KeyFromJson(const nlohmann::json& entry, PlayableDirector::Property property) {
  if (!entry.is_object())
    throw std::invalid_argument("a timeline key must be an object");
  PlayableDirector::Key key;
  key.time = Number(entry, "time", 0.0);
  const auto value = entry.find("value");
  if (value == entry.end())
    throw std::invalid_argument("a timeline key needs a value");
  if (property == PlayableDirector::Property::Active) {
    if (!value->is_boolean())
      throw std::invalid_argument("an active key's value must be true or false");
    key.value = value->get<bool>();
  } else {
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        !(*value)[2].is_number())
      throw std::invalid_argument("a scale key's value must be [x, y, z]");
    key.value = glm::vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
  }
  return key;
}

} // namespace

std::unique_ptr<PlayableDirector> PlayableDirector::FromJson(const nlohmann::json& properties,
                                                             const TemplateContext&) {
  auto director = std::make_unique<PlayableDirector>();
  director->SetDuration(Number(properties, "duration", 0.0));
  if (const auto it = properties.find("playOnAwake"); it != properties.end())
    director->SetPlayOnAwake(it->is_boolean() && it->get<bool>());
  if (const auto it = properties.find("signals"); it != properties.end()) {
    if (!it->is_array())
      throw std::invalid_argument("signals must be a list");
    for (const auto& entry : *it)
      director->AddSignal({Number(entry, "time", 0.0), entry.value("receiver", std::string()),
                           entry.value("method", std::string())});
  }
  if (const auto it = properties.find("tracks"); it != properties.end()) {
    if (!it->is_array())
      throw std::invalid_argument("tracks must be a list");
    for (const auto& entry : *it) {
      Track track;
      const auto target = entry.find("target");
      if (target == entry.end() || !target->is_string())
        throw std::invalid_argument("a track's target must be a reference path");
      track.target = target->get<std::string>();
      const std::string property = entry.value("property", std::string());
      if (property == "scale")
        track.property = Property::Scale;
      else if (property == "active")
        track.property = Property::Active;
      else
        throw std::invalid_argument("unknown track property \"" + property + "\"");
      if (const auto keys = entry.find("keys"); keys != entry.end() && keys->is_array())
        for (const auto& key : *keys)
          track.keys.push_back(KeyFromJson(key, track.property));
      director->AddTrack(std::move(track));
    }
  }
  return director;
}

void PlayableDirector::AddTrack(Track track) {
  // Stable, so keys with equal times keep their given order and allow a jump: with keys at 0, 1
  // and 1, the scale blends towards the second and takes the third at time 1.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  if (created_)
    Bind(std::move(track));
  else
    pending_.push_back(std::move(track));
}

void PlayableDirector::AddSignal(Signal signal) {
  signals_.push_back(std::move(signal));
  // Sorted after each addition because OnFrame stops at the first signal beyond the playhead.
  std::stable_sort(signals_.begin(), signals_.end(),
                   [](const Signal& a, const Signal& b) { return a.time < b.time; });
}

void PlayableDirector::OnCreated() {
  created_ = true;
  for (Track& track : pending_)
    Bind(std::move(track));
  pending_.clear();
  if (playOnAwake_)
    Play();
}

void PlayableDirector::Bind(Track track) {
  SceneObject* object = ui::ResolvePath(Object(), track.target);
  if (!object) {
    GetWorld().Log().Info("Timeline track target not found on " + Object().Name() + ": \"" + track.target +
                          "\"");
    return;
  }
  // The token is stored beside the raw pointer so that Apply can skip the track once its object is
  // destroyed.
  tracks_.push_back({std::move(track), object, object->LifeToken()});
}

void PlayableDirector::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, duration_);
  Apply();
}

void PlayableDirector::Play() { playing_ = true; }

void PlayableDirector::Pause() {
  if (!playing_)
    return;
  // Cleared before the event, so a listener sees a stopped player, can call Pause again without a
  // second event, and can restart playback with Play.
  playing_ = false;
  Paused.Invoke(*this);
}

void PlayableDirector::OnFrame() {
  if (!playing_)
    return;
  const double from = time_;
  // Stepping from 2.49 by 1/60 s reaches about 2.507 and passes a signal at 2.5; the next step
  // starts beyond it, so it is not repeated. A signal at the starting time itself is not raised.
  time_ = std::min(duration_, time_ + GetWorld().DeltaTime());
  // Tracks go first, so signal receivers find the objects already in their state for the new time.
  Apply();
  for (const Signal& signal : signals_) {
    if (signal.time <= from)
      continue;
    if (signal.time > time_)
      break;
    SignalRaised.Invoke(signal.receiver, signal.method);
    if (!playing_)
      break; // a receiver paused or moved the playhead; the rest waits for the next run
  }
  // Done after the loop so that a signal exactly at the duration is still raised. Running out does
  // not raise Paused, and the playhead is not rewound.
  if (time_ >= duration_)
    playing_ = false;
}

void PlayableDirector::Apply() {
  for (const BoundTrack& bound : tracks_)
    if (!bound.life.expired())
      ApplyTrack(bound, time_);
}

void PlayableDirector::ApplyTrack(const BoundTrack& bound, double time) {
  const std::vector<Key>& keys = bound.track.keys;
  if (keys.empty())
    return;
  // The last key at or before the time (the first key before it starts).
  std::size_t at = 0;
  // With keys at 0, 2 and 4, time 3 selects the key at 2, and the blend below then uses t = (3 -
  // 2) / (4 - 2) = 0.5.
  while (at + 1 < keys.size() && keys[at + 1].time <= time)
    ++at;
  if (bound.track.property == Property::Active) {
    bound.object->SetActive(std::get<bool>(keys[at].value));
    return;
  }
  glm::vec3 scale = std::get<glm::vec3>(keys[at].value);
  // Before the first key and from the last key on there is nothing to blend, so the selected value
  // is used unchanged.
  if (at + 1 < keys.size() && time > keys[at].time) {
    const Key& next = keys[at + 1];
    const double span = next.time - keys[at].time;
    const float t = span > 0.0 ? static_cast<float>((time - keys[at].time) / span) : 1.0f;
    scale += (std::get<glm::vec3>(next.value) - scale) * t;
  }
  bound.object->GetTransform().SetLocalScale(scale);
}

} // namespace velmora::engine
