/*
 * Lays out the current scene's UI into a flat draw list, back to front, and turns touches, the
 * wheel and keys into presses, drags, scrolling and text edits. State that outlives a call sits in
 * one UIState per platform context, fetched through St(). Hit tests call EnsureLayout first, which
 * runs UILayoutPass again when the scene, screen size, scale or visibility changed; the pass
 * stores rectangle, clip and shown flag in the elements. RaycastAll then reads the draw list from
 * its end, and ControlAt, ScrollerAt and TakePointerInput build on that order. Rectangles are in
 * pixels with y growing upward, so stacks are filled from yMax down.
 */
#include "platform/ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/app_services.h"
#include "platform/context.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/rich_text.h"
#include "platform/screen.h"

namespace tv {

namespace {

// ---------------------------------------------------------------- shared UI state

struct FingerState {
  // Touch id followed by this entry. TakePointerInput sets it back to -1 when the touch ends, and
  // erases such entries once its loop over the touches is done.
  int finger = -1;
  Ref<Selectable> control;    // pressed control (interactable at the press)
  Ref<UIElement> scroller;    // ScrollView or root Panel under the press
  // Where the touch began. The drag threshold is measured from here and not from the previous
  // frame, so a slow drag still turns into scrolling.
  Vector2 start{0.0f};
  // Stays set until the finger lifts, so a drag that returns to its starting control does not
  // press it.
  bool scrolling = false;
  bool dragging_value = false;  // a slider or colour picker follows the finger
  // The default -2 means that no list was open at the press, which leaves -1 free for a press
  // beside the list.
  int list_option = -2;         // press on the open dropdown list: option index, -1 outside
};

// Reached through St(). The Ref members can come back null from Get(), so callers test them at
// every use.
struct UIState {
  float scale = 1.0f;
  bool shown = true;
  std::vector<UIDrawItem> draw;
  Rect stage_area;
  // A single reference, so opening one dropdown replaces another that was open.
  Ref<Dropdown> expanded;
  Ref<InputField> focused;
  std::vector<FingerState> fingers;
  // What the last layout was made for; a query on a scene whose structure,
  // size or scale changed since lays out again.
  struct LayoutKey {
    uint64_t scene = 0;
    // The default key cannot equal one from KeyNow, since its scale is 0 while SetScale keeps the
    // real one above 0.1. The first EnsureLayout therefore runs a layout.
    uint64_t version = UINT64_MAX;
    int width = 0, height = 0;
    float scale = 0.0f;
    bool shown = false;
    bool operator==(const LayoutKey&) const = default;
  } layout_key;
  uint64_t layouts = 0;
};

// A change that moves none of these values goes unnoticed by EnsureLayout and needs a direct call
// to Layout. Without a scene, id and version are both 0.
UIState::LayoutKey KeyNow(const UIState& st) {
  Scene* scene = Scene::Current();
  return {scene ? scene->Id() : 0, scene ? scene->StructureVersion() : 0, Screen::Width(), Screen::Height(),
          st.scale, st.shown};
}

UIState& St() { return PlatformContext::Current().Get<UIState>(); }

// Says nothing about whether the object is active. Callers test ActiveSelf or ActiveInHierarchy
// themselves before they descend or lay out.
bool Usable(const Component* c) { return c && c->Enabled() && c->Owner() && !c->Owner()->IsDestroyPending(); }

std::string FormatFloat(float v) {
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float,
  // independent of the locale: 0.1f gives "0.1".
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Disjoint or merely touching rectangles give a zero size and not a negative one, so Empty holds
  // for the result and later clipping stays well formed.
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect::MinMax(x0, y0, x1, y1);
}

bool Empty(const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

// UTF-8 code points of `s` (invalid bytes dropped).
std::vector<std::string> CodePoints(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xE2 shifted right by 4 is 0xE, so three
    // bytes. A continuation byte in lead position matches nothing and gets 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string is handled like a bad lead byte: one byte is
    // skipped and decoding resumes at the next, so the loop advances in every case.
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) ok = false;
    if (!ok) {
      ++i;
      continue;
    }
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

size_t CodePointCount(std::string_view s) { return CodePoints(s).size(); }

// Words written in plain Latin letters never break inside; words of other
// scripts may break between any two characters.
bool IsLatinWord(std::string_view w) {
  // One byte of 0x80 or more is enough to make the whole word breakable, so a word with an
  // accented letter counts as another script. An empty word counts as Latin.
  for (char c : w)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The widest Latin word of `text` at `px` pixels per line, by the layout's
// estimate: an average glyph is 0.55 em.
float WidestWord(std::string_view text, float px) {
  size_t widest = 0, start = 0;
  // Running one step past the last character closes the final word, which has no separator after
  // it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
      std::string_view w = text.substr(start, i - start);
      // Bytes can stand for characters here because a Latin word is pure ASCII. For "Save as" at
      // 16 pixels the widest word has 4 letters, giving 4 * 0.55 * 16 = 35.2.
      if (IsLatinWord(w)) widest = std::max(widest, w.size());
      start = i + 1;
    }
  }
  return static_cast<float>(widest) * 0.55f * px;
}

// Every object of the scene below `roots` in hierarchy order.
void Walk(Transform* t, const std::function<void(SceneObject*)>& fn) {
  // The parent is visited before its children. Run relies on this: a free control is emitted
  // before free elements nested in it.
  fn(t->Owner());
  for (Transform* c : t->Children()) Walk(c, fn);
}

void WalkScene(Scene* scene, const std::function<void(SceneObject*)>& fn) {
  if (!scene) return;
  for (SceneObject* r : scene->RootObjects()) Walk(r->GetTransform(), fn);
}

template <typename T>
T* UsableComponent(const SceneObject* o) {
  // With several matching components on one object, the first usable one in component order wins.
  for (auto& c : o->Components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && Usable(t)) return t;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- layout

struct UILayoutPass {
  float s = 1.0f;
  // Refers to the draw list inside UIState, so the pass fills the shared list directly.
  std::vector<UIDrawItem>& draw;
  std::vector<UIDrawItem> center_draw;  // Center panels are drawn last
  // PlaceRoot turns this on while it lays out one Center panel, so everything nested in that panel
  // lands in center_draw through Emit.
  bool to_center = false;
  Rect free_area;  // what the docked root panels left

  UILayoutPass(float scale, std::vector<UIDrawItem>& out) : s(scale), draw(out) {}

  // Records the result twice: in the element, for queries such as VisibleRect, and in the draw
  // list, whose order decides both painting and hit testing.
  void Emit(UIElement* e, const Rect& r, const Rect& clip, UIDrawItem::Role role) {
    e->rect_ = r;
    e->clip_ = clip;
    e->shown_ = true;
    (to_center ? center_draw : draw).push_back({e, r, clip, role});
  }

  // An object's role in a stack.
  enum class Kind { Transparent, Panel, Scroll, Control, Graphic, GraphicGroup };

  // Objects without UI of their own are searched through, so an element several empty levels down
  // still makes its ancestor a group.
  static bool HasUIBelow(const SceneObject* o) {
    for (Transform* c : o->GetTransform()->Children()) {
      SceneObject* co = c->Owner();
      if (!co->ActiveSelf() || co->IsDestroyPending()) continue;
      if (UsableComponent<UIElement>(co) || HasUIBelow(co)) return true;
    }
    return false;
  }

  static Kind KindOf(const SceneObject* o) {
    // The order of the tests matters. Panel, ScrollView and Selectable are UIElements too, so the
    // general test has to come last; an object with both a Panel and a control stacks as a panel.
    if (UsableComponent<Panel>(o)) return Kind::Panel;
    if (UsableComponent<ScrollView>(o)) return Kind::Scroll;
    if (UsableComponent<Selectable>(o)) return Kind::Control;
    if (UsableComponent<UIElement>(o)) return HasUIBelow(o) ? Kind::GraphicGroup : Kind::Graphic;
    return Kind::Transparent;
  }

  // The objects that stack as items inside `t` (transparent objects are
  // replaced by their children).
  static void Items(Transform* t, std::vector<SceneObject*>& out) {
    for (Transform* c : t->Children()) {
      SceneObject* o = c->Owner();
      if (!o->ActiveSelf() || o->IsDestroyPending()) continue;
      // Descending right here keeps hierarchy order, so children of a transparent object take its
      // place between its siblings.
      if (KindOf(o) == Kind::Transparent) Items(c, out);
      else out.push_back(o);
    }
  }

  // The element that gives an item its size hints.
  static UIElement* MainElement(const SceneObject* o) {
    // Follows KindOf, so size hints come from the same component that decided the kind. Other
    // elements on the object do not influence its size in a stack.
    switch (KindOf(o)) {
      case Kind::Panel: return UsableComponent<Panel>(o);
      case Kind::Scroll: return UsableComponent<ScrollView>(o);
      case Kind::Control: return UsableComponent<Selectable>(o);
      case Kind::Graphic:
      case Kind::GraphicGroup: return UsableComponent<UIElement>(o);
      default: return nullptr;
    }
  }

  // A negative padding asks for the default: 8 units for a root panel, 0 for a nested one. Since
  // root_ decides this, Run has to set it before the panel is measured.
  float Padding(const Panel* p) const { return (p->padding >= 0 ? p->padding : (p->root_ ? 8.0f : 0.0f)) * s; }

  // The narrowest an item can be without breaking a word of its text (by
  // the layout's glyph estimate, allowing the painter to draw a little
  // smaller).
  float MinWidth(const SceneObject* o) const {
    UIElement* e = MainElement(o);
    if (!e) return 0.0f;
    // An explicit width is taken as it is, even where the text would need more.
    if (e->preferredWidth > 0) return e->preferredWidth * s;
    auto words = [&](std::string_view text, float points) { return 0.9f * WidestWord(text, points * s); };
    switch (KindOf(o)) {
      case Kind::Control:
        // The constant is room beside the text. At scale 1 the caption "Save" needs 0.9 * 35.2 +
        // 14 = 45.68 pixels.
        if (auto* b = dynamic_cast<Button*>(e)) return words(b->CaptionText(), 16.0f) + 14.0f * s;
        if (auto* t = dynamic_cast<Toggle*>(e)) return words(t->CaptionText(), 16.0f) + 46.0f * s;
        if (auto* d = dynamic_cast<Dropdown*>(e)) {
          float w = 0.0f;
          // All options count, not just the chosen one, so picking another option cannot change
          // where the row breaks.
          for (const auto& opt : d->Options()) w = std::max(w, words(opt.text, 16.0f));
          return w + 44.0f * s;
        }
        if (dynamic_cast<Slider*>(e)) return 96.0f * s;
        if (dynamic_cast<ColorPicker*>(e)) return 120.0f * s;
        return 64.0f * s;
      case Kind::Graphic:
        if (auto* t = dynamic_cast<Text*>(e)) return words(t->text, static_cast<float>(t->fontSize));
        return 24.0f * s;
      case Kind::Scroll: return 64.0f * s;
      case Kind::Panel:
      case Kind::GraphicGroup: {
        std::vector<SceneObject*> items;
        Items(o->GetTransform(), items);
        float w = 0.0f;
        // The widest single item decides, for horizontal panels as well, since their rows can
        // break down to one item per line.
        for (auto* it : items) w = std::max(w, MinWidth(it));
        auto* p = UsableComponent<Panel>(o);
        return w + (p ? 2 * Padding(p) : 0.0f);
      }
      default: return 0.0f;
    }
  }

  // A horizontal stack breaks into lines where its items would get less
  // than their narrowest widths; each line shares out its own width.
  struct RowLine {
    // Half-open range into the full item list. The widths start at 0 for the line's first item,
    // hence the index k - begin where they are read.
    size_t begin = 0, end = 0;
    std::vector<float> widths;
  };
  // Whether items [i, j) fit on one line of `width`.
  bool LineFits(const std::vector<SceneObject*>& items, size_t i, size_t j, float width, float spacing) const {
    // Flexible items get equal shares, so each must be as wide as the neediest. With 100 fixed,
    // two flexible items needing 60 and 90 and a spacing of 10, the line takes 100 + 2 * 90 + 20 =
    // 300. The range must not be empty, or j - i - 1 wraps around.
    float fixed = 0.0f, widest_flex = 0.0f;
    int flex = 0;
    for (size_t k = i; k < j; ++k) {
      UIElement* e = MainElement(items[k]);
      if (e && e->preferredWidth > 0) {
        fixed += e->preferredWidth * s;
      } else {
        ++flex;
        widest_flex = std::max(widest_flex, MinWidth(items[k]));
      }
    }
    return fixed + static_cast<float>(flex) * widest_flex + spacing * static_cast<float>(j - i - 1) <= width;
  }

  std::vector<RowLine> RowLines(const std::vector<SceneObject*>& items, float width, float spacing) const {
    // As few lines as greedy filling needs, then as even as they fit.
    std::vector<size_t> breaks = {0};
    for (size_t i = 0; i < items.size();) {
      // A line takes its first item without a test, so an item wider than the line still gets
      // placed and the loop moves on.
      size_t j = i + 1;
      while (j < items.size() && LineFits(items, i, j + 1, width, spacing)) ++j;
      breaks.push_back(j);
      i = j;
    }
    size_t n = breaks.size() - 1;
    if (n > 1) {
      std::vector<size_t> even = {0};
      // Spreads the items over the same number of lines. Five items that greedy filling splits 4
      // and 1 get the breaks 0, 2, 5, so 2 and 3.
      for (size_t l = 1; l <= n; ++l) even.push_back(items.size() * l / n);
      bool fits = true;
      // One line that is empty or too narrow for its items rejects the even split, and the greedy
      // breaks stay. The emptiness test comes first because LineFits needs at least one item.
      for (size_t l = 0; l < n && fits; ++l) fits = even[l + 1] > even[l] && LineFits(items, even[l], even[l + 1], width, spacing);
      if (fits) breaks = even;
    }
    std::vector<RowLine> lines;
    for (size_t l = 0; l + 1 < breaks.size(); ++l) {
      RowLine line;
      line.begin = breaks[l];
      line.end = breaks[l + 1];
      std::vector<SceneObject*> part(items.begin() + static_cast<long>(line.begin), items.begin() + static_cast<long>(line.end));
      line.widths = RowWidths(part, width, spacing);
      lines.push_back(std::move(line));
    }
    return lines;
  }

  float LineHeight(const std::vector<SceneObject*>& items, const RowLine& line) {
    float h = 0.0f;
    // Height depends on width, since text wraps, so the widths must already be shared out.
    for (size_t k = line.begin; k < line.end; ++k) h = std::max(h, ItemHeight(items[k], line.widths[k - line.begin]));
    return h;
  }

  // Height of a stack of `items` at `width` pixels.
  float StackHeight(const std::vector<SceneObject*>& items, float width, bool horizontal, float spacing) {
    if (items.empty()) return 0.0f;
    if (horizontal) {
      // Uses the same line breaking as PlaceStack. At an equal width the measured height therefore
      // belongs to the lines that get placed.
      std::vector<RowLine> lines = RowLines(items, width, spacing);
      float h = spacing * static_cast<float>(lines.size() - 1);
      for (const RowLine& line : lines) h += LineHeight(items, line);
      return h;
    }
    float h = 0.0f;
    // Each item is measured at the width it will really receive, which is below the stack's width
    // when it has a preferred width.
    for (auto* o : items) h += ItemHeight(o, ItemWidth(o, width));
    return h + spacing * static_cast<float>(items.size() - 1);
  }

  float ItemWidth(const SceneObject* o, float width) const {
    UIElement* e = MainElement(o);
    // In a vertical stack a preferred width is cut to the stack, whereas RowWidths leaves it
    // uncut.
    if (e && e->preferredWidth > 0) return std::min(e->preferredWidth * s, width);
    return width;
  }

  std::vector<float> RowWidths(const std::vector<SceneObject*>& items, float width, float spacing) const {
    std::vector<float> w(items.size(), 0.0f);
    float avail = width - spacing * static_cast<float>(items.size() - 1);
    float fixed = 0.0f;
    int flex = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      UIElement* e = MainElement(items[i]);
      if (e && e->preferredWidth > 0) {
        w[i] = e->preferredWidth * s;
        fixed += w[i];
      } else {
        ++flex;
      }
    }
    // With width 300, spacing 10 and three items of which one is fixed at 80, avail is 280 and the
    // other two get 100 each. Fixed items that use up the line leave a share of 0, not a negative
    // one.
    float share = flex > 0 ? std::max(0.0f, (avail - fixed) / static_cast<float>(flex)) : 0.0f;
    // A width of 0 marks a flexible item, because fixed ones were entered with a positive width
    // above.
    for (size_t i = 0; i < items.size(); ++i)
      if (w[i] == 0.0f) w[i] = share;
    return w;
  }

  // Calls ItemHeight through StackHeight, so measuring recurses down nested panels and groups.
  float GroupHeight(const SceneObject* o, float width) {
    std::vector<SceneObject*> items;
    Items(o->GetTransform(), items);
    if (auto* p = UsableComponent<Panel>(o)) {
      float pad = Padding(p);
      return StackHeight(items, std::max(0.0f, width - 2 * pad), p->direction == LayoutDirection::Horizontal,
                         p->spacing * s) + 2 * pad;
    }
    // Direction and spacing must stay equal to those in the GraphicGroup case of Place, or the
    // children would not match the height measured here.
    return StackHeight(items, width, false, 6.0f * s);
  }

  float ItemHeight(const SceneObject* o, float width) {
    UIElement* e = MainElement(o);
    if (!e) return 0.0f;
    // Order of precedence: the item's preferred height, then a nested panel's size, then the
    // measured content or the element's default.
    if (e->preferredHeight > 0) return e->preferredHeight * s;
    switch (KindOf(o)) {
      case Kind::Panel: {
        auto* p = static_cast<Panel*>(e);
        if (p->size > 0) return p->size * s;  // nested panels: a height
        return GroupHeight(o, width);
      }
      // The group's own graphic lies behind its children, so the item is as tall as the larger of
      // the two.
      case Kind::GraphicGroup: return std::max(GroupHeight(o, width), e->DefaultHeight(width, s));
      default: return e->DefaultHeight(width, s);
    }
  }

  // Lays out one item in `r`.
  void Place(SceneObject* o, const Rect& r, const Rect& clip) {
    switch (KindOf(o)) {
      case Kind::Panel: {
        auto* p = UsableComponent<Panel>(o);
        // The panel goes into the list ahead of its children, so they are drawn over it and hit
        // before it.
        Emit(p, r, clip, UIDrawItem::Role::PanelBackground);
        PlaceGroupChildren(o, r, Intersect(r, clip), Padding(p), p->direction == LayoutDirection::Horizontal,
                           p->spacing * s, 0.0f);
        for (auto& c : o->Components())
          if (auto* g = dynamic_cast<UIElement*>(c.get()); g && g != p && Usable(g))
            Emit(g, r, clip, UIDrawItem::Role::PanelBackground);
        break;
      }
      case Kind::Scroll: PlaceScroll(o, r, clip); break;
      case Kind::Control: {
        auto* ctl = UsableComponent<Selectable>(o);
        Emit(ctl, r, clip, UIDrawItem::Role::Element);
        std::vector<UIElement*> decorations;
        // The control was emitted just before, so whatever is collected here is drawn on top of
        // it.
        Decorations(o, ctl, true, decorations);
        Decorate(decorations, ctl, r, clip);
        break;
      }
      case Kind::Graphic: {
        // All usable elements of the object share one rectangle, with later components on top.
        for (auto& c : o->Components())
          if (auto* g = dynamic_cast<UIElement*>(c.get()); g && Usable(g)) Emit(g, r, clip, UIDrawItem::Role::Element);
        break;
      }
      case Kind::GraphicGroup: {
        // The group's own elements come before PlaceGroupChildren for the sake of the draw order:
        // the children have to lie above them.
        for (auto& c : o->Components())
          if (auto* g = dynamic_cast<UIElement*>(c.get()); g && Usable(g))
            Emit(g, r, clip, UIDrawItem::Role::PanelBackground);
        PlaceGroupChildren(o, r, Intersect(r, clip), 0.0f, false, 6.0f * s, 0.0f);
        break;
      }
      case Kind::Transparent: break;
    }
  }

  // The UI below a control (`o`'s other elements when `self`) decorates it.
  static void Decorations(SceneObject* o, Selectable* ctl, bool self, std::vector<UIElement*>& out) {
    for (auto& c : o->Components()) {
      auto* g = dynamic_cast<UIElement*>(c.get());
      if (!g || g == ctl || !Usable(g)) continue;
      // A second control on the control's own object is left out. Controls on child objects are
      // kept and become decorations, so a press on them goes to the outer control.
      if (self && dynamic_cast<Selectable*>(g)) continue;
      out.push_back(g);
    }
    for (Transform* t : o->GetTransform()->Children()) {
      SceneObject* co = t->Owner();
      // An inactive child hides its whole subtree, as Items does for stacks.
      if (!co->ActiveSelf() || co->IsDestroyPending()) continue;
      Decorations(co, ctl, false, out);
    }
  }

  // Decorations share the control's rectangle, except icons (pictures that
  // ask for a width): they stand at its leading edge, one after another,
  // and the other decorations take what is right of them.
  void Decorate(const std::vector<UIElement*>& decorations, Selectable* ctl, const Rect& r, const Rect& clip) {
    auto is_icon = [](UIElement* g) {
      return g->preferredWidth > 0 && (dynamic_cast<UIImage*>(g) || dynamic_cast<RawImage*>(g));
    };
    // At scale 1, a control at x 100 with width 200 and one icon of width 24 puts the icon at 108
    // to 132. The rest starts at 140 and is 160 wide.
    float gap = 8.0f * s, x = r.x + gap;
    bool icons = false;
    for (UIElement* g : decorations) {
      if (!is_icon(g)) continue;
      float w = std::min(g->preferredWidth * s, std::max(0.0f, r.xMax() - x));
      // An icon without a preferred height is square; in either case it is no taller than the
      // control and is centred vertically.
      float h = std::min(g->preferredHeight > 0 ? g->preferredHeight * s : w, r.height);
      // ControlAt follows this link to turn a hit on the decoration into a hit on the control.
      g->decorates_ = ctl;
      Emit(g, Rect(x, r.center().y - h * 0.5f, w, h), clip, UIDrawItem::Role::Decoration);
      x += w + gap;
      icons = true;
    }
    // Without icons the other decorations get the full rectangle, with no gap at the left.
    Rect rest = icons ? Rect(x, r.y, std::max(0.0f, r.xMax() - x), r.height) : r;
    for (UIElement* g : decorations) {
      if (is_icon(g)) continue;
      g->decorates_ = ctl;
      Emit(g, rest, clip, UIDrawItem::Role::Decoration);
    }
  }

  // Stacks the items below `o` inside `r` (less padding), scrolled by `offset`.
  // Returns the content's extent along the stack.
  float PlaceGroupChildren(SceneObject* o, const Rect& r, const Rect& clip, float pad, bool horizontal,
                           float spacing, float offset) {
    std::vector<SceneObject*> items;
    Items(o->GetTransform(), items);
    // Padding larger than the rectangle leaves a size of 0, so the stack below works with no
    // negative extent.
    Rect inner(r.x + pad, r.y + pad, std::max(0.0f, r.width - 2 * pad), std::max(0.0f, r.height - 2 * pad));
    return PlaceStack(items, inner, clip, horizontal, spacing, offset);
  }

  float PlaceStack(const std::vector<SceneObject*>& items, const Rect& inner, const Rect& clip, bool horizontal,
                   float spacing, float offset) {
    if (items.empty()) return 0.0f;
    if (horizontal) {
      // Lines share the height in proportion to their own heights (one
      // line takes all of it).
      std::vector<RowLine> lines = RowLines(items, inner.width, spacing);
      std::vector<float> heights;
      float natural = 0.0f;
      // emplace_back returns the stored height, so one statement fills the list and the sum.
      for (const RowLine& line : lines) natural += heights.emplace_back(LineHeight(items, line));
      float room = std::max(0.0f, inner.height - spacing * static_cast<float>(lines.size() - 1));
      float top = inner.yMax();
      for (size_t l = 0; l < lines.size(); ++l) {
        // With 120 pixels of room, lines of natural height 40 and 20 get 80 and 40. When all
        // natural heights are 0 the room is split evenly, which avoids a division by zero.
        float h = lines.size() == 1 || natural <= 0 ? room / static_cast<float>(lines.size()) : room * heights[l] / natural;
        float x = inner.x;
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
          float w = lines[l].widths[k - lines[l].begin];
          Place(items[k], Rect(x, top - h, w, h), clip);
          x += w + spacing;
        }
        top -= h + spacing;
      }
      // Horizontal stacks are fitted into the height they are given, so they report exactly that
      // and have nothing to scroll.
      return inner.height;
    }
    // A positive offset lifts the whole stack, which brings lower items into view.
    float top = inner.yMax() + offset;
    float used = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
      float w = ItemWidth(items[i], inner.width);
      float h = ItemHeight(items[i], w);
      Place(items[i], Rect(inner.x, top - h, w, h), clip);
      top -= h + spacing;
      // Spacing counts between items but not after the last one, matching StackHeight.
      used += h + (i + 1 < items.size() ? spacing : 0.0f);
    }
    return used;
  }

