/*
 * Runs the bone sender against a real UDP socket on loopback and checks the datagrams it emits,
 * along with its handling of address and port. MakePanel builds the sender, its client and its
 * fields in a scene; a character goes on stage through the shared AppStatic::CharSceneObject;
 * UpdateModel starts the stream; and an application step then sends a frame, which the receiver
 * reads back decoded. The application is stepped once after a panel is built, so that its
 * components have started before a test drives them. Preferences live in a temporary folder, so
 * saved destinations stay within a test.
 */
#include "stage/vmc/sample_bones_send_bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "platform/app.h"
#include "platform/humanoid_test_rig.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/files.h"
#include "stage/characters/app_static.h"
#include "platform/vrm/vrm_loader.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/pose_scriptable.h"
#include "tests/common/temp_dir.h"
#include "tests/vrm/vrm_fixtures.h"
#include "vmc_receiver.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::OscDatagram;
using test::OscMsg;
using test::VmcReceiver;

// Points the preferences at a temporary folder for its lifetime. The destructor body runs before
// dir_ is destroyed, so Prefs has already let go of the folder when it is removed.
class PrefsDir {
public:
  PrefsDir() { Prefs::UseFolder(dir_.Path()); }
  ~PrefsDir() { Prefs::UseFolder({}); }

private:
  test::TempDir dir_{"tolvane-vmc"};
};

// The VMC panel as the scene has it: the sender with its client on one
// object, two fields and the two buttons.
struct Panel {
  // Plain pointers into the scene, not owned here. They dangle once obj has been destroyed.
  SceneObject* obj;
  SampleBonesSendBundle* sender;
  OscClientComponent* client;
  InputField* address;
  InputField* port;
  SceneObject* send;
  SceneObject* stop;
};

// The address and port given here are the client's start values; the sender later reports them as
// its defaults and restores them on reset. Everything is wired before the first step, because
// starting the sender fills the two text fields.
Panel MakePanel(Scene& scene, const std::string& address, int port) {
  Panel p{};
  p.obj = scene.CreateObject("VMC");
  p.client = p.obj->AddComponent<OscClientComponent>(address, port);
  p.sender = p.obj->AddComponent<SampleBonesSendBundle>();
  p.address = scene.CreateObject("Address", p.obj->GetTransform())->AddComponent<InputField>();
  p.port = scene.CreateObject("Port", p.obj->GetTransform())->AddComponent<InputField>();
  p.send = scene.CreateObject("Send", p.obj->GetTransform());
  p.stop = scene.CreateObject("Stop", p.obj->GetTransform());
  // Idle state: Send is visible and Stop hidden, so a test can see UpdateModel and RemoveModel
  // swap them.
  p.stop->SetActive(false);
  p.sender->AddressField = p.address;
  p.sender->PortField = p.port;
  p.sender->SendButtonGO = p.send;
  p.sender->StopButtonGO = p.stop;
  return p;
}

// The names in id order, which is also the order expected in the bone bundle. Tests compare whole
// lists, so a missing, extra or misplaced bone fails alike.
std::vector<std::string> AllBoneNames() {
  std::vector<std::string> v;
  for (int id = 0; id < kHumanoidBoneCount; ++id) v.emplace_back(HumanoidBoneName(HumanoidBoneFromId(id)));
  return v;
}

// std::get throws when the argument was decoded as another type, so a wrong OSC type fails the
// test instead of being converted.
std::string S(const test::OscValue& v) { return std::get<std::string>(v); }
float F(const test::OscValue& v) { return std::get<float>(v); }

// Members are built in this order and destroyed in reverse: the preferences folder is in place
// before any component can read it, and the scene outlives the application that refers to it. The
// receiver binds to a port the system picks, so tests ask rx.Port() for it.
struct VmcFixture : ::testing::Test {
  PrefsDir prefs;
  VmcReceiver rx;
  Scene scene;
  Application app{scene};

  void SetUp() override {
    Log::SetQuiet(true);
  }

