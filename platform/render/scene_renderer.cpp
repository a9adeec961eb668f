/*
 * Draws a scene through a RenderDevice, one camera at a time in depth order. For each camera it
 * gathers the lights, refreshes the directional shadow map if needed, culls the renderers and
 * sorts their draw items, then draws opaque items, sky, particles and transparent items before
 * post-processing. Shadow and camera drawing fill the same `items` list in turn, so the shadow
 * step must finish before the camera's items are collected. Lighting is rebuilt per camera, while
 * the shadow map and scratch targets are kept for reuse.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>

#include "platform/app_services.h"
#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"

namespace tv {

namespace {
// The renderer constructed last; when it is destroyed this becomes null, and an earlier renderer
// is not put back.
SceneRenderer* g_current_renderer = nullptr;

bool ProgramCastsShadows(ShaderProgram p) {
  return p == ShaderProgram::Lit || p == ShaderProgram::Toon || p == ShaderProgram::Unlit;
}

// A toon material with a visible outline.
bool HasOutline(const Material& m) {
  return m.GetShader()->Program() == ShaderProgram::Toon && m.GetInt("_OutlineWidthMode") != 0 &&
         m.GetFloat("_OutlineWidth") > 0.0f;
}

// One draw of one submesh with its sort keys. `cmd` points at meshes, materials and deformed
// streams it does not own, so an item must not outlive the pass it was collected for.
struct DrawItem {
  DrawCommand cmd;
  int queue = 0;
  float distance = 0;  // squared distance from the camera
  int order = 0;       // submission order, to keep sorting stable
  int sorting_order = 0;
  int64_t triangles = 0;
};

int64_t SubmeshTriangles(const Mesh& m, int s) {
  const SubMesh& sm = m.GetSubMesh(s);
  if (sm.topology == MeshTopology::Triangles) return static_cast<int64_t>(sm.indices.size() / 3);
  // A quad is two triangles: 8 indices give 8 / 4 * 2 = 4. Lines and points count as none.
  if (sm.topology == MeshTopology::Quads) return static_cast<int64_t>(sm.indices.size() / 4 * 2);
  return 0;
}
}  // namespace

struct SceneRenderer::Impl {
  explicit Impl(RenderDevice& d) : device(d) {}
  RenderDevice& device;
  std::vector<DrawItem> items;
  LightingState lighting;
  uint64_t shadow_frame = ~0ull;  // frame the shadow map was drawn for
  bool shadow_ready = false;

  // Collects what a renderer draws into `items`.
  void Collect(Renderer* r, const ViewState& view, bool for_shadow, int& order) {
    const Mesh* mesh = nullptr;
    DrawCommand base;
    base.view = view;
    base.renderer_id = r->InstanceId();
    base.receive_shadows = r->ReceiveShadows();
    if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      if (!smr->SharedMesh() || !smr->SharedMesh()->IsAlive()) return;
      mesh = smr->SharedMesh().get();
      // The command points straight at the renderer's own streams. They are already in world
      // space, hence the identity model matrix.
      const auto& d = smr->Deform();
      base.positions = &d.positions;
      base.normals = d.normals.empty() ? nullptr : &d.normals;
      base.deform_key = r->InstanceId();
      base.deform_serial = d.serial;
      base.model = Matrix4x4(1.0f);
    } else if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      auto* f = mr->GetComponent<MeshFilter>();
      if (!f || !f->SharedMesh() || !f->SharedMesh()->IsAlive()) return;
      mesh = f->SharedMesh().get();
      base.model = mr->GetTransform()->LocalToWorldMatrix();
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
      if (!sr->GetSprite()) return;
      mesh = sr->GetSprite()->GetMesh().get();
      base.model = sr->DrawMatrix();
      // Tint and picture travel in the command, so sprites can differ while sharing one material.
      base.tint = sr->GetColor();
      base.main_texture = sr->GetSprite()->GetTexture().get();
    } else {
      return;
    }
    base.mesh = mesh;
    // A negative determinant means an odd number of mirrored axes, which reverses the triangles'
    // winding.
    base.mirrored = Mat4::Determinant(base.model) < 0;
    const auto& mats = r->SharedMaterials();
    if (mats.empty()) return;
    Vector3 centre = r->WorldBounds().center;
    // One distance serves the whole renderer, so distance alone never separates its submeshes in
    // the sort.
    float dist = glm::length2(centre - view.camera_position);
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
      // With 3 submeshes and 2 materials the slots used are 0, 1, 1.
      const Material* m = mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
      if (!m || !m->IsAlive()) continue;
      DrawItem it;
      it.cmd = base;
      it.cmd.submesh = s;
      it.cmd.material = m;
      it.queue = m->RenderQueue();
      it.distance = dist;
      it.order = order++;
      it.sorting_order = r->SortingOrder();
      it.triangles = SubmeshTriangles(*mesh, s);
      if (for_shadow) {
        if (!ProgramCastsShadows(m->GetShader()->Program()) || m->IsTransparent()) continue;
        it.cmd.pass = RenderPass::ShadowCaster;
        items.push_back(it);
        continue;
      }
      items.push_back(it);
      if (HasOutline(*m)) {
        // The outline is a second draw of the same submesh. It takes the next order number, so it
        // sorts after the surface it surrounds.
        DrawItem o = it;
        o.cmd.pass = RenderPass::Outline;
        o.order = order++;
        items.push_back(o);
      }
    }
  }

  static bool Visible(Renderer* r, uint32_t mask) {
    if (!r->Enabled() || !r->Owner()->ActiveInHierarchy()) return false;
    // Each layer is one bit of the mask: layer 3 passes a mask of 8. `& 31` keeps the shift within
    // 32 bits, as a larger one is undefined.
    return (mask >> (r->Owner()->Layer() & 31)) & 1u;
  }

  // Picks the brightest enabled directional light; on a tie the first one found stays.
  Light* FindSun(Scene& scene) {
    Light* best = nullptr;
    for (Light* l : scene.FindObjectsOfType<Light>())
      if (l->Enabled() && l->Type() == LightType::Directional && (!best || l->Intensity() > best->Intensity())) best = l;
    return best;
  }

  void BuildLighting(Scene& scene, const ViewState& view) {
    // Light colours are sRGB values; the scene's programs sum light linearly.
    auto linear = [](const Color& c, float intensity) {
      Color l = GammaToLinear(c) * intensity;
      l.a = 1;
      return l;
    };
    // This wipes the shadow fields as well, so PrepareShadows() has to run after it for each
    // camera.
    lighting = LightingState();
    lighting.ambient = linear(RenderSettings::AmbientLight(), RenderSettings::AmbientIntensity());
    if (Light* sun = FindSun(scene)) {
      lighting.has_directional = true;
      lighting.light_direction = Vec3::Normalize(sun->Direction());
      lighting.light_color = linear(sun->GetColor(), sun->Intensity());
    }
    std::vector<std::pair<float, PointLightState>> points;
    for (Light* l : scene.FindObjectsOfType<Light>()) {
      if (!l->Enabled() || l->Type() == LightType::Directional) continue;
      PointLightState p;
      p.position = l->GetTransform()->Position();
      p.color = linear(l->GetColor(), l->Intensity());
      p.range = l->Range();
      if (l->Type() == LightType::Spot) {
        p.spot_direction = Vec3::Normalize(l->GetTransform()->Forward());
        // The light stores the full cone angle, and half of it is compared: 60 degrees gives cos
        // 30 = 0.866.
        p.spot_cos = std::cos(l->SpotAngle() * 0.5f * kDeg2Rad);
      }
      points.emplace_back(glm::length2(p.position - view.camera_position), p);
    }
    // Only the nearest kMaxPointLights lights are passed on, so two cameras in one scene may be
    // lit by different lamps.
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < points.size() && i < static_cast<size_t>(LightingState::kMaxPointLights); ++i)
      lighting.point_lights.push_back(points[i].second);
  }

  // Draws the directional light's shadow map once per frame.
  void PrepareShadows(Scene& scene, bool enabled, int64_t& triangles) {
    // The map's fit depends on the sun and the casters, not on the camera, so later cameras of the
    // frame reuse it and only need the lighting fields filled in again.
    if (shadow_frame == scene.FrameCount() && shadow_ready) {
      ApplyShadowState(scene);
      return;
    }
    shadow_frame = scene.FrameCount();
    // Cleared up front, so each early return below leaves the map marked as not ready.
    shadow_ready = false;
    shadow_vp_ = Matrix4x4(1.0f);
    Light* sun = FindSun(scene);
    if (!enabled || !sun || sun->Shadows() == LightShadows::None || sun->ShadowStrength() <= 0.0f) return;
    Vector3 dir = Vec3::Normalize(sun->Direction());
    if (glm::length2(dir) < 0.5f) return;
    // Casters and their box.
    std::vector<Renderer*> casters;
    Bounds box;
    bool any = false;
    for (Renderer* r : scene.FindObjectsOfType<Renderer>()) {
      if (!Visible(r, sun->CullingMask()) || r->ShadowCasting() == ShadowCastingMode::Off) continue;
      // Only renderers with a casting material widen the shadow's box (a
      // large shadow-catching ground would spread the map thin).
      bool casts = false;
      for (const auto& m : r->SharedMaterials())
        casts |= m && m->IsAlive() && ProgramCastsShadows(m->GetShader()->Program()) && !m->IsTransparent();
      if (!casts) continue;
      Bounds b = r->WorldBounds();
      if (!any) box = b;
      else box.Encapsulate(b);
      any = true;
      casters.push_back(r);
    }
    if (!any) return;
    // The shadows the casters throw onto the floor beneath them.
    if (dir.y < -0.05f) {
      Vector3 mn = box.min(), mx = box.max();
      Bounds floor = box;
      for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the near or far side on each axis, so 0 to 7 visit all
        // corners.
        Vector3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        // Slides the corner along the light to the box's lowest level: with dir (0.6, -0.8, 0) a
        // corner 2 units up gets t = 2 / 0.8 = 2.5 and lands 1.5 further along x. The cap stops a
        // low sun from stretching the box without limit.
        float t = std::min((c.y - mn.y) / -dir.y, RenderSettings::ShadowDistance());
        floor.Encapsulate(c + dir * t);
      }
      box = floor;
    }
    // Half the diagonal covers the box from any light direction, so turning the sun does not
    // change the radius by itself. The lower bound on the next line keeps a tiny caster from
    // giving an empty projection.
    float radius = std::min(glm::length(box.extents), RenderSettings::ShadowDistance());
    radius = std::max(radius, 0.05f);
    // The eye stands one unit outside the sphere: with radius 4 it is 5 from the centre, the
    // sphere fills depths 1 to 9, and the planes at 0.01 and 10 enclose it.
    Vector3 eye = box.center - dir * (radius + 1.0f);
    // For a nearly vertical light the y axis is parallel to the view and cannot serve as up, so z
    // takes its place.
    Quaternion rot = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
    Matrix4x4 view = Mat4::CameraView(eye, rot);
    Matrix4x4 proj = Mat4::Ortho(-radius, radius, -radius, radius, 0.01f, 2.0f * radius + 2.0f);
    shadow_vp_ = proj * view;
    ViewState vs;
    vs.view = view;
    vs.projection = proj;
    vs.camera_position = eye;
    vs.camera_forward = dir;
    vs.orthographic = true;
    items.clear();
    int order = 0;
    for (Renderer* r : casters) Collect(r, vs, true, order);
    ShadowSetup setup;
    setup.light_view_projection = shadow_vp_;
    setup.size = RenderSettings::ShadowMapSize();
    // The map is drawn again only when a caster, the light or the map's fit
    // changed, or someone else drew into the device's map meanwhile.
    std::vector<ShadowKey> keys;
    keys.reserve(items.size());
    for (const auto& it : items) {
      const DrawCommand& d = it.cmd;
      // A skinned item's model is the identity, so its movement shows only in `deform_serial`. The
      // versions catch edits made to a mesh or material in place.
      keys.push_back({d.mesh, d.mesh->Version(), d.submesh, d.deform_key, d.deform_serial, d.model, d.material,
                      d.material->Version()});
    }
    // Serial 0 never counts as a match, and a serial other than the stored one means the device's
    // map was drawn again elsewhere.
    const bool same = device.ShadowMapSerial() != 0 && device.ShadowMapSerial() == shadow_serial_ &&
                      setup.size == shadow_size_ && shadow_vp_ == drawn_vp_ && keys == shadow_keys_;
    if (!same) {
      device.BeginShadowMap(setup);
      for (auto& it : items) {
        device.DrawMesh(it.cmd);
        triangles += it.triangles;
      }
      device.EndShadowMap();
      // Read after EndShadowMap(), so that the next comparison is against the map just drawn.
      shadow_serial_ = device.ShadowMapSerial();
      shadow_size_ = setup.size;
      drawn_vp_ = shadow_vp_;
      shadow_keys_ = std::move(keys);
    }
    last_casters_ = static_cast<int>(casters.size());
    shadow_strength_ = sun->ShadowStrength();
    // The light's bias is scaled to the map's depth range: 0.05 with radius 4 gives 0.05 / 10 =
    // 0.005. The floor keeps some bias when the range is large.
    shadow_bias_ = std::max(0.0005f, sun->ShadowBias() / (2.0f * radius + 2.0f));
    shadow_ready = true;
    items.clear();
    ApplyShadowState(scene);
  }

  void ApplyShadowState(Scene&) {
    lighting.shadows = shadow_ready;
    lighting.shadow_matrix = shadow_vp_;
    lighting.shadow_strength = shadow_strength_;
    lighting.shadow_bias = shadow_bias_;
  }

  // Scratch targets of the post-processing chains, by size and samples.
  struct Scratch {
    // `a` receives the scene and has the requested sample count; `b` is the other half of the pair
    // that passes swap between.
    std::shared_ptr<RenderTexture> a, b;
    uint64_t frame_used = 0;
  };
  std::map<std::tuple<int, int, int>, Scratch> scratch;
  uint64_t frames = 0;
  Scratch& GetScratch(int w, int h, int samples) {
    Scratch& sc = scratch[{w, h, samples}];
    sc.frame_used = frames;
    if (!sc.a) {
      sc.a = std::make_shared<RenderTexture>(w, h, 24);
      sc.a->SetAntiAliasing(samples);
      sc.b = std::make_shared<RenderTexture>(w, h, 24);
    }
    return sc;
  }
  // Drops scratch targets of sizes no camera used for a while (resizes).
  void DropOldScratch() {
    ++frames;
    for (auto it = scratch.begin(); it != scratch.end();) {
      // A pair last used in frame 10 goes in frame 131, the first where 131 > 10 + 120.
      if (frames > it->second.frame_used + 120) {
        it->second.a->Destroy();
        it->second.b->Destroy();
        it = scratch.erase(it);
      } else {
        ++it;
      }
    }
  }

  // What the device's shadow map holds.
  struct ShadowKey {
    const Mesh* mesh;
    uint64_t mesh_version;
    int submesh;
    uint64_t deform_key, deform_serial;
    Matrix4x4 model;
    const Material* material;
    uint64_t material_version;
    bool operator==(const ShadowKey&) const = default;
  };
  std::vector<ShadowKey> shadow_keys_;
  uint64_t shadow_serial_ = 0;
  int shadow_size_ = 0;
  // The matrix the map was drawn with, while `shadow_vp_` is the one worked out for the current
  // frame; a difference forces a redraw.
  Matrix4x4 drawn_vp_{1.0f};

  Matrix4x4 shadow_vp_{1.0f};
  float shadow_strength_ = 1.0f;
  float shadow_bias_ = 0.002f;
  int last_casters_ = 0;
};

// Makes this the current renderer, applies the present quality level and follows later changes.
// The subscription captures `this`, so the destructor must end it, and the device is held by
// reference and must outlive the renderer.
SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device), impl_(std::make_unique<Impl>(device)) {
  RenderDevice::SetCurrent(&device);
  g_current_renderer = this;
  ApplyQuality(AppServices::QualityLevel());
  quality_token_ = AppServices::QualityChanged().Subscribe([this](int level, bool) { ApplyQuality(level); });
}

SceneRenderer::~SceneRenderer() {
  AppServices::QualityChanged().Unsubscribe(quality_token_);
  // Left alone when a newer renderer has taken the place.
  if (g_current_renderer == this) g_current_renderer = nullptr;
}

SceneRenderer::QualitySettings SceneRenderer::QualityFor(int level) {
  // Very Low, Low, Medium, High, Very High, Ultra.
  static const QualitySettings table[] = {
      {false, 512, 1}, {true, 512, 1}, {true, 1024, 1}, {true, 1024, 2}, {true, 2048, 4}, {true, 4096, 8},
  };
  // Levels outside the table use its ends: 9 reads the last row and -1 the first, which turns
  // shadows off.
  return table[std::clamp(level, 0, 5)];
}

void SceneRenderer::ApplyQuality(int level) {
  QualitySettings q = QualityFor(level);
  quality_shadows_ = q.shadows;
  // PrepareShadows() reads this size for its next map, and a change of size alone is enough to
  // draw the map again.
  RenderSettings::SetShadowMapSize(q.shadow_map_size);
  device_.SetScreenSamples(q.msaa);
}

SceneRenderer* SceneRenderer::Current() { return g_current_renderer; }

void SceneRenderer::RenderFrame(Scene& scene) {
  auto t0 = std::chrono::steady_clock::now();
  RenderDevice::SetCurrent(&device_);
  device_.Stats() = FrameStats();
  // Makes the first camera examine the sun and casters again even if the scene's frame count has
  // not moved.
  impl_->shadow_ready = false;
  impl_->shadow_frame = ~0ull;
  impl_->DropOldScratch();
  std::vector<Camera*> cams;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->Enabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
  // One camera's after-camera steps may disable or destroy another, so each camera is held by Ref
  // and tested again when its turn comes.
  std::vector<Ref<Camera>> refs(cams.begin(), cams.end());
  for (auto& c : refs)
    if (c && c->Enabled() && c->Owner()->ActiveInHierarchy()) RenderCamera(scene, *c);
  // `cpu_ms` ends here, while `frame_ms` also includes EndFrame() and Finish().
  auto t1 = std::chrono::steady_clock::now();
  device_.EndFrame();
  device_.Finish();
  auto t2 = std::chrono::steady_clock::now();
  FrameStats& st = device_.Stats();
  st.cpu_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  st.frame_ms = std::chrono::duration<double, std::milli>(t2 - t0).count();
  st.shadow_casters = impl_->last_casters_;
  last_stats_ = st;
}

void SceneRenderer::RenderCamera(Scene& scene, Camera& cam) {
  RenderDevice::SetCurrent(&device_);
  Impl& im = *impl_;
  FrameStats& st = device_.Stats();
  st.cameras++;
  Transform* t = cam.GetTransform();
  ViewState view;
  view.view = cam.WorldToCameraMatrix();
  view.projection = cam.ProjectionMatrix();
  view.camera_position = t->Position();
  view.camera_forward = t->Forward();
  view.orthographic = cam.Orthographic();
  view.time = static_cast<float>(scene.Clock());
  view.camera_id = cam.InstanceId();

  // Lights come first because PrepareShadows() adds to the state built here. Both precede
  // BeginTarget(), since drawing the map redirects the device's output.
  im.BuildLighting(scene, view);
  int64_t shadow_tris = 0;
  im.PrepareShadows(scene, shadows_enabled_ && quality_shadows_, shadow_tris);
  st.triangles += shadow_tris;

  RenderTexture* target = cam.TargetTexture().get();
  device_.BeginTarget(target);
  Rect pr = cam.PixelRect();
  RectInt vp(Mathf::RoundToInt(pr.x), Mathf::RoundToInt(pr.y), Mathf::RoundToInt(pr.width), Mathf::RoundToInt(pr.height));
  // An empty viewport stops here, before a scratch target of zero size is made or the camera
  // becomes current.
  if (vp.width <= 0 || vp.height <= 0) return;
  // With post-processing the scene is drawn into a scratch target of the
  // viewport's size first.
  std::vector<const PostProcessPass*> passes = cam.PostProcess().EnabledPasses();
  Impl::Scratch* scratch = nullptr;
  if (!passes.empty()) {
    // Taking the sample count of the final target keeps edges equally smooth with and without
    // post-processing.
    int samples = target ? target->AntiAliasing() : device_.ScreenSamples();
    scratch = &im.GetScratch(vp.width, vp.height, samples);
    // A camera that does not clear the picture draws over what is there.
    if (cam.ClearFlags() == CameraClearFlags::Depth || cam.ClearFlags() == CameraClearFlags::Nothing) {
      // The copy reads the camera's own target, so it has to happen while that is still bound,
      // before the scratch takes over.
      device_.SetViewport(vp);
      device_.CopyViewportTo(*scratch->a);
    }
    device_.BeginTarget(scratch->a.get());
    // The scratch is only as large as the viewport, so the viewport's offset is dropped until the
    // last pass.
    device_.SetViewport(RectInt(0, 0, vp.width, vp.height));
  } else {
    device_.SetViewport(vp);
  }
  device_.SetLighting(im.lighting);
  Camera::SetCurrent(&cam);

  const std::shared_ptr<Material>& sky = RenderSettings::Skybox();
  bool draw_sky = false;
  switch (cam.ClearFlags()) {
    case CameraClearFlags::Skybox:
      device_.Clear(true, true, cam.BackgroundColor());
      draw_sky = sky && sky->IsAlive();
      break;
    case CameraClearFlags::SolidColor:
      device_.Clear(true, true, cam.BackgroundColor());
      break;
    case CameraClearFlags::Depth:
      device_.Clear(false, true, cam.BackgroundColor());
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  // What this camera sees.
  im.items.clear();
  auto planes = cam.FrustumPlanes();
  int order = 0;
  for (Renderer* r : scene.FindObjectsOfType<Renderer>()) {
    if (!Impl::Visible(r, cam.CullingMask()) || r->ShadowCasting() == ShadowCastingMode::ShadowsOnly) continue;
    // Culling comes before Collect(), which deforms skinned meshes, so a renderer out of view can
    // be spared that work.
    if (!Camera::TestPlanesAABB(planes, r->WorldBounds())) continue;
    r->SetVisibleFlag(true);
    im.Collect(r, view, false, order);
  }
  auto& items = im.items;
  // Splits opaque from transparent queues: alpha-tested items at 2450 land in the first part,
  // transparent ones at 3000 in the second.
  auto opaque_end = std::stable_partition(items.begin(), items.end(), [](const DrawItem& a) { return a.queue <= 2500; });
  // Within a queue, near items go first so that the depth test can reject what they hide. Items of
  // one renderer keep their submission order.
  std::stable_sort(items.begin(), opaque_end, [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.cmd.renderer_id == b.cmd.renderer_id) return a.order < b.order;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.order < b.order;
  });
  // Blending needs what lies behind to be drawn already, so these go far to near. The sorting
  // order outranks distance, which lets flat sprites be layered by hand.
  std::stable_sort(opaque_end, items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    if (a.cmd.renderer_id == b.cmd.renderer_id) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
  for (auto it = items.begin(); it != opaque_end; ++it) {
    device_.DrawMesh(it->cmd);
    st.triangles += it->triangles;
  }
  // Drawn after the opaque items, so the sky is needed only where they left gaps, and before
  // blended items, which must mix with it.
  if (draw_sky) device_.DrawSky(*sky, view);
  DrawParticles(scene, cam, view, device_);
  for (auto it = opaque_end; it != items.end(); ++it) {
    device_.DrawMesh(it->cmd);
    st.triangles += it->triangles;
  }
  items.clear();

  if (scratch) {
    RenderTexture* src = scratch->a.get();
    for (size_t i = 0; i < passes.size(); ++i) {
      bool last = i + 1 == passes.size();
      // No pass reads the target it writes: three passes go from `a` to `b`, `b` to `a`, then `a`
      // to the camera's target.
      RenderTexture* dst = last ? target : (src == scratch->a.get() ? scratch->b.get() : scratch->a.get());
      device_.BeginTarget(dst);
      // The last pass returns to the camera's own target and viewport, which stay bound for the
      // after-camera steps.
      device_.SetViewport(last ? vp : RectInt(0, 0, vp.width, vp.height));
      PostPassCommand pc;
      pc.pass = passes[i];
      pc.source = src;
      pc.time = view.time;
      pc.copy_depth = last;
      device_.DrawPostPass(pc);
      src = dst;
    }
  }

  // After-camera steps draw into this camera.
  GL::BeginCamera(cam);
  scene.RunAfterCamera(cam);
  GL::EndCamera();
  Camera::SetCurrent(nullptr);
}

Image SceneRenderer::RenderToImage(Scene& scene, Camera& cam, int width, int height, bool with_alpha, bool bottom_up) {
  auto rt = std::make_shared<RenderTexture>(width, height, 24);
  // The screen's sample count gives the image the same edge smoothing as the display.
  rt->SetAntiAliasing(device_.ScreenSamples());
  std::shared_ptr<RenderTexture> old = cam.TargetTexture();
  cam.SetTargetTexture(rt);
  try {
    RenderCamera(scene, cam);
  } catch (...) {
    // The camera must not keep pointing at the temporary target when drawing throws.
    cam.SetTargetTexture(old);
    throw;
  }
  cam.SetTargetTexture(old);
  Image img = device_.ReadPixels(rt.get(), RectInt(0, 0, width, height), with_alpha, bottom_up);
  rt->Destroy();
  return img;
}

Image SceneRenderer::ReadScreen(bool with_alpha) {
  // The screen is bound first because the size calls below report on the bound target.
  device_.BeginTarget(nullptr);
  return device_.ReadPixels(nullptr, RectInt(0, 0, device_.TargetWidth(), device_.TargetHeight()), with_alpha, false);
}

}  // namespace tv
