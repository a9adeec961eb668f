// The capture area: the photo panel (preview, crop sliders, aspect buttons,
// hashtag toggle, gallery and share) and the video panel (length, camera
// circling, record), with their buttons on the app bar. The two handlers sit
// outside the canvas, which they hide around a grab or a recording.
#include <algorithm>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/ui.h"
#include "stage/capture/capture_from_camera.h"
#include "stage/capture/screen_shot_handler.h"
#include "stage/capture/video_handler.h"

namespace tv::app {

namespace {

// Sets the caption after the slider is made, since MakeSlider takes none. It binds no callback;
// the caller does that where one is wanted.
Slider* AddSlider(Scene& scene, const char* name, Transform* parent, const char* caption, float lo, float hi,
                  float value, bool whole) {
  Slider* s = MakeSlider(scene, name, parent, lo, hi, value, whole);
  s->caption = caption;
  return s;
}

// Keeps the crop mask centred over the preview: two transparent spacers
// before it take half the free height and half the free width.
class MaskCentring final : public Component {
public:
  // Held as Refs and tested on each pass, so a missing element stops or skips its part of the
  // update.
  Ref<UIElement> preview, mask, top, left;
  void LateUpdate() override {
    // Both sizes are needed for the sums below; without either element the spacers keep the sizes
    // they last had.
    UIElement *p = preview.Get(), *m = mask.Get();
    if (!p || !m) return;
    // A 400 high preview with a 300 high mask gives a top spacer of 50, leaving 50 below the mask.
    // A mask larger than the preview would give a negative size, which is held at 0. Since this
    // runs on every LateUpdate, whatever resizes the mask or the preview need not call this class.
    if (UIElement* t = top.Get()) t->preferredHeight = std::max(0.0f, (p->preferredHeight - m->preferredHeight) / 2);
    if (UIElement* l = left.Get()) l->preferredWidth = std::max(0.0f, (p->preferredWidth - m->preferredWidth) / 2);
  }
};

// A nested group with no background, padding or spacing.
Transform* TightGroup(Scene& scene, const char* name, Transform* parent, LayoutDirection direction) {
  // MaskCentring works out its offsets from the preferred sizes alone, so padding or spacing here
  // would push the mask off centre.
  SceneObject* o = scene.CreateObject(name, parent);
  auto* g = o->AddComponent<Panel>();
  g->direction = direction;
  g->padding = 0.0f;
  g->spacing = 0.0f;
  g->background = Color(0, 0, 0, 0);
  g->blocksPointer = false;
  return o->GetTransform();
}

// An invisible image that only takes up room. The 1 by 1 size is a starting value: MaskCentring
// replaces the height of the top spacer and the width of the left one, and the other side stays at
// 1.
UIImage* Spacer(Scene& scene, const char* name, Transform* parent) {
  auto* s = Add<UIImage>(scene, name, parent);
  s->color = Color(0, 0, 0, 0);
  s->raycastTarget = false;
  s->preferredWidth = 1.0f;
  s->preferredHeight = 1.0f;
  return s;
}

// Builds the panel under the canvas, then ties it to the handler both ways: the controls are bound
// to the handler's methods, and the handler's fields receive the controls.
void BuildPhotoPanel(AppContext& ctx, Transform* bar) {
  Scene& scene = ctx.scene;
  Transform* panel = CenterPanel(scene, ctx.canvas, "PhotoPanel", "Photo", 420.0f)->GetTransform();

  auto* handler = scene.CreateObject("ScreenShotHandler")->AddComponent<ScreenShotHandler>();
  // The photo panel is a child of this canvas object, so hiding the canvas hides the panel with
  // it.
  handler->UISceneObject = ctx.canvas->Owner();
  handler->ScreenshotPanel = panel->Owner();

  auto* preview = Add<RawImage>(scene, "Preview", panel);
  Transform* maskArea = TightGroup(scene, "MaskArea", preview->GetTransform(), LayoutDirection::Vertical);
  // Creation order is layout order here: the top spacer comes before the row, and in the row the
  // left spacer comes before the mask. Swapping either pair would leave the spacer on the wrong
  // side.
  auto* top = Spacer(scene, "Top", maskArea);
  Transform* maskRow = TightGroup(scene, "MaskRow", maskArea, LayoutDirection::Horizontal);
  auto* left = Spacer(scene, "Left", maskRow);
  auto* mask = Add<UIImage>(scene, "Mask", maskRow);
  // White at a quarter opacity marks the crop area while the preview stays visible through it.
  mask->color = Color(1.0f, 1.0f, 1.0f, 0.25f);
  mask->raycastTarget = false;
  auto* centring = preview->Owner()->AddComponent<MaskCentring>();
  centring->preview = preview;
  centring->mask = mask;
  centring->top = top;
  centring->left = left;
  handler->PreviewRawImage = preview;
  handler->PreviewRect = preview;
  // This is the element whose preferred size MaskCentring reads, so a size set through MaskRect is
  // centred again at the next LateUpdate.
  handler->MaskRect = mask;

  auto* reload = Add<Button>(scene, "Reload", panel, "Reload preview");
  reload->Bind("ScreenShotHandler.ReloadPreview", handler, &ScreenShotHandler::ReloadPreview);

  // The handler sets the crop sliders' ranges to the screen at start.
  auto* w = AddSlider(scene, "Width", panel, "Width", 1, static_cast<float>(ctx.width), static_cast<float>(ctx.width),
                      false);
  auto* h = AddSlider(scene, "Height", panel, "Height", 1, static_cast<float>(ctx.height),
                      static_cast<float>(ctx.height), false);
  // Width and height share one callback; the two fields set below give the handler both values,
  // whichever slider moved.
  w->Bind("ScreenShotHandler.HandleMaskSlider", handler, &ScreenShotHandler::HandleMaskSlider);
  h->Bind("ScreenShotHandler.HandleMaskSlider", handler, &ScreenShotHandler::HandleMaskSlider);
  handler->PreviewWSlider = w;
  handler->PreviewHSlider = h;

  SceneObject* aspects = scene.CreateObject("Aspect", panel);
  auto* row = aspects->AddComponent<Panel>();
  row->direction = LayoutDirection::Horizontal;
  Add<Button>(scene, "X16Y9", aspects->GetTransform(), "16:9")
      ->Bind("ScreenShotHandler.HandleAspectButtonX16Y9", handler, &ScreenShotHandler::HandleAspectButtonX16Y9);
  Add<Button>(scene, "X1Y1", aspects->GetTransform(), "1:1")
      ->Bind("ScreenShotHandler.HandleAspectButtonX1Y1", handler, &ScreenShotHandler::HandleAspectButtonX1Y1);
  Add<Button>(scene, "X9Y16", aspects->GetTransform(), "9:16")
      ->Bind("ScreenShotHandler.HandleAspectButtonX9Y16", handler, &ScreenShotHandler::HandleAspectButtonX9Y16);

  auto* hashtag = Add<Toggle>(scene, "Hashtag", panel);
  hashtag->caption = "Add hashtag";
  hashtag->Bind("ScreenShotHandler.HandleHashtagToggle", handler, &ScreenShotHandler::HandleHashtagToggle);
  handler->HashtagToggle = hashtag;

  Add<Button>(scene, "Gallery", panel, "Save to gallery")
      ->Bind("ScreenShotHandler.Gallery", handler, &ScreenShotHandler::Gallery);
  Add<Button>(scene, "Share", panel, "Share")->Bind("ScreenShotHandler.ShareSheet", handler, &ScreenShotHandler::ShareSheet);

  // The lambdas exist because HandlePhotoPanel takes an argument. They hold a Ref by value, as the
  // buttons and the handler live in separate hierarchies; a click with the handler gone does
  // nothing.
  Ref<ScreenShotHandler> ref(handler);
  Add<Button>(scene, "Close", panel, "Close")->Bind("ScreenShotHandler.HandlePhotoPanel", [ref] {
    if (ScreenShotHandler* sh = ref.Get()) sh->HandlePhotoPanel(false);
  });
  // Opening the panel also grabs a fresh preview.
  auto* open = Add<Button>(scene, "Photo", bar, "Photo");
  open->Bind("ScreenShotHandler.HandlePhotoPanel", [ref] {
    if (ScreenShotHandler* sh = ref.Get()) sh->HandlePhotoPanel(true);
  });
  // A second callback on the same button, bound after the one that opens the panel. It relies on
  // Bind adding to the callbacks already there.
  open->Bind("ScreenShotHandler.ReloadPreview", handler, &ScreenShotHandler::ReloadPreview);
}

// Recorder and handler share one object outside the canvas, while the controls sit in the panel
// under it.
void BuildVideoPanel(AppContext& ctx, Transform* bar) {
  Scene& scene = ctx.scene;
  Transform* panel = CenterPanel(scene, ctx.canvas, "VideoPanel", "Video", 300.0f)->GetTransform();

  SceneObject* obj = scene.CreateObject("VideoHandler");
  auto* recorder = obj->AddComponent<CaptureFromCamera>();
  recorder->SetEnabled(false);  // the first recording enables it
  auto* handler = obj->AddComponent<VideoHandler>();
  handler->UISceneObject = ctx.canvas->Owner();
  handler->VideoExportPanel = panel->Owner();
  handler->ThisCaptureFromCamera = recorder;

  auto* duration = AddSlider(scene, "Duration", panel, "Length (seconds)", 1, 60, 5, true);
  // No callback is bound to the length; the handler holds the slider itself and can read the value
  // from it.
  handler->VideoDurationSlider = duration;

  auto* rotate = Add<Toggle>(scene, "AutoRotate", panel);
  rotate->caption = "Circle the camera";
  rotate->Bind("VideoHandler.HandleAutoRotateToggle", handler, &VideoHandler::HandleAutoRotateToggle);
  handler->AutoRotateToggle = rotate;

  SceneObject* area = scene.CreateObject("SpeedArea", panel);
  // Hidden at first; the handler gets the area below as AutoRotateSliderArea, so it can show the
  // speed along with the toggle.
  area->SetActive(false);
  // At the starting 30 degrees a second a full circle takes 12 seconds, so the starting length of
  // 5 seconds covers 150 degrees.
  auto* speed = AddSlider(scene, "Speed", area->GetTransform(), "Circling speed (degrees a second)", 0, 180, 30, true);
  handler->AutoRotateSlider = speed;
  handler->AutoRotateSliderArea = area;

  // The Record button runs the method called Gallery; the label follows the method, not the
  // caption.
  Add<Button>(scene, "Record", panel, "Record")->Bind("VideoHandler.Gallery", handler, &VideoHandler::Gallery);

  Ref<VideoHandler> ref(handler);
  Add<Button>(scene, "Close", panel, "Close")->Bind("VideoHandler.HandleVideoPanel", [ref] {
    if (VideoHandler* vh = ref.Get()) vh->HandleVideoPanel(false);
  });
  Add<Button>(scene, "Video", bar, "Video")->Bind("VideoHandler.HandleVideoPanel", [ref] {
    if (VideoHandler* vh = ref.Get()) vh->HandleVideoPanel(true);
  });
}

}  // namespace

// The bar has to exist first, because each panel builder adds its opening button to it; Photo is
// therefore placed before Video. Both builders dereference ctx.canvas, so it must be set before
// this call.
void BuildCapture(AppContext& ctx) {
  Transform* bar = ButtonBar(ctx, "CaptureBar");
  BuildPhotoPanel(ctx, bar);
  BuildVideoPanel(ctx, bar);
}

}  // namespace tv::app
