/*
 * Makes the small UI pieces the area builders put together, and runs the folding of a side panel
 * on a narrow screen. Each helper creates its objects under the parent it is given and hands back
 * the part the caller goes on with. SidePanelFold keeps an open flag and the last known
 * narrowness; start, presses and the frame update change these, and Refresh turns them into shown
 * or hidden objects.
 */
#include "app/ui_build.h"

#include "platform/screen.h"

namespace tv::app {

Button* AddButton(Scene& scene, const std::string& name, const std::string& caption, Transform* parent) {
  return Add<Button>(scene, name, parent, caption);
}

Transform* Row(Scene& scene, const std::string& name, Transform* parent) {
  auto* p = Add<Panel>(scene, name, parent);
  p->direction = LayoutDirection::Horizontal;
  p->background = Color(0, 0, 0, 0);
  return p->Owner()->GetTransform();
}

Transform* Group(Scene& scene, const std::string& name, Transform* parent) {
  auto* p = Add<Panel>(scene, name, parent);
  p->background = Color(0, 0, 0, 0);
  return p->Owner()->GetTransform();
}

SceneObject* MakeBox(Scene& scene, Transform* parent, const std::string& name, const std::string& title) {
  SceneObject* box = Group(scene, name, parent)->Owner();
  Add<Text>(scene, "Title", box->GetTransform(), title)->bold = true;
  box->SetActive(false);
  return box;
}

SceneObject* CheckRow(Scene& scene, const std::string& name, const std::string& caption, Transform* parent,
                      Button*& button) {
  Transform* row = Row(scene, name, parent);
  button = AddButton(scene, "Toggle", caption, row);
  // The mark is an object of its own, so switching the returned object on or off leaves the button
  // in place.
  SceneObject* check = scene.CreateObject("Check", row);
  check->AddComponent<Text>("on");
  check->SetActive(false);
  return check;
}

Slider* MakeSlider(Scene& scene, const std::string& name, Transform* parent, float lo, float hi, float value,
                   bool whole) {
  auto* s = Add<Slider>(scene, name, parent);
  s->SetRange(lo, hi);
  s->SetWholeNumbers(whole);
  s->SetValueWithoutNotify(value);
  return s;
}

Transform* ButtonBar(AppContext& ctx, const std::string& fallback) {
  for (Transform* t : ctx.canvas->Children())
    if (t->Owner()->Name() == "AppBar") return t;
  SceneObject* bar = ctx.scene.CreateObject(fallback, ctx.canvas);
  auto* p = bar->AddComponent<Panel>(PanelSide::Bottom);
  p->direction = LayoutDirection::Horizontal;
  p->size = 40.0f;
  return bar->GetTransform();
}

SceneObject* CenterPanel(Scene& scene, Transform* canvas, const std::string& name, const std::string& title,
                         float width) {
  SceneObject* obj = scene.CreateObject(name, canvas);
  auto* panel = obj->AddComponent<Panel>(PanelSide::Center);
  panel->title = title;
  panel->size = width;
  obj->SetActive(false);
  return obj;
}

bool SidePanelFold::Narrow() const {
  // Pixels over UI scale give points: 1080 pixels at scale 3 are 360, narrow under the default
  // 500, while at scale 2 they are 540, wide. Exactly the minimum counts as wide.
  return static_cast<float>(Screen::Width()) / UI::Scale() < minScreenWidth;
}

void SidePanelFold::Refresh() {
  _narrow = Narrow();
  if (Panel) Panel->SetActive(!_narrow || _open);
  if (Opener) Opener->SetActive(_narrow);
  if (FoldButton) FoldButton->SetActive(_narrow);
}

void SidePanelFold::Start() {
  _shown.clear();
  // Boxes already shown at the start are noted here, so the first update doesn't take them for
  // newly opened. An empty reference counts as hidden.
  for (auto& o : OpensWith) _shown.push_back(o && o->ActiveSelf());
  Refresh();
}

// Acts on changes only, so that whoever else hides the panel (hidden-UI
// mode) keeps it hidden.
void SidePanelFold::LateUpdate() {
  bool opened = false;
  _shown.resize(OpensWith.size());
  for (size_t i = 0; i < OpensWith.size(); ++i) {
    bool shown = OpensWith[i] && OpensWith[i]->ActiveSelf();
    // Only the step from hidden to shown opens the panel. A box that merely stays shown would
    // otherwise undo every fold on the next frame.
    if (shown && !_shown[i] && _narrow && !_open) opened = true;
    _shown[i] = shown;
  }
  if (opened) _open = true;
  if (opened || Narrow() != _narrow) Refresh();
}

void SidePanelFold::ToggleOpen() {
  _open = !_open;
  Refresh();
}

void SidePanelFold::Fold() {
  _open = false;
  Refresh();
}

}  // namespace tv::app