  // Builds a rig and makes it the stage's current character, which is where UpdateModel looks for
  // its model. A second call replaces that reference but leaves the earlier rig in the scene.
  SceneObject* Character(const TestHumanoidOptions& o = {}, const std::string& name = "Avatar") {
    SceneObject* c = BuildTestHumanoid(scene, o, name);
    AppStatic::CharSceneObject = c;
    return c;
  }
  // One frame's datagrams: bundle 1, bundle 2, OK, T.
  std::vector<OscDatagram> Frame(int expected = 4) {
    // The step sends, then Take waits up to two seconds for each datagram and gives up at the
    // first that does not come, so a lost one shows as a short vector. Datagrams beyond `expected`
    // stay queued and would turn up in the next Frame or Silent.
    app.Step();
    return rx.Take(expected);
  }
  // True when no datagram arrives within the wait. One that does arrive is consumed. Since the
  // socket queues, this also catches datagrams left over from earlier steps.
  bool Silent(int ms = 150) { return !rx.Next(ms).has_value(); }
};

std::vector<std::string> NamesOf(const OscDatagram& d) {
  std::vector<std::string> v;
  for (const OscMsg& m : d.messages) v.push_back(S(m.args.at(0)));
  return v;
}

TEST_F(VmcFixture, FrameCarriesBonesTrackersOkAndTime) {
  SceneObject* avatar = Character();
  // An offset from the origin makes world and local positions differ, so a tracker sent in the
  // wrong space would be noticed.
  avatar->GetTransform()->SetPosition({2, 0, 1});
  Panel p = MakePanel(scene, "127.0.0.1", rx.Port());
  app.Step();  // start: nothing is sent before Send
  EXPECT_TRUE(Silent());

  p.sender->UpdateModel();
  EXPECT_FALSE(p.send->ActiveSelf());
  EXPECT_TRUE(p.stop->ActiveSelf());

  auto frame = Frame();
  ASSERT_EQ(frame.size(), 4u);

  // Bundle 1: every bone in id order, UpperChest last, with the local pose.
  const OscDatagram& bones = frame[0];
  ASSERT_TRUE(bones.bundle);
  EXPECT_EQ(NamesOf(bones), AllBoneNames());
  auto* anim = avatar->GetComponent<Animator>();
  for (size_t i = 0; i < bones.messages.size(); ++i) {
    const OscMsg& m = bones.messages[i];
    EXPECT_EQ(m.address, "/VMC/Ext/Bone/Pos");
    // One string and seven floats: the bone's name, position x, y, z in arguments 1 to 3, and
    // rotation x, y, z, w in arguments 4 to 7.
    ASSERT_EQ(m.types, "sfffffff");
    // The message index can serve as bone id only because the name list above matched the full
    // list in id order.
    Transform* t = anim->GetBoneTransform(static_cast<int>(i));
    Vector3 lp = t->LocalPosition();
    Quaternion lr = t->LocalRotation();
    EXPECT_FLOAT_EQ(F(m.args[1]), lp.x);
    EXPECT_FLOAT_EQ(F(m.args[2]), lp.y);
    EXPECT_FLOAT_EQ(F(m.args[3]), lp.z);
    EXPECT_FLOAT_EQ(F(m.args[4]), lr.x);
    EXPECT_FLOAT_EQ(F(m.args[7]), lr.w);
  }
  // A time tag of now (UTC, NTP seconds).
  auto unix_now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  // NTP seconds count from 1900 and Unix seconds from 1970, 2208988800 apart (25567 days of 86400
  // seconds). Unix time 0 is therefore tag 2208988800. Working in doubles keeps the subtraction
  // from wrapping, and five seconds allow for a slow run.
  EXPECT_NEAR(static_cast<double>(bones.tag.sec) - 2208988800.0, static_cast<double>(unix_now), 5.0);

  // Bundle 2: the six trackers in world space.
  const OscDatagram& trackers = frame[1];
  ASSERT_TRUE(trackers.bundle);
  EXPECT_EQ(NamesOf(trackers),
            (std::vector<std::string>{"Head", "Spine", "LeftHand", "RightHand", "LeftFoot", "RightFoot"}));
  const OscMsg& head = trackers.messages[0];
  EXPECT_EQ(head.address, "/VMC/Ext/Tra/Pos");
  EXPECT_EQ(head.types, "sfffffff");
  Vector3 hp = anim->GetBoneTransform(HumanoidBone::Head)->Position();
  EXPECT_FLOAT_EQ(F(head.args[1]), hp.x);
  EXPECT_FLOAT_EQ(F(head.args[3]), hp.z);
  EXPECT_NEAR(F(head.args[1]), 2.0f, 1e-5f);  // the character's offset is in the world values

  // Then OK 1 and the time since start, each alone.
  ASSERT_FALSE(frame[2].bundle);
  ASSERT_EQ(frame[2].messages.size(), 1u);
  EXPECT_EQ(frame[2].messages[0].address, "/VMC/Ext/OK");
  EXPECT_EQ(frame[2].messages[0].types, "i");
  EXPECT_EQ(std::get<int32_t>(frame[2].messages[0].args[0]), 1);
  ASSERT_FALSE(frame[3].bundle);
  EXPECT_EQ(frame[3].messages[0].address, "/VMC/Ext/T");
  EXPECT_EQ(frame[3].messages[0].types, "f");
  // No step has run since the frame was sent, so Time::TimeF() still gives the value that went
  // out.
  EXPECT_FLOAT_EQ(F(frame[3].messages[0].args[0]), Time::TimeF());

  // The next frame carries a later time.
  auto next = Frame();
  ASSERT_EQ(next.size(), 4u);
  EXPECT_GT(F(next[3].messages[0].args[0]), F(frame[3].messages[0].args[0]));

  // Stop: nothing at all, not even OK.
  p.sender->RemoveModel();
  EXPECT_TRUE(p.send->ActiveSelf());
  EXPECT_FALSE(p.stop->ActiveSelf());
  app.Step();
  app.Step();
  EXPECT_TRUE(Silent());
}

