/*
 * Streams a character's pose over OSC and manages where it goes. Start takes the client's own
 * destination as the default and then lays stored preferences over it, and the field handlers
 * change the client directly. The client therefore holds the current destination, which the save
 * methods read back. UpdateModel and RemoveModel switch sending by setting both Model and the
 * client's enabled flag. Update calls SendFrame, which checks that flag first and then builds its
 * packets from Model's Animator.
 */
#include "stage/vmc/sample_bones_send_bundle.h"

#include <array>
#include <charconv>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"

namespace tv {

namespace {

// Pairs the string sent as a tracker's serial with the bone whose transform supplies its pose.
struct Tracker {
  std::string_view serial;
  HumanoidBone bone;
};

constexpr std::array<Tracker, 6> kTrackers = {{
    {"Head", HumanoidBone::Head},
    {"Spine", HumanoidBone::Spine},
    {"LeftHand", HumanoidBone::LeftHand},
    {"RightHand", HumanoidBone::RightHand},
    {"LeftFoot", HumanoidBone::LeftFoot},
    {"RightFoot", HumanoidBone::RightFoot},
}};

// Appends one message of eight arguments: the name, three position values, then the rotation with
// w last. The caller must already have begun the bundle.
void AddPose(OscPacket& p, std::string_view address, std::string_view name, const Vector3& pos, const Quaternion& rot) {
  const OscArg args[8] = {OscArg(name), OscArg(pos.x), OscArg(pos.y), OscArg(pos.z),
                          OscArg(rot.x), OscArg(rot.y), OscArg(rot.z), OscArg(rot.w)};
  p.AddMessage(address, std::span<const OscArg>(args, 8));
}

}  // namespace

// On failure `port` is left untouched. The whole text must be consumed: "80a" parses as 80 but
// stops at the "a" and is refused, as is "80 " with a trailing space. "70000" fits an int and
// fails only the range test.
bool SampleBonesSendBundle::ParsePort(std::string_view text, int& port) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-') return false;
  if (v < 1 || v > 65535) return false;
  port = v;
  return true;
}

// Returns null when no client is set, so each caller tests the result before using it.
OscClient* SampleBonesSendBundle::ClientOrNone() const {
  OscClientComponent* c = uClient.Get();
  return c ? &c->Client() : nullptr;
}

// Exactly one of the two buttons is left active; if either is missing, neither is changed.
void SampleBonesSendBundle::ShowButtons(bool sending) {
  SceneObject* send = SendButtonGO.Get();
  SceneObject* stop = StopButtonGO.Get();
  if (!send || !stop) return;
  send->SetActive(!sending);
  stop->SetActive(sending);
}

void SampleBonesSendBundle::Start() {
  // While sending, the stream follows each newly shown character.
  if (CharManager* cm = AppStatic::CharManager.Get(); cm && !cm->Steps.RetargetVmcModel) {
    Ref<SampleBonesSendBundle> self(this);
    // The test of Model keeps a character switch from starting a stream that is stopped. The hook
    // is installed only when the slot is empty, so an existing one stays.
    cm->Steps.RetargetVmcModel = [self] {
      if (SampleBonesSendBundle* s = self.Get(); s && s->Model) s->Model = AppStatic::CharSceneObject;
    };
  }
  if (!uClient) uClient = GetComponent<OscClientComponent>();
  OscClient* client = ClientOrNone();
  if (!client) {
    Log::Error("The VMC sender has no OSC client.");
    return;
  }
  // Must run before the stored values are applied below, or a reset would return to the stored
  // destination instead of the client's initial one.
  _defaultAddress = client->Address();
  _defaultPort = client->Port();
  if (InputField* f = AddressField.Get()) f->SetText(_defaultAddress);
  if (InputField* f = PortField.Get()) f->SetText(std::to_string(_defaultPort));

  if (Prefs::HasKey(_addressKey)) {
    client->SetAddress(Prefs::GetString(_addressKey));
    if (InputField* f = AddressField.Get()) f->SetText(client->Address());
  }
  if (Prefs::HasKey(_portKey)) {
    int port = Prefs::GetInt(_portKey, 0);
    if (port >= 1 && port <= 65535) {
      client->SetPort(port);
      if (InputField* f = PortField.Get()) f->SetText(std::to_string(port));
    } else {
      Log::Error("Ignoring the stored OSC port " + std::to_string(port) + ": not from 1 to 65535.");
    }
  }
}

