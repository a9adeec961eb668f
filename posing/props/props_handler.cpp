/*
 * Places props in the scene, lists them in rows and points one shared gizmo at the selected one.
 * Ready-made copies, GLB models and pictures end in InitProps, which selects the prop and fills
 * its row; lights fill a row of their own and go to SetGizmoTarget directly. Buttons and rows
 * reach the handler through AppStatic, which Awake fills. File picks finish later in a callback
 * that calls the matching load method. Taps are handled in LateUpdate by a ray against the "Props"
 * layer, so an object needs a collider on that layer to be picked that way.
 */
#include "posing/props/props_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/gallery.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/vrm/vrm_loader.h"
#include "stage/characters/app_static.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// The stage camera comes first; Camera::Main() is the fallback while no handler or no camera is
// set.
Camera* MainCamera() {
  MainCameraHandler* mc = AppStatic::MainCameraHandler.Get();
  return mc && mc->MainCamera ? mc->MainCamera.Get() : Camera::Main();
}

// A trigger box around the object's renderer, unless it has a collider.
void AddTriggerBox(SceneObject* o) {
  if (o->GetComponent<Collider>()) return;
  auto* box = o->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  // A fitted size of (1.28, 0.64, 0) becomes (1.28, 0.64, 0.02) in the next step.
  box->FitToRenderer();
  // Flat things (pictures, single quads) still catch a ray.
  box->SetSize(glm::max(box->Size(), Vector3(0.02f)));
}

// None, and a log line naming `what`, when the file is not a picture.
std::shared_ptr<Texture2D> LoadPicture(const std::string& path, const std::string& what) {
  // A std::exception from reading the file or making the texture ends here, so callers only test
  // for null.
  try {
    GalleryImage g = Gallery::LoadImageAtPath(path);
    Texture2D::Options o;
    o.mipmaps = false;
    return Texture2D::FromImage(g.image, o);
  } catch (const std::exception& e) {
    Log::Error(what + " not placed: " + path + ": " + e.what());
    return nullptr;
  }
}

void RemoveClone(SceneObject* o) {
  std::string name = o->Name();
  // The search restarts after each cut, so "Lamp(Clone)(Clone)" ends as "Lamp"; 7 is the length of
  // "(Clone)".
  for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
  o->SetName(name);
}

void DestroyObject(SceneObject* o) {
  if (o && o->GetScene()) o->GetScene()->Destroy(o);
}

PropsHandler* Handler() { return AppStatic::PropsHandler.Get(); }

}  // namespace

// ---------------------------------------------------------------- buttons and rows

void PropsButton::GenerateThisProps() {
  if (ThisTemplate)
    if (PropsHandler* h = Handler()) h->GenerateProps(ThisTemplate.Get(), IsEffect);
}

void PropsUIItem::MoveThis() {
  if (PropsHandler* h = Handler(); h && ThisGO) h->ShowGizmo(ThisGO.Get());
}

void PropsUIItem::DeleteThis() {
  // The gizmo is switched off before the prop goes away. The row comes last because this component
  // belongs to it.
  if (PropsHandler* h = Handler()) h->HideGizmo();
  DestroyObject(ThisGO.Get());
  DestroyObject(Owner());
}

void PropsUIItem::ToggleEffect() {
  // The label doubles as the state: it names what the next press does, so the play text showing
  // means start. With no label, each press plays.
  const bool play = !EffectImage || EffectImage->text == PlaySprite;
  for (auto& ps : _particleSystemList) {
    if (!ps) continue;
    if (play) ps->Play();
    else ps->Pause();
  }
  if (EffectImage) EffectImage->text = play ? PauseSprite : PlaySprite;
}

void LightPropsUIItem::InitThisItem(Light* light, SpriteRenderer* icon) {
  ThisPointLight = light;
  ThisSpriteRenderer = icon;
  icon->SetColor(light->GetColor());
  // SetValue may call back into HandleRange or HandleIntensity; the flag keeps those from writing
  // to the light while the row is being filled.
  _preventSliderSync = true;
  if (RangeSlider) RangeSlider->SetValue(light->Range());
  if (IntensitySlider) IntensitySlider->SetValue(light->Intensity());
  _preventSliderSync = false;
  if (ObjectName) ObjectName->text = light->Owner()->Name();
  if (ToggleImage) ToggleImage->text = icon->Owner()->ActiveSelf() ? HideSprite : ShowSprite;
}

void LightPropsUIItem::MoveThis() {
  if (PropsHandler* h = Handler(); h && ThisPointLight) h->ShowGizmo(ThisPointLight->Owner());
}