TEST_F(VmcFixture, SendsExactlyTheBonesTheCharacterHas) {
  struct Case {
    const char* what;
    TestHumanoidOptions options;
    // Bone names that must be absent from the bundle, not sent with some filler pose.
    std::set<std::string> missing;
  };
  TestHumanoidOptions sparse;
  sparse.upper_chest = false;
  sparse.toes = false;
  sparse.eyes = false;
  sparse.jaw = false;
  TestHumanoidOptions no_fingers;
  no_fingers.fingers = false;
  no_fingers.upper_chest = false;
  std::set<std::string> fingers;
  // Relies on the finger bones having consecutive ids, from the left thumb to the right little
  // finger.
  for (int id = ToInt(HumanoidBone::LeftThumbProximal); id <= ToInt(HumanoidBone::RightLittleDistal); ++id)
    fingers.emplace(HumanoidBoneName(HumanoidBoneFromId(id)));
  fingers.insert("UpperChest");
  const Case cases[] = {
      {"no upper chest, toes, eyes or jaw", sparse,
       {"UpperChest", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw"}},
      {"no fingers or upper chest", no_fingers, fingers},
  };
  Panel p = MakePanel(scene, "127.0.0.1", rx.Port());
  app.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* avatar = Character(c.options, c.what);
    // In the second round the sender is already running; calling UpdateModel again makes it pick
    // up the new character.
    p.sender->UpdateModel();
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 4u);
    std::vector<std::string> expected;
    for (const std::string& n : AllBoneNames())
      if (!c.missing.count(n)) expected.push_back(n);
    EXPECT_EQ(NamesOf(frame[0]), expected);
    // Still six, as neither rig lacks a bone that the trackers use.
    EXPECT_EQ(frame[1].messages.size(), 6u);
    scene.DestroyImmediate(avatar);
  }
}

