#pragma once
// Props beside the characters: copies of ready-made objects and particle
// effects, GLB models, pictures (standing or laid on the ground) and point
// lights, each with a row in the props list, selected by a tap or through
// its row and moved, turned and scaled with one universal gizmo.
#include <string>
#include <vector>

#include "platform/render/light.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class ObjectTransformGizmo;

// A button that places a copy of its template.
class PropsButton final : public Component {
public:
  Ref<SceneObject> ThisTemplate;
  bool IsEffect = false;
  void GenerateThisProps();
};

// The row of a prop.
class PropsUIItem final : public Component {
public:
  Ref<Text> ObjectName;
  Ref<SceneObject> ThisGO;
  std::string PlaySprite = "Play";
  std::string PauseSprite = "Pause";
  Ref<SceneObject> EffectButton;  // shown for effects only
  Ref<Text> EffectImage;          // the effect button's icon

  void MoveThis();
  void DeleteThis();
  void ToggleEffect();
  const std::vector<Ref<ParticleSystem>>& ParticleSystems() const { return _particleSystemList; }

private:
  friend class PropsHandler;
  std::vector<Ref<ParticleSystem>> _particleSystemList;
};

// The row of a light: colour, range and intensity, and its icon shown or
// hidden. Late in each frame it turns the light (and so its icon) to the
// camera.
class LightPropsUIItem final : public Component {
public:
  Ref<Light> ThisPointLight;
  Ref<SpriteRenderer> ThisSpriteRenderer;
  Ref<Slider> RSlider, GSlider, BSlider, RangeSlider, IntensitySlider;
  Ref<Text> ObjectName;
  std::string ShowSprite = "Show";
  std::string HideSprite = "Hide";
  Ref<Text> ToggleImage;

  void InitThisItem(Light* light, SpriteRenderer* icon);
  void MoveThis();
  void DeleteThis();
  void HandleColor();
  void HandleRange();
  void HandleIntensity();
  void ToggleLightIcon();
  void LateUpdate() override;

private:
  bool _preventSliderSync = false;
};

class PropsHandler final : public Component {
public:
  Ref<Transform> PropsParent;
  Ref<Transform> PropsUIParent;
  Ref<SceneObject> PropsUIItemTemplate;
  Ref<SceneObject> SpriteObject;       // an object with a SpriteRenderer
  Ref<SceneObject> LightPropsObject;   // a point light; its first child carries the icon
  Ref<SceneObject> LightPropsUIItemTemplate;
  // Shows the prop the gizmo works on and where it stands ("-" for none).
  Ref<Text> SelectedText;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void GenerateProps(SceneObject* templ, bool isEffect);
  void ImportGlb();
  void ImportPictureProps();
  void GeneratePictureGround();
  void GenerateLightProps();
  void InitProps(SceneObject* prop, bool isEffect);
  void ShowGizmo(SceneObject* prop);
  // Disables the props gizmo; the selected prop stays its target.
  void HideGizmo();

  // The steps after a pick: a GLB model, a picture, a ground picture.
  // Nothing is placed (and why is logged) when the file does not load.
  SceneObject* LoadGlb(const std::string& path);
  SceneObject* LoadPictureProp(const std::string& path);
  SceneObject* LoadPictureGround(const std::string& path);

  ObjectTransformGizmo* PropsGizmo() const { return _propsHandle; }
  // The prop the gizmo works on (none before the first).
  SceneObject* Selected() const { return _selected.Get(); }
  // The prop object a tapped collider belongs to: its ancestor directly
  // under PropsParent.
  SceneObject* TopObject(SceneObject* hit) const;

private:
  void SetGizmoTarget(SceneObject* prop);
  void PickPicture(SceneObject* (PropsHandler::*load)(const std::string&));
  void EnsureGizmo();
  ObjectTransformGizmo* _propsHandle = nullptr;
  Ref<SceneObject> _selected;
};

}  // namespace tv