  // Size of a grid row: square cells unless an item asks for a height.
  float GridRowHeight(const std::vector<SceneObject*>& items, size_t i, int cols, float cw) const {
    float rowh = 0.0f;
    // The tallest cell sets the height of the row, and the last row may hold fewer items than
    // there are columns.
    for (size_t k = i; k < std::min(items.size(), i + static_cast<size_t>(cols)); ++k) {
      UIElement* e = MainElement(items[k]);
      rowh = std::max(rowh, e && e->preferredHeight > 0 ? e->preferredHeight * s : cw);
    }
    return rowh;
  }
  // A strip cell: square unless the item asks for a width.
  float StripWidth(const SceneObject* o, float height) const {
    UIElement* e = MainElement(o);
    // The strip's height stands in for a missing width, so the same value must be passed when
    // measuring and when placing.
    return e && e->preferredWidth > 0 ? e->preferredWidth * s : height;
  }

  float ScrollExtent(const ScrollView* sv, const std::vector<SceneObject*>& items, const Rect& r, float gap) {
    if (items.empty()) return 0.0f;
    // The branches here mirror those in PlaceScroll: strip, grid, plain stack. A change in one
    // needs the same change in the other, or the end of the content cannot be reached or is
    // overshot.
    float extent = gap * static_cast<float>(items.size() - 1);
    if (sv->horizontal) {
      for (auto* it : items) extent += StripWidth(it, r.height);
      return extent;
    }
    if (sv->columns > 1) {
      int cols = sv->columns;
      // Three columns in 320 pixels with a gap of 10 give cells of (320 - 20) / 3 = 100.
      float cw = std::max(0.0f, (r.width - gap * static_cast<float>(cols - 1)) / static_cast<float>(cols));
      // Rounds up so that a partly filled row counts: 7 items in 3 columns make (7 + 2) / 3 = 3
      // rows.
      size_t rows = (items.size() + cols - 1) / cols;
      extent = gap * static_cast<float>(rows - 1);
      for (size_t i = 0; i < items.size(); i += static_cast<size_t>(cols)) extent += GridRowHeight(items, i, cols, cw);
      return extent;
    }
    return StackHeight(items, r.width, false, gap);
  }

