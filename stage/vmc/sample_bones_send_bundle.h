#pragma once
// The VMC sender behind the VMC panel: while sending, every frame it streams
// the pose of the character being sent over OSC (VMC protocol) and always the
// availability and time messages; the destination is edited in the panel and
// kept in the preferences store.
//
// Wire format, each frame while the client is enabled:
//   bundle 1: "/VMC/Ext/Bone/Pos" s name, f local position x y z, f local
//             rotation x y z w; one per bone the character has, ids 0..54
//   bundle 2: "/VMC/Ext/Tra/Pos" s serial, f world position, f world rotation;
//             trackers Head, Spine, LeftHand, RightHand, LeftFoot, RightFoot
//   "/VMC/Ext/OK" i 1 when both bundles went out this frame, else 0
//   "/VMC/Ext/T"  f time since start in seconds
// Bundles carry the current UTC time as their time tag.
#include <string>
#include <string_view>

#include "platform/humanoid.h"
#include "platform/osc.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/vmc/osc_client_component.h"

namespace tv {

class SampleBonesSendBundle final : public Component {
public:
  // Set in the scene; uClient defaults to the client on the same object.
  Ref<OscClientComponent> uClient;
  Ref<InputField> AddressField;
  Ref<InputField> PortField;
  Ref<SceneObject> SendButtonGO;
  Ref<SceneObject> StopButtonGO;

  // The character being sent (none while sending is off). The character
  // manager points it at a newly shown character while it is set.
  Ref<SceneObject> Model;
  Ref<SceneObject> OldModel;
  Ref<Animator> animator;

  // Send: starts sending the active character (nothing without one).
  void UpdateModel();
  // Stop: nothing at all is sent afterwards.
  void RemoveModel();
  // The destination from the fields. The address is used as typed; the port
  // only when the text is a whole number from 1 to 65535.
  void UpdateAddressFromInputField();
  void UpdatePortFromInputField();
  void SaveAddress();
  void SavePort();
  // Back to the client's address and port at start, shown and stored.
  void ResetAddressAndPort();

  void Start() override;
  void Update() override;

  // Sends this frame's packets now (the per-frame step).
  void SendFrame();

  const std::string& DefaultAddress() const { return _defaultAddress; }
  int DefaultPort() const { return _defaultPort; }

  // Port text to a port: a whole decimal number from 1 to 65535, else none.
  static bool ParsePort(std::string_view text, int& port);

  static constexpr std::string_view kBoneAddress = "/VMC/Ext/Bone/Pos";
  static constexpr std::string_view kTrackerAddress = "/VMC/Ext/Tra/Pos";
  static constexpr std::string_view kOkAddress = "/VMC/Ext/OK";
  static constexpr std::string_view kTimeAddress = "/VMC/Ext/T";

private:
  void ShowButtons(bool sending);
  OscClient* ClientOrNone() const;

  std::string _defaultAddress = "127.0.0.1";
  int _defaultPort = 39539;
  std::string _addressKey = "IP_ADDRESS";
  std::string _portKey = "PORT";
  OscPacket bones_;
  OscPacket trackers_;
};

}  // namespace tv
