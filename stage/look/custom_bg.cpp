/*
 * Sizes a textured plane so that its picture covers the camera's view undistorted, and changes the
 * picture or colour on it. Preset, solid colour and gallery choices meet in ApplyCustomBg, which
 * sets the material and refits the plane. AdjustPlaneToWindow measures the view, CoverFit turns it
 * into a size, and HandleImgScaleSlider writes that size times the slider's factor. A gallery pick
 * first passes through a job that decodes the image. Until Awake has made the material, no fit
 * takes place.
 */
#include "stage/look/custom_bg.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/gallery.h"
#include "platform/image.h"
#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/screen.h"
#include "stage/characters/app_static.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

float ViewHeightAt(bool orthographic, float orthographicSize, float fieldOfViewDeg, float distance) {
  if (orthographic) return 2.0f * orthographicSize;
  // Half the angle gives half the height, hence the factor 2. A field of view of 60 degrees at
  // distance 10 gives 2 * 0.577 * 10, about 11.5.
  return 2.0f * std::tan(fieldOfViewDeg * 0.5f * kDeg2Rad) * distance;
}

std::optional<Vector2> CoverFit(float viewHeight, float screenW, float screenH, float texW, float texH) {
  // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
  if (!(screenW > 0) || !(screenH > 0) || !(texW > 0) || !(texH > 0)) return std::nullopt;
  float sr = screenW / screenH;
  float ir = texW / texH;
  // A screen wider than the picture is matched on width, and the height overflows; otherwise
  // height is matched and width overflows. For a view height of 10 on a 1920x1080 screen, a square
  // picture becomes 17.8 by 17.8 and a 2:1 picture 20 by 10.
  if (sr > ir) return Vector2(sr * viewHeight, sr * viewHeight / ir);
  return Vector2(viewHeight * ir, viewHeight);
}

Vector2 ViewportReach(const Rect& picture) {
  if (!(picture.width > 0) || !(picture.height > 0)) return Vector2(1.0f);
  // ox and oy are the offsets of the picture's centre from the screen's, in half screens. The
  // result is how many times the picture's own size a plane centred on it needs to reach the
  // farthest screen edge. With x 0 and width 0.5, ox is -0.5 and the reach 1.5 / 0.5 = 3; a
  // full-screen picture gives 1.
  float ox = 2.0f * picture.x + picture.width - 1.0f, oy = 2.0f * picture.y + picture.height - 1.0f;
  return Vector2((1.0f + std::fabs(ox)) / picture.width, (1.0f + std::fabs(oy)) / picture.height);
}

Color32 ToColor32RoundEven(const Color& c) {
  auto to8 = [](float v) {
    // In the default rounding mode nearbyint sends halves to the even neighbour: 126.5 becomes 126
    // and 127.5 becomes 128.
    float x = std::nearbyint(Mathf::Clamp01(v) * 255.0f);
    return static_cast<uint8_t>(x);
  };
  return Color32(to8(c.r), to8(c.g), to8(c.b), to8(c.a));
}

void CustomBg::Awake() {
  AppStatic::CustomBg = this;
  std::shared_ptr<Shader> shader = BackgroundMaterial ? BackgroundMaterial->GetShader() : Shader::Find(Shaders::kBackground);
  if (shader) {
    // A new material built from the shader alone, so that later texture and colour changes do not
    // write into BackgroundMaterial.
    _applyMaterial = std::make_shared<Material>(shader);
    _applyMaterial->SetMainTexture(DefaultTexture);
    if (MeshRenderer* r = BackgroundMeshRenderer.Get()) r->SetSharedMaterial(_applyMaterial);
  }
  if (auto* cam = GetScene()->FindObjectOfType<MainCameraHandler>(true)) {
    // The camera handler keeps this callback, so it holds a Ref and checks it at each call rather
    // than relying on this component still being there.
    Ref<CustomBg> self = this;
    cam->AdjustPlaneToWindow = [self] {
      if (self) self->AdjustPlaneToWindow();
    };
  }
}

