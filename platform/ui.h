#pragma once
// The UI widget model: controls as components, their events, a layout that
// gives every shown element a screen rectangle, and the event system that
// turns touches into presses, drags and edits.
//
// Firing rule: setting a control's value from code raises its change event
// when the value changes (after clamping and rounding); the ...WithoutNotify
// setters never raise it. Code may set values of hidden or non-interactable
// controls (and the event fires); only input is refused there.
//
// Layout: root panels (a Panel with no Panel above it) are docked to a side
// of the screen in hierarchy order, each taking a strip of what is left
// (Center panels float over the middle and take nothing). Inside a panel the
// children stack (top to bottom, or left to right for a Horizontal panel):
//   - an object with a Panel is a nested group that stacks its own children;
//   - an object with a ScrollView is a scrolling area over its content's
//     children (a list, a grid of `columns`, or a horizontal strip);
//   - an object with a control (Button, Toggle, ...) is one item; the UI
//     elements below it (a caption Text, an icon UIImage) share its rectangle;
//   - an object with only a Text / UIImage / RawImage is one item, or, when UI
//     objects lie below it, a group drawn over it as a background;
//   - an object without UI components is transparent: its children stack in
//     its place.
// Inactive objects and disabled UI components take no room and get no
// input. Sizes are in points; UI::Scale() turns them into pixels.
// Rectangles are screen pixels from the bottom-left corner, y up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class InputFrame;
class Sprite;
class Texture;
class UIElement;
class Selectable;
class Panel;
class ScrollView;

// ---------------------------------------------------------------- events

// A control's event: bindings made with Bind are persistent (they are kept
// by copies of the control, a target component is remapped to the copy's
// counterpart, and their labels name the handler in listings); listeners
// added with AddListener live only on this control and are not copied.
// Invoke calls the bindings in order, then the listeners.
template <typename... Args>
class UIEvent {
public:
  UIEvent() = default;
  UIEvent(const UIEvent& o) : bindings_(o.bindings_) {}
  UIEvent& operator=(const UIEvent& o) {
    bindings_ = o.bindings_;
    return *this;
  }

  // A method of a scene component, called with the event's arguments.
  template <typename T, typename... P>
    requires(sizeof...(P) == sizeof...(Args) && sizeof...(Args) > 0)
  void Bind(std::string label, T* target, void (T::*method)(P...)) {
    bindings_.push_back({std::move(label), Ref<Component>(target),
                         [method](Component* c, Args... a) { (static_cast<T*>(c)->*method)(a...); }, true});
  }
  // A method without arguments (it may read the control itself).
  template <typename T>
  void Bind(std::string label, T* target, void (T::*method)()) {
    bindings_.push_back({std::move(label), Ref<Component>(target),
                         [method](Component* c, Args...) { (static_cast<T*>(c)->*method)(); }, true});
  }
  // A function; copies of the control call the same function.
  void Bind(std::string label, std::function<void(Args...)> fn) {
    bindings_.push_back({std::move(label), Ref<Component>(),
                         [fn = std::move(fn)](Component*, Args... a) { fn(a...); }, false});
  }

  EventToken AddListener(std::function<void(Args...)> fn) { return listeners_.Subscribe(std::move(fn)); }
  void RemoveListener(EventToken t) { listeners_.Unsubscribe(t); }
  void RemoveAllListeners() { listeners_.Clear(); }
  void ClearBindings() { bindings_.clear(); }
  size_t BindingCount() const { return bindings_.size(); }
  size_t ListenerCount() const { return listeners_.Count(); }

  void Invoke(Args... a) const {
    auto snapshot = bindings_;
    for (auto& b : snapshot) {
      if (b.has_target) {
        if (Component* c = b.target.Get()) b.call(c, a...);
      } else {
        b.call(nullptr, a...);
      }
    }
    listeners_.Raise(a...);
  }
  void operator()(Args... a) const { Invoke(a...); }

  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (auto& b : bindings_) out.push_back(b.label);
    return out;
  }

private:
  struct Binding {
    std::string label;
    Ref<Component> target;
    std::function<void(Component*, Args...)> call;
    bool has_target = false;
  };
  std::vector<Binding> bindings_;
  Event<Args...> listeners_;
};

// ---------------------------------------------------------------- elements

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Base of everything the UI lays out and draws.
class UIElement : public Component {
public:
  UIElement();
  UIElement(const UIElement& o);
  ~UIElement() override;

