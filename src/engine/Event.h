#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velmora::engine {

// Anything whose lifetime a subscription can follow: components, scene objects, or any type that hands
// out a weak life token the way they do.
template <class T>
concept HasLifeToken = requires(const T& t) {
  { t.LifeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};

namespace detail {
// Shared between an event's entry and the Subscription handles that refer to it.
struct SubscriptionState {
  bool ended = false;
  bool bound = false; // follows a subscriber's life token
  std::weak_ptr<const void> life;
  const void* subscriber = nullptr;

  bool Live() const { return !ended && (!bound || !life.expired()); }
};
} // namespace detail

// A handle to one subscription. Reset() (or Event::Unsubscribe) ends it; letting the handle go does not,
// so a subscriber that relies on its own lifetime needs not keep it. Copies refer to the same
// subscription.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : state_(std::move(state)) {}

  // Ends the subscription (no call reaches its callback afterwards, even within a running Invoke) and
  // empties the handle.
  void Reset() {
    if (state_)
      state_->ended = true;
    state_.reset();
  }
  // False once reset, unsubscribed or its subscriber is gone.
  bool Active() const { return state_ && state_->Live(); }
  explicit operator bool() const { return Active(); }

private:
  std::shared_ptr<detail::SubscriptionState> state_;
};

// A typed notification: Event<> for the plain "something changed" announcements, Event<int> and so on
// for ones that carry values. Callbacks run in subscription order on the caller's thread.
//
// A subscription bound to a subscriber ends when the subscriber dies (its life token expires), so a
// destroyed view receives no further calls. Invoke is safe against subscribing, unsubscribing and
// invoking again from inside a callback: a subscription ended during the call is not called afterwards,
// one made during the call is first called by the next Invoke. An event may even be destroyed by one of
// its own callbacks; the running Invoke then calls no one else.
template <class... Args> class Event {
public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    if (!state_)
      return;
    state_->destroyed = true;
    for (auto& entry : state_->entries)
      entry->subscription->ended = true;
  }

  // Subscribes for the subscriber's lifetime (or until the handle is reset).
  template <HasLifeToken S> Subscription Subscribe(const S& subscriber, Callback callback) {
    auto subscription = std::make_shared<detail::SubscriptionState>();
    subscription->bound = true;
    subscription->life = subscriber.LifeToken();
    subscription->subscriber = &subscriber;
    return Add(std::move(subscription), std::move(callback));
  }
  // A missing subscriber subscribes nothing (its callback could only reach a dead object).
  template <HasLifeToken S> Subscription Subscribe(const S* subscriber, Callback callback) {
    return subscriber ? Subscribe(*subscriber, std::move(callback)) : Subscription();
  }
  // Subscribes until the handle is reset or Unsubscribe is called: for listeners without a life token.
  Subscription Subscribe(Callback callback) {
    return Add(std::make_shared<detail::SubscriptionState>(), std::move(callback));
  }

  void Unsubscribe(Subscription& subscription) { subscription.Reset(); }
  // Ends every subscription of the subscriber.
  template <HasLifeToken S> void Unsubscribe(const S& subscriber) {
    if (!state_)
      return;
    for (auto& entry : state_->entries)
      if (entry->subscription->subscriber == &subscriber)
        entry->subscription->ended = true;
  }
  void Clear() {
    if (!state_)
      return;
    for (auto& entry : state_->entries)
      entry->subscription->ended = true;
  }

  void Invoke(Args... args) {
    if (!state_)
      return;
    const std::shared_ptr<State> state = state_; // survives the event being destroyed by a callback
    ++state->invoking;
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count && !state->destroyed; ++i) {
      // Entries are only removed while no Invoke runs, so the pointer holds through the callback even if
      // the vector grows.
      const Entry* entry = state->entries[i].get();
      if (entry->subscription->Live() && entry->callback)
        entry->callback(args...);
    }
    --state->invoking;
    if (!state->destroyed)
      Compact(*state);
  }
  void operator()(Args... args) { Invoke(args...); }

  // Live subscriptions.
  std::size_t Count() const {
    if (!state_)
      return 0;
    std::size_t live = 0;
    for (const auto& entry : state_->entries)
      live += entry->subscription->Live() ? 1 : 0;
    return live;
  }

private:
  struct Entry {
    std::shared_ptr<detail::SubscriptionState> subscription;
    Callback callback;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    int invoking = 0;
    bool destroyed = false;
  };

  Subscription Add(std::shared_ptr<detail::SubscriptionState> subscription, Callback callback) {
    if (!callback)
      return {};
    if (!state_)
      state_ = std::make_shared<State>();
    Compact(*state_);
    state_->entries.push_back(std::make_shared<Entry>(Entry{subscription, std::move(callback)}));
    return Subscription(std::move(subscription));
  }
  // Drops ended subscriptions, only while no Invoke walks the list.
  static void Compact(State& state) {
    if (state.invoking > 0)
      return;
    std::erase_if(state.entries, [](const std::shared_ptr<Entry>& e) { return !e->subscription->Live(); });
  }

  std::shared_ptr<State> state_;
};

} // namespace velmora::engine
