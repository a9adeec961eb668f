/*
 * Changes the scene objects behind the view parts: clearing a view's children and switching the
 * paired images of tabs.
 */
#include "browser/views/views.h"

namespace tv::browser {

void BaseView::DeleteAllChildren() {
  std::vector<Transform*> children = GetTransform()->Children();
  // The loop runs over a local copy, since detaching changes the parent's children. Detaching all
  // first leaves the view empty before Insert() adds new items.
  for (Transform* c : children) c->SetParent(nullptr, false);
  for (Transform* c : children) GetScene()->Destroy(c->Owner());
}

void ToggleImage::ToggleActive(bool active) {
  if (SceneObject* on = _activeImage.Get()) on->SetActive(active);
  if (SceneObject* off = _nonActiveImage.Get()) off->SetActive(!active);
}

void Tab::SetActiveIndex(int i) {
  if (i > static_cast<int>(_tabItems.size())) return;
  _activeIndex = i;
  for (size_t k = 0; k < _tabItems.size(); ++k)
    if (ToggleImage* item = _tabItems[k].Get()) item->ToggleActive(static_cast<int>(k) == i);
}

}  // namespace tv::browser
