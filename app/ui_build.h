#pragma once
// Steps the area builders share: an object carrying a component, a button,
// rows and groups without a background, a box with a title, a slider with
// its range, the app bar's row of area buttons and a hidden panel in the
// middle of the screen.
#include <string>
#include <utility>
#include <vector>

#include "app/app_scene.h"
#include "platform/ui.h"

namespace tv::app {

// A new object `name` under `parent` with a T made from `args`.
template <typename T, typename... A>
T* Add(Scene& scene, const std::string& name, Transform* parent, A&&... args) {
  return scene.CreateObject(name, parent)->AddComponent<T>(std::forward<A>(args)...);
}

Button* AddButton(Scene& scene, const std::string& name, const std::string& caption, Transform* parent);

// A panel without background laying its children out side by side.
Transform* Row(Scene& scene, const std::string& name, Transform* parent);

// A panel without background laying its children out one under another.
Transform* Group(Scene& scene, const std::string& name, Transform* parent);

// A box for the panel shell's boxes group: a group under `parent` with a
// bold title line, hidden until opened.
SceneObject* MakeBox(Scene& scene, Transform* parent, const std::string& name, const std::string& title);

// A slider over [lo, hi] (whole numbers only when `whole`) showing `value`
// without notifying anyone; bind it afterwards.
Slider* MakeSlider(Scene& scene, const std::string& name, Transform* parent, float lo, float hi, float value,
                   bool whole = false);

// A row with a button and a check mark "Check" beside it (shown means on),
// hidden at first; `button` learns the button.
SceneObject* CheckRow(Scene& scene, const std::string& name, const std::string& caption, Transform* parent,
                      Button*& button);

// The app bar's row of area buttons, or, when there is none, a bottom bar
// named `fallback` of the caller's own.
Transform* ButtonBar(AppContext& ctx, const std::string& fallback);

// A titled panel `width` wide in the middle of the screen, hidden until
// opened.
SceneObject* CenterPanel(Scene& scene, Transform* canvas, const std::string& name, const std::string& title,
                         float width);

// A side panel that folds away on a narrow screen. Below `minScreenWidth`
// points the panel hides and its opener (a button on another panel) shows;
// the opener brings the panel back until its fold button (inside it) or the
// opener again hides it, and the panel also comes back whenever one of
// `OpensWith` is shown (a tool box opened from elsewhere). On a wide screen
// the panel always shows and the opener and fold button are hidden. It
// sits on an object that stays active (the canvas).
class SidePanelFold final : public Component {
public:
  Ref<SceneObject> Panel;
  Ref<SceneObject> Opener;
  Ref<SceneObject> FoldButton;
  std::vector<Ref<SceneObject>> OpensWith;
  float minScreenWidth = 500.0f;

  void Start() override;
  // Shows or hides the panel, opener and fold button for the screen as it is.
  void Refresh();
  void LateUpdate() override;
  // The opener's press: shows the folded panel, or folds it again.
  void ToggleOpen();
  void Fold();
  bool Narrow() const;
  bool IsOpen() const { return _open; }

private:
  bool _open = false;
  bool _narrow = false;
  std::vector<bool> _shown;  // OpensWith as seen last frame
};

}  // namespace tv::app
