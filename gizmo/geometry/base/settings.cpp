/*
 * Implements the settings inspector's tab model: a tab gathers raw pointers to settings records
 * that it does not delete, while a toolbar shares its tabs and looks them up by index.
 */
#include "gizmo/geometry/base/settings.h"

#include <algorithm>

namespace tv {

EditorToolbarTab::EditorToolbarTab(const char* text, const char* tooltip) {
  if (text) _text = text;
  if (tooltip) _tooltip = tooltip;
}

void EditorToolbarTab::AddTargetSettings(Settings* settings) {
  if (!settings) return;
  if (std::find(_targetSettings.begin(), _targetSettings.end(), settings) != _targetSettings.end()) return;
  _targetSettings.push_back(settings);
}

// With two records, index 2 and index -1 both give null.
Settings* EditorToolbarTab::GetTargetSettings(int index) const {
  if (index < 0 || index >= NumTargetSettings()) return nullptr;
  return _targetSettings[static_cast<size_t>(index)];
}

EditorToolbar::EditorToolbar(std::vector<TabPtr> tabs, int numTabsPerRow, const Color& activeTabColor)
    : _activeTabColor(activeTabColor), _numTabsPerRow(numTabsPerRow), _tabs(std::move(tabs)) {}

// The returned pointer is borrowed; the toolbar's shared list keeps the tab alive.
EditorToolbarTab* EditorToolbar::GetTabByIndex(int index) const {
  if (index < 0 || index >= NumTabs()) return nullptr;
  return _tabs[static_cast<size_t>(index)].get();
}

}  // namespace tv