  void PlaceScroll(SceneObject* o, const Rect& r, const Rect& clip) {
    auto* sv = UsableComponent<ScrollView>(o);
    Emit(sv, r, clip, UIDrawItem::Role::PanelBackground);
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<UIElement*>(c.get()); g && g != sv && Usable(g))
        Emit(g, r, clip, UIDrawItem::Role::PanelBackground);
    Transform* content = sv->Content();
    // Reset before the early return below, so a view whose content is missing or inactive reports
    // nothing to scroll.
    sv->max_ = 0.0f;
    if (!content || (content != o->GetTransform() && !content->Owner()->ActiveInHierarchy())) return;
    std::vector<SceneObject*> items;
    Items(content, items);
    // Items are placed and emitted even when they are scrolled out of view. This clip is what
    // keeps them from being hit there.
    Rect view_clip = Intersect(r, clip);
    float gap = sv->spacing * s;
    float view_extent = sv->horizontal ? r.width : r.height;
    sv->max_ = std::max(0.0f, ScrollExtent(sv, items, r, gap) - view_extent);
    // Content may have shrunk since the last pass, so the offset is pulled back to the new end.
    sv->offset_ = std::min(sv->offset_, sv->max_);
    float offset = sv->offset_;
    if (sv->horizontal) {
      // Scrolling a strip forward moves its content to the left.
      float x = r.x - offset;
      for (auto* it : items) {
        float w = StripWidth(it, r.height);
        Place(it, Rect(x, r.y, w, r.height), view_clip);
        x += w + gap;
      }
    } else if (sv->columns > 1) {
      int cols = sv->columns;
      float cw = std::max(0.0f, (r.width - gap * static_cast<float>(cols - 1)) / static_cast<float>(cols));
      float top = r.yMax() + offset;
      for (size_t i = 0; i < items.size(); i += static_cast<size_t>(cols)) {
        float rowh = GridRowHeight(items, i, cols, cw);
        for (size_t k = i; k < std::min(items.size(), i + static_cast<size_t>(cols)); ++k)
          Place(items[k], Rect(r.x + static_cast<float>(k - i) * (cw + gap), top - rowh, cw, rowh), view_clip);
        top -= rowh + gap;
      }
    } else {
      PlaceStack(items, r, view_clip, false, gap, offset);
    }
  }

  // A root panel: docked into what is left of `avail`.
  void PlaceRoot(Panel* p, Rect& avail, const Rect& screen) {
    // Space is cut from avail as panels are placed, so hierarchy order decides who gets the outer
    // edges: a Top panel before a Left one spans the full width, after it just the remainder.
    SceneObject* o = p->Owner();
    float pad = Padding(p);
    float title_h = p->title.empty() ? 0.0f : 28.0f * s;
    bool horizontal = p->direction == LayoutDirection::Horizontal;
    auto content_height = [&](float width) {
      std::vector<SceneObject*> items;
      Items(o->GetTransform(), items);
      return StackHeight(items, std::max(0.0f, width - 2 * pad), horizontal, p->spacing * s) + 2 * pad + title_h;
    };
    // A horizontal bar of a fixed height takes one such height per line
    // its items break into.
    auto bar_height = [&](float width) {
      // For size 48, padding 8, spacing 6, no title and scale 1, one line has 48 - 16 = 32 pixels.
      // Two lines then make 2 * 32 + 6 + 16 = 86.
      float h = p->size * s;
      if (!horizontal) return h;
      std::vector<SceneObject*> items;
      Items(o->GetTransform(), items);
      if (items.empty()) return h;
      size_t n = RowLines(items, std::max(0.0f, width - 2 * pad), p->spacing * s).size();
      if (n <= 1) return h;
      float line = std::max(0.0f, h - 2 * pad - title_h);
      return static_cast<float>(n) * line + static_cast<float>(n - 1) * p->spacing * s + 2 * pad + title_h;
    };
    Rect r;
    // Used by Left, Right and Center. A size of 0 or less means the default of 280 units.
    float width = (p->size > 0 ? p->size : 280.0f) * s;
    switch (p->side) {
      case PanelSide::Left:
        width = std::min(width, avail.width);
        r = Rect(avail.x, avail.y, width, avail.height);
        avail.x += width;
        avail.width -= width;
        break;
      case PanelSide::Right:
        width = std::min(width, avail.width);
        r = Rect(avail.xMax() - width, avail.y, width, avail.height);
        avail.width -= width;
        break;
      case PanelSide::Top: {
        // A given size makes a bar of that height, or a multiple when its items wrap. Otherwise
        // the content decides; either way the bar takes no more than the space left.
        float h = std::min(p->size > 0 ? bar_height(avail.width) : content_height(avail.width), avail.height);
        r = Rect(avail.x, avail.yMax() - h, avail.width, h);
        avail.height -= h;
        break;
      }
      case PanelSide::Bottom: {
        float h = std::min(p->size > 0 ? bar_height(avail.width) : content_height(avail.width), avail.height);
        r = Rect(avail.x, avail.y, avail.width, h);
        avail.y += h;
        avail.height -= h;
        break;
      }
      // Sized against the whole screen and leaving avail alone, so a Center panel takes nothing
      // from docked panels or the stage.
      case PanelSide::Center: {
        width = std::min(width, screen.width);
        float h = std::min(content_height(width), screen.height);
        r = Rect(screen.x + (screen.width - width) * 0.5f, screen.y + (screen.height - h) * 0.5f, width, h);
        break;
      }
      case PanelSide::Fill:
        r = avail;
        // Nothing remains for panels docked later. Run has therefore noted the stage area before
        // it places the first Fill panel.
        avail = Rect(avail.x, avail.y, 0, 0);
        break;
    }
    // Contents are derived from the rounded rectangle, while avail was reduced by the unrounded
    // size.
    r = Rect(std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height));
    // Must be set before the first Emit for this panel and cleared at the end, or later root
    // panels would land in the wrong list.
    to_center = p->side == PanelSide::Center;
    Emit(p, r, screen, UIDrawItem::Role::PanelBackground);
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<UIElement*>(c.get()); g && g != p && Usable(g))
        Emit(g, r, screen, UIDrawItem::Role::PanelBackground);
    // Pushed directly and not through Emit, which would overwrite the panel's own rectangle with
    // that of its title strip.
    if (title_h > 0) (to_center ? center_draw : draw).push_back({p, Rect(r.x, r.yMax() - title_h, r.width, title_h), r, UIDrawItem::Role::Title});
    Rect body(r.x, r.y, r.width, std::max(0.0f, r.height - title_h));
    Rect clip = Intersect(body, screen);
    std::vector<SceneObject*> items;
    Items(o->GetTransform(), items);
    Rect inner(body.x + pad, body.y + pad, std::max(0.0f, body.width - 2 * pad), std::max(0.0f, body.height - 2 * pad));
    // A horizontal root panel passes an extent of 0, so its scroll range is empty.
    float extent = horizontal ? 0.0f : StackHeight(items, inner.width, false, p->spacing * s);
    p->max_ = std::max(0.0f, extent - inner.height);
    // Keeps the scroll position within reach after the content shrinks or the panel grows.
    if (p->offset_ > p->max_) p->offset_ = p->max_;
    PlaceStack(items, inner, clip, horizontal, p->spacing * s, p->offset_);
    to_center = false;
  }

  void Run(Scene* scene, float w, float h) {
    draw.clear();
    std::vector<UIElement*> all = scene ? scene->FindObjectsOfType<UIElement>(true) : std::vector<UIElement*>{};
    // Everything is cleared first, so elements that this pass does not reach report no rectangle,
    // are not shown and decorate nothing.
    for (UIElement* e : all) {
      e->rect_ = Rect();
      e->clip_ = Rect();
      e->shown_ = false;
      e->decorates_.Reset();
      if (auto* p = dynamic_cast<Panel*>(e)) p->root_ = false;
    }
    Rect screen(0, 0, w, h);
    free_area = screen;
    // With the UI hidden, the draw list stays empty and the stage covers the whole screen.
    if (!St().shown || !scene) return;
    // Root panels and free elements in hierarchy order.
    std::vector<Panel*> roots;
    std::vector<UIElement*> free;
    WalkScene(scene, [&](SceneObject* o) {
      if (!o->ActiveInHierarchy() || o->IsDestroyPending()) return;
      Panel* p = UsableComponent<Panel>(o);
      Transform* parent = o->GetTransform()->Parent();
      bool under_panel = false;
      // The whole chain of parents is searched, since objects without UI may stand between an
      // element and its panel.
      for (Transform* t = parent; t; t = t->Parent())
        if (UsableComponent<Panel>(t->Owner())) under_panel = true;
      if (p && !under_panel) {
        p->root_ = true;
        roots.push_back(p);
      } else if (!p && !under_panel) {
        // Outside panels an element takes part only if it was given a rectangle of its own.
        // Elements below a panel are skipped here because that panel stacks them.
        for (auto& c : o->Components())
          if (auto* e = dynamic_cast<UIElement*>(c.get()); e && Usable(e) && !Empty(e->free_rect_)) free.push_back(e);
      }
    });
    // The stage is what is left before a Fill panel (which lies over it).
    Rect avail = screen;
    bool filled = false;
    for (Panel* p : roots) {
      if (p->side == PanelSide::Fill && !filled) {
        free_area = avail;
        filled = true;
      }
      PlaceRoot(p, avail, screen);
    }
    if (!filled) free_area = avail;
    // Panels that leave less than a pixel would give an unusable stage, so it falls back to the
    // full screen.
    if (free_area.width < 1.0f || free_area.height < 1.0f) free_area = screen;
    for (UIElement* e : free) {
      // A free element below a free control was already emitted as that control's decoration;
      // emitting it again would undo its placement.
      if (e->shown_) continue;
      Emit(e, e->free_rect_, screen, UIDrawItem::Role::Element);
      if (auto* ctl = dynamic_cast<Selectable*>(e)) {
        std::vector<UIElement*> decorations;
        for (Transform* t : e->Owner()->GetTransform()->Children())
          if (t->Owner()->ActiveSelf() && !t->Owner()->IsDestroyPending()) Decorations(t->Owner(), ctl, false, decorations);
        Decorate(decorations, ctl, e->free_rect_, screen);
      }
    }
    // Center panels come after docked panels and free elements, so they cover both and are hit
    // before them.
    draw.insert(draw.end(), center_draw.begin(), center_draw.end());
    // Handled last for two reasons: the list's rectangle depends on where this pass put the
    // dropdown, and the list has to lie above everything else.
    if (Dropdown* d = St().expanded.Get()) {
      if (d->IsShown() && d->IsInteractable() && !d->Options().empty()) {
        draw.push_back({d, UI::DropdownListRect(), screen, UIDrawItem::Role::DropdownList});
      } else {
        St().expanded.Reset();
      }
    }
  }
};

