// Props: a GLB model selected by a tap on its skinned mesh (its top object,
// one collider each), pictures scaled to 128 / their longer side with the
// pivot at the lower left, refused files placing nothing, lights and their
// rows, effects played and paused, and rows deleting their props.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "tests/common/temp_dir.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// A small scene built by hand, with just the handler, a camera and the templates that props need.
// The scene is declared before the application because the application is constructed on it, and
// so is also destroyed after it.
struct PropsScene {
  Scene scene;
  Application app{scene};
  PropsHandler* h = nullptr;
  Camera* cam = nullptr;
  Transform* rows = nullptr;
  test::TempDir dir;

  PropsScene() {
    Log::SetQuiet(true);
    // The static state outlives a scene, so each test starts by dropping whatever an earlier one
    // left.
    AppStatic::Reset();
    Screen::SetSize(200, 200);
    scene.MakeCurrent();
    // The layer table is shared by the whole process: the first scene defines the layer and later
    // ones find it there.
    if (Layers::NameToLayer("Props") < 0) Layers::Define(10, "Props");
    SceneObject* c = scene.CreateObject("MainCamera");
    c->SetTag("MainCamera");
    cam = c->AddComponent<Camera>();
    // Stands in front of the origin and is turned half round, so it looks back along -Z at the
    // props.
    c->GetTransform()->SetPositionAndRotation(Vector3(0, 1, 4), Quat::Euler(0.0f, 180.0f, 0.0f));
    h = scene.CreateObject("Logic")->AddComponent<PropsHandler>();
    h->PropsParent = scene.CreateObject("Props")->GetTransform();
    rows = scene.CreateObject("Rows")->GetTransform();
    h->PropsUIParent = rows;

    SceneObject* row = scene.CreateTemplate("Row");
    auto* item = row->AddComponent<PropsUIItem>();
    item->ObjectName = scene.CreateObject("Name", row->GetTransform())->AddComponent<Text>();
    item->EffectButton = scene.CreateObject("Effect", row->GetTransform());
    item->EffectImage = scene.CreateObject("Icon", row->GetTransform())->AddComponent<Text>();
    h->PropsUIItemTemplate = row;

    SceneObject* sprite = scene.CreateTemplate("Sprite");
    sprite->AddComponent<SpriteRenderer>();
    sprite->SetLayer(Layers::NameToLayer("Props"));
    h->SpriteObject = sprite;

    // Named with the suffix on purpose, so the light test can see it taken off for the row.
    SceneObject* light = scene.CreateTemplate("Lamp(Clone)");
    light->AddComponent<Light>()->SetType(LightType::Point);
    scene.CreateObject("Icon", light->GetTransform())->AddComponent<SpriteRenderer>();
    h->LightPropsObject = light;
    SceneObject* lrow = scene.CreateTemplate("LightRow");
    auto* li = lrow->AddComponent<LightPropsUIItem>();
    li->ObjectName = scene.CreateObject("Name", lrow->GetTransform())->AddComponent<Text>();
    li->RSlider = scene.CreateObject("R", lrow->GetTransform())->AddComponent<Slider>();
    li->GSlider = scene.CreateObject("G", lrow->GetTransform())->AddComponent<Slider>();
    li->BSlider = scene.CreateObject("B", lrow->GetTransform())->AddComponent<Slider>();
    for (auto* s : {li->RSlider.Get(), li->GSlider.Get(), li->BSlider.Get()}) {
      // The range goes past 255 so that a value such as 256.7 reaches the handler instead of being
      // clamped by the slider.
      s->SetRange(0, 300);
      // Bound on the template's own item; a row made from it must colour its own light, which the
      // light test checks.
      s->Bind("LightPropsUIItem.HandleColor", li, &LightPropsUIItem::HandleColor);
    }
    h->LightPropsUIItemTemplate = lrow;
    // Lets the handler go through its creation and start before a test calls it.
    app.RunFrames(1);
  }
  // Runs before the members are destroyed, so the static references are dropped while the scene
  // still exists.
  ~PropsScene() { AppStatic::Reset(); }

  fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::path p = dir.Path() / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // Turns a world point into screen pixels and taps there, so the whole path from gesture to
  // selection is used. The frames afterwards let the tap be recognised and handled.
  void TapAt(const Vector3& world) {
    Vector3 at = cam->WorldToScreenPoint(world);
    InputGestures::Tap(Vector2(at.x, at.y));
    app.RunFrames(3);
  }
  // Counts the row objects under the parent. A deleted row leaves it when a frame runs, so tests
  // run one before counting.
  size_t Rows() const { return rows->Children().size(); }
};

TEST(Props, ATapOnAGlbModelSelectsItsTopObjectAndItsRowDeletesIt) {
  PropsScene s;
  // A VRM file is a binary glTF file, so the small test avatar serves as a GLB model under another
  // name.
  SceneObject* model = s.h->LoadGlb(s.Write("doll.glb", test::MakeMiniVrm().Bytes()).string());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTransform()->Parent(), s.h->PropsParent.Get());
  ASSERT_EQ(s.Rows(), 1u);
  PropsUIItem* row = s.rows->Children()[0]->Owner()->GetComponent<PropsUIItem>();
  EXPECT_EQ(row->ThisGO.Get(), model);
  // The model has no particle systems, so there is nothing to play or pause.
  EXPECT_FALSE(row->EffectButton->ActiveSelf());
  auto colliders = model->GetComponentsInChildren<Collider>(true);
  ASSERT_EQ(colliders.size(), 1u);
  SceneObject* carrier = colliders[0]->Owner();
  EXPECT_NE(carrier, model) << "the collider sits on the skinned mesh's own object";
  EXPECT_EQ(carrier->Layer(), Layers::NameToLayer("Props"));

  s.h->HideGizmo();
  // Hiding the gizmo keeps its target, as the miss below shows. Showing it on nothing clears the
  // target, so a selection seen next can come only from the tap.
  s.h->ShowGizmo(nullptr);
  s.TapAt(colliders[0]->WorldBounds().center);
  EXPECT_EQ(s.h->Selected(), model);
  s.TapAt(Vector3(30, 30, 0));  // nothing there
  EXPECT_EQ(s.h->Selected(), model) << "a miss hides the gizmo and keeps the target";

  // While joint markers exist, taps never select props.
  s.h->ShowGizmo(nullptr);
  // One entry in the list is enough to block prop taps. The tap that follows is the same one that
  // selected the model above.
  AppStatic::JointHandlerList.push_back(Ref<SceneObject>(s.scene.CreateObject("Marker")));
  s.TapAt(colliders[0]->WorldBounds().center);
  EXPECT_EQ(s.h->Selected(), nullptr);
  // The list is static and would go on blocking taps.
  AppStatic::JointHandlerList.clear();

  row->DeleteThis();
  s.app.RunFrames(1);
  // The deletion takes both halves: the row and the model it stands for.
  EXPECT_EQ(s.Rows(), 0u);
  EXPECT_TRUE(s.h->PropsParent->Children().empty());
}

TEST(Props, PicturesScaleTo128OverTheLongerSideFromTheLowerLeftAndBrokenOnesPlaceNothing) {
  PropsScene s;
  const fs::path png = s.Write("wide.png", EncodePng(Image(512, 256, Rgba8{10, 200, 30, 255})));
  SceneObject* pic = s.h->LoadPictureProp(png.string());
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->Name(), "wide.png");
  // 128 / 512 = 0.25, from the width as the longer side; the height of 256 takes the same scale,
  // so the shape is kept.
  EXPECT_FLOAT_EQ(pic->GetTransform()->LocalScale().x, 0.25f);
  pic->GetTransform()->SetPosition(Vector3(1, 2, 0));
  Bounds b = pic->GetComponent<SpriteRenderer>()->WorldBounds();
  // With the pivot at the lower left, the object's position is the lowest corner of its bounds,
  // here (1, 2).
  EXPECT_NEAR(b.min().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.min().y, 2.0f, 1e-4f);
  // At 100 pixels to a unit the picture is 5.12 wide, and 1.28 after scaling.
  EXPECT_NEAR(b.size().x, 512 / 100.0f * 0.25f, 1e-4f);
  EXPECT_EQ(pic->GetComponentsInChildren<Collider>(true).size(), 1u);

  // The right extension and the start of a PNG signature, then junk, so the refusal has to come
  // from decoding and not from the name.
  const fs::path broken = s.Write("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  // Emptied so that the messages checked below come from these calls.
  Log::Clear();
  EXPECT_EQ(s.h->LoadPictureProp(broken.string()), nullptr);
  EXPECT_EQ(s.h->LoadPictureGround(broken.string()), nullptr);
  EXPECT_EQ(s.h->LoadGlb(broken.string()), nullptr);
  EXPECT_TRUE(Log::Contains("Picture prop not placed"));
  EXPECT_TRUE(Log::Contains("GLB prop not placed"));
  // The one prop and one row are those of the good picture: a refused file leaves neither behind.
  EXPECT_EQ(s.h->PropsParent->Children().size(), 1u);
  EXPECT_EQ(s.Rows(), 1u);
}

