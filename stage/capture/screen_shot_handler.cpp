/*
 * Grabs the screen into a texture with the UI hidden, shows it as a preview and exports a centred
 * crop of that same texture as a PNG. Two routines drive it: one fills _previewss, the other hands
 * it to a background job, so an export takes no new picture and needs an earlier grab. Both
 * bracket their work with BeginGrab and EndGrab, whose shared counter decides when the UI goes
 * away and returns. The sliders hold the crop in screen pixels, while the mask shows it scaled to
 * the preview area. A change of screen size resets sliders, preview area and mask together.
 */
#include "stage/capture/screen_shot_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/image.h"
#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/share.h"
#include "stage/characters/app_static.h"
#include "stage/look/custom_bg.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"
#include "posing/props/props_handler.h"

namespace tv {

namespace {

int Trunc(float v) { return static_cast<int>(std::trunc(v)); }

void SetRectSize(UIElement* e, const Vector2& size) {
  if (!e) return;
  e->preferredWidth = size.x;
  e->preferredHeight = size.y;
}

}  // namespace

std::filesystem::path ScreenShotHandler::SharedImagePath() { return Files::TemporaryDir() / "sharedimg.png"; }

// Scales the screen so that its longer side becomes m and the shorter one keeps the ratio, cut to
// a whole number. For 1920 x 1080 and m = 400 the height is 1080 / 1920 * 400 = 225, giving {400,
// 225}. Equal sides return before any division, so 0 x 0 does not divide by zero.
Vector2 ScreenShotHandler::PreviewAreaSize(int w, int h, int m) {
  const float M = static_cast<float>(m);
  if (w == h) return {M, M};
  if (h < w) return {M, static_cast<float>(Trunc(static_cast<float>(h) / static_cast<float>(w) * M))};
  return {static_cast<float>(Trunc(static_cast<float>(w) / static_cast<float>(h) * M)), M};
}

ImageView ScreenShotHandler::CenterCrop(const Texture2D& source, int cropWidth, int cropHeight) {
  const int sw = source.Width();
  const int sh = source.Height();
  // std::clamp needs its lower bound not to exceed the upper one, hence the max with 1 for an
  // empty source.
  const int w = std::clamp(cropWidth, 1, std::max(sw, 1));
  const int h = std::clamp(cropHeight, 1, std::max(sh, 1));
  // Each half is rounded down separately, which keeps the rectangle inside the source for odd
  // sizes too: width 4 with crop 3 starts at 2 - 1 = 1 and ends at 4. A 1080 x 1080 crop of 1920 x
  // 1080 starts at (420, 0).
  return source.View(RectInt(sw / 2 - w / 2, sh / 2 - h / 2, w, h));
}

// The first lambda does the encoding and file work and returns a Saved; the second turns that
// result into log lines. The job shares ownership of the frame, so its pixels stay alive even if a
// newer grab replaces _previewss meanwhile.
Job ScreenShotHandler::SavePhoto(std::shared_ptr<const Texture2D> frame, int cropWidth, int cropHeight,
                                 ExportType type, std::string shareText) {
  struct Saved {
    std::string written;  // "sharedimg.png", else none
    std::string error;    // why not
    std::string saved;    // the gallery file, else none
    std::string galleryError;
  };
  const bool toGallery = type == ExportType::GALLERY;
  return Jobs::Submit(
      nullptr,
      [frame = std::move(frame), cropWidth, cropHeight, toGallery, shareText = std::move(shareText)](const CancelToken&) {
        Saved r;
        const auto path = SharedImagePath();
        std::vector<uint8_t> png;
        try {
          png = EncodePng(CenterCrop(*frame, cropWidth, cropHeight));
        } catch (const std::exception& e) {
          // Without PNG bytes neither destination can be written, so both error texts are filled
          // and both paths stay empty.
          r.error = r.galleryError = e.what();
          return r;
        }
        // Only a view of png, so png must stay alive and unchanged until the last write below.
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        try {
          Files::WriteAtomic(path, bytes);
          r.written = path.string();
        } catch (const std::exception& e) {
          r.error = e.what();
        }
        // The gallery copy is made from the bytes in memory and can succeed even when
        // sharedimg.png could not be written. Sharing passes the path of that file and is skipped
        // without it.
        if (toGallery) {
          try {
            // Name lookup before :: ignores functions, so Gallery here is the platform's, not this
            // class's method of the same name; the same goes for ShareSheet below.
            r.saved = WriteUniqueFile(Gallery::AlbumDir(kAlbum), kGalleryFileName, bytes).string();
          } catch (const std::exception& e) {
            r.galleryError = e.what();
          }
        } else if (!r.written.empty()) {
          ShareSheet::Share(path, "", "", shareText, [](ShareResult s, const std::string& target) {
            Log::Info("Share result: " + std::string(ShareResultName(s)) + ", selected app: " + target);
          });
        }
        return r;
      },
      [toGallery](Saved r) {
        if (r.written.empty()) Log::Error("Could not write sharedimg.png: " + r.error);
        if (toGallery) {
          if (r.saved.empty()) Log::Error("Gallery: cannot save " + std::string(kGalleryFileName) + ": " + r.galleryError);
          Log::Info(std::string("Media save result: ") + (r.saved.empty() ? "False " : "True ") + r.saved);
        } else if (r.written.empty()) {
          Log::Error("Share result: NotShared, selected app: ");
        }
      },
      JobOptions{"photo", "photo"});
}

// The name must stay equal to the one SavePhoto puts in its JobOptions.
void ScreenShotHandler::WaitIdle() { Jobs::WaitIdle("photo"); }

// ------------------------------------------------------------ UI handlers

void ScreenShotHandler::HandlePhotoPanel(bool isActive) {
  if (SceneObject* p = ScreenshotPanel.Get()) p->SetActive(isActive);
}

void ScreenShotHandler::ReloadPreview() { StartRoutine(GetAndSetPreviewTexture()); }

void ScreenShotHandler::HandleMaskSlider() {
  if (_preventMaskSync) return;
  Slider* ws = PreviewWSlider.Get();
  Slider* hs = PreviewHSlider.Get();
  if (!ws || !hs) return;
  const float W = static_cast<float>(Screen::Width());
  const float H = static_cast<float>(Screen::Height());
  // Converts slider values in screen pixels to preview units. On a 1920 x 1080 screen with a 400 x
  // 225 preview, a width slider at 960 gives a mask 400 * 960 / 1920 = 200 wide.
  _maskVector2 = {_previewVector2.x * ws->Value() / W, _previewVector2.y * hs->Value() / H};
  SetRectSize(MaskRect.Get(), _maskVector2);
}

void ScreenShotHandler::HandleAspectButtonX16Y9() {
  Slider* ws = PreviewWSlider.Get();
  Slider* hs = PreviewHSlider.Get();
  if (!ws || !hs) return;
  const float wmax = ws->MaxValue(), hmax = hs->MaxValue();
  // The shorter screen side is used in full and the other follows from it. A 1920 x 1080 range
  // gives 1080 / 9 * 16 = 1920 by 1080; a 1080 x 1920 range gives 1080 by 607.5, whose fraction
  // Export drops.
  if (wmax >= hmax) {
    ws->SetValue(hmax / 9 * 16);
    hs->SetValue(hmax);
  } else {
    ws->SetValue(wmax);
    hs->SetValue(wmax * 0.0625f * 9);
  }
}

void ScreenShotHandler::HandleAspectButtonX1Y1() {
  Slider* ws = PreviewWSlider.Get();
  Slider* hs = PreviewHSlider.Get();
  if (!ws || !hs) return;
  const float wmax = ws->MaxValue(), hmax = hs->MaxValue();
  const float side = wmax >= hmax ? hmax : wmax;
  ws->SetValue(side);
  hs->SetValue(side);
}

void ScreenShotHandler::HandleAspectButtonX9Y16() {
  Slider* ws = PreviewWSlider.Get();
  Slider* hs = PreviewHSlider.Get();
  if (!ws || !hs) return;
  const float wmax = ws->MaxValue(), hmax = hs->MaxValue();
  // The 16:9 case with the sides swapped: a 1920 x 1080 range asks for 607.5 by 1080, a 1080 x
  // 1920 range for 1080 by 1920.
  if (wmax >= hmax) {
    ws->SetValue(hmax * 0.0625f * 9);
    hs->SetValue(hmax);
  } else {
    ws->SetValue(wmax);
    hs->SetValue(wmax / 9 * 16);
  }
}

void ScreenShotHandler::Gallery() {
  HandlePhotoPanel(false);
  StartRoutine(TakeSS(ExportType::GALLERY));
}

void ScreenShotHandler::ShareSheet() {
  HandlePhotoPanel(false);
  StartRoutine(TakeSS(ExportType::SHARESHEET));
}

void ScreenShotHandler::HandleHashtagToggle() {
  Toggle* t = HashtagToggle.Get();
  if (!t) return;
  Prefs::SetInt(HASHTAG_TOGGLE_STATUS_KEY, t->IsOn() ? 1 : 0);
  Prefs::Save();
}

// ------------------------------------------------------------ sizes

void ScreenShotHandler::InitPreviewSlider() {
  const float W = static_cast<float>(Screen::Width());
  const float H = static_cast<float>(Screen::Height());
  // Keeps HandleMaskSlider from computing a mask while the sliders already have the new range but
  // _previewVector2 is still the old one. InitPreviewSize sets the mask afterwards.
  _preventMaskSync = true;
  if (Slider* ws = PreviewWSlider.Get()) {
    ws->SetRange(1, W);
    ws->SetValue(W);
  }
  if (Slider* hs = PreviewHSlider.Get()) {
    hs->SetRange(1, H);
    hs->SetValue(H);
  }
  _preventMaskSync = false;
  InitPreviewSize();
  // Only a visible panel gets a new grab, because each grab hides the whole UI for a moment.
  if (SceneObject* p = ScreenshotPanel.Get(); p && p->ActiveInHierarchy()) ReloadPreview();
}

void ScreenShotHandler::InitPreviewSize() {
  _previewVector2 = PreviewAreaSize(Screen::Width(), Screen::Height(), _previewAreaMaxPixel);
  // The mask starts as large as the preview, matching sliders at their maximum: the crop is the
  // whole picture.
  _maskVector2 = _previewVector2;
  SetRectSize(PreviewRect.Get(), _previewVector2);
  SetRectSize(MaskRect.Get(), _maskVector2);
}

// ------------------------------------------------------------ hiding the UI

void ScreenShotHandler::HandleUI(bool active) {
  // The background plane is touched only with the default sky; in the other case plane stays null
  // and both branches leave it alone.
  CustomBg* bg = AppStatic::IsDefaultSkybox ? AppStatic::CustomBg.Get() : nullptr;
  MeshRenderer* planeRenderer = bg ? bg->BackgroundMeshRenderer.Get() : nullptr;
  SceneObject* plane = planeRenderer ? planeRenderer->Owner() : nullptr;
  MainCameraHandler* cam = AppStatic::MainCameraHandler.Get();
  Camera* uiCamera = cam ? cam->UICamera.Get() : nullptr;
  if (cam) cam->ShowSceneGizmo(active);
  if (!active) {
    if (uiCamera) uiCamera->SetEnabled(false);
    UI::SetShown(false);  // the UI is not drawn into the grab
    if (SceneObject* ui = UISceneObject.Get()) ui->SetActive(false);
    // The character position controls and the props gizmo are only switched off; the restoring
    // branch does not bring them back.
    if (PanelSwitcher* ps = AppStatic::PanelSwitcher.Get()) ps->HandleCharPos(false);
    if (PropsHandler* props = AppStatic::PropsHandler.Get()) props->HideGizmo();
    if (plane) plane->SetActive(false);
  } else {
    if (plane) plane->SetActive(true);
    if (uiCamera) uiCamera->SetEnabled(true);
    UI::SetShown(true);
    if (SceneObject* ui = UISceneObject.Get()) ui->SetActive(true);
    if (cam) cam->PreventMainCameraMovement = false;
  }
}

// Counts overlapping grabs so that the UI is hidden once and restored once. If an export starts
// during a preview grab, the count goes 0, 1, 2, 1, 0 and the UI returns only at the last step.
void ScreenShotHandler::BeginGrab() {
  if (_grabsRunning++ == 0) HandleUI(false);
}

void ScreenShotHandler::EndGrab() {
  if (_grabsRunning > 0 && --_grabsRunning == 0) HandleUI(true);
}

void ScreenShotHandler::OnDisable() {
  // Routines end with the object's deactivation: never leave the UI hidden.
  if (_grabsRunning > 0) {
    // The ended routines will not reach their EndGrab. A leftover count would stop the next
    // BeginGrab from hiding the UI.
    _grabsRunning = 0;
    HandleUI(true);
  }
}

// ------------------------------------------------------------ routines

Routine ScreenShotHandler::GetAndSetPreviewTexture() {
  BeginGrab();
  // Lets the frame be drawn without the UI before its pixels are read.
  co_await EndOfFrame{};
  try {
    const int W = Screen::Width();
    const int H = Screen::Height();
    // A new texture for each grab, never a reused one: an export job may still be reading the
    // previous one.
    auto grab = std::make_shared<Texture2D>(W, H, AppStatic::IsDefaultSkybox ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                                            false);
    grab->ReadPixels(RectInt(0, 0, W, H), 0, 0);
    grab->Apply();
    // Assigned only once the read has succeeded, so a failed grab keeps the earlier preview. The
    // exception is caught here so that EndGrab is still reached.
    _previewss = grab;
  } catch (const PlatformError& e) {
    Log::Error(std::string("Preview grab failed: ") + e.what());
  }
  co_await EndOfFrame{};
  EndGrab();
  if (RawImage* img = PreviewRawImage.Get()) img->texture = _previewss;
}

Routine ScreenShotHandler::TakeSS(ExportType type) {
  BeginGrab();
  co_await EndOfFrame{};
  // With no preview grabbed yet there is nothing to export, and the routine just brings the UI
  // back.
  if (_previewss) {
    Export(type);
    co_await EndOfFrame{};
  }
  EndGrab();
}

void ScreenShotHandler::Export(ExportType type) {
  // The grab has the screen's size, so slider values serve directly as crop pixels. A missing
  // slider means the full side.
  const int w = PreviewWSlider ? Trunc(PreviewWSlider->Value()) : _previewss->Width();
  const int h = PreviewHSlider ? Trunc(PreviewHSlider->Value()) : _previewss->Height();
  const Toggle* t = HashtagToggle.Get();
  std::string text = type == ExportType::SHARESHEET && t && t->IsOn() ? AppStatic::AppHashTag : std::string();
  // Kept so that IsBusy can tell whether this export is still pending.
  _export = SavePhoto(_previewss, w, h, type, std::move(text));
}

// ------------------------------------------------------------ lifecycle

void ScreenShotHandler::Start() {
  _prevWindowWidth = Screen::Width();
  _prevWindowHeight = Screen::Height();
  InitPreviewSlider();
  // Without a stored choice the toggle keeps the state it has in the scene.
  if (Prefs::HasKey(HASHTAG_TOGGLE_STATUS_KEY))
    if (Toggle* t = HashtagToggle.Get()) t->SetIsOn(Prefs::GetInt(HASHTAG_TOGGLE_STATUS_KEY, 0) == 1);
}

void ScreenShotHandler::LateUpdate() {
  if (Screen::Width() != _prevWindowWidth || Screen::Height() != _prevWindowHeight) {
    InitPreviewSlider();
    _prevWindowWidth = Screen::Width();
    _prevWindowHeight = Screen::Height();
  }
}

}  // namespace tv
