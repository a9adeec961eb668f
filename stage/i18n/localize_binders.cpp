/*
 * Awake finds the element a binder writes to, and Apply resolves the master's selection to one
 * string or sprite and puts it there. Apply does nothing while a reference it needs is unset.
 */
#include "stage/i18n/localize_binders.h"

namespace tv::Lexilane {

void LocalizeUIText::Awake() {
  text_ = GetComponent<Text>();
  if (!text_) {
    control_ = GetComponent<Selectable>();
    if (!control_) panel_ = GetComponent<Panel>();
  }
}

void LocalizeUIText::Apply() {
  if (!LocalizeMaster || !LocalizeScritableObject) return;
  const std::string& s = LocalizeScritableObject->Resolve(*LocalizeMaster);
  if (Text* t = text_.Get())
    t->text = s;
  else if (Selectable* c = control_.Get())
    c->caption = s;
  else if (Panel* p = panel_.Get())
    p->title = s;
}

void Localize3DText::Apply() {
  if (!LocalizeMaster || !LocalizeScritableObject) return;
  const std::string& s = LocalizeScritableObject->Resolve(*LocalizeMaster);
  // Subscribers hear only of a real change: enabling the object again in the same language raises
  // nothing, and neither does an empty first text.
  if (s == text_) return;
  text_ = s;
  TextChanged.Raise(text_);
}

void LocalizeUIImage::Awake() { image_ = GetComponent<UIImage>(); }

void LocalizeUIImage::Apply() {
  if (!LocalizeMaster) return;
  if (UIImage* img = image_.Get())
    img->sprite = ResolveEntry(langSpriteList, LocalizeMaster->SelectedIndex(), defaultSprite);
}

}  // namespace tv::Lexilane