// The receiver's side: the stream, decoded by liblo, applied to its own copy
// of the same avatar in the protocol's frame (a humanoid facing +Z, its left
// on -X), rebuilds the stage's pose where the stage has it.
TEST_F(VmcFixture, AReceiverApplyingTheStreamSeesThePoseAsTheStageShowsIt) {
  std::vector<fs::path> avatars = {fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters" / "tolva.vrm"};
  // The second avatar joins only when the shared assets folder is available; otherwise the loop
  // covers the bundled one alone.
  if (fs::path shared = test::SharedAssets(); !shared.empty()) avatars.push_back(shared / "cryptovoxels.vrm");  // VRM 0.x
  const auto wave = ParsePoseText(
      PoseScriptable::FromFile(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses" / "presets" / "wave.json").Pose, "wave");
  ASSERT_TRUE(wave);
  Panel p = MakePanel(scene, "127.0.0.1", rx.Port());
  app.Step();
  for (const fs::path& file : avatars) {
    SCOPED_TRACE(file.filename().string());
    SceneObject* staged = VrmLoader::Load(scene, file)->Owner();
    Animator* stage_anim = staged->GetComponent<Animator>();
    // The pose is set before the step, so the frame read below already carries it.
    HumanPoseHandler(stage_anim).SetHumanPose(*wave);
    AppStatic::CharSceneObject = staged;
    p.sender->UpdateModel();
    auto frame = Frame();
    ASSERT_EQ(frame.size(), 4u);

    // A scene of its own with no application stepping it, so its avatar moves only through the
    // values applied from the datagrams.
    Scene receiver;
    Animator* theirs = VrmLoader::Load(receiver, file)->Owner()->GetComponent<Animator>();
    // Reads the bone's world position at the time of the call, so the same lambda gives the rest
    // pose before the messages are applied and the received pose after.
    auto bone = [&](HumanoidBone b) { return theirs->GetBoneTransform(b)->Position(); };
    // At rest, before anything arrives: the protocol's frame.
    EXPECT_LT(bone(HumanoidBone::LeftHand).x, -0.3f);
    EXPECT_GT(bone(HumanoidBone::RightHand).x, 0.3f);
    // Toes are optional in a humanoid, so the check that the feet point to +Z runs only when the
    // avatar has them.
    if (theirs->GetBoneTransform(HumanoidBone::LeftToes))
      EXPECT_GT(bone(HumanoidBone::LeftToes).z, bone(HumanoidBone::LeftFoot).z + 0.03f);
    for (const OscMsg& m : frame[0].messages) {
      auto b = HumanoidBoneFromName(S(m.args.at(0)));
      ASSERT_TRUE(b) << S(m.args.at(0));
      Transform* t = theirs->GetBoneTransform(*b);
      ASSERT_NE(t, nullptr) << S(m.args.at(0));
      // The values are local to each bone's parent, so the order in which they are applied does
      // not affect the final world pose.
      t->SetLocalPositionAndRotation({F(m.args[1]), F(m.args[2]), F(m.args[3])},
                                     Quat::Make(F(m.args[4]), F(m.args[5]), F(m.args[6]), F(m.args[7])));
    }
    // These bones sit at the ends of long chains. Their world positions agree only if the local
    // poses along the way combine to the same result, which also exposes a wrong axis or sign.
    for (HumanoidBone b : {HumanoidBone::Head, HumanoidBone::LeftHand, HumanoidBone::RightHand, HumanoidBone::LeftFoot})
      EXPECT_LT(Vec3::Distance(bone(b), stage_anim->GetBoneTransform(b)->Position()), 1e-3f) << HumanoidBoneName(b);
    // The trackers carry the same world positions.
    for (const OscMsg& m : frame[1].messages) {
      auto b = HumanoidBoneFromName(S(m.args.at(0)));
      ASSERT_TRUE(b);
      EXPECT_LT(Vec3::Distance(bone(*b), {F(m.args[1]), F(m.args[2]), F(m.args[3])}), 1e-3f) << S(m.args[0]);
    }
    // The waving hand is the right one, up beside the head, on the +X side.
    EXPECT_GT(bone(HumanoidBone::RightHand).y, bone(HumanoidBone::RightShoulder).y);
    EXPECT_GT(bone(HumanoidBone::RightHand).x, 0.0f);
    scene.DestroyImmediate(staged);
  }
}

TEST_F(VmcFixture, FollowsTheModelAndKeepsOkWhenItIsGone) {
  Panel p = MakePanel(scene, "127.0.0.1", rx.Port());
  app.Step();
  p.sender->UpdateModel();  // no character on stage: nothing happens
  EXPECT_TRUE(p.send->ActiveSelf());
  app.Step();
  EXPECT_TRUE(Silent());

  SceneObject* first = Character({}, "First");
  p.sender->UpdateModel();
  ASSERT_EQ(Frame().size(), 4u);

  // A newly shown character takes over from the next frame.
  TestHumanoidOptions sparse;
  sparse.fingers = false;
  SceneObject* second = Character(sparse, "Second");
  // Five units along z tell the second character from the first, so the head position below shows
  // whose trackers were sent.
  second->GetTransform()->SetPosition({0, 0, 5});
  // Assigning Model is enough to switch while sending; UpdateModel is not called again.
  p.sender->Model = second;
  auto frame = Frame();
  ASSERT_EQ(frame.size(), 4u);
  // The finger bones make up the difference: 2 hands with 5 fingers of 3 bones each are 30.
  EXPECT_EQ(frame[0].messages.size(), static_cast<size_t>(kHumanoidBoneCount - 30));
  const float head_z = second->GetComponent<Animator>()->GetBoneTransform(HumanoidBone::Head)->Position().z;
  EXPECT_GT(head_z, 4.5f);
  EXPECT_FLOAT_EQ(F(frame[1].messages[0].args[3]), head_z);

  // The character destroyed: only OK 0 and T.
  scene.Destroy(second);
  scene.Destroy(first);
  app.Step();  // destroyed at the end of this frame's updates, after sending
  // Drains the four datagrams that the step above still sent for the old character. Without this,
  // Frame(2) would return those bundles instead of the new OK and T.
  rx.Take(4);
  auto after = Frame(2);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].messages[0].address, "/VMC/Ext/OK");
  EXPECT_EQ(std::get<int32_t>(after[0].messages[0].args[0]), 0);
  EXPECT_EQ(after[1].messages[0].address, "/VMC/Ext/T");
  EXPECT_TRUE(Silent());
}

TEST_F(VmcFixture, TheStreamFollowsACharacterTheManagerShowsOnlyWhileSending) {
  // The character manager with two built-in characters (a full one and one
  // without fingers), the first shown at start.
  SceneObject* logic = scene.CreateObject("Logic");
  auto* manager = logic->AddComponent<CharManager>();
  manager->CharParent = scene.CreateObject("Characters")->GetTransform();
  manager->DefaultPose.Pose = Files::ReadText(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses" / "default.json");
  TestHumanoidOptions no_fingers;
  no_fingers.fingers = false;
  for (const TestHumanoidOptions& o : {TestHumanoidOptions{}, no_fingers}) {
    SceneObject* t = BuildTestHumanoid(scene, o, "Builtin");
    // The rigs in the list are inactive sources; what the stream follows is the object the manager
    // puts in AppStatic::CharSceneObject.
    t->SetActive(false);
    manager->CharList.push_back(CharacterData{t, "", "", nullptr});
  }
  Panel p = MakePanel(scene, "127.0.0.1", rx.Port());
  app.Step();
  SceneObject* first = AppStatic::CharSceneObject.Get();
  ASSERT_TRUE(first);

  // Not sending: a new character does not start the stream.
  AppStatic::ActiveCharIndex = 1;
  manager->ShowCharacter();
  EXPECT_FALSE(p.sender->Model);
  app.Step();
  EXPECT_TRUE(Silent());

  // Sending: the next character shown takes over from the next frame.
  p.sender->UpdateModel();
  // Index 1 is the rig without fingers, hence 30 bones fewer than the full count.
  ASSERT_EQ(Frame()[0].messages.size(), static_cast<size_t>(kHumanoidBoneCount - 30));
  AppStatic::ActiveCharIndex = 0;
  manager->ShowCharacter();
  EXPECT_EQ(p.sender->Model.Get(), AppStatic::CharSceneObject.Get());
  EXPECT_NE(p.sender->Model.Get(), first);
  auto frame = Frame();
  ASSERT_EQ(frame.size(), 4u);
  // The full list of names proves that the stream has moved from the fingerless character back to
  // the complete one.
  EXPECT_EQ(NamesOf(frame[0]), AllBoneNames());
}

TEST(VmcPort, OnlyWholeNumbersFromOneTo65535) {
  struct Case {
    const char* text;
    bool ok;
    int port;
  } cases[] = {{"9000", true, 9000}, {"1", true, 1},       {"65535", true, 65535}, {"0", false, 0},
               {"65536", false, 0},  {"70000", false, 0},  {"-1", false, 0},       {"abc", false, 0},
               {"", false, 0},       {" 9000", false, 0},  {"9000x", false, 0},    {"+9000", false, 0},
               {"12.5", false, 0},   {"99999999999", false, 0}};
  for (const Case& c : cases) {
    // A value no valid port can have. It must still be there after a refusal: "65536" returns
    // false and leaves -7, while "65535" returns true and stores 65535. Text with a sign, a space
    // or trailing letters is refused as a whole, even if it contains a usable number.
    int port = -7;
    EXPECT_EQ(SampleBonesSendBundle::ParsePort(c.text, port), c.ok) << c.text;
    EXPECT_EQ(port, c.ok ? c.port : -7) << c.text;
  }
}

TEST_F(VmcFixture, PortFieldLeavesThePortAloneOnBadText) {
  Panel p = MakePanel(scene, "127.0.0.1", 39539);
  app.Step();
  for (const char* bad : {"abc", "-5", "70000", "0"}) {
    p.port->SetText(bad);
    p.sender->UpdatePortFromInputField();
    EXPECT_EQ(p.client->Client().Port(), 39539) << bad;
  }
  // A good value goes through the same field afterwards, which shows that the refusals came from
  // the text and not from a field that has no effect.
  p.port->SetText(std::to_string(rx.Port()));
  p.sender->UpdatePortFromInputField();
  EXPECT_EQ(p.client->Client().Port(), rx.Port());
}

TEST_F(VmcFixture, DestinationSurvivesARestartAndResetRestoresTheStartValues) {
  {
    Panel p = MakePanel(scene, "127.0.0.1", 39539);
    app.Step();
    EXPECT_EQ(p.address->Text(), "127.0.0.1");
    EXPECT_EQ(p.port->Text(), "39539");
    p.address->SetText("127.0.0.2");
    // Two separate steps: the Update calls carry the field's text to the client, and the Save
    // calls below write the destination to the preferences.
    p.sender->UpdateAddressFromInputField();
    p.port->SetText(std::to_string(rx.Port()));
    p.sender->UpdatePortFromInputField();
    p.sender->SaveAddress();
    p.sender->SavePort();
    scene.DestroyImmediate(p.obj);
  }
  Prefs::Reload();  // a restart
  EXPECT_EQ(Prefs::GetString("IP_ADDRESS"), "127.0.0.2");
  EXPECT_EQ(Prefs::GetInt("PORT"), rx.Port());

  // A new scene and panel with the original start values, so anything different that appears in
  // the client or fields must come from the preferences.
  Scene scene2;
  Application app2{scene2};
  Panel p = MakePanel(scene2, "127.0.0.1", 39539);
  app2.Step();
  EXPECT_EQ(p.client->Client().Address(), "127.0.0.2");
  EXPECT_EQ(p.client->Client().Port(), rx.Port());
  EXPECT_EQ(p.address->Text(), "127.0.0.2");
  EXPECT_EQ(p.port->Text(), std::to_string(rx.Port()));
  // The defaults remain the values the client was built with, even though the stored ones are in
  // use; reset depends on that.
  EXPECT_EQ(p.sender->DefaultAddress(), "127.0.0.1");
  EXPECT_EQ(p.sender->DefaultPort(), 39539);

  // Packets go to the stored destination: back to 127.0.0.1 to receive them.
  p.sender->ResetAddressAndPort();
  EXPECT_EQ(p.client->Client().Address(), "127.0.0.1");
  EXPECT_EQ(p.client->Client().Port(), 39539);
  EXPECT_EQ(p.address->Text(), "127.0.0.1");
  EXPECT_EQ(p.port->Text(), "39539");
  // Reset has to reach the preferences too, or the old destination would return at the next start.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetString("IP_ADDRESS"), "127.0.0.1");
  EXPECT_EQ(Prefs::GetInt("PORT"), 39539);
  scene2.DestroyImmediate(p.obj);
}

TEST_F(VmcFixture, AStoredPortOutsideTheRangeIsIgnored) {
  // Stored before the panel starts, since the sender reads it then. 70000 is above 65535, so the
  // client keeps its start value and the field shows that one.
  Prefs::SetInt("PORT", 70000);
  Panel p = MakePanel(scene, "127.0.0.1", 39539);
  app.Step();
  EXPECT_EQ(p.client->Client().Port(), 39539);
  EXPECT_EQ(p.port->Text(), "39539");
}

}  // namespace
}  // namespace tv
