#pragma once
// One key combination of the kit: an optional key from a fixed list, any of
// the left Control, Command, Alt and Shift keys and any of the three mouse
// buttons. Only left-hand modifiers are seen. On a device without a
// keyboard, a combination that needs a key or a modifier is never active.
#include <string>
#include <vector>

#include "platform/input.h"

namespace tv {

enum class MouseButton { Left = 0, Right = 1, Middle = 2, None = 3 };

class Hotkeys {
public:
  struct StaticData {
    bool CanHaveMouseButtons = true;
  };

  explicit Hotkeys(std::string name) : _name(std::move(name)) {}
  Hotkeys(std::string name, StaticData staticData) : _name(std::move(name)), _staticData(staticData) {}

  // Space, Backspace, Return, Tab, Delete, the brackets, A to Z, Alpha0 to
  // Alpha9 and None (44 entries), and their names.
  static const std::vector<KeyCode>& AvailableKeys();
  static std::vector<std::string> AvailableKeyNames();

  bool IsEnabled() const { return _isEnabled; }
  void SetIsEnabled(bool v) { _isEnabled = v; }
  KeyCode Key() const { return _key; }
  // Ignored for a key outside AvailableKeys().
  void SetKey(KeyCode key);
  bool LCtrl() const { return _lCtrl; }
  void SetLCtrl(bool v) { _lCtrl = v; }
  bool LCmd() const { return _lCmd; }
  void SetLCmd(bool v) { _lCmd = v; }
  bool LAlt() const { return _lAlt; }
  void SetLAlt(bool v) { _lAlt = v; }
  bool LShift() const { return _lShift; }
  void SetLShift(bool v) { _lShift = v; }
  bool LMouseButton() const { return _lMouseBtn; }
  void SetLMouseButton(bool v) { _lMouseBtn = v; }
  bool RMouseButton() const { return _rMouseBtn; }
  void SetRMouseButton(bool v) { _rMouseBtn = v; }
  bool MMouseButton() const { return _mMouseBtn; }
  void SetMMouseButton(bool v) { _mMouseBtn = v; }
  // With no modifier required, any held modifier blocks the record.
  bool UseStrictModifierCheck() const { return _useStrictModifierCheck; }
  void SetUseStrictModifierCheck(bool v) { _useStrictModifierCheck = v; }
  // With no mouse button required, any held mouse button blocks the record.
  bool UseStrictMouseCheck() const { return _useStrictMouseCheck; }
  void SetUseStrictMouseCheck(bool v) { _useStrictMouseCheck = v; }
  const std::string& Name() const { return _name; }
  const StaticData& Static() const { return _staticData; }

  // Held now. With overlap checking, false while an active potential
  // overlap needs a strictly longer combination that contains this one.
  bool IsActive(bool checkForOverlaps) const;
  // Triggered in this frame: the key and each mouse button went down in this
  // frame; modifiers only need to be held.
  bool IsActiveInFrame(bool checkForOverlaps) const;

  bool IsEmpty() const { return HasNoKeys() && HasNoModifiers() && HasNoMouseButtons(); }
  bool HasNoKeys() const { return _key == KeyCode::None; }
  bool HasNoModifiers() const { return !_lCtrl && !_lCmd && !_lAlt && !_lShift; }
  bool HasNoMouseButtons() const { return !_lMouseBtn && !_rMouseBtn && !_mMouseBtn; }
  static bool IsAnyModifierKeyPressed();
  static bool IsAnyMouseButtonPressed();
  // Control, Alt and Shift (Command is not counted).
  int GetNumModifiers() const;
  int GetNumMouseButtons() const;
  // Left Alt, left Shift, left Control, in that order (Command not listed).
  std::vector<KeyCode> GetAllUsedModifiers() const;
  // Left, right, middle, in that order.
  std::vector<MouseButton> GetAllUsedMouseButtons() const;
  bool UsesModifiers(const std::vector<KeyCode>& modifiers) const;
  bool UsesMouseButtons(const std::vector<MouseButton>& buttons) const;

  // Ignored for none, this record or one already listed.
  void AddPotentialOverlap(const Hotkeys* other);
  bool ContainsPotentialOverlap(const Hotkeys* other) const;
  // Every record of the collection gets every other one as potential overlap.
  static void EstablishPotentialOverlaps(const std::vector<Hotkeys*>& hotkeys);
  // `other` needs the same key and every modifier and mouse button of this
  // record, and strictly more of them: an identical combination does not
  // hide this one.
  bool IsOverlappedBy(const Hotkeys* other) const;

private:
  bool Active(bool checkForOverlaps, bool inFrame) const;

  bool _isEnabled = true;
  KeyCode _key = KeyCode::None;
  bool _lCtrl = false, _lCmd = false, _lAlt = false, _lShift = false;
  bool _useStrictModifierCheck = true;
  bool _lMouseBtn = false, _rMouseBtn = false, _mMouseBtn = false;
  bool _useStrictMouseCheck = false;
  std::string _name;
  StaticData _staticData;
  std::vector<const Hotkeys*> _potentialOverlaps;
};

}  // namespace tv