// ---------------------------------------------------------------- elements

UIElement::UIElement() = default;
// Layout results are left out of the copy: rectangle, clip, shown flag and decorated control
// belong to the original, and a layout has to run before the copy is shown.
UIElement::UIElement(const UIElement& o)
    : Component(o), preferredWidth(o.preferredWidth), preferredHeight(o.preferredHeight),
      raycastTarget(o.raycastTarget), free_rect_(o.free_rect_) {}
UIElement::~UIElement() = default;

Rect UIElement::VisibleRect() const { return shown_ ? Intersect(rect_, clip_) : Rect(); }

float UIElement::DefaultHeight(float, float scale) const { return 32.0f * scale; }

int Text::LineCount(float width, float scale) const {
  float em = static_cast<float>(fontSize) * scale;
  float glyph = 0.55f * em;
  // Font size 16 at scale 1 gives 8.8 pixels per glyph, so 100 pixels hold 11 characters. At least
  // one is assumed, which also keeps the wrapping loop below finite.
  int per_line = std::max(1, static_cast<int>(width / std::max(glyph, 1.0f)));
  int lines = 0;
  size_t start = 0;
  // Markup takes no room on screen, so rich text is measured without its tags.
  const std::string shown = richText ? PlainRichText(text) : text;
  while (true) {
    size_t nl = shown.find('\n', start);
    std::string_view para = std::string_view(shown).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Words wrap; a word longer than a line breaks.
    int col = 0;
    // An empty paragraph still takes a line: "a\n\nb" counts 3.
    int para_lines = 1;
    size_t i = 0;
    while (i < para.size()) {
      size_t sp = para.find(' ', i);
      size_t end = sp == std::string_view::npos ? para.size() : sp;
      std::string_view word = para.substr(i, end - i);
      int wlen = static_cast<int>(CodePointCount(word));
      // The extra 1 is the space before the word. With 11 characters per line, "hello world" just
      // fits, as 5 + 1 + 5 = 11.
      if (col > 0 && col + 1 + wlen > per_line) {
        ++para_lines;
        col = 0;
      }
      col += (col > 0 ? 1 : 0) + wlen;
      if (IsLatinWord(word)) {
        // The column is capped so that the overflow adds no line here, yet the next word finds the
        // line full and wraps.
        col = std::min(col, per_line);  // a long word overflows its line
      } else {
        // Words of other scripts go on in the next line. With 11 per line, 25 characters leave 14,
        // then 3, which adds two lines.
        while (col > per_line) {
          ++para_lines;
          col -= per_line;
        }
      }
      i = end + 1;
    }
    lines += para_lines;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

float Text::DefaultHeight(float width, float scale) const {
  // Font size 20 at scale 1 gives lines of 26 pixels, so two lines come to 2 * 26 + 4 = 56.
  float line = static_cast<float>(fontSize) * 1.3f * scale;
  return std::max(line, static_cast<float>(LineCount(width, scale)) * line) + 4.0f * scale;
}

float UIImage::DefaultHeight(float width, float scale) const {
  if (sprite && preserveAspect) {
    Rect r = sprite->GetRect();
    // A 200 by 100 sprite at width 300 becomes 150 tall. The cap keeps tall pictures from taking
    // over a stack.
    if (r.width > 0 && r.height > 0) return std::min(width * r.height / r.width, 400.0f * scale);
  }
  return 64.0f * scale;
}

float RawImage::DefaultHeight(float width, float scale) const {
  if (texture && texture->Width() > 0 && texture->Height() > 0) {
    // Only the part of the texture selected by uvRect counts towards the aspect. The absolute
    // value lets a negative, mirrored extent give the same size.
    float w = static_cast<float>(texture->Width()) * std::fabs(uvRect.width);
    float h = static_cast<float>(texture->Height()) * std::fabs(uvRect.height);
    if (w > 0 && h > 0) return std::min(width * h / w, 400.0f * scale);
  }
  return 64.0f * scale;
}

// ---------------------------------------------------------------- controls

bool Selectable::IsInteractable() const {
  // Every enabled panel from the control's own object up to the root has a say, so switching
  // interactable off on one panel blocks all controls below it.
  if (!interactable_ || !Enabled() || !Owner() || !Owner()->ActiveInHierarchy()) return false;
  for (Transform* t = GetTransform(); t; t = t->Parent())
    for (auto* p : t->Owner()->GetComponents<Panel>())
      if (p->Enabled() && !p->interactable) return false;
  return true;
}

bool Selectable::Press() {
  // IsShown is a result of layout, so a press made right after a scene change needs a fresh one.
  // The checks then hold for presses from code as well as from touches.
  UI::EnsureLayout();
  if (!IsShown() || !IsInteractable()) return false;
  OnPress();
  return true;
}

std::string Selectable::CaptionText() const {
  // An enabled Text in the object or its children takes precedence over the caption field.
  if (Owner())
    if (auto* t = Owner()->GetComponentInChildren<tv::Text>(false); t && t->Enabled()) return t->text;
  return caption;
}

float Button::DefaultHeight(float, float scale) const { return 40.0f * scale; }
std::string Button::ValueText() const { return "-"; }

// Toggles and groups: the group's members are the toggles of its scene
// that name it, so copies made by Instantiate join the copied group.
ToggleGroup::~ToggleGroup() = default;

namespace {
// Membership is not stored but searched for in the scene at each call, so there is no list to keep
// in step when toggles come and go. A group in a template has no members.
std::vector<Toggle*> MembersOf(const ToggleGroup* g) {
  std::vector<Toggle*> out;
  Scene* scene = g->Owner() ? g->Owner()->GetScene() : nullptr;
  if (!scene || g->Owner()->IsTemplate()) return out;
  for (Toggle* t : scene->FindObjectsOfType<Toggle>(true))
    if (t->Group() == g) out.push_back(t);
  return out;
}
}  // namespace

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : MembersOf(this))
    if (t->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : MembersOf(this))
    if (t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Set refuses to switch off the last active toggle while allowSwitchOff is false, so the rule is
  // lifted for the loop and put back after it. Handlers called from the loop see it lifted.
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : MembersOf(this)) t->Set(false, notify);
  allowSwitchOff = keep;
}