TEST(Props, ALightCarriesItsNameWithoutCloneAndItsRowSetsTheColour) {
  PropsScene s;
  s.h->GenerateLightProps();
  ASSERT_EQ(s.Rows(), 1u);
  auto* row = s.rows->Children()[0]->Owner()->GetComponent<LightPropsUIItem>();
  EXPECT_EQ(row->ObjectName->text, "Lamp");
  // Held as a Ref rather than a plain pointer, because it is asked after the deletion whether the
  // light still exists.
  Ref<Light> light = row->ThisPointLight;
  ASSERT_TRUE(light);
  EXPECT_EQ(s.h->Selected(), light->Owner());
  // Sliders give fractions, and the fraction is dropped before the wrap: 256.7 becomes 256, then
  // 0, while 127.9 becomes 127 and not 128.
  row->RSlider->SetValue(256.7f);  // whole part modulo 256: 0
  row->GSlider->SetValue(127.9f);
  row->BSlider->SetValue(255.0f);
  EXPECT_FLOAT_EQ(light->GetColor().r, 0.0f);
  EXPECT_FLOAT_EQ(light->GetColor().g, 127.0f / 255.0f);
  EXPECT_FLOAT_EQ(light->GetColor().b, 1.0f);
  EXPECT_EQ(row->ThisSpriteRenderer->GetColor(), light->GetColor());
  // The icon faces the camera.
  light->GetTransform()->SetPosition(Vector3(1, 0, 0));
  // The icon is turned during a frame, so moving the light alone wouldn't change its direction
  // yet.
  s.app.RunFrames(1);
  Vector3 to_cam = Vec3::Normalize(s.cam->GetTransform()->Position() - light->GetTransform()->Position());
  // The dot product of two unit vectors is 1 when they agree; 0.999 allows under three degrees
  // between them.
  EXPECT_GT(Vec3::Dot(light->GetTransform()->Forward(), to_cam), 0.999f);
  row->DeleteThis();
  s.app.RunFrames(1);
  EXPECT_FALSE(light);
  EXPECT_EQ(s.Rows(), 0u);
}

TEST(Props, AnEffectPlayedAndPausedTwiceEndsPausedWithThePlayIcon) {
  PropsScene s;
  SceneObject* t = s.scene.CreateTemplate("Snow");
  // The particle systems sit on child objects and the top object has none, so the row has to
  // search below it.
  s.scene.CreateObject("A", t->GetTransform())->AddComponent<ParticleSystem>();
  s.scene.CreateObject("B", t->GetTransform())->AddComponent<ParticleSystem>();
  s.h->GenerateProps(t, true);
  s.app.RunFrames(1);
  PropsUIItem* row = s.rows->Children()[0]->Owner()->GetComponent<PropsUIItem>();
  ASSERT_EQ(row->ParticleSystems().size(), 2u);
  EXPECT_TRUE(row->EffectButton->ActiveSelf());
  // An effect starts out playing, and the icon shows what the next press will do, so it is the
  // pause icon.
  EXPECT_EQ(row->EffectImage->text, row->PauseSprite);
  for (int i = 0; i < 2; ++i) {
    row->ToggleEffect();
    EXPECT_EQ(row->EffectImage->text, row->PlaySprite);
    for (auto& ps : row->ParticleSystems()) EXPECT_FALSE(ps->IsPlaying());
    row->ToggleEffect();
    EXPECT_EQ(row->EffectImage->text, row->PauseSprite);
    for (auto& ps : row->ParticleSystems()) EXPECT_TRUE(ps->IsPlaying());
  }
  // Four toggles in the loop end on playing; this fifth one pauses.
  row->ToggleEffect();
  EXPECT_EQ(row->EffectImage->text, row->PlaySprite);
}

}  // namespace
}  // namespace tv