void LightPropsUIItem::DeleteThis() {
  if (PropsHandler* h = Handler()) h->HideGizmo();
  if (ThisPointLight) DestroyObject(ThisPointLight->Owner());
  DestroyObject(Owner());
}

void LightPropsUIItem::HandleColor() {
  if (_preventSliderSync || !ThisPointLight) return;
  // Turns a slider into a channel from 0 to 1. The fraction is cut and whole values wrap at 256,
  // so 300 becomes 44 and -1 becomes 255, before the division by 255. A missing slider counts as
  // full.
  auto channel = [](const Ref<Slider>& s) {
    if (!s) return 1.0f;
    const float v = std::trunc(s->Value());
    // The finite test is needed because casting NaN or infinity to int is undefined; fmod keeps
    // large values within the range of the cast.
    const int whole = std::isfinite(v) ? static_cast<int>(std::fmod(v, 256.0f)) : 0;
    return static_cast<float>(whole < 0 ? whole + 256 : whole) / 255.0f;
  };
  Color c(channel(RSlider), channel(GSlider), channel(BSlider), 1.0f);
  ThisPointLight->SetColor(c);
  if (ThisSpriteRenderer) ThisSpriteRenderer->SetColor(c);
}

void LightPropsUIItem::HandleRange() {
  if (!_preventSliderSync && ThisPointLight && RangeSlider) ThisPointLight->SetRange(RangeSlider->Value());
}

void LightPropsUIItem::HandleIntensity() {
  if (!_preventSliderSync && ThisPointLight && IntensitySlider) ThisPointLight->SetIntensity(IntensitySlider->Value());
}

void LightPropsUIItem::ToggleLightIcon() {
  if (!ThisSpriteRenderer) return;
  SceneObject* icon = ThisSpriteRenderer->Owner();
  // Only the icon's object is switched, and the label then names the opposite action.
  icon->SetActive(!icon->ActiveSelf());
  if (ToggleImage) ToggleImage->text = icon->ActiveSelf() ? HideSprite : ShowSprite;
}

void LightPropsUIItem::LateUpdate() {
  Camera* cam = MainCamera();
  // A point light shines alike in all directions, so this turn does not change the lighting.
  if (ThisPointLight && cam) ThisPointLight->GetTransform()->LookAt(cam->GetTransform()->Position());
}

// ---------------------------------------------------------------- handler

void PropsHandler::Awake() { AppStatic::PropsHandler = this; }

// The engine may not exist yet at this point; SetGizmoTarget tries again on each selection.
void PropsHandler::Start() { EnsureGizmo(); }

// Made once the gizmo engine is there (it may be created after this).
void PropsHandler::EnsureGizmo() {
  // Returning early also keeps the drag handlers below from being subscribed twice.
  if (_propsHandle) return;
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  _propsHandle = engine ? engine->CreateObjectUniversalGizmo() : nullptr;
  if (!_propsHandle || !_propsHandle->Gizmo()) return;
  Gizmo* g = _propsHandle->Gizmo();
  // The camera is held still for the length of a drag, so the same pointer motion does not also
  // move the view.
  g->PreDragBegin.Subscribe([](Gizmo*, int) {
    if (MainCameraHandler* mc = AppStatic::MainCameraHandler.Get()) mc->StopMainCameraMotion();
  });
  g->PostDragEnd.Subscribe([](Gizmo*, int) {
    if (MainCameraHandler* mc = AppStatic::MainCameraHandler.Get()) mc->StartMainCameraMotion();
  });
  _propsHandle->SetTransformSpace(GizmoSpace::Global);
  g->SetEnabled(false);
}

void PropsHandler::SetGizmoTarget(SceneObject* prop) {
  // Recorded before the gizmo is looked for, so Selected() and the text are right even while there
  // is no engine.
  _selected = prop;
  EnsureGizmo();
  if (!_propsHandle || !_propsHandle->Gizmo()) return;
  _propsHandle->SetTargetObject(prop);
  _propsHandle->Gizmo()->SetEnabled(prop != nullptr);
}

void PropsHandler::ShowGizmo(SceneObject* prop) { SetGizmoTarget(prop); }

void PropsHandler::HideGizmo() {
  if (_propsHandle && _propsHandle->Gizmo()) _propsHandle->Gizmo()->SetEnabled(false);
}

