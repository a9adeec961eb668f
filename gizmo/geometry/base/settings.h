#pragma once
// Base of the kit's configuration, look-and-feel and hotkey records, and the
// tab model of the settings inspector. Both carry display state only.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tv {

class Settings {
public:
  virtual ~Settings() = default;

  bool CanBeDisplayed() const { return _canBeDisplayed; }
  void SetCanBeDisplayed(bool value) { _canBeDisplayed = value; }
  bool IsExpanded() const { return _isExpanded; }
  void SetIsExpanded(bool value) { _isExpanded = value; }
  bool UsesFoldout() const { return _usesFoldout; }
  void SetUsesFoldout(bool value) { _usesFoldout = value; }
  const std::string& FoldoutLabel() const { return _foldoutLabel; }
  // A null label is ignored.
  void SetFoldoutLabel(const char* label) {
    if (label) _foldoutLabel = label;
  }
  void SetFoldoutLabel(const std::string& label) { _foldoutLabel = label; }

protected:
  Settings() = default;
  Settings(const Settings&) = default;
  Settings& operator=(const Settings&) = default;

private:
  bool _canBeDisplayed = true;
  bool _isExpanded = true;
  std::string _foldoutLabel = "Settings";
  bool _usesFoldout = false;
};

class EditorToolbar;

class EditorToolbarTab {
public:
  // A null argument keeps the empty default.
  EditorToolbarTab(const char* text, const char* tooltip);

  const std::string& Text() const { return _text; }
  void SetText(const char* text) {
    if (text) _text = text;
  }
  const std::string& Tooltip() const { return _tooltip; }
  void SetTooltip(const char* tooltip) {
    if (tooltip) _tooltip = tooltip;
  }
  EditorToolbar* TargetToolbar() const { return _targetToolbar; }
  void SetTargetToolbar(EditorToolbar* toolbar) {
    if (toolbar) _targetToolbar = toolbar;
  }
  int NumTargetSettings() const { return static_cast<int>(_targetSettings.size()); }
  // Appends the record unless the list holds it already; null is ignored.
  void AddTargetSettings(Settings* settings);
  Settings* GetTargetSettings(int index) const;

private:
  std::string _tooltip;
  std::string _text;
  EditorToolbar* _targetToolbar = nullptr;
  std::vector<Settings*> _targetSettings;
};

class EditorToolbar {
public:
  using TabPtr = std::shared_ptr<EditorToolbarTab>;
  // Stores the three arguments unchanged.
  EditorToolbar(std::vector<TabPtr> tabs, int numTabsPerRow, const Color& activeTabColor);

  int ActiveTabIndex() const { return _activeTabIndex; }
  // None when the index lies outside the tabs.
  EditorToolbarTab* ActiveTab() const { return GetTabByIndex(_activeTabIndex); }
  EditorToolbarTab* GetTabByIndex(int index) const;
  int NumTabs() const { return static_cast<int>(_tabs.size()); }
  const Color& ActiveTabColor() const { return _activeTabColor; }
  void SetActiveTabColor(const Color& color) { _activeTabColor = color; }
  int NumTabsPerRow() const { return _numTabsPerRow; }
  void SetNumTabsPerRow(int value) { _numTabsPerRow = value < 1 ? 1 : value; }

private:
  Color _activeTabColor{0, 1, 0, 1};
  int _numTabsPerRow = 3;
  std::vector<TabPtr> _tabs;
  int _activeTabIndex = 0;
};

}  // namespace tv