  // Layout hints in points; 0 takes the kind's default (width: the whole
  // row, or a fair share of a horizontal row).
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
  // Whether the element catches the pointer (counts as "over the UI").
  bool raycastTarget = true;

  // Where the last layout put it. Empty and not shown when it is inside an
  // inactive object, outside any panel (without a free rectangle) or the UI
  // is hidden.
  Rect ScreenRect() const { return rect_; }
  // The part of ScreenRect inside the scroll areas and panels around it.
  Rect VisibleRect() const;
  bool IsShown() const { return shown_; }
  // The control this element decorates (a Button's caption), else none.
  Selectable* DecoratedControl() const { return decorates_.Get(); }

  // Places an element that is not inside any panel (pixels). A zero-sized
  // rectangle removes it from the screen.
  void SetFreeRect(const Rect& r) { free_rect_ = r; }
  Rect FreeRect() const { return free_rect_; }

  virtual std::string_view KindName() const = 0;
  // Default height in pixels for the given width in pixels.
  virtual float DefaultHeight(float width, float scale) const;

private:
  friend class UI;
  friend struct UILayoutPass;
  Rect rect_;
  Rect clip_;
  bool shown_ = false;
  Ref<Selectable> decorates_;
  Rect free_rect_;
};

class Graphic : public UIElement {
public:
  Color color = Color::White();
};

class Text final : public Graphic {
public:
  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}
  std::string text;
  int fontSize = 16;  // points
  TextAnchor alignment = TextAnchor::MiddleLeft;
  bool bold = false;
  // The text is markup (platform/rich_text.h): bold and coloured runs.
  bool richText = false;

  std::string_view KindName() const override { return "Text"; }
  float DefaultHeight(float width, float scale) const override;
  // Lines the text takes at `width` pixels (the layout's estimate: an
  // average glyph is 0.55 em wide; words wrap).
  int LineCount(float width, float scale) const;
};

// A picture (a sprite, tinted). Named UIImage because tv::Image is the
// RGBA pixel buffer of platform/image.h.
class UIImage final : public Graphic {
public:
  std::shared_ptr<tv::Sprite> sprite;
  bool preserveAspect = true;
  std::string_view KindName() const override { return "Image"; }
  float DefaultHeight(float width, float scale) const override;
};

class RawImage final : public Graphic {
public:
  std::shared_ptr<tv::Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  std::string_view KindName() const override { return "RawImage"; }
  float DefaultHeight(float width, float scale) const override;
};

// ---------------------------------------------------------------- controls

// A control: takes presses when interactable and shown.
class Selectable : public UIElement {
public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  // Interactable, active and enabled, and no Panel above it has its
  // interactable flag off.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_ > 0; }

  // What a person's tap on it does (a click, a flip, opening the list).
  // False, with nothing done, when it is not shown or not interactable.
  bool Press();

  // The labels of the handlers its events call.
  virtual std::vector<std::string> HandlerLabels() const = 0;
  // The current value as text for listings ("-" for a button).
  virtual std::string ValueText() const = 0;

  // A caption drawn on the control when it has no Text below it.
  std::string caption;
  // The caption: the first Text below the control, else `caption`.
  std::string CaptionText() const;

protected:
  virtual void OnPress() = 0;

private:
  friend class UI;
  bool interactable_ = true;
  int pressed_ = 0;
};

class Button final : public Selectable {
public:
  Button() = default;
  explicit Button(std::string caption_text) { caption = std::move(caption_text); }
  UIEvent<> onClick;

  template <typename... A>
  void Bind(A&&... a) { onClick.Bind(std::forward<A>(a)...); }

  std::string_view KindName() const override { return "Button"; }
  float DefaultHeight(float width, float scale) const override;
  std::vector<std::string> HandlerLabels() const override { return onClick.Labels(); }
  std::string ValueText() const override;

protected:
  void OnPress() override { onClick.Invoke(); }
};

class Toggle;

// At most one toggle of a group is on; with allowSwitchOff false, a click
// cannot turn the last one off.
class ToggleGroup final : public Component {
public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}
  ~ToggleGroup() override;
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off (each raising its event when it was on).
  void SetAllTogglesOff(bool notify = true);
  // The toggles of this group's scene that belong to it, in creation order.
  std::vector<Toggle*> Toggles() const;

