/*
 * Simulates particles on the CPU in world space and turns them into camera-facing quads. Awake
 * seeds the generator and may start playback, after which Update steps Simulate by the frame time
 * while playing. Simulate ages, moves and expires the particle list, then emits into it through
 * EmitDirection. DrawParticles reads that list later through BuildBillboards and DrawMaterial,
 * without changing the simulation.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace tv {

namespace {

// A white dot fading out towards its rim.
std::shared_ptr<Texture2D> SoftDot() {
  static std::shared_ptr<Texture2D> tex = [] {
    constexpr int n = 32;
    auto t = std::make_shared<Texture2D>(n, n, TextureFormat::RGBA32, false);
    std::vector<Color32> px(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples at texel centres, so the dot is symmetric: x = 0 gives -0.96875 and x = 31 gives
        // +0.96875.
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Texels beyond the unit circle clamp to 0, leaving the corners clear. Alpha is squared
        // for a softer rim: the four middle texels have a = 0.956, stored as 233.
        const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        px[static_cast<size_t>(y * n + x)] = Color32(255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255)));
      }
    t->SetPixels32(std::move(px));
    t->Apply();
    t->SetName("ParticleDot");
    return t;
  }();
  return tex;
}

}  // namespace

// Copies the settings but no live particles, playback state or cached material. The copy therefore
// runs its own Awake and starts its random sequence from the seed.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), settings(o.settings), rng_(o.settings.seed) {}

void ParticleSystem::Awake() {
  // A repeated call must not reseed the generator or restart a system that was paused.
  if (awake_) return;
  awake_ = true;
  rng_.seed(settings.seed);
  if (settings.playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (playing_) Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Pause() { playing_ = false; }

void ParticleSystem::Stop() {
  playing_ = false;
  particles_.clear();
  // Drops the fraction of a particle still owed, so the next Play starts counting from zero. Pause
  // keeps it.
  emit_carry_ = 0.0f;
}

// Returns a unit direction and writes the start offset, both in the emitter's local space;
// Simulate converts them to world space.
Vector3 ParticleSystem::EmitDirection(Vector3& offset) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::uniform_real_distribution<float> u01(0.0f, 1.0f);
  // Picks points in a cube and keeps those inside the unit ball, which makes directions even;
  // normalising every cube point would favour the corners. Tiny vectors are refused before the
  // division. About 52% of points pass, so the upward fallback is very rare.
  auto unit = [&] {
    for (int i = 0; i < 16; ++i) {
      Vector3 v(u(rng_), u(rng_), u(rng_));
      const float m = Vec3::Magnitude(v);
      if (m > 1e-3f && m <= 1.0f) return v / m;
    }
    return Vector3(0, 1, 0);
  };
  offset = Vector3(0.0f);
  switch (settings.shape) {
    case ParticleShape::Point:
      return unit();
    case ParticleShape::Sphere: {
      Vector3 d = unit();
      // The cube root spreads starts evenly through the volume: a draw of 0.125 lands at half the
      // radius. Offset and direction agree, so particles fly straight out from the centre.
      offset = d * (settings.radius * std::cbrt(u01(rng_)));
      return d;
    }
    case ParticleShape::Box:
      offset = Vector3(u(rng_) * settings.boxSize.x, u(rng_) * settings.boxSize.y, u(rng_) * settings.boxSize.z) * 0.5f;
      return Vector3(0, 1, 0);
    case ParticleShape::Cone: {
      const float a = u01(rng_) * 2.0f * kPi;
      // The square root gives even density over the disc, as area grows with r squared.
      const float r = std::sqrt(u01(rng_));
      offset = Vector3(std::cos(a) * r * settings.radius, 0.0f, std::sin(a) * r * settings.radius);
      // The lean grows with distance from the axis: the centre goes straight up and the rim leans
      // by the full coneAngle. At 25 degrees and r = 0.5, tilt is 0.233, about 13 degrees.
      const float tilt = std::tan(settings.coneAngle * kDeg2Rad) * r;
      return Vec3::Normalize(Vector3(std::cos(a) * tilt, 1.0f, std::sin(a) * tilt));
    }
  }
  return Vector3(0, 1, 0);
}

void ParticleSystem::Simulate(float dt) {
  // The negated test also rejects NaN, which would otherwise spread into every particle.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  // Keeps the survivors' order, so the list stays oldest first.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Carries fractions between steps: rate 20 at dt 0.016 adds 0.32, so the first particle appears
  // on the fourth step (1.28) and 0.28 remains.
  emit_carry_ += std::max(0.0f, settings.rate) * dt;
  const int cap = std::max(0, settings.maxParticles);
  Transform* t = GetTransform();
  while (emit_carry_ >= 1.0f) {
    emit_carry_ -= 1.0f;
    // At the cap the owed particle is still used up, so no burst follows when room appears.
    if (static_cast<int>(particles_.size()) >= cap) continue;
    Vector3 offset;
    Vector3 dir = EmitDirection(offset);
    Particle p;
    p.position = t->TransformPoint(offset);
    p.velocity = t->TransformDirection(dir) * settings.startSpeed;
    // The floor keeps the age / lifetime division in BuildBillboards valid.
    p.lifetime = std::max(1e-3f, settings.lifetime);
    particles_.push_back(p);
  }
}

// Appends to `out` without clearing it. Size and colour come from the current settings, so editing
// those also changes particles already alive.
void ParticleSystem::BuildBillboards(const Camera& cam, std::vector<ImmediateVertex>& out) const {
  const Transform* ct = cam.GetTransform();
  const Vector3 right = ct->Right(), up = ct->Up();
  for (const Particle& p : particles_) {
    const float life = Mathf::Clamp01(p.age / p.lifetime);
    const float half = 0.5f * (settings.startSize + (settings.endSize - settings.startSize) * life);
    const Color c = Color::Lerp(settings.startColor, settings.endColor, life);
    const Vector3 r = right * half, u = up * half;
    ImmediateVertex v[4];
    const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      v[i].position = corners[i];
      v[i].color = c;
      v[i].uv = uvs[i];
      v[i].normal = -ct->Forward();
    }
    out.insert(out.end(), {v[0], v[1], v[2], v[2], v[3], v[0]});
  }
}

const Material& ParticleSystem::DrawMaterial() const {
  // Rebuilt only when the blend mode flips; a reference returned earlier may then dangle.
  if (!material_ || material_additive_ != settings.additive) {
    material_ = std::make_shared<Material>(settings.additive ? Shaders::kParticlesAdditive : Shaders::kParticles);
    material_->SetMainTexture(SoftDot());
    material_additive_ = settings.additive;
  }
  return *material_;
}

int DrawParticles(Scene& scene, const Camera& cam, const ViewState& view, RenderDevice& device) {
  int drawn = 0;
  std::vector<ImmediateVertex> vertices;
  for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
    // Playback is not tested, so paused systems still show their frozen particles.
    if (!ps->Enabled() || !ps->Owner()->ActiveInHierarchy() || ps->Particles().empty()) continue;
    // Masking with 31 keeps the shift within the 32 bits: layer 33 would test bit 1.
    if (!((cam.CullingMask() >> (ps->Owner()->Layer() & 31)) & 1u)) continue;
    vertices.clear();
    ps->BuildBillboards(cam, vertices);
    ImmediateCommand cmd;
    cmd.primitive = PrimitiveType::Triangles;
    cmd.vertices = vertices;
    cmd.material = &ps->DrawMaterial();
    cmd.view = view;
    device.DrawImmediate(cmd);
    drawn += static_cast<int>(ps->Particles().size());
  }
  return drawn;
}

}  // namespace tv
