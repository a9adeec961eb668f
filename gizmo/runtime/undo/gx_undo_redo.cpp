/*
 * Keeps recorded actions in a list of groups with a pointer to the last one not undone. Undo runs
 * the group at the pointer and steps back, redo steps forward and runs the next, and a new record
 * first cuts off everything after the pointer.
 */
#include "gizmo/runtime/undo/gx_undo_redo.h"

#include "gizmo/geometry/base/yes_no_answer.h"
#include "gizmo/runtime/app/gx_input.h"

namespace tv {

void GxUndoRedo::RemoveGroups(size_t first, size_t end) {
  if (first >= end || end > _actionGroupStack.size()) return;
  std::vector<ActionGroup> removed(std::make_move_iterator(_actionGroupStack.begin() + first),
                                   std::make_move_iterator(_actionGroupStack.begin() + end));
  _actionGroupStack.erase(_actionGroupStack.begin() + first, _actionGroupStack.begin() + end);
  // The actions are told after their groups have left the stack, so a callback that looks at the
  // stack no longer finds them.
  for (ActionGroup& g : removed)
    for (auto& a : g.Actions) a->OnRemovedFromUndoRedoStack();
}

void GxUndoRedo::RecordAction(std::shared_ptr<IUndoRedoAction> action) {
  if (!_isEnabled || !action) return;
  // With 5 groups and the pointer at 2, groups 3 and 4 are dropped and the new one lands at index
  // 3. At the default limit of 50, a 51st group pushes out group 0 and the pointer ends at 49.
  if (!_actionGroupStack.empty() && _stackPointer < NumGroups() - 1)
    RemoveGroups(static_cast<size_t>(_stackPointer + 1), _actionGroupStack.size());
  _actionGroupStack.push_back(ActionGroup{{std::move(action)}});
  if (NumGroups() > _actionLimit) RemoveGroups(0, 1);
  _stackPointer = NumGroups() - 1;
}

bool GxUndoRedo::CanRun(UndoRedoOpType op) {
  YesNoAnswer answer;
  CanUndoRedo.Raise(op, answer);
  return !answer.HasNo();
}

void GxUndoRedo::Undo() {
  if (!_isEnabled || _stackPointer < 0) return;
  if (!CanRun(UndoRedoOpType::Undo)) return;
  // A copy: a subscriber may record or clear while the group runs.
  ActionGroup group = _actionGroupStack[static_cast<size_t>(_stackPointer)];
  // Moved before the actions run, so an action recorded by a callback cuts this group off as redo
  // tail.
  --_stackPointer;
  for (auto& action : group.Actions) {
    UndoStart.Raise(*action);
    action->Undo();
    UndoEnd.Raise(*action);
  }
}

void GxUndoRedo::Redo() {
  if (!_isEnabled || _actionGroupStack.empty() || _stackPointer >= NumGroups() - 1) return;
  if (!CanRun(UndoRedoOpType::Redo)) return;
  ActionGroup group = _actionGroupStack[static_cast<size_t>(_stackPointer + 1)];
  ++_stackPointer;
  for (auto& action : group.Actions) {
    RedoStart.Raise(*action);
    action->Redo();
    RedoEnd.Raise(*action);
  }
}

void GxUndoRedo::ClearActions() {
  RemoveGroups(0, _actionGroupStack.size());
  _stackPointer = -1;
}

void GxUndoRedo::SetActionLimit(int limit) {
  // RecordAction drops at most one old group per record, so a lowered limit would not hold if the
  // old groups stayed.
  ClearActions();
  _actionLimit = limit < 2 ? 1 : limit;
}

void GxUndoRedo::Update_SystemCall() {
  if (!_isEnabled || !GxInput::IsKeyPressed(KeyCode::LeftControl)) return;
  if (GxInput::WasKeyPressedThisFrame(KeyCode::Z)) Undo();
  else if (GxInput::WasKeyPressedThisFrame(KeyCode::Y)) Redo();
}

}  // namespace tv
