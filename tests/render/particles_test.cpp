// Particle systems: emission, motion, ageing and pause as the recording
// device sees their billboards, after the opaque geometry; and one small
// render of an effect on the GL device.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/particles.h"
#include "platform/render/recording_device.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"

using namespace tv;

namespace {

// Both tests build this scene: a camera at z = -5 facing a point emitter at the origin. The scene
// is declared before app because app is constructed from it and members are initialised in
// declaration order.
struct ParticleScene {
  Scene scene;
  Application app{scene};
  Camera* cam = nullptr;
  ParticleSystem* ps = nullptr;
  // The caller keeps ownership of the renderer. Both tests declare it before this struct, so it
  // outlives app, which draws through it.
  explicit ParticleScene(FrameRenderer* renderer) {
    scene.MakeCurrent();
    app.SetRenderer(renderer);
    SceneObject* c = scene.CreateObject("Camera");
    cam = c->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    c->GetTransform()->SetPosition({0, 0, -5});
    SceneObject* e = scene.CreateObject("Effect");
    ps = e->AddComponent<ParticleSystem>();
    ps->settings.shape = ParticleShape::Point;
    // At 30 particles a second living one second each, the system levels off at about 30
    // particles.
    ps->settings.rate = 30.0f;
    ps->settings.lifetime = 1.0f;
    ps->settings.startSpeed = 1.0f;
    ps->settings.startSize = 0.2f;
    ps->settings.endSize = 0.4f;
  }
};

// Gives one centre per particle from the first particle draw recorded, or an empty list if there
// is none. A billboard is six vertices, and the two corners its triangles share are opposite each
// other, so counting them twice still leaves the mean at the centre.
std::vector<Vector3> Positions(const RecordingDevice& d, const ParticleSystem& ps) {
  for (const RecordedCall* c : d.CallsOf(RecordedCall::Kind::Immediate))
    if (c->shader == Shaders::kParticles) {
      std::vector<Vector3> out;
      // Written as i + 5 < size so that an empty list does not wrap round, as size() - 6 would.
      for (size_t i = 0; i + 5 < c->vertices.size(); i += 6) {
        Vector3 sum(0.0f);
        for (size_t k = 0; k < 6; ++k) sum += c->vertices[i + k].position;
        out.push_back(sum / 6.0f);
      }
      (void)ps;
      return out;
    }
  return {};
}

TEST(Particles, EmitMoveAgeAndPauseAsDrawn) {
  Screen::SetSize(64, 64);
  RecordingDevice device;
  SceneRenderer renderer(device);
  renderer.SetShadowsEnabled(false);
  ParticleScene s(&renderer);
  SceneObject* cube = s.scene.CreateObject("Cube");
  cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube());
  cube->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shaders::kUnlitColor));

  s.app.RunFrames(10);  // a third of a second at 30 a second
  // Ten frames give about ten particles; the range below leaves room for rounding at either end.
  const size_t count = s.ps->Particles().size();
  EXPECT_GE(count, 8u);
  EXPECT_LE(count, 11u);
  // Positions() takes the first match, so earlier frames have to be cleared for it to see the next
  // one.
  device.ClearCalls();
  s.app.Step();
  std::vector<Vector3> a = Positions(device, *s.ps);
  ASSERT_EQ(a.size(), s.ps->Particles().size());
  // Drawn after the opaque cube, as two triangles each.
  const auto& calls = device.Calls();
  // calls.size() stands for not found. Without a cube draw cube_at stays there and the comparison
  // below fails.
  size_t cube_at = calls.size(), particles_at = calls.size();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == RecordedCall::Kind::Mesh && cube_at == calls.size()) cube_at = i;
    if (calls[i].kind == RecordedCall::Kind::Immediate && calls[i].shader == Shaders::kParticles) particles_at = i;
  }
  EXPECT_LT(cube_at, particles_at);
  device.ClearCalls();
  s.app.Step();
  std::vector<Vector3> b = Positions(device, *s.ps);
  ASSERT_GE(b.size(), a.size() - 1);
  // The oldest particles still there have moved outwards from the emitter.
  float moved = 0;
  // Particles are paired by index and the largest shift is kept. At speed 1 a frame of 1/30 s
  // moves one by about 0.033.
  for (size_t i = 0; i + 1 < a.size() && i < b.size(); ++i) moved = std::max(moved, Vec3::Distance(a[i], b[i]));
  EXPECT_NEAR(moved, 1.0f / 30.0f, 0.01f);

  // Paused, nothing moves; played on, they live a second at most.
  s.ps->Pause();
  // Plain auto makes a copy, so the frames that follow cannot alter the snapshot.
  auto frozen = s.ps->Particles();
  s.app.RunFrames(5);
  ASSERT_EQ(s.ps->Particles().size(), frozen.size());
  EXPECT_EQ(s.ps->Particles()[0].position, frozen[0].position);
  s.ps->Play();
  // Sixty frames are two seconds, twice the lifetime, so whatever was alive at the pause has to be
  // gone by now.
  s.app.RunFrames(60);
  for (const Particle& p : s.ps->Particles()) EXPECT_LT(p.age, 1.0f);
  // Stop has to clear the living particles too, since the very next frame may draw none.
  s.ps->Stop();
  device.ClearCalls();
  s.app.Step();
  EXPECT_TRUE(Positions(device, *s.ps).empty());
}

TEST(Particles, ASmallRenderShowsTheEffect) {
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
  Screen::SetSize(64, 64);
  auto device = GlDevice::CreateHeadless();
  SceneRenderer renderer(*device);
  renderer.ApplyQuality(1);
  ParticleScene s(&renderer);
  // Equal start and end colours keep the count below independent of particle age.
  s.ps->settings.startColor = Color(1, 0.2f, 0.2f, 1);
  s.ps->settings.endColor = Color(1, 0.2f, 0.2f, 1);
  s.app.RunFrames(20);
  Image img = renderer.ReadScreen(true);
  int red = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) red += img.At(x, y).r > 60 && img.At(x, y).g < 60;
  EXPECT_GT(red, 20);
  s.app.SetRenderer(nullptr);
}

}  // namespace