void CustomBg::Start() {
  _prevWindowWidth = Screen::Width();
  _prevWindowHeight = Screen::Height();
  AdjustPlaneToWindow();
}

void CustomBg::LateUpdate() {
  // The size is compared every frame, but the plane is refitted only when the window has changed.
  if (Screen::Width() == _prevWindowWidth && Screen::Height() == _prevWindowHeight) return;
  AdjustPlaneToWindow();
  _prevWindowWidth = Screen::Width();
  _prevWindowHeight = Screen::Height();
}

Camera* CustomBg::ViewCamera() const { return MainCamera ? MainCamera.Get() : Camera::Main(); }

void CustomBg::AdjustPlaneToWindow() {
  Camera* cam = ViewCamera();
  Transform* plane = BackgroundTransform.Get();
  if (!cam || !plane || !_applyMaterial) return;
  // Distance matters only to a perspective view; ViewHeightAt ignores it for an orthographic
  // camera.
  if (!cam->Orthographic())
    _planeToCameraDistance = Vec3::Distance(plane->Position(), cam->GetTransform()->Position());
  float h = ViewHeightAt(cam->Orthographic(), cam->OrthographicSize(), cam->FieldOfView(), _planeToCameraDistance);
  std::shared_ptr<Texture> tex = _applyMaterial->MainTexture();
  float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  // A picture the user chose fits the camera's picture, so that a photo
  // shows it as the screen does there; a gradient or a colour reaches to
  // the screen's edges around an off-centre picture.
  if (!_texture || tex != _texture) {
    Vector2 reach = ViewportReach(cam->PictureRect());
    // CoverFit derives the view's width as h * sw / sh. Scaling h and sh by reach.y and sw by
    // reach.x thus widens the view by exactly reach.x and heightens it by reach.y.
    h *= reach.y;
    sw *= reach.x;
    sh *= reach.y;
  }
  float tw = tex ? static_cast<float>(tex->Width()) : 0.0f, th = tex ? static_cast<float>(tex->Height()) : 0.0f;
  std::optional<Vector2> fit = CoverFit(h, sw, sh, tw, th);
  if (!fit) return;  // nothing sensible to fit to (no picture, or a zero size)
  _screenRatio = sw / sh;
  _imgRatio = tw / th;
  _backgroundWidth = fit->x;
  _backgroundHeight = fit->y;
  _cachedScaleVector = Vector3(fit->x, fit->y, 1.0f);
  // The scale is written through the slider's handler, so a window resize keeps the zoom the user
  // has set.
  HandleImgScaleSlider();
}

void CustomBg::HandleImgScaleSlider() {
  if (_preventFlag) return;
  float s = BgScaleSlider ? BgScaleSlider->Value() : 1.0f;
  if (Transform* plane = BackgroundTransform.Get())
    plane->SetLocalScale(Vector3(_backgroundWidth * s, _backgroundHeight * s, 1.0f));
}

void CustomBg::ApplyCustomBg(std::shared_ptr<Texture> texture, Color32 colour) {
  if (BgScaleSlider) {
    // Resetting the slider may call HandleImgScaleSlider, which would scale the plane with the
    // previous picture's size. The flag makes that call do nothing, and the refit at the end
    // writes the scale instead.
    _preventFlag = true;
    BgScaleSlider->SetValue(1.0f);
    _preventFlag = false;
  }
  if (_applyMaterial) {
    _applyMaterial->SetTexture("_MainTex", std::move(texture));
    _applyMaterial->SetColor("_Color", colour.ToColor());
  }
  if (BgScaleSlider) BgScaleSlider->Owner()->SetActive(true);
  // Must follow the texture change, because the fit reads the picture's proportions from the
  // material.
  AdjustPlaneToWindow();
}

