#pragma once
// Particle systems: an emitter (shape, rate, lifetime, speed) that lives on
// a scene object and simulates its particles in its frame step while
// playing; the scene renderer draws them as camera-facing quads, sized and
// coloured over their life, after the opaque geometry.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/json.h"
#include "platform/json_math.h"
#include "platform/math.h"
#include "platform/render/device.h"
#include "platform/render/material.h"
#include "platform/scene.h"

namespace tv {

class Camera;

enum class ParticleShape { Point, Sphere, Box, Cone };
TV_JSON_ENUM(ParticleShape, ParticleShape::Point, ParticleShape::Cone)

// JSON members by field name (effect files).

struct ParticleSettings {
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.3f;                 // sphere, cone base
  Vector3 boxSize{1.0f, 0.1f, 1.0f};   // box, centred on the emitter
  float coneAngle = 25.0f;             // degrees from the emitter's up (+Y)
  float rate = 20.0f;                  // particles per second
  float lifetime = 2.0f;               // seconds
  float startSpeed = 1.0f;             // along the shape's direction
  Vector3 gravity{0.0f};               // world acceleration
  float startSize = 0.08f, endSize = 0.08f;  // world units over life
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  int maxParticles = 500;
  bool additive = false;               // else alpha blended
  bool playOnAwake = true;
  uint32_t seed = 1;
};
TV_JSON_FIELDS(ParticleSettings, shape, radius, boxSize, coneAngle, rate, lifetime, startSpeed, gravity, startSize,
               endSize, startColor, endColor, maxParticles, additive, playOnAwake, seed)

struct Particle {
  Vector3 position{0.0f};  // world
  Vector3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem final : public Component {
public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);

  ParticleSettings settings;

  void Awake() override;
  void Update() override;

  // Play emits and moves the particles each frame; pause freezes them where
  // they are; stop also clears them.
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return !playing_ && !particles_.empty(); }

  // One simulation step of `dt` seconds (emission, motion, ageing).
  void Simulate(float dt);
  const std::vector<Particle>& Particles() const { return particles_; }

  // The particles as camera-facing quads (two triangles each), oldest first.
  void BuildBillboards(const Camera& cam, std::vector<ImmediateVertex>& out) const;
  // The material drawn with (alpha-blended or additive particles over a
  // soft round dot).
  const Material& DrawMaterial() const;

private:
  Vector3 EmitDirection(Vector3& offset);
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool awake_ = false;
  float emit_carry_ = 0.0f;
  std::mt19937 rng_{1};
  mutable std::shared_ptr<Material> material_;
  mutable bool material_additive_ = false;
};

// Draws every active particle system of `scene` that `cam` sees (its
// culling mask) through `device`; the number of particles drawn.
int DrawParticles(Scene& scene, const Camera& cam, const ViewState& view, RenderDevice& device);

}  // namespace tv
