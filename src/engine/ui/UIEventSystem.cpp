/*
 * Keeps one record per finger between frames and turns changes in the touches into handler calls.
 * Process drives it: a new touch goes to Begin, which picks the press and drag targets, later ones
 * go to Move and, on their last frame, also to End. Begin, Move and End each raycast afresh and
 * build one event for all their deliveries. Targets are held as Ref and fetched again before use,
 * so one that has gone is skipped.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIRaycaster.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace velmora::engine {

namespace {

// Gathers the handlers before any of them is called, so a handler that adds a component does not
// disturb the walk over the component list.
std::vector<IPointerHandler*> HandlersOn(const SceneObject& object, PointerEventKind kind) {
  std::vector<IPointerHandler*> handlers;
  for (const auto& component : object.Components()) {
    if (!component->IsAlive() || !component->IsActiveAndEnabled())
      continue;
    if (auto* handler = dynamic_cast<IPointerHandler*>(component.get());
        handler && handler->HandlesPointer(kind))
      handlers.push_back(handler);
  }
  return handlers;
}

void Call(IPointerHandler& handler, PointerEventKind kind, const PointerEvent& event) {
  switch (kind) {
  case PointerEventKind::Down: handler.OnPointerDown(event); break;
  case PointerEventKind::Up: handler.OnPointerUp(event); break;
  case PointerEventKind::Click: handler.OnPointerClick(event); break;
  case PointerEventKind::BeginDrag: handler.OnBeginDrag(event); break;
  case PointerEventKind::Drag: handler.OnDrag(event); break;
  case PointerEventKind::EndDrag: handler.OnEndDrag(event); break;
  case PointerEventKind::Enter: handler.OnPointerEnter(event); break;
  case PointerEventKind::Exit: handler.OnPointerExit(event); break;
  }
}

bool IsSelfOrAncestor(const SceneObject* ancestor, const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->Parent())
    if (o == ancestor)
      return true;
  return false;
}

} // namespace

SceneObject* UIEventSystem::FindHandler(SceneObject* from, PointerEventKind kind) {
  // An object whose matching handlers are all disabled counts as having none, so the search goes
  // on to its parent.
  for (SceneObject* o = from; o; o = o->Parent())
    if (!HandlersOn(*o, kind).empty())
      return o;
  return nullptr;
}

bool UIEventSystem::Deliver(SceneObject* target, PointerEventKind kind, const PointerEvent& event) {
  if (!target || !target->IsAlive())
    return false;
  const std::vector<IPointerHandler*> handlers = HandlersOn(*target, kind);
  for (IPointerHandler* handler : handlers)
    Call(*handler, kind, event);
  return !handlers.empty();
}

bool UIEventSystem::IsPointerOverUI(glm::vec2 screenPoint) const {
  return UIRaycaster::IsPointerOverUI(GetWorld(), screenPoint);
}

SceneObject* UIEventSystem::TopHit(glm::vec2 point) const {
  const std::vector<UIHit> hits = UIRaycaster::Raycast(GetWorld(), point);
  return hits.empty() ? nullptr : hits.front().object;
}

PointerEvent UIEventSystem::MakeEvent(const Pointer& pointer, const Touch& touch, SceneObject* hit) const {
  PointerEvent event;
  event.fingerId = touch.fingerId;
  event.position = touch.position;
  // A touch that has just begun has no earlier position to be measured from, so its delta is
  // reported as zero.
  event.delta = touch.phase == TouchPhase::Began ? glm::vec2(0.0f) : touch.delta;
  event.pressPosition = pointer.pressPosition;
  event.hit = hit;
  return event;
}

void UIEventSystem::OnFrame() { Process(GetWorld().GetInput().Touches()); }

void UIEventSystem::OnDisabled() {
  // A press in flight is cancelled, so no control stays pressed.
  for (Pointer& pointer : pointers_) {
    // End needs a Touch, so one is made up at the last known position. As it is cancelled, the
    // press target gets its up but no click, and a running drag gets its end.
    Touch touch{pointer.fingerId, pointer.position, glm::vec2(0.0f), TouchPhase::Canceled};
    End(pointer, touch, true);
  }
  pointers_.clear();
}

void UIEventSystem::Process(std::span<const Touch> touches) {
  // Records still unseen after the touch loop belong to fingers that are no longer reported.
  for (Pointer& pointer : pointers_)
    pointer.seen = false;
  std::vector<int> finished;

  for (const Touch& touch : touches) {
    auto find = [&] {
      return std::find_if(pointers_.begin(), pointers_.end(),
                          [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
    };
    if (touch.phase == TouchPhase::Began) {
      if (auto old = find(); old != pointers_.end()) { // its end was never reported
        End(*old, Touch{old->fingerId, old->position, glm::vec2(0.0f), TouchPhase::Canceled}, true);
        pointers_.erase(old);
      }
      Begin(touch);
      continue;
    }
    auto it = find();
    if (it == pointers_.end())
      continue; // began before this system ran: not ours
    it->seen = true;
    // Move runs on the touch's last frame too, so a final jump can still start a drag and take the
    // press away before End decides about the click.
    Move(*it, touch);
    if (!IsDown(touch)) {
      End(*it, touch, touch.phase == TouchPhase::Canceled);
      finished.push_back(touch.fingerId);
    }
  }

  // A finger that vanished without an end is cancelled where it was last seen.
  for (Pointer& pointer : pointers_)
    if (!pointer.seen && std::find(finished.begin(), finished.end(), pointer.fingerId) == finished.end()) {
      End(pointer, Touch{pointer.fingerId, pointer.position, glm::vec2(0.0f), TouchPhase::Canceled}, true);
      finished.push_back(pointer.fingerId);
    }
  // Erasing waits until the loop over pointers_ is done, since removing an element inside it would
  // invalidate its iterators.
  std::erase_if(pointers_, [&](const Pointer& p) {
    return std::find(finished.begin(), finished.end(), p.fingerId) != finished.end();
  });
}

void UIEventSystem::Begin(const Touch& touch) {
  Pointer pointer;
  pointer.fingerId = touch.fingerId;
  pointer.pressPosition = touch.position;
  pointer.position = touch.position;
  pointer.seen = true;
  SceneObject* top = TopHit(touch.position);
  // Done before the down is delivered, so the old field has been told to stop editing when the
  // newly pressed control reacts.
  EndEditingOutside(top);
  const PointerEvent event = MakeEvent(pointer, touch, top);
  UpdateHover(pointer, top, event);

  SceneObject* press = FindHandler(top, PointerEventKind::Down);
  if (press)
    Deliver(press, PointerEventKind::Down, event);
  else
    press = FindHandler(top, PointerEventKind::Click);
  pointer.press = press;
  // Looked up apart from the press target, so a press on a child can belong to the child while the
  // drag belongs to a parent. Nothing is sent to it until Move passes the threshold.
  pointer.drag = FindHandler(top, PointerEventKind::Drag);
  pointers_.push_back(std::move(pointer));
}

void UIEventSystem::Move(Pointer& pointer, const Touch& touch) {
  pointer.position = touch.position;
  SceneObject* top = TopHit(touch.position);
  const PointerEvent event = MakeEvent(pointer, touch, top);
  UpdateHover(pointer, top, event);
  SceneObject* drag = pointer.drag.Get();
  if (!drag)
    return;
  // Measured in a straight line from the press, not summed along the way: with the default 10, a
  // finger 6 right and 8 up of its start is exactly 10 away and begins the drag.
  if (!pointer.dragging && glm::length(touch.position - pointer.pressPosition) >= dragThreshold) {
    pointer.dragging = true;
    Deliver(drag, PointerEventKind::BeginDrag, event);
    // When one object takes both press and drag, the press stays, so it can still get a click
    // after being dragged.
    if (SceneObject* press = pointer.press.Get(); press && press != drag) {
      Deliver(press, PointerEventKind::Up, event);
      pointer.press.Reset();
      pointer.eligibleForClick = false;
    }
  }
  // The frame that begins the drag also sends its own delta. Movement from earlier frames, below
  // the threshold, is in no drag delta; it shows only as position minus pressPosition.
  if (pointer.dragging && event.delta != glm::vec2(0.0f))
    Deliver(drag, PointerEventKind::Drag, event);
}

void UIEventSystem::End(Pointer& pointer, const Touch& touch, bool cancelled) {
  SceneObject* top = TopHit(touch.position);
  const PointerEvent event = MakeEvent(pointer, touch, top);
  if (SceneObject* press = pointer.press.Get()) {
    Deliver(press, PointerEventKind::Up, event);
    // The click handler is searched from what lies under the finger now, so lifting over a child
    // of the press target still clicks it, while lifting elsewhere finds another object or null.
    if (!cancelled && pointer.eligibleForClick && FindHandler(top, PointerEventKind::Click) == press)
      Deliver(press, PointerEventKind::Click, event);
  }
  if (SceneObject* drag = pointer.drag.Get(); drag && pointer.dragging)
    Deliver(drag, PointerEventKind::EndDrag, event);
  pointer.press.Reset();
  pointer.dragging = false;
  // A null top gives an empty chain, so whatever is still hovered gets its exit.
  UpdateHover(pointer, nullptr, event);
}

// Compares the old parent chain with the new one; objects on both get neither call, so sliding
// between two siblings leaves their parent entered. Exits go child first, enters parent first.
void UIEventSystem::UpdateHover(Pointer& pointer, SceneObject* top, const PointerEvent& event) {
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = top; o; o = o->Parent())
    chain.emplace_back(o);
  auto contains = [](const std::vector<Ref<SceneObject>>& list, SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
  };
  for (const Ref<SceneObject>& old : pointer.hovered)
    if (SceneObject* o = old.Get(); o && !contains(chain, o))
      Deliver(o, PointerEventKind::Exit, event);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (SceneObject* o = it->Get(); o && !contains(pointer.hovered, o))
      Deliver(o, PointerEventKind::Enter, event);
  pointer.hovered = std::move(chain);
}

void UIEventSystem::EndEditingOutside(SceneObject* top) {
  // With nothing under the finger top is null, so any focused field stops editing; a touch on a
  // child of the field keeps it focused.
  for (InputField* field : GetWorld().FindObjectsOfType<InputField>())
    if (field->IsFocused() && !IsSelfOrAncestor(&field->Object(), top))
      field->DeactivateInputField();
}

} // namespace velmora::engine
