#pragma once
// The photo panel's handler: grabs a preview of the stage with the UI hidden,
// lets the user choose a crop (width and height sliders, three aspect
// buttons, a mask over the preview) and exports the centred crop as a PNG to
// the gallery or the share sheet, with the app's hashtag as the share text
// when the hashtag toggle is on.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/jobs.h"
#include "platform/render/texture.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

enum class ExportType { GALLERY = 0, SHARESHEET = 1 };

class ScreenShotHandler final : public Component {
public:
  // Set in the scene. The handler's own object must not be under UISceneObject.
  Ref<SceneObject> UISceneObject;
  Ref<SceneObject> ScreenshotPanel;
  Ref<Slider> PreviewWSlider;
  Ref<Slider> PreviewHSlider;
  Ref<RawImage> PreviewRawImage;
  Ref<UIElement> PreviewRect;
  Ref<UIElement> MaskRect;
  Ref<Toggle> HashtagToggle;

  const std::string HASHTAG_TOGGLE_STATUS_KEY = "HASHTAG_TOGGLE_STATUS_KEY";

  // UI handlers.
  void HandlePhotoPanel(bool isActive);
  void ReloadPreview();
  void HandleMaskSlider();
  void HandleAspectButtonX16Y9();
  void HandleAspectButtonX1Y1();
  void HandleAspectButtonX9Y16();
  void Gallery();
  void ShareSheet();
  void HandleHashtagToggle();

  void InitPreviewSlider();
  void InitPreviewSize();
  // Hides (false) or restores (true) the UI around a grab.
  void HandleUI(bool active);

  // The centred w x h crop of `source`, read in place (rows from the top).
  // The crop is clamped to the source (and to at least 1 x 1), so it never
  // reads outside it.
  static ImageView CenterCrop(const Texture2D& source, int cropWidth, int cropHeight);
  // Encodes the centred crop of `frame` once, on the job pool, into
  // "sharedimg.png", and saves those bytes as a new file in the gallery
  // album or shares the file (with `shareText`). The outcome is logged on
  // the main thread; `frame` must not change meanwhile (grabs make new ones).
  static Job SavePhoto(std::shared_ptr<const Texture2D> frame, int cropWidth, int cropHeight, ExportType type,
                       std::string shareText = {});
  // Blocks until every photo save started so far has written its files (the
  // outcome is still queued on the main thread).
  static void WaitIdle();
  // Preview area size for a screen (the long side is `maxPixel`).
  static Vector2 PreviewAreaSize(int screenWidth, int screenHeight, int maxPixel = 400);

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // The last preview grab (none before the first).
  const std::shared_ptr<Texture2D>& PreviewTexture() const { return _previewss; }
  Vector2 PreviewSize() const { return _previewVector2; }
  Vector2 MaskSize() const { return _maskVector2; }
  // A grab (the UI is hidden) or an export is under way.
  bool IsBusy() const { return _grabsRunning > 0 || _export.Pending(); }
  // "sharedimg.png" in the app's temporary folder.
  static std::filesystem::path SharedImagePath();

  static constexpr const char* kAlbum = "Gallery/TLV";
  static constexpr const char* kGalleryFileName = "tolvane.png";

private:
  Routine GetAndSetPreviewTexture();
  Routine TakeSS(ExportType type);
  void Export(ExportType type);
  void BeginGrab();
  void EndGrab();

  int _previewAreaMaxPixel = 400;
  std::shared_ptr<Texture2D> _previewss;
  Job _export;
  Vector2 _previewVector2{0, 0};
  Vector2 _maskVector2{0, 0};
  bool _preventMaskSync = false;
  int _prevWindowWidth = 0;
  int _prevWindowHeight = 0;
  int _grabsRunning = 0;
};

}  // namespace tv