private:
  friend class Toggle;
  void NotifyToggleOn(Toggle* t, bool notify);
};

class Toggle final : public Selectable {
public:
  Toggle() = default;
  Toggle(const Toggle& o);
  ~Toggle() override;
  UIEvent<bool> onValueChanged;

  bool IsOn() const { return is_on_; }
  // Turning on turns the group's others off; turning the group's only "on"
  // toggle off is refused when the group does not allow it.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);

  template <typename... A>
  void Bind(A&&... a) { onValueChanged.Bind(std::forward<A>(a)...); }

  std::string_view KindName() const override { return "Toggle"; }
  float DefaultHeight(float width, float scale) const override;
  std::vector<std::string> HandlerLabels() const override { return onValueChanged.Labels(); }
  std::string ValueText() const override { return is_on_ ? "true" : "false"; }

protected:
  void OnPress() override;

private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  bool is_on_ = false;
  Ref<ToggleGroup> group_;
};

class Slider final : public Selectable {
public:
  UIEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to [min, max] and rounded when whole numbers are on.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Changing the range or the rounding re-applies them to the value (the
  // event fires when the value changes).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetRange(float lo, float hi);
  bool WholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool w);
  // 0..1 over the range (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }
  // The value at a screen x over the slider's track (the layout's rectangle).
  float ValueAtScreenX(float x) const;

  template <typename... A>
  void Bind(A&&... a) { onValueChanged.Bind(std::forward<A>(a)...); }

  std::string_view KindName() const override { return "Slider"; }
  float DefaultHeight(float width, float scale) const override;
  std::vector<std::string> HandlerLabels() const override { return onValueChanged.Labels(); }
  std::string ValueText() const override;

protected:
  void OnPress() override {}

private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_ = false;
};

class Dropdown final : public Selectable {
public:
  struct OptionData {
    std::string text;
    std::shared_ptr<tv::Sprite> image;
    OptionData() = default;
    OptionData(std::string t) : text(std::move(t)) {}
  };
  UIEvent<int> onValueChanged;

  const std::vector<OptionData>& Options() const { return options_; }
  // Replacing or clearing the options keeps the value in range without
  // raising the event.
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(std::vector<OptionData> options);
  void ClearOptions();

  int Value() const { return value_; }
  // Clamped to the options (0 with none).
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // The text of the chosen option ("" with none).
  std::string CaptionText() const;
  // Index of the option with this text, -1 when none.
  int IndexOf(std::string_view text) const;

  // The option list (opened by a press).
  bool IsExpanded() const;
  void Show();
  void Hide();

  template <typename... A>
  void Bind(A&&... a) { onValueChanged.Bind(std::forward<A>(a)...); }

  std::string_view KindName() const override { return "Dropdown"; }
  float DefaultHeight(float width, float scale) const override;
  std::vector<std::string> HandlerLabels() const override { return onValueChanged.Labels(); }
  std::string ValueText() const override;

protected:
  void OnPress() override;

private:
  void Set(int v, bool notify);
  std::vector<OptionData> options_;
  int value_ = 0;
};

class InputField final : public Selectable {
public:
  enum class ContentType {
    Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin,
  };
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: none
  bool multiLine = false;
  bool readOnly = false;
  std::string placeholder;

  const std::string& Text() const { return text_; }
  // Characters the content type refuses are dropped and the limit applies;
  // the event fires when the text changes.
  void SetText(std::string_view t) { Set(t, true); }
  void SetTextWithoutNotify(std::string_view t) { Set(t, false); }
  // True when every character of `t` is one this field takes (in place).
  bool Accepts(std::string_view t) const;

  // Editing: a press focuses the field; typing (Input::InputString),
  // Backspace, Return (end) and Escape (end, the text as it was) go to the
  // focused field. Ending raises onEndEdit with the text.
  bool IsFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  // What the user does when they type `t` over the text and confirm: the
  // text is replaced (onValueChanged when it changes), then onEndEdit.
  void SubmitText(std::string_view t);

  template <typename... A>
  void BindEndEdit(A&&... a) { onEndEdit.Bind(std::forward<A>(a)...); }
  template <typename... A>
  void BindValueChanged(A&&... a) { onValueChanged.Bind(std::forward<A>(a)...); }

