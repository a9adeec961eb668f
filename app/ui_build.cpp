#include "app/ui_build.h"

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

}  // namespace tv::app
