#pragma once
// The kit's undo/redo stack: finished changes are recorded as actions, at
// most ActionLimit of them; undo and redo run on request or on left Ctrl+Z
// and left Ctrl+Y, subscribers can veto either, and are told before and
// after each action runs. Every action that leaves the stack (the redo tail
// cut by a new record, the oldest beyond the limit, a clear) is told so
// exactly once.
#include <memory>
#include <vector>

#include "gizmo/runtime/app/kit_systems.h"
#include "platform/events.h"

namespace tv {

class IUndoRedoAction {
public:
  virtual ~IUndoRedoAction() = default;
  // Does what is left to do and records the action on the scene's stack.
  virtual void Execute() = 0;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void OnRemovedFromUndoRedoStack() = 0;
};

class GxUndoRedo final : public KitUndoRedo {
public:
  struct ActionGroup {
    std::vector<std::shared_ptr<IUndoRedoAction>> Actions;
  };

  // The scene's stack, or none.
  static GxUndoRedo* Get() { return dynamic_cast<GxUndoRedo*>(KitUndoRedo::Get()); }

  Event<IUndoRedoAction&> UndoStart;
  Event<IUndoRedoAction&> UndoEnd;
  Event<IUndoRedoAction&> RedoStart;
  Event<IUndoRedoAction&> RedoEnd;

  void RecordAction(std::shared_ptr<IUndoRedoAction> action);
  void Undo();
  void Redo();
  void ClearActions();

  int ActionLimit() const { return _actionLimit; }
  // Clears the stack first; values below 2 become 1.
  void SetActionLimit(int limit);
  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool enabled) { _isEnabled = enabled; }

  // Groups held and the index of the one the next undo undoes (-1: none).
  int NumGroups() const { return static_cast<int>(_actionGroupStack.size()); }
  int StackPointer() const { return _stackPointer; }

  void Update_SystemCall() override;

private:
  bool CanRun(UndoRedoOpType op);
  // Takes the groups [first, end) out, then tells their actions.
  void RemoveGroups(size_t first, size_t end);

  bool _isEnabled = true;
  int _actionLimit = 50;
  std::vector<ActionGroup> _actionGroupStack;
  int _stackPointer = -1;
};

}  // namespace tv