  std::string_view KindName() const override { return "InputField"; }
  float DefaultHeight(float width, float scale) const override;
  std::vector<std::string> HandlerLabels() const override;
  std::string ValueText() const override;
  // The text as drawn (dots for passwords and PINs).
  std::string DisplayText() const;

protected:
  void OnPress() override { ActivateInputField(); }

private:
  friend class UI;
  void Set(std::string_view t, bool notify);
  // Appends typed text, filtered by the content type and the limit.
  void Type(std::string_view t);
  void Backspace();
  std::string Filtered(std::string_view current, std::string_view added) const;
  std::string text_;
  std::string text_at_focus_;
};

class ColorPicker final : public Selectable {
public:
  UIEvent<Color> onColorChanged;

  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { Set(c, true, true); }
  void SetColorWithoutNotify(const Color& c) { Set(c, false, true); }
  // Hue, saturation and value in 0..1 (the hue is kept while the colour is
  // grey, so dragging the saturation back brings the same hue).
  float H() const { return h_; }
  float S() const { return s_; }
  float V() const { return v_; }
  void SetHSV(float h, float s, float v);
  bool showAlpha = false;

  // The picker's parts in screen pixels (from its rectangle): the
  // saturation/value square and the hue bar to its right.
  Rect SVRect() const;
  Rect HueRect() const;
  // Applies a pointer at a screen position: in the square it sets
  // saturation and value, on the bar the hue.
  void PointerAt(const Vector2& p, bool began);

  template <typename... A>
  void Bind(A&&... a) { onColorChanged.Bind(std::forward<A>(a)...); }

  std::string_view KindName() const override { return "ColorPicker"; }
  float DefaultHeight(float width, float scale) const override;
  std::vector<std::string> HandlerLabels() const override { return onColorChanged.Labels(); }
  std::string ValueText() const override;

protected:
  void OnPress() override {}

private:
  void Set(const Color& c, bool notify, bool from_rgb);
  Color color_ = Color::White();
  float h_ = 0.0f, s_ = 0.0f, v_ = 1.0f;
  int drag_part_ = 0;  // 1 square, 2 hue
};

// ---------------------------------------------------------------- containers

enum class LayoutDirection { Vertical, Horizontal };

// A scrolling area. Its content is `content` when set, else its own
// children. Vertical lists (columns 1), grids (columns > 1; cells are
// square unless the items ask for a height) or a horizontal strip.
class ScrollView final : public UIElement {
public:
  ScrollView() = default;
  ScrollView(const ScrollView&) = default;
  bool horizontal = false;
  int columns = 1;
  float spacing = 4.0f;  // points
  Color background{0, 0, 0, 0};

  Transform* Content() const;
  void SetContent(Transform* t) { content_ = t; }
  // Scrolled distance from the start, in pixels, and its largest value in
  // the last layout.
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float px) { offset_ = px < 0 ? 0 : px; }
  float MaxScroll() const { return max_; }
  // 0 at the start, 1 at the end.
  float NormalizedPosition() const { return max_ > 0 ? offset_ / max_ : 0.0f; }
  void SetNormalizedPosition(float t) { offset_ = Mathf::Clamp01(t) * max_; }

  std::string_view KindName() const override { return "ScrollView"; }
  float DefaultHeight(float width, float scale) const override;

private:
  friend struct UILayoutPass;
  friend class UI;
  Ref<Transform> content_;
  float offset_ = 0.0f;
  float max_ = 0.0f;
};

enum class PanelSide { Left, Right, Top, Bottom, Center, Fill };

// A panel: docked to a side of the screen when it is a root panel, a group
// inside its parent panel otherwise. Its children stack in `direction`.
class Panel final : public UIElement {
public:
  Panel() = default;
  Panel(const Panel&) = default;
  explicit Panel(PanelSide s) : side(s) {}

  PanelSide side = PanelSide::Left;
  // Width (Left, Right, Center) or height (Top, Bottom) in points; 0 takes
  // 280 points for the width and the content's height for the height.
  float size = 0.0f;
  LayoutDirection direction = LayoutDirection::Vertical;
  float padding = -1.0f;  // points; -1: 8 for root panels, 0 for nested ones
  float spacing = 6.0f;   // points
  // A header line drawn at the top of a root panel (empty: none).
  std::string title;
  // Background (alpha 0: none); root panels default to a dark grey.
  Color background{0.12f, 0.12f, 0.14f, 1.0f};
  // Root panels catch the pointer over their whole rectangle.
  bool blocksPointer = true;
  // Off: no control inside it takes presses.
  bool interactable = true;