void PropsHandler::InitProps(SceneObject* prop, bool isEffect) {
  if (!prop) return;
  if (PropsParent) prop->GetTransform()->SetParent(PropsParent.Get(), true);
  // Selection comes before the list checks, so a prop can still be moved when no row can be made
  // for it.
  SetGizmoTarget(prop);
  if (!PropsUIItemTemplate || !PropsUIParent || !GetScene()) return;
  SceneObject* row = GetScene()->Instantiate(PropsUIItemTemplate.Get(), PropsUIParent.Get());
  row->SetActive(true);
  PropsUIItem* item = row->GetComponent<PropsUIItem>();
  if (!item) return;
  item->ThisGO = prop;
  if (item->ObjectName) item->ObjectName->text = prop->Name();
  if (item->EffectButton) item->EffectButton->SetActive(isEffect);
  if (item->EffectImage) item->EffectImage->Owner()->SetActive(isEffect);
  if (!isEffect) return;
  bool playing = false;
  for (ParticleSystem* ps : prop->GetComponentsInChildren<ParticleSystem>(true)) {
    item->_particleSystemList.emplace_back(ps);
    // playOnAwake counts as playing because a fresh copy may not have started yet; otherwise the
    // button would offer to play an effect that is about to run.
    playing |= ps->IsPlaying() || ps->settings.playOnAwake;
  }
  if (item->EffectImage) item->EffectImage->text = playing ? item->PauseSprite : item->PlaySprite;
}

void PropsHandler::GenerateProps(SceneObject* templ, bool isEffect) {
  if (!templ || !GetScene()) return;
  SceneObject* prop = GetScene()->Instantiate(templ, PropsParent.Get());
  prop->SetActive(true);
  // The name is tidied before InitProps copies it into the row.
  RemoveClone(prop);
  InitProps(prop, isEffect);
}

SceneObject* PropsHandler::TopObject(SceneObject* hit) const {
  Transform* parent = PropsParent.Get();
  // Climbs until the parent is PropsParent: a hit on a hand under a body under a model gives the
  // model. A null hit, or one outside PropsParent, gives null. With PropsParent unset, the match
  // is the topmost ancestor.
  for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
    if (t->Parent() == parent) return t->Owner();
  return nullptr;
}

