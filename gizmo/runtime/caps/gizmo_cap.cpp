/*
 * Records each subscription made through Follow together with its event, so that the destructor
 * can unsubscribe them all.
 */
#include "gizmo/runtime/caps/gizmo_cap.h"

namespace tv {

GizmoCap::~GizmoCap() {
  for (auto& [event, token] : _subscriptions) event->Unsubscribe(token);
}

void GizmoCap::Follow(Event<tv::Gizmo*>& event, std::function<void()> handler) {
  EventToken token = event.Subscribe([fn = std::move(handler)](tv::Gizmo*) { fn(); });
  _subscriptions.emplace_back(&event, token);
}

}  // namespace tv