  // Root panels scroll when their content is taller than they are.
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float px) { offset_ = px < 0 ? 0 : px; }
  float MaxScroll() const { return max_; }
  bool IsRoot() const { return root_; }

  std::string_view KindName() const override { return "Panel"; }
  float DefaultHeight(float width, float scale) const override;

private:
  friend struct UILayoutPass;
  friend class UI;
  float offset_ = 0.0f;
  float max_ = 0.0f;
  bool root_ = false;
};

// ---------------------------------------------------------------- the UI

// One thing to draw, in painter's order.
struct UIDrawItem {
  enum class Role {
    PanelBackground,  // a root or nested panel, or a group's background graphic
    Element,          // a control or a graphic item
    Decoration,       // a graphic below a control, drawn on it
    Title,            // a root panel's header line (element: the panel)
    DropdownList,     // the open list of a dropdown (element: the dropdown)
  };
  UIElement* element = nullptr;
  Rect rect;
  Rect clip;
  Role role = Role::Element;
};

class UI {
public:
  // Points to pixels.
  static float Scale();
  static void SetScale(float s);
  // The scale that keeps the UI's proportions on a screen of this many
  // pixels (`pixel_ratio` pixels per window point): 1 pixel per point on a
  // 540 x 960 point portrait or a 1280 x 720 point landscape screen,
  // growing and shrinking with the screen, but never below 0.75.
  static float ScaleForScreen(int width, int height, float pixel_ratio = 1.0f);
  // Hidden: nothing is drawn, nothing takes input, nothing is over the UI.
  static bool Shown();
  static void SetShown(bool shown);

  // Lays out the current scene's UI for the current screen size. The frame
  // loop does it once per frame, before drawing; the queries below use that
  // layout (the UI as it was last drawn) and lay out again only when the
  // scene's structure, the screen size or the scale changed since.
  static void Layout();
  static void EnsureLayout();
  // Layouts made so far in this context.
  static uint64_t LayoutCount();
  // The last layout's draw list.
  static const std::vector<UIDrawItem>& DrawItems();
  // The part of the screen the docked root panels leave free (pixels): the
  // stage the user sees beside them. The whole screen while the UI is
  // hidden. Lays out first.
  static Rect StageArea();

  // True when a shown element that catches the pointer is under `pos`
  // (while a dropdown list is open, everywhere).
  static bool IsPointerOverUI(const Vector2& pos);
  // The touch with this finger id is over the UI (the input route's hit
  // test of this frame); false when no such touch.
  static bool IsPointerOverUI(int finger_id);
  // The mouse (the first touch) is over the UI, from the same hit test.
  static bool IsPointerOverUI();
  // Elements under `pos`, topmost first.
  static std::vector<UIElement*> RaycastAll(const Vector2& pos);
  // The control a tap at `pos` would press (decorations lead to their
  // control), whether interactable or not; none when no control is there.
  static Selectable* ControlAt(const Vector2& pos);

  // The input route's first two stages (platform/input_route.h): touches
  // and the wheel of this frame to controls, then keys and typed text to
  // the focused input field.
  static void TakePointerInput(InputFrame& in);
  static void TakeKeyInput(InputFrame& in);
  // Drops presses, focus and open lists (start of a run, tests).
  static void ResetInput();

  static Dropdown* ExpandedDropdown();
  // The open list's rectangle and its option rows (pixels).
  static Rect DropdownListRect();
  static Rect DropdownOptionRect(int index);
  static InputField* FocusedInputField();

  // Every control of the current scene (inactive ones too when asked), in
  // hierarchy order.
  static std::vector<Selectable*> AllControls(bool include_inactive = true);
  // A path that names exactly this object: names from the root joined by
  // '/', with "[i]" after a name that several siblings share (i counts the
  // siblings of that name from 0).
  static std::string PathOf(const SceneObject* obj);
  // The object a path names (inactive objects too), none when there is none.
  static SceneObject* FindByPath(std::string_view path);

  // Pixels a finger must move before a press in a scroll area turns into
  // scrolling (in points).
  static constexpr float kDragThreshold = 10.0f;

  // The event system's bookkeeping: drops one press of a control.
  static void Unpress(Selectable* c);
};

}  // namespace tv