void PropsHandler::LateUpdate() {
  if (SelectedText) {
    SceneObject* o = _selected.Get();
    const Vector3 p = o ? o->GetTransform()->Position() : Vector3(0.0f);
    char buf[96];
    // snprintf stops at the buffer size, so huge coordinates shorten the text instead of
    // overrunning it.
    std::snprintf(buf, sizeof buf, " (%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    SelectedText->text = o ? o->Name() + buf : "-";
  }
  // Taps select props only while no joint markers are listed, and only in the frame the press
  // begins.
  if (!AppStatic::JointHandlerList.empty() || !Input::GetMouseButtonDown(0)) return;
  // A touch is tested by its finger id; the mouse test is used when there are no touches.
  const bool over_ui = Input::TouchCount() > 0 ? InputRoute::PointerOverUI(Input::GetTouch(0).fingerId)
                                                : InputRoute::MouseOverUI();
  if (over_ui) return;
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  // A press on a gizmo handle must not reach the ray, or grabbing the handle could select another
  // prop or hide the gizmo.
  if (engine && engine->HoveredGizmo()) return;
  Camera* cam = MainCamera();
  const int layer = Layers::NameToLayer("Props");
  if (!cam || layer < 0) return;
  RaycastHit hit;
  const Ray ray = cam->ScreenPointToRay(Input::MousePosition());
  SceneObject* top = nullptr;
  // The mask has one bit set, so layer 8 gives 256 and other layers are passed over. The check for
  // a negative layer above keeps the shift valid.
  if (Physics::Raycast(ray, hit, 2147483648.0f, 1u << layer)) top = TopObject(hit.gameObject());
  if (top) ShowGizmo(top);
  else HideGizmo();
}

// ---------------------------------------------------------------- files

void PropsHandler::ImportGlb() {
  if (FilePicker::IsBusy()) return;
  // The pick ends later, when this handler may be gone, so the callback holds a Ref it can test
  // instead of a bare this.
  Ref<PropsHandler> self = this;
  FilePicker::PickFile([self](const std::string& path) {
    if (!self) return;
    if (path.empty()) {
      Log::Info("Operation cancelled");
      return;
    }
    // The picker is opened for all types, so the extension is checked here; other files are
    // dropped without a log line.
    if (fs::path(path).extension().string() != ".glb") return;
    Log::Info("Picked file: " + path);
    self->LoadGlb(path);
  }, "*/*");
}

SceneObject* PropsHandler::LoadGlb(const std::string& path) {
  if (!GetScene()) return nullptr;
  SceneObject* root = nullptr;
  try {
    GltfLoadOptions o;
    o.parent = PropsParent.Get();
    root = GltfModelLoader::Load(*GetScene(), path, o);
  } catch (const std::exception& e) {
    Log::Error("GLB prop not placed: " + path + ": " + e.what());
    return nullptr;
  }
  if (!root) return nullptr;
  const int layer = Layers::NameToLayer("Props");
  std::vector<SkinnedMeshRenderer*> skinned = root->GetComponentsInChildren<SkinnedMeshRenderer>(true);
  for (SkinnedMeshRenderer* r : skinned) {
    // The box gives the tap ray something to hit and the layer puts it within the ray's mask;
    // selection by tap needs both.
    AddTriggerBox(r->Owner());
    if (layer >= 0) r->Owner()->SetLayer(layer);
  }
  InitProps(root, false);
  return root;
}

// The member pointer decides what the picked path becomes, so both picture imports share the busy
// check and the test that the handler still exists.
void PropsHandler::PickPicture(SceneObject* (PropsHandler::*load)(const std::string&)) {
  if (Gallery::IsBusy()) return;
  Ref<PropsHandler> self = this;
  Gallery::PickImage([self, load](const std::string& path) {
    Log::Info("Image path: " + path);
    if (self && !path.empty()) (self.Get()->*load)(path);
  });
}

void PropsHandler::ImportPictureProps() { PickPicture(&PropsHandler::LoadPictureProp); }

SceneObject* PropsHandler::LoadPictureProp(const std::string& path) {
  if (!SpriteObject || !GetScene()) return nullptr;
  // Loaded before anything is created, so a bad file leaves no object behind.
  std::shared_ptr<Texture2D> tex = LoadPicture(path, "Picture prop");
  if (!tex) return nullptr;
  SceneObject* prop = GetScene()->Instantiate(SpriteObject.Get(), PropsParent.Get());
  prop->SetActive(true);
  prop->SetName(fs::path(path).filename().string());
  const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
  if (auto* sr = prop->GetComponent<SpriteRenderer>())
    sr->SetSprite(Sprite::Create(tex, Rect(0, 0, w, h), Vector2(0, 0), 100.0f));
  // The longer side comes out at 1.28 units: a 512 by 256 picture is 5.12 by 2.56 at 100 pixels
  // per unit, and the scale of 0.25 makes it 1.28 by 0.64.
  prop->GetTransform()->SetLocalScale(Vector3(128.0f / std::max(w, h)));
  // Comes after the sprite is set, because the box is fitted to the renderer.
  AddTriggerBox(prop);
  InitProps(prop, false);
  return prop;
}

void PropsHandler::GeneratePictureGround() { PickPicture(&PropsHandler::LoadPictureGround); }

SceneObject* PropsHandler::LoadPictureGround(const std::string& path) {
  if (!GetScene()) return nullptr;
  std::shared_ptr<Texture2D> tex = LoadPicture(path, "Ground picture");
  if (!tex) return nullptr;
  auto material = std::make_shared<Material>(Shaders::kDiffuse);
  material->SetTexture("_MainTex", tex);
  SceneObject* plane = GetScene()->CreateObject("Plane", PropsParent.Get());
  plane->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane());
  plane->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  InitProps(plane, false);
  return plane;
}

void PropsHandler::GenerateLightProps() {
  if (!LightPropsObject || !GetScene()) return;
  SceneObject* obj = GetScene()->Instantiate(LightPropsObject.Get(), PropsParent.Get());
  obj->SetActive(true);
  // InitThisItem shows the light's object name, so the name is tidied first.
  RemoveClone(obj);
  Light* light = obj->GetComponent<Light>();
  const auto& children = obj->GetTransform()->Children();
  // The empty test guards children[0], which would be out of range on a light without children.
  SpriteRenderer* icon = children.empty() ? nullptr : children[0]->Owner()->GetComponent<SpriteRenderer>();
  if (!LightPropsUIItemTemplate || !PropsUIParent) return;
  SceneObject* row = GetScene()->Instantiate(LightPropsUIItemTemplate.Get(), PropsUIParent.Get());
  row->SetActive(true);
  LightPropsUIItem* item = row->GetComponent<LightPropsUIItem>();
  if (!item || !light || !icon) return;
  item->InitThisItem(light, icon);
  // Lights do not pass through InitProps, so the selection it makes for other props is made here,
  // once the row is filled.
  SetGizmoTarget(obj);
}

}  // namespace tv