std::vector<Toggle*> ToggleGroup::Toggles() const { return MembersOf(this); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : MembersOf(this))
    if (t != on && t->IsOn()) {
      // Written directly and not through Set: the new toggle is not on yet at this point, so Set
      // would take this one for the last active member and refuse.
      t->is_on_ = false;
      if (notify) t->onValueChanged.Invoke(false);
    }
}

Toggle::Toggle(const Toggle& o)
    : Selectable(o), onValueChanged(o.onValueChanged), is_on_(o.is_on_), group_(o.group_) {}
Toggle::~Toggle() = default;

void Toggle::SetGroup(ToggleGroup* g) {
  group_ = g;
  // A toggle that joins while on wins over the current one, without any events.
  if (g && is_on_) g->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
  // Setting the present state again raises no event.
  if (on == is_on_) return;
  ToggleGroup* g = group_.Get();
  // In a group that must keep one toggle on, switching off the last one does nothing. OnPress
  // comes through here too, so pressing the active toggle leaves it on.
  if (!on && g && !g->allowSwitchOff) {
    bool other_on = false;
    for (Toggle* t : MembersOf(g))
      if (t != this && t->IsOn()) other_on = true;
    if (!other_on) return;
  }
  // The others go off first, so their handlers receive false before this toggle's handler receives
  // true.
  if (on && g) g->NotifyToggleOn(this, notify);
  is_on_ = on;
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPress() { SetIsOn(!is_on_); }

float Toggle::DefaultHeight(float, float scale) const { return 36.0f * scale; }

float Slider::Clamped(float v) const {
  // Falling back to the current value turns a NaN or infinite input into no change in Set.
  if (!std::isfinite(v)) return value_;
  // The ends may be given in reverse order; sorting them here meets the order std::clamp requires.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range, so the result is held to whole numbers inside it: with a range
  // of 0.5 to 3.7, the value 3.6 rounds to 4 and becomes 3. The inner max keeps the upper bound
  // from dropping below the lower one.
  if (whole_) v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
  return v;
}

void Slider::Set(float v, bool notify) {
  float nv = Clamped(v);
  if (nv == value_) return;
  value_ = nv;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v) || v == min_) return;
  min_ = v;
  // The value is clamped to the new range, and an event follows only if that moved it. The other
  // range setters do the same.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v) || v == max_) return;
  max_ = v;
  Set(value_, true);
}
void Slider::SetRange(float lo, float hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  // Both ends are stored before the value is clamped, so it is never held against a mix of old and
  // new range.
  min_ = lo;
  max_ = hi;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool w) {
  if (w == whole_) return;
  whole_ = w;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  // A range of zero length would otherwise divide by zero.
  if (max_ == min_) return 0.0f;
  return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

float Slider::ValueAtScreenX(float x) const {
  Rect r = ScreenRect();
  // The track is inset by the knob's radius so the ends can be reached. For width 220 and a knob
  // of 10, x at 60 from the left edge gives 50 / 200 = 0.25, which is 2 in a range of 0 to 8.
  float knob = std::min(r.height * 0.5f, 10.0f * UI::Scale());
  float left = r.x + knob, width = r.width - 2 * knob;
  float t = width > 0 ? Mathf::Clamp01((x - left) / width) : 0.0f;
  return min_ + (max_ - min_) * t;
}

float Slider::DefaultHeight(float, float scale) const { return 52.0f * scale; }

std::string Slider::ValueText() const {
  if (whole_) return std::to_string(static_cast<long long>(value_));
  return FormatFloat(value_);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // The index is kept where possible and cut to the new count without an event. An empty list
  // leaves 0.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
}
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options_.emplace_back(t);
}
void Dropdown::AddOptions(std::vector<OptionData> options) {
  for (auto& o : options) options_.push_back(std::move(o));
}
void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  // An empty list has nothing to show, and Show would refuse to open it.
  Hide();
}

