#pragma once
// The background plane behind the characters: sized to the main camera's
// view at its distance, covered by the chosen picture without distorting it,
// and scaled further by a slider.
#include <memory>
#include <optional>

#include "platform/jobs.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class Camera;
class Material;
class MeshRenderer;
class Image;
class Texture;

// Height of the camera's view at `distance` in front of it: 2 x the
// orthographic size, or 2 tan(fov / 2) x distance.
float ViewHeightAt(bool orthographic, float orthographicSize, float fieldOfViewDeg, float distance);

// The plane size (width, height) that covers a view of height `viewHeight`
// on a screen of screenW x screenH pixels with a picture of texW x texH
// pixels, keeping the picture's ratio. None when any dimension is not
// positive.
std::optional<Vector2> CoverFit(float viewHeight, float screenW, float screenH, float texW, float texH);

// How far a plane centred on the camera's axis must reach, in widths and
// heights of the camera's picture, to fill the viewport around a picture
// placed on `picture` (Camera::PictureRect): (1, 1) for a centred one.
Vector2 ViewportReach(const Rect& picture);

// 0..1 colour components to 8 bits (clamped, rounded to nearest, halves to
// the even value).
Color32 ToColor32RoundEven(const Color& c);

class CustomBg final : public Component {
public:
  Ref<MeshRenderer> BackgroundMeshRenderer;
  Ref<Transform> BackgroundTransform;
  std::shared_ptr<Material> BackgroundMaterial;
  std::shared_ptr<Texture> DefaultTexture;
  Ref<Slider> BgScaleSlider;
  Ref<SceneObject> SolidColorArea;
  Ref<ColorPicker> SolidColorPicker;
  std::shared_ptr<Texture> SolidColorTexture;
  // The camera the plane fills (the scene's main camera when not set).
  Ref<Camera> MainCamera;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void AdjustPlaneToWindow();
  void ApplyCustomBg(std::shared_ptr<Texture> texture, Color32 colour);
  void HandleImgScaleSlider();
  void ResetScaleSlicer();
  void HandleSolidColorArea(bool active);
  void OnSolidColorPickerChanged();
  void SelectPhotoAndChangeBg();

  const std::shared_ptr<Material>& ApplyMaterial() const { return _applyMaterial; }
  const std::shared_ptr<Texture>& GalleryTexture() const { return _texture; }
  Vector2 FittedSize() const { return {_backgroundWidth, _backgroundHeight}; }

private:
  Camera* ViewCamera() const;
  void OnGalleryPick(const std::string& path);
  void ApplyPickedImage(const std::string& path, const Image* picked);

  std::shared_ptr<Material> _applyMaterial;
  std::shared_ptr<Texture> _texture;
  Job _pickJob;
  float _backgroundWidth = 1.0f;
  float _backgroundHeight = 1.0f;
  bool _preventFlag = false;
  int _prevWindowWidth = 0;
  int _prevWindowHeight = 0;
  float _planeToCameraDistance = 0.0f;
  float _screenRatio = 0.0f;
  float _imgRatio = 0.0f;
  Vector3 _cachedScaleVector{1.0f};
};

}  // namespace tv