void CustomBg::ResetScaleSlicer() {
  if (BgScaleSlider) BgScaleSlider->SetValue(1.0f);
}

void CustomBg::HandleSolidColorArea(bool active) {
  if (SolidColorArea) SolidColorArea->SetActive(active);
}

void CustomBg::OnSolidColorPickerChanged() {
  AppStatic::IsDefaultSkybox = false;
  Color c = SolidColorPicker ? SolidColorPicker->GetColor() : Color::White();
  // A solid colour is an ordinary background: SolidColorTexture tinted with the picked colour, or
  // with white when there is no picker.
  ApplyCustomBg(SolidColorTexture, ToColor32RoundEven(c));
}

void CustomBg::SelectPhotoAndChangeBg() {
  if (Gallery::IsBusy()) return;
  Ref<CustomBg> self = this;
  Permission p = Gallery::PickImage(
      [self](const std::string& path) {
        if (CustomBg* bg = self.Get()) bg->OnGalleryPick(path);
      },
      "", "image/*");
  Log::Info("Permission result: " + std::string(PermissionName(p)));
}

// Backgrounds fill the screen: a picture larger than the screen needs (and
// than this) is scaled down as it is read.
constexpr int kMinBackgroundSide = 2048;

// The size limit is the larger of 2048 and the screen's longer side, capped by what the device
// takes. With a device limit of 8192, a 1920x1080 screen gives 2048 and a 3840x2160 screen 3840.
// An empty path leaves the background as it is.
void CustomBg::OnGalleryPick(const std::string& path) {
  Log::Info("Image path: " + path);
  if (path.empty()) return;
  // The picture is read and decoded on the worker pool (a slow or odd file
  // never holds up the frames), scaled down to what the screen needs as it
  // is decoded; the latest pick wins.
  const int fit = std::min(Texture::MaxSize(), std::max({kMinBackgroundSide, Screen::Width(), Screen::Height()}));
  // Cancelled before the new job is submitted, so that an earlier, slower pick does not replace a
  // later one.
  _pickJob.Cancel();
  _pickJob = Jobs::Submit(
      this,
      [path, fit](const CancelToken&) -> std::optional<Image> {
        // A failed load is logged and becomes an empty result, which reaches ApplyPickedImage as
        // null.
        try {
          ImageLoadOptions load;
          load.readable = false;
          load.mipmaps = true;
          load.linear = false;
          load.max_size = fit;
          return Gallery::LoadImageAtPath(path, load).image;
        } catch (const std::exception& e) {
          Log::Error(e.what());
          return std::nullopt;
        }
      },
      [this, path](std::optional<Image> picked) { ApplyPickedImage(path, picked ? &*picked : nullptr); },
      {.kind = "background"});
}

void CustomBg::ApplyPickedImage(const std::string& path, const Image* picked) {
  std::shared_ptr<Texture2D> tex;
  if (picked) {
    try {
      Texture2D::Options options;
      options.mipmaps = true;
      options.linear = false;
      options.readable = false;
      // A picture larger than the device takes is scaled down to fit.
      options.max_size = Texture::MaxSize();
      tex = Texture2D::FromImage(*picked, options);
    } catch (const std::exception&) {
      tex = nullptr;
    }
  }
  // Returning before any member is touched keeps the current background after a failed load.
  if (!tex) {
    Log::Error("Couldn't load texture from " + path);
    return;
  }
  std::shared_ptr<Texture> previous = std::move(_texture);
  // Set before ApplyCustomBg, because AdjustPlaneToWindow compares the material's texture with
  // _texture to recognise a user's picture. The old texture is held in previous and destroyed only
  // once the material has the new one.
  _texture = tex;
  ApplyCustomBg(_texture, AppStatic::WhiteColor);
  AppStatic::IsDefaultSkybox = false;
  // The picture it replaces is no longer shown anywhere.
  if (previous && previous != _texture) previous->Destroy();
}

}  // namespace tv