void Dropdown::Set(int v, bool notify) {
  // Out-of-range input selects the nearest end: with 3 options, 7 becomes 2.
  int nv = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
  if (nv == value_) return;
  value_ = nv;
  if (notify) onValueChanged.Invoke(value_);
}

std::string Dropdown::CaptionText() const {
  return value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_].text : std::string();
}

int Dropdown::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < options_.size(); ++i)
    if (options_[i].text == text) return static_cast<int>(i);
  return -1;
}

bool Dropdown::IsExpanded() const { return St().expanded.Get() == this; }
void Dropdown::Show() {
  if (options_.empty()) return;
  St().expanded = this;
}
void Dropdown::Hide() {
  // The test keeps one dropdown from closing another that is open.
  if (IsExpanded()) St().expanded.Reset();
}
void Dropdown::OnPress() {
  if (IsExpanded()) Hide();
  else Show();
}

float Dropdown::DefaultHeight(float, float scale) const { return 40.0f * scale; }

std::string Dropdown::ValueText() const {
  return std::to_string(value_) + " (" + CaptionText() + ")";
}

// Input fields.

namespace {
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::string InputField::Filtered(std::string_view current, std::string_view added) const {
  // Existing text is taken over unchecked; just the added characters are tested, one by one
  // against what has been accepted so far. As a decimal number, "12-3.4.5" added to nothing gives
  // "123.45": the late minus and the second point are dropped.
  std::string out(current);
  size_t count = CodePointCount(out);
  for (const std::string& cp : CodePoints(added)) {
    // The limit counts code points, not bytes, and 0 or less means no limit. Existing text counts
    // towards it.
    if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
    unsigned char c = static_cast<unsigned char>(cp[0]);
    bool ascii = cp.size() == 1;
    bool control = ascii && (c < 0x20 || c == 0x7f);
    bool ok = false;
    switch (contentType) {
      case ContentType::Standard:
      case ContentType::Autocorrected:
      case ContentType::Password:
        // Control characters are refused except a newline in a multi-line field.
        ok = !control || (multiLine && c == '\n');
        break;
      case ContentType::IntegerNumber:
        ok = ascii && ((c >= '0' && c <= '9') || (c == '-' && out.empty()));
        break;
      case ContentType::DecimalNumber:
        ok = ascii && ((c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
                       (c == '.' && out.find('.') == std::string::npos));
        break;
      case ContentType::Alphanumeric:
        ok = ascii && IsAsciiAlnum(static_cast<char>(c));
        break;
      case ContentType::Name:
        // Everything outside ASCII passes, so names in other scripts can be entered.
        ok = !ascii || std::isalpha(c) || c == ' ' || c == '\'' || c == '-';
        break;
      case ContentType::EmailAddress:
        ok = ascii && (IsAsciiAlnum(static_cast<char>(c)) ||
                       std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) != std::string_view::npos);
        break;
      case ContentType::Pin:
        ok = ascii && c >= '0' && c <= '9';
        break;
    }
    if (!ok) continue;
    out += cp;
    ++count;
  }
  return out;
}

bool InputField::Accepts(std::string_view t) const { return Filtered("", t) == t; }

void InputField::Set(std::string_view t, bool notify) {
  // The new text replaces the old, so it is filtered against an empty start. Unlike Type, this
  // ignores readOnly.
  std::string nt = Filtered("", t);
  if (nt == text_) return;
  text_ = std::move(nt);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Type(std::string_view t) {
  if (readOnly) return;
  // Text is added at the end. If the filter drops all of it nothing changes, and no event is
  // raised.
  std::string nt = Filtered(text_, t);
  if (nt == text_) return;
  text_ = std::move(nt);
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (readOnly || text_.empty()) return;
  auto cps = CodePoints(text_);
  // Works on code points, so a multi-byte character goes as a whole and the text stays valid
  // UTF-8.
  cps.pop_back();
  std::string nt;
  for (auto& c : cps) nt += c;
  text_ = std::move(nt);
  onValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const { return St().focused.Get() == this; }

void InputField::ActivateInputField() {
  if (IsFocused()) return;
  // The field losing focus ends its edit first, so its onEndEdit runs before the new field takes
  // focus.
  if (InputField* other = St().focused.Get()) other->DeactivateInputField();
  St().focused = this;
  // Kept so that Escape can bring this text back.
  text_at_focus_ = text_;
}

void InputField::DeactivateInputField() {
  if (!IsFocused()) return;
  // Focus is gone before the handler runs, so a handler that calls this again returns at once and
  // one that focuses another field is not overruled.
  St().focused.Reset();
  onEndEdit.Invoke(text_);
}

void InputField::SubmitText(std::string_view t) {
  if (readOnly) return;
  // Clears focus directly, because DeactivateInputField would raise onEndEdit with the old text
  // and a second event would follow below.
  if (IsFocused()) St().focused.Reset();
  SetText(t);
  onEndEdit.Invoke(text_);
}

float InputField::DefaultHeight(float, float scale) const { return (multiLine ? 96.0f : 40.0f) * scale; }

std::vector<std::string> InputField::HandlerLabels() const {
  std::vector<std::string> out = onValueChanged.Labels();
  for (auto& l : onEndEdit.Labels()) out.push_back(l);
  return out;
}

std::string InputField::DisplayText() const {
  if (contentType == ContentType::Password || contentType == ContentType::Pin)
    return std::string(CodePointCount(text_), '*');
  return text_;
}

std::string InputField::ValueText() const { return "\"" + DisplayText() + "\""; }

// Colour picker.

void ColorPicker::Set(const Color& c, bool notify, bool from_rgb) {
  Color nc(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a));
  if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) return;
  // Black has no hue or saturation and grey has no hue, so the former ones are kept. Dragging a
  // colour down to black and up again returns to the same hue.
  if (from_rgb) {
    float h, s, v;
    Color::RGBToHSV(nc, h, s, v);
    if (v > 0.0f && s > 0.0f) h_ = h;
    if (v > 0.0f) s_ = s;
    v_ = v;
  }
  // The HSV values are already updated here, even when the RGB colour stays the same and no event
  // follows.
  if (nc == color_) return;
  color_ = nc;
  if (notify) onColorChanged.Invoke(color_);
}

void ColorPicker::SetHSV(float h, float s, float v) {
  h_ = Mathf::Clamp01(std::isfinite(h) ? h : h_);
  s_ = Mathf::Clamp01(std::isfinite(s) ? s : s_);
  v_ = Mathf::Clamp01(std::isfinite(v) ? v : v_);
  Color c = Color::HSVToRGB(h_, s_, v_);
  c.a = color_.a;
  // Passing false for from_rgb keeps the exact HSV values stored above; deriving them again from
  // RGB would lose them near grey and black. Alpha is carried over from the current colour.
  Set(c, true, false);
}

Rect ColorPicker::SVRect() const {
  Rect r = ScreenRect();
  float s = UI::Scale();
  float bar = 24.0f * s, gap = 8.0f * s;
  // The square leaves room for the hue strip. In 200 by 160 pixels at scale 1 the side is min(160,
  // 200 - 24 - 8) = 160, and the strip spans 168 to 192.
  float side = std::max(0.0f, std::min(r.height, r.width - bar - gap));
  return Rect(r.x, r.yMax() - side, side, side);
}

Rect ColorPicker::HueRect() const {
  Rect sv = SVRect();
  float s = UI::Scale();
  return Rect(sv.xMax() + 8.0f * s, sv.y, 24.0f * s, sv.height);
}

void ColorPicker::PointerAt(const Vector2& p, bool began) {
  Rect sv = SVRect(), hue = HueRect();
  // The part is chosen at the press and kept for the drag: 1 is the square, 2 the hue strip, 0
  // neither. A finger that slides out keeps steering its part, with SetHSV clamping to the edge.
  if (began) drag_part_ = sv.Contains(p) ? 1 : hue.Contains(p) ? 2 : 0;
  if (drag_part_ == 1 && sv.width > 0 && sv.height > 0) {
    SetHSV(h_, (p.x - sv.x) / sv.width, (p.y - sv.y) / sv.height);
  } else if (drag_part_ == 2 && hue.height > 0) {
    SetHSV((p.y - hue.y) / hue.height, s_, v_);
  }
}

float ColorPicker::DefaultHeight(float, float scale) const { return 160.0f * scale; }

std::string ColorPicker::ValueText() const {
  // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128, so an opaque (1, 0.5, 0) prints as
  // #FF8000FF.
  Color32 c(static_cast<uint8_t>(std::lround(color_.r * 255)), static_cast<uint8_t>(std::lround(color_.g * 255)),
            static_cast<uint8_t>(std::lround(color_.b * 255)), static_cast<uint8_t>(std::lround(color_.a * 255)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

// Containers.

Transform* ScrollView::Content() const {
  // Without a content object, or after it is gone, the view scrolls its own children.
  if (Transform* t = content_.Get()) return t;
  return GetTransform();
}

float ScrollView::DefaultHeight(float width, float scale) const {
  return horizontal ? std::max(96.0f * scale, std::min(width, 120.0f * scale)) : 200.0f * scale;
}

float Panel::DefaultHeight(float, float scale) const { return 32.0f * scale; }

// ---------------------------------------------------------------- the UI

float UI::Scale() { return St().scale; }
// NaN, infinity and anything up to 0.1 reset the scale to 1, and 20 becomes 8. The layout key
// relies on the result being above 0.
void UI::SetScale(float s) { St().scale = std::isfinite(s) && s > 0.1f ? std::min(s, 8.0f) : 1.0f; }
float UI::ScaleForScreen(int width, int height, float pixel_ratio) {
  if (!std::isfinite(pixel_ratio) || pixel_ratio <= 0.0f) pixel_ratio = 1.0f;
  float w = static_cast<float>(std::max(1, width)) / pixel_ratio;
  float h = static_cast<float>(std::max(1, height)) / pixel_ratio;
  // Fits a reference size of 540 by 960 upright or 1280 by 720 across. A 1920 by 1080 screen gives
  // 1.5 at pixel ratio 1; 2560 by 1440 at ratio 2 gives a fit of 1 and a scale of 2.
  float fit = h >= w ? std::min(w / 540.0f, h / 960.0f) : std::min(w / 1280.0f, h / 720.0f);
  return pixel_ratio * std::clamp(fit, 0.75f, 4.0f);
}
bool UI::Shown() { return St().shown; }
void UI::SetShown(bool shown) {
  St().shown = shown;
  if (!shown) {
    St().expanded.Reset();
    // Hiding the UI ends the edit properly, so onEndEdit still runs.
    if (InputField* f = St().focused.Get()) f->DeactivateInputField();
  }
}

void UI::Layout() {
  UIState& st = St();
  UILayoutPass pass(st.scale, st.draw);
  pass.Run(Scene::Current(), static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  st.stage_area = pass.free_area;
  // Taken after the pass, so structural changes made during it do not cause another layout at the
  // next query.
  st.layout_key = KeyNow(st);
  ++st.layouts;
}

Rect UI::StageArea() {
  EnsureLayout();
  return St().stage_area;
}

void UI::EnsureLayout() {
  UIState& st = St();
  if (!(st.layout_key == KeyNow(st))) Layout();
}

uint64_t UI::LayoutCount() { return St().layouts; }

// Returns the list as the last layout left it, without running a new one. The reference is to the
// live list, which the next Layout refills.
const std::vector<UIDrawItem>& UI::DrawItems() { return St().draw; }

std::vector<UIElement*> UI::RaycastAll(const Vector2& pos) {
  EnsureLayout();
  std::vector<UIElement*> out;
  const auto& d = St().draw;
  // The last item drawn lies on top, so the result starts with the topmost element.
  for (auto it = d.rbegin(); it != d.rend(); ++it) {
    UIElement* e = it->element;
    if (!e || it->role == UIDrawItem::Role::Title) continue;
    // The open list is hit tested separately, in TakePointerInput through DropdownOptionRect.
    if (it->role == UIDrawItem::Role::DropdownList) continue;
    if (!e->raycastTarget) continue;
    // A root panel can let the pointer through its own background while its contents still catch
    // it.
    if (auto* p = dynamic_cast<Panel*>(e); p && p->IsRoot() && !p->blocksPointer) continue;
    if (!Intersect(it->rect, it->clip).Contains(pos)) continue;
    if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  return out;
}

bool UI::IsPointerOverUI(const Vector2& pos) {
  if (!St().shown) return false;
  EnsureLayout();
  // An open dropdown claims the pointer over the whole screen, since the next press either picks
  // an option or closes the list.
  if (St().expanded.Get()) return true;
  return !RaycastAll(pos).empty();
}

bool UI::IsPointerOverUI(int finger_id) { return InputRoute::PointerOverUI(finger_id); }

bool UI::IsPointerOverUI() { return InputRoute::MouseOverUI(); }

Selectable* UI::ControlAt(const Vector2& pos) {
  for (UIElement* e : RaycastAll(pos)) {
    // A control nested below another one is its decoration, so the outer control receives the
    // press.
    if (auto* s = dynamic_cast<Selectable*>(e)) return e->DecoratedControl() ? e->DecoratedControl() : s;
    if (Selectable* c = e->DecoratedControl()) return c;
    return nullptr;  // a panel or a graphic on top blocks what lies below
  }
  return nullptr;
}

Dropdown* UI::ExpandedDropdown() { return St().expanded.Get(); }
InputField* UI::FocusedInputField() { return St().focused.Get(); }

Rect UI::DropdownListRect() {
  Dropdown* d = St().expanded.Get();
  if (!d) return Rect();
  Rect r = d->ScreenRect();
  float row = 32.0f * St().scale;
  float h = row * static_cast<float>(d->Options().size());
  // As y grows upward, r.y is exactly the room below the control. With 5 options (160 pixels), a
  // control at 100 to 140 and a screen 600 high, 160 exceeds 100 and 460 is more room, so the list
  // opens upward from 140 to 300.
  float below = r.y, above = static_cast<float>(Screen::Height()) - r.yMax();
  if (h <= below || below >= above) {
    h = std::min(h, below);
    return Rect(r.x, r.y - h, r.width, h);
  }
  h = std::min(h, above);
  return Rect(r.x, r.yMax(), r.width, h);
}

Rect UI::DropdownOptionRect(int index) {
  Dropdown* d = St().expanded.Get();
  if (!d || index < 0 || index >= static_cast<int>(d->Options().size())) return Rect();
  Rect list = DropdownListRect();
  float row = 32.0f * St().scale;
  Rect r(list.x, list.yMax() - row * static_cast<float>(index + 1), list.width, row);
  // Rows cut off because the list did not fit come back with no size, so they cannot be picked.
  return Intersect(r, list);
}

namespace {

// The innermost scrolling container under `pos` (a ScrollView, or a root
// panel whose content overflows).
UIElement* ScrollerAt(const Vector2& pos) {
  for (UIElement* e : UI::RaycastAll(pos)) {
    for (Transform* t = e->GetTransform(); t; t = t->Parent()) {
      // A view whose content fits has nothing to scroll and is passed over, so the gesture reaches
      // an outer view or the root panel.
      if (auto* sv = t->Owner()->GetComponent<ScrollView>(); sv && sv->IsShown() && sv->MaxScroll() > 0 &&
                                                             sv->VisibleRect().Contains(pos))
        return sv;
      if (auto* p = t->Owner()->GetComponent<Panel>(); p && p->IsRoot() && p->MaxScroll() > 0) return p;
    }
    // Just the topmost element and its parents are searched; what lies beneath it does not scroll.
    break;
  }
  return nullptr;
}

void ScrollBy(UIElement* e, const Vector2& delta) {
  if (auto* sv = dynamic_cast<ScrollView*>(e)) {
    // Content follows the finger: dragging left or up raises the offset and reveals what comes
    // later.
    float d = sv->horizontal ? -delta.x : delta.y;
    sv->SetScrollOffset(std::min(sv->ScrollOffset() + d, sv->MaxScroll()));
  } else if (auto* p = dynamic_cast<Panel*>(e)) {
    p->SetScrollOffset(std::min(p->ScrollOffset() + delta.y, p->MaxScroll()));
  }
}

// Points into a vector, so adding an entry invalidates it.
FingerState* FindFinger(int id) {
  for (auto& f : St().fingers)
    if (f.finger == id) return &f;
  return nullptr;
}

void Release(FingerState& f) {
  UI::Unpress(f.control.Get());
  f.control.Reset();
}

}  // namespace

void UI::TakePointerInput(InputFrame& in) {
  auto& st = St();
  EnsureLayout();
  // Scaled like the layout, so the finger travels the same share of a control before a drag
  // starts.
  float thr = kDragThreshold * st.scale;

  for (const Touch& t : Input::Touches()) {
    FingerState* f = FindFinger(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      if (f) Release(*f);
      st.fingers.push_back(FingerState{});
      f = &st.fingers.back();
      f->finger = t.fingerId;
      f->start = t.position;
      // The finger is tracked even while the UI is hidden, but nothing is claimed or pressed for
      // it.
      if (!st.shown) continue;
      if (in.OverUI(t.fingerId)) in.TakePointer(t.fingerId);
      if (Dropdown* d = st.expanded.Get()) {
        // While a list is open it takes the press, and controls beneath get none. If the touch is
        // beside the options, -1 stays and lifting the finger just closes the list.
        f->list_option = -1;
        for (int i = 0; i < static_cast<int>(d->Options().size()); ++i)
          if (DropdownOptionRect(i).Contains(t.position)) f->list_option = i;
        continue;
      }
      Selectable* c = ControlAt(t.position);
      // Pressing anywhere but on the focused field ends its edit, before the new press has any
      // effect.
      if (InputField* focused = st.focused.Get(); focused && c != focused) focused->DeactivateInputField();
      // Noted even when a control is pressed, so a drag that begins on a button can still scroll
      // the container around it.
      f->scroller = ScrollerAt(t.position);
      if (c && c->IsInteractable()) {
        f->control = c;
        // A count and not a flag, as several fingers can hold the same control. Release takes one
        // off.
        c->pressed_++;
        if (auto* s = dynamic_cast<Slider*>(c)) {
          f->dragging_value = true;
          // The value jumps to the finger at once and does not wait for movement.
          s->SetValue(s->ValueAtScreenX(t.position.x));
        } else if (auto* cp = dynamic_cast<ColorPicker*>(c)) {
          f->dragging_value = true;
          cp->PointerAt(t.position, true);
        }
      }
      continue;
    }
    if (!f) continue;
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      if (f->list_option != -2) continue;
      // Value drags end here, so moving a slider does not scroll the panel it stands in.
      if (f->dragging_value) {
        if (auto* s = dynamic_cast<Slider*>(f->control.Get())) s->SetValue(s->ValueAtScreenX(t.position.x));
        else if (auto* cp = dynamic_cast<ColorPicker*>(f->control.Get())) cp->PointerAt(t.position, false);
        continue;
      }
      UIElement* sc = f->scroller.Get();
      if (!f->scrolling && sc && Vec2::Distance(t.position, f->start) > thr) {
        f->scrolling = true;
        // The gesture is now a scroll, so the control lets go and lifting the finger will not
        // press it. The first step covers the whole way from the start, and later ones add the
        // frame's movement.
        Release(*f);
        ScrollBy(sc, t.position - f->start);
      } else if (f->scrolling && sc) {
        ScrollBy(sc, t.deltaPosition);
      }
      continue;
    }
    // Ended or cancelled.
    bool ended = t.phase == TouchPhase::Ended;
    if (f->list_option != -2) {
      if (Dropdown* d = st.expanded.Get()) {
        int over = -1;
        for (int i = 0; i < static_cast<int>(d->Options().size()); ++i)
          if (DropdownOptionRect(i).Contains(t.position)) over = i;
        // The option under the finger has to be found before this, since DropdownOptionRect is
        // empty once no dropdown is open. Press and release must agree on the option for it to be
        // chosen.
        d->Hide();
        if (ended && over >= 0 && over == f->list_option) d->SetValue(over);
      }
    } else if (Selectable* c = f->control.Get(); c && ended && !f->scrolling && !f->dragging_value) {
      // A handler run earlier in this loop may have changed the scene. The press counts only if
      // the control is still visible and topmost under the finger.
      EnsureLayout();
      if (c->VisibleRect().Contains(t.position) && ControlAt(t.position) == c) c->Press();
    }
    Release(*f);
    // Marked here and erased after the loop, so entries do not shift while touches are still being
    // handled.
    f->finger = -1;
  }
  st.fingers.erase(std::remove_if(st.fingers.begin(), st.fingers.end(), [](const FingerState& f) { return f.finger < 0; }),
                   st.fingers.end());

  // The wheel over the UI is the UI's; it scrolls what is under the pointer.
  Vector2 wheel = Input::MouseScrollDelta();
  if (st.shown && wheel != Vector2(0.0f) && in.MouseOverUI()) {
    in.TakeWheel();
    // Over an open dropdown the wheel is taken but scrolls nothing.
    UIElement* sc = st.expanded.Get() ? nullptr : ScrollerAt(Vector2(Input::MousePosition()));
    // The sign of y is turned because a positive wheel step should lower the offset: one step at
    // scale 1 changes it by -40.
    if (sc) ScrollBy(sc, Vector2(wheel.x, -wheel.y) * (40.0f * st.scale));
  }
  // A dropdown closes when it goes away.
  if (Dropdown* d = st.expanded.Get(); d && (!d->IsShown() || !d->IsInteractable())) d->Hide();
}

void UI::TakeKeyInput(InputFrame& in) {
  auto& st = St();
  if (InputField* field = st.focused.Get()) {
    // A field that vanished or was disabled loses focus and leaves this frame's keys unclaimed.
    if (!field->IsShown() || !field->IsInteractable()) {
      field->DeactivateInputField();
    } else {
      in.TakeKeys();
      const std::string& typed = Input::InputString();
      // A backspace can arrive both as a character and as a key press. Remembering the character
      // keeps it from deleting twice.
      bool had_backspace = typed.find('\b') != std::string::npos;
      std::string chunk;
      bool end = false;
      for (char ch : typed) {
        if (ch == '\b') {
          // Text before a backspace has to be entered first to keep the order: "ab\bc" typed into
          // an empty field ends as "ac".
          field->Type(chunk);
          chunk.clear();
          field->Backspace();
        } else if (ch == '\r' || (ch == '\n' && !field->multiLine)) {
          end = true;
          // Characters that follow Enter in the same frame are dropped.
          break;
        } else {
          chunk += ch;
        }
      }
      if (!chunk.empty()) field->Type(chunk);
      if (!had_backspace && Input::GetKeyDown(KeyCode::Backspace)) field->Backspace();
      // Ctrl (or Cmd) with V pastes, with C copies (never a hidden text).
      if (Input::Modifiers() & (kModControl | kModCommand)) {
        if (Input::GetKeyDown(KeyCode::V)) {
          std::string pasted = AppServices::ClipboardText();
          std::erase(pasted, '\r');
          // Line breaks become spaces, because a single-line filter would drop them and join the
          // words on either side.
          if (!field->multiLine) std::replace(pasted.begin(), pasted.end(), '\n', ' ');
          field->Type(pasted);
        }
        if (Input::GetKeyDown(KeyCode::C) && field->DisplayText() == field->Text())
          AppServices::SetClipboardText(field->Text());
      }
      if (Input::GetKeyDown(KeyCode::Escape)) {
        // The text is restored before the edit ends, so onEndEdit receives the text from the start
        // of the edit.
        field->SetText(field->text_at_focus_);
        end = true;
      }
      if (!field->multiLine && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)))
        end = true;
      // All reasons to stop are gathered in one flag, so onEndEdit runs once, after every change
      // of this frame.
      if (end) field->DeactivateInputField();
    }
  }
}

void UI::Unpress(Selectable* c) {
  // Held at zero, so an extra release cannot make the count negative and hide a later press.
  if (c) c->pressed_ = std::max(0, c->pressed_ - 1);
}

void UI::ResetInput() {
  auto& st = St();
  for (auto& f : st.fingers) Release(f);
  st.fingers.clear();
  st.expanded.Reset();
  // Focus is dropped without onEndEdit, unlike in DeactivateInputField.
  st.focused.Reset();
}

std::vector<Selectable*> UI::AllControls(bool include_inactive) {
  std::vector<Selectable*> out;
  WalkScene(Scene::Current(), [&](SceneObject* o) {
    if (o->IsDestroyPending()) return;
    if (!include_inactive && !o->ActiveInHierarchy()) return;
    // With include_inactive set, disabled controls are listed as well as those on inactive
    // objects.
    for (auto& c : o->Components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && (include_inactive || s->Enabled())) out.push_back(s);
  });
  return out;
}

std::string UI::PathOf(const SceneObject* obj) {
  if (!obj) return {};
  std::vector<std::string> parts;
  for (const SceneObject* o = obj; o;) {
    Transform* parent = o->GetTransform()->Parent();
    std::vector<SceneObject*> siblings;
    if (parent) {
      for (Transform* c : parent->Children()) siblings.push_back(c->Owner());
    } else if (o->GetScene()) {
      siblings = o->GetScene()->RootObjects();
    }
    int same = 0, index = 0;
    for (SceneObject* s : siblings) {
      if (s->Name() != o->Name()) continue;
      if (s == o) index = same;
      ++same;
    }
    std::string part = o->Name();
    // An index is added just where siblings share a name: for A, B, A the paths end in A[0], B and
    // A[1]. FindByPath reads the same form.
    if (same > 1) part += "[" + std::to_string(index) + "]";
    parts.push_back(part);
    o = parent ? parent->Owner() : nullptr;
  }
  std::string out;
  // Parts were collected from the object up to the root, so they are joined in reverse.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

SceneObject* UI::FindByPath(std::string_view path) {
  Scene* scene = Scene::Current();
  if (!scene || path.empty()) return nullptr;
  std::vector<SceneObject*> level = scene->RootObjects();
  SceneObject* found = nullptr;
  size_t pos = 0;
  // The comparison includes the end, so a trailing slash yields one last empty part, which is
  // looked up like any other name.
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view part = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    std::string_view name = part;
    int index = -1;
    if (part.size() >= 3 && part.back() == ']') {
      size_t open = part.rfind('[');
      if (open != std::string_view::npos && open + 1 < part.size() - 1) {
        std::string_view digits = part.substr(open + 1, part.size() - open - 2);
        int v = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The brackets count as an index only if all between them is a non-negative number;
        // "Row[x]" is looked up as a plain name.
        if (ec == std::errc() && p == digits.data() + digits.size() && v >= 0) {
          name = part.substr(0, open);
          index = v;
        }
      }
    }
    found = nullptr;
    int seen = 0;
    for (SceneObject* o : level) {
      if (o->IsDestroyPending() || o->Name() != name) continue;
      // Without an index the first match is taken for now, and the count below decides whether it
      // stands. With one, earlier namesakes are skipped until seen reaches it.
      if (index < 0 || seen == index) {
        found = o;
        break;
      }
      ++seen;
    }
    // A bare name shared by several siblings is ambiguous.
    if (found && index < 0) {
      int count = 0;
      for (SceneObject* o : level)
        if (o->Name() == name && !o->IsDestroyPending()) ++count;
      if (count > 1) return nullptr;
    }
    if (!found) return nullptr;
    if (slash == std::string_view::npos) break;
    // The search goes down one level, so the next part is compared with the children of the object
    // just found.
    level.clear();
    for (Transform* c : found->GetTransform()->Children()) level.push_back(c->Owner());
    pos = slash + 1;
  }
  return found;
}

}  // namespace tv
