/*
 * Lets the user pick a language and keeps the pickers in step with the master. Start builds the
 * options or rows in the order of the master's list, so an index from the UI is also a position in
 * langs. A choice goes through SetSelectedLang, which stores it, and then ChangeLang, which calls
 * back into ApplyDropdownValue and ApplyRadioChiild to refresh what is shown.
 */
#include "stage/i18n/localize_choosers.h"

#include "platform/log.h"

namespace tv::Lexilane {

namespace {
constexpr const char* kNoMaster = "lm (LocalizeMaster) must be setted.";
constexpr const char* kNoTemplate = "RadioChildTemplate must be setted.";
}  // namespace

// ------------------------------------------------------------ dropdown

void LocalizeDropdown::Awake() { dropdown_ = GetComponent<Dropdown>(); }

void LocalizeDropdown::Start() {
  if (!lm) {
    Log::Error(kNoMaster);
    return;
  }
  Dropdown* d = dropdown_.Get();
  if (!d) return;
  d->ClearOptions();
  std::vector<std::string> names;
  names.reserve(lm->langs.size());
  for (Language l : lm->langs) names.push_back(LocalizeMaster::MappingValueNam(l));
  d->AddOptions(names);
  d->SetValue(lm->SelectedIndex());
  // The flag keeps a repeated Start from binding a second handler, which would store and apply
  // each choice twice.
  if (!subscribed_) {
    // Bound under the method's name, so the control lists its handler.
    Ref<LocalizeDropdown> self(this);
    // The handler holds a Ref and looks the component up at each call, since the dropdown may keep
    // the handler longer than this component exists. The int argument is ignored because
    // DropdownValueChanged reads the value from the control.
    d->Bind("LocalizeDropdown.DropdownValueChanged", std::function<void(int)>([self](int) {
              if (LocalizeDropdown* me = self.Get())
                if (Dropdown* dd = me->dropdown_.Get()) me->DropdownValueChanged(*dd);
            }));
    subscribed_ = true;
  }
  ApplyDropdownValue();
}

void LocalizeDropdown::ApplyDropdownValue() {
  Dropdown* d = dropdown_.Get();
  if (!lm || !d) return;
  int i = lm->SelectedIndex();
  // Without notifying: the value only follows the selection, it is no choice.
  d->SetValueWithoutNotify(i < 0 ? 0 : i);
}

void LocalizeDropdown::DropdownValueChanged(Dropdown& dropdown) {
  if (!lm) return;
  int i = dropdown.Value();
  // With two languages, options 0 and 1 pass; a value of 2 or -1 ends here before it can index the
  // list.
  if (i < 0 || static_cast<size_t>(i) >= lm->langs.size()) return;
  lm->SetSelectedLang(lm->langs[static_cast<size_t>(i)]);
  lm->ChangeLang();
}

// ------------------------------------------------------------ radio group

void LocalizeRadioGroup::Start() {
  if (!lm) {
    Log::Error(kNoMaster);
    return;
  }
  SceneObject* tmpl = RadioChildTemplate.Get();
  if (!tmpl) {
    Log::Error(kNoTemplate);
    return;
  }
  Scene* scene = GetScene();
  Transform* group = GetTransform();
  int selected = lm->SelectedIndex();
  // Rows are added in list order, which makes the sibling index, the RadioList index and the
  // position in langs the same number.
  for (size_t i = 0; i < lm->langs.size(); ++i) {
    SceneObject* row = scene->Instantiate(tmpl, group, false);
    row->GetTransform()->SetPositionAndRotation(group->Position(), Quat::Identity());
    row->GetTransform()->SetLocalRotation(Quat::Identity());
    row->SetActive(true);
    LocalizeRadioChild* child = row->GetComponent<LocalizeRadioChild>();
    if (!child) {
      Log::Error("The radio row template has no LocalizeRadioChild.");
      scene->Destroy(row);
      // Rows made before this point stay, but no further ones are tried, as they would come from
      // the same template.
      return;
    }
    child->ApplySelectedColor(static_cast<int>(i) == selected);
    child->SetText(LocalizeMaster::MappingValueNam(lm->langs[i]));
    RadioList.emplace_back(child);
  }
}

void LocalizeRadioGroup::ApplyRadioChiild() {
  if (!lm) return;
  int selected = lm->SelectedIndex();
  for (size_t i = 0; i < RadioList.size(); ++i)
    if (LocalizeRadioChild* c = RadioList[i].Get()) c->ApplySelectedColor(static_cast<int>(i) == selected);
}

void LocalizeRadioGroup::RadioValueChanged(int index) {
  if (!lm) return;
  if (index < 0 || static_cast<size_t>(index) >= lm->langs.size()) return;
  // Pressing the lit row again neither writes the preferences nor refreshes the scene.
  if (index == lm->SelectedIndex()) return;
  lm->SetSelectedLang(lm->langs[static_cast<size_t>(index)]);
  lm->ChangeLang();
}

// ------------------------------------------------------------ radio row

void LocalizeRadioChild::ChangeLang() {
  // The row keeps no index of its own: its place under the parent is the answer. The third row has
  // sibling index 2 and so selects langs[2]. A row without a parent, or whose parent has no group,
  // does nothing.
  Transform* parent = GetTransform()->Parent();
  if (!parent) return;
  if (auto* group = parent->Owner()->GetComponent<LocalizeRadioGroup>())
    group->RadioValueChanged(GetTransform()->GetSiblingIndex());
}

void LocalizeRadioChild::ApplySelectedColor(bool isActive) {
  if (UIImage* img = ThisCheckBoxImg.Get()) img->color = (isActive ? activeColor : passiveColor).ToColor();
}

void LocalizeRadioChild::SetText(const std::string& langStr) {
  if (Text* t = ThisText.Get()) t->text = langStr;
}

}  // namespace tv::Lexilane
