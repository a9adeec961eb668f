#pragma once
// The OSC client as a scene component: its address and port are the scene's
// values, and it sends only while the client is enabled.
#include <string>

#include "platform/osc.h"
#include "platform/scene.h"

namespace tv {

class OscClientComponent final : public Component {
public:
  OscClientComponent() = default;
  OscClientComponent(std::string address, int port) : client_(std::move(address), port) {}
  // A copy is a new client with the same destination, disabled.
  OscClientComponent(const OscClientComponent& o) : Component(o), client_(o.client_.Address(), o.client_.Port()) {}

  OscClient& Client() { return client_; }
  const OscClient& Client() const { return client_; }

  // Nothing goes out once the component's object is destroyed.
  void OnDestroy() override { client_.SetEnabled(false); }

private:
  OscClient client_;
};

}  // namespace tv