void SampleBonesSendBundle::UpdateModel() {
  SceneObject* character = AppStatic::CharSceneObject.Get();
  // Without a character nothing changes: the client, Model and the buttons keep their state.
  if (!character) return;
  if (OscClient* c = ClientOrNone()) c->SetEnabled(true);
  Model = character;
  ShowButtons(true);
}

void SampleBonesSendBundle::RemoveModel() {
  Model.Reset();
  if (OscClient* c = ClientOrNone()) c->SetEnabled(false);
  ShowButtons(false);
}

void SampleBonesSendBundle::UpdateAddressFromInputField() {
  OscClient* c = ClientOrNone();
  InputField* f = AddressField.Get();
  if (c && f) c->SetAddress(f->Text());
}

void SampleBonesSendBundle::UpdatePortFromInputField() {
  OscClient* c = ClientOrNone();
  InputField* f = PortField.Get();
  if (!c || !f) return;
  int port = 0;
  // Refused text stays in the field while the client keeps its previous port, so a later SavePort
  // stores that previous port.
  if (ParsePort(f->Text(), port))
    c->SetPort(port);
  else
    Log::Info("Port not changed: \"" + f->Text() + "\" is not a port from 1 to 65535.");
}

void SampleBonesSendBundle::SaveAddress() {
  if (OscClient* c = ClientOrNone()) {
    Prefs::SetString(_addressKey, c->Address());
    Prefs::Save();
  }
}

void SampleBonesSendBundle::SavePort() {
  if (OscClient* c = ClientOrNone()) {
    Prefs::SetInt(_portKey, c->Port());
    Prefs::Save();
  }
}

void SampleBonesSendBundle::ResetAddressAndPort() {
  OscClient* c = ClientOrNone();
  if (!c) return;
  c->SetAddress(_defaultAddress);
  c->SetPort(_defaultPort);
  if (InputField* f = AddressField.Get()) f->SetText(_defaultAddress);
  if (InputField* f = PortField.Get()) f->SetText(std::to_string(_defaultPort));
  // Both saves read from the client, so they must follow the SetAddress and SetPort calls above.
  SaveAddress();
  SavePort();
}

void SampleBonesSendBundle::Update() { SendFrame(); }

void SampleBonesSendBundle::SendFrame() {
  OscClient* client = ClientOrNone();
  if (!client || !client->Enabled()) return;

  SceneObject* model = Model.Get();
  // The Animator is looked up only when the model differs from the last one seen. RemoveModel
  // leaves OldModel alone, so restarting with the same character reuses the cached Animator.
  if (model && model != OldModel.Get()) {
    Animator* a = model->GetComponent<Animator>();
    if (!a) a = model->GetComponentInChildren<Animator>(true);
    animator = a;
    OldModel = model;
  }

  int32_t loaded = 0;
  Animator* anim = animator.Get();
  if (model && anim) {
    bones_.Clear();
    bones_.BeginBundle(OscTimeTag::Now());
    for (int id = 0; id < kHumanoidBoneCount; ++id) {
      Transform* t = anim->GetBoneTransform(id);
      // A bone the character lacks is left out, so the number of messages in the bundle varies by
      // character.
      if (!t) continue;
      AddPose(bones_, kBoneAddress, HumanoidBoneName(HumanoidBoneFromId(id)), t->LocalPosition(), t->LocalRotation());
    }
    bones_.EndBundle();
    client->Send(bones_);

    trackers_.Clear();
    trackers_.BeginBundle(OscTimeTag::Now());
    for (const Tracker& tr : kTrackers) {
      Transform* t = anim->GetBoneTransform(tr.bone);
      if (!t) continue;
      AddPose(trackers_, kTrackerAddress, tr.serial, t->Position(), t->Rotation());
    }
    trackers_.EndBundle();
    client->Send(trackers_);
    loaded = 1;
  }

  // Outside the model check on purpose: an enabled client whose model is gone or has no Animator
  // still reports 0, along with the time.
  client->SendMessage(kOkAddress, {OscArg(loaded)});
  client->SendMessage(kTimeAddress, {OscArg(Time::TimeF())});
}

}  // namespace tv
