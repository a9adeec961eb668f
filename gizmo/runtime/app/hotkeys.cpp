/*
 * Decides whether a key, modifier and mouse button combination is active, either held or pressed
 * in this frame. IsActive and IsActiveInFrame both go through Active, which checks the key, the
 * modifiers, the buttons and lastly the overlaps. Hotkeys that may clash are registered with each
 * other, and the more specific combination then silences the simpler one: Ctrl+W wins over W.
 */
#include "gizmo/runtime/app/hotkeys.h"

#include <algorithm>

#include "gizmo/runtime/app/gx_input.h"

namespace tv {

const std::vector<KeyCode>& Hotkeys::AvailableKeys() {
  // Built once on the first call and shared afterwards, so the returned reference stays valid.
  static const std::vector<KeyCode> keys = [] {
    std::vector<KeyCode> k = {KeyCode::Space, KeyCode::Backspace,   KeyCode::Return,      KeyCode::Tab,
                              KeyCode::Delete, KeyCode::LeftBracket, KeyCode::RightBracket};
    // Walks the enum's numeric values, so A to Z, and the digits below, must stay consecutive in
    // KeyCode.
    for (int c = static_cast<int>(KeyCode::A); c <= static_cast<int>(KeyCode::Z); ++c) k.push_back(KeyCode(c));
    for (int c = static_cast<int>(KeyCode::Alpha0); c <= static_cast<int>(KeyCode::Alpha9); ++c)
      k.push_back(KeyCode(c));
    // None is in the list so that SetKey accepts it, which leaves a hotkey of modifiers or mouse
    // buttons alone.
    k.push_back(KeyCode::None);
    return k;
  }();
  return keys;
}

std::vector<std::string> Hotkeys::AvailableKeyNames() {
  std::vector<std::string> names;
  // Same order as AvailableKeys, so an index into the names also picks the key.
  for (KeyCode k : AvailableKeys()) names.emplace_back(KeyCodeName(k));
  return names;
}

void Hotkeys::SetKey(KeyCode key) {
  const auto& keys = AvailableKeys();
  // A key outside the list is ignored and the old one stays.
  if (std::find(keys.begin(), keys.end(), key) != keys.end()) _key = key;
}

bool Hotkeys::IsAnyModifierKeyPressed() {
  return GxInput::IsKeyPressed(KeyCode::LeftControl) || GxInput::IsKeyPressed(KeyCode::LeftCommand) ||
         GxInput::IsKeyPressed(KeyCode::LeftAlt) || GxInput::IsKeyPressed(KeyCode::LeftShift);
}

bool Hotkeys::IsAnyMouseButtonPressed() {
  return GxInput::IsMouseButtonPressed(0) || GxInput::IsMouseButtonPressed(1) || GxInput::IsMouseButtonPressed(2);
}

bool Hotkeys::Active(bool checkForOverlaps, bool inFrame) const {
  if (!_isEnabled || IsEmpty()) return false;
  // None puts no condition on the keyboard key; the modifiers and buttons then decide.
  if (_key != KeyCode::None && !(inFrame ? GxInput::WasKeyPressedThisFrame(_key) : GxInput::IsKeyPressed(_key)))
    return false;
  // The strict check concerns only a hotkey without modifiers: plain W fails while left Shift is
  // held, but Ctrl+W tolerates an extra Shift.
  if (_useStrictModifierCheck && HasNoModifiers() && IsAnyModifierKeyPressed()) return false;
  // Modifiers are tested as held even for an in-frame query, so Ctrl may go down frames before the
  // key.
  if ((_lCtrl && !GxInput::IsKeyPressed(KeyCode::LeftControl)) ||
      (_lCmd && !GxInput::IsKeyPressed(KeyCode::LeftCommand)) || (_lAlt && !GxInput::IsKeyPressed(KeyCode::LeftAlt)) ||
      (_lShift && !GxInput::IsKeyPressed(KeyCode::LeftShift)))
    return false;
  if (_useStrictMouseCheck && HasNoMouseButtons() && IsAnyMouseButtonPressed()) return false;
  // Buttons follow the query: in-frame, each required button must go down in this very frame, so a
  // two-button hotkey needs both at once.
  auto button = [inFrame](int b) {
    return inFrame ? GxInput::WasMouseButtonPressedThisFrame(b) : GxInput::IsMouseButtonPressed(b);
  };
  if ((_lMouseBtn && !button(0)) || (_rMouseBtn && !button(1)) || (_mMouseBtn && !button(2))) return false;
  // The other hotkey is asked without its own overlap check; two hotkeys that list each other
  // would otherwise call back and forth without end.
  if (checkForOverlaps)
    for (const Hotkeys* other : _potentialOverlaps)
      if (other->Active(false, inFrame) && IsOverlappedBy(other)) return false;
  return true;
}

bool Hotkeys::IsActive(bool checkForOverlaps) const { return Active(checkForOverlaps, false); }
bool Hotkeys::IsActiveInFrame(bool checkForOverlaps) const { return Active(checkForOverlaps, true); }

int Hotkeys::GetNumModifiers() const { return int(_lCtrl) + int(_lAlt) + int(_lShift); }
int Hotkeys::GetNumMouseButtons() const { return int(_lMouseBtn) + int(_rMouseBtn) + int(_mMouseBtn); }

std::vector<KeyCode> Hotkeys::GetAllUsedModifiers() const {
  std::vector<KeyCode> out;
  if (_lAlt) out.push_back(KeyCode::LeftAlt);
  if (_lShift) out.push_back(KeyCode::LeftShift);
  if (_lCtrl) out.push_back(KeyCode::LeftControl);
  return out;
}

std::vector<MouseButton> Hotkeys::GetAllUsedMouseButtons() const {
  std::vector<MouseButton> out;
  if (_lMouseBtn) out.push_back(MouseButton::Left);
  if (_rMouseBtn) out.push_back(MouseButton::Right);
  if (_mMouseBtn) out.push_back(MouseButton::Middle);
  return out;
}

namespace {
template <typename T>
bool ContainsAll(const std::vector<T>& have, const std::vector<T>& wanted) {
  // An empty wanted list gives true, so a hotkey without modifiers or buttons passes as contained
  // in any other.
  return std::all_of(wanted.begin(), wanted.end(),
                     [&](const T& w) { return std::find(have.begin(), have.end(), w) != have.end(); });
}
}  // namespace

bool Hotkeys::UsesModifiers(const std::vector<KeyCode>& modifiers) const {
  return ContainsAll(GetAllUsedModifiers(), modifiers);
}

bool Hotkeys::UsesMouseButtons(const std::vector<MouseButton>& buttons) const {
  return ContainsAll(GetAllUsedMouseButtons(), buttons);
}

void Hotkeys::AddPotentialOverlap(const Hotkeys* other) {
  // Null, the hotkey itself and duplicates are dropped. The stored pointers are not owned, and
  // Active follows them, so a registered hotkey must outlive its use here.
  if (!other || other == this || ContainsPotentialOverlap(other)) return;
  _potentialOverlaps.push_back(other);
}

bool Hotkeys::ContainsPotentialOverlap(const Hotkeys* other) const {
  return std::find(_potentialOverlaps.begin(), _potentialOverlaps.end(), other) != _potentialOverlaps.end();
}

void Hotkeys::EstablishPotentialOverlaps(const std::vector<Hotkeys*>& hotkeys) {
  // Registers each pair in both directions, since which one is more specific is settled later, on
  // each query. Calling it again adds no duplicates.
  for (Hotkeys* h : hotkeys)
    if (h)
      for (Hotkeys* other : hotkeys) h->AddPotentialOverlap(other);
}

bool Hotkeys::IsOverlappedBy(const Hotkeys* other) const {
  if (!other || other == this) return false;
  int mods = GetNumModifiers(), otherMods = other->GetNumModifiers();
  int buttons = GetNumMouseButtons(), otherButtons = other->GetNumMouseButtons();
  // The other must have the same key and at least as many modifiers and buttons. For W against
  // Ctrl+W the modifier counts are 0 and 1, so W can be overlapped; the reverse fails here.
  if (otherMods < mods || otherButtons < buttons || other->_key != _key) return false;
  if (!other->UsesModifiers(GetAllUsedModifiers()) || !other->UsesMouseButtons(GetAllUsedMouseButtons()))
    return false;
  // Strictly more is needed, so two identical combinations do not silence each other.
  return otherMods + otherButtons > mods + buttons;
}

}  // namespace tv
