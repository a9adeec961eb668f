/*
 * Shows one item per character on stage and changes which character is active. An item holds no
 * pointer to its character: a press turns its place among the live items into an index, which is
 * looked up in CharManager::LiveCharacters. BuildItems therefore creates items in that same order.
 * Rebuilds wait for the end of the frame, and a switch sets AppStatic::CharSceneObject before
 * CharManager refills the rest of the shared state.
 */
#include "stage/characters/char_view_list_handler.h"

#include "platform/render/texture.h"
#include "platform/ui.h"
#include "platform/vrm/vrm_instance.h"
#include "posing/pose/custom_pose.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/panel_switcher.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

namespace {

bool CustomPoseOpen() {
  PanelSwitcher* ps = AppStatic::PanelSwitcher.Get();
  return ps && ps->IsCustomPoseOpen();
}

// Without a manager the list is empty, which makes switching and deleting do nothing.
std::vector<SceneObject*> Characters() {
  CharManager* cm = AppStatic::CharManager.Get();
  return cm ? cm->LiveCharacters() : std::vector<SceneObject*>{};
}

}  // namespace

// ---------------------------------------------------------------- item

void CharViewListItem::ActivateThisChar() {
  if (CharViewListHandler* strip = AppStatic::CharViewListHandler.Get()) strip->SwitchActiveCharacter(LiveSiblingIndex());
}

int CharViewListItem::LiveSiblingIndex() const {
  Transform* t = GetTransform();
  Transform* parent = t->Parent();
  if (!parent) return 0;
  int index = 0;
  for (Transform* s : parent->Children()) {
    // Tested before counting, so the result is the number of live items ahead of this one. With
    // three old items pending destruction in front, the second new item still gets 1.
    if (s == t) return index;
    if (!s->Owner()->IsDestroyPending()) ++index;
  }
  return index;
}

void CharViewListItem::InitThisItem(std::shared_ptr<Texture> texture) {
  if (ThisRawImage) ThisRawImage->texture = std::move(texture);
}

void CharViewListItem::SetActiveLook(bool active) {
  if (ThisWrapperImage) ThisWrapperImage->color = (active ? ActiveColor : PassiveColor).ToColor();
}

// ---------------------------------------------------------------- strip

void CharViewListHandler::Awake() { AppStatic::CharViewListHandler = this; }

void CharViewListHandler::AddCharacter(SceneObject* character) {
  auto chars = Characters();
  // Stays 0 if the character is not among the live ones.
  NowIndex = 0;
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i] == character) NowIndex = static_cast<int>(i);
  // Hidden for a single character, in line with DeleteCharacter, which refuses to remove the last
  // one.
  if (DeleteButton) DeleteButton->SetActive(chars.size() > 1);
  RebuildList();
}

void CharViewListHandler::AddCharacter() { AddCharacter(AppStatic::CharSceneObject.Get()); }

void CharViewListHandler::ChangeCharacter(SceneObject*) { RebuildList(); }

void CharViewListHandler::RebuildList() {
  if (_rebuild) StopRoutine(_rebuild);
  _rebuild = StartRoutine(RebuildAtEndOfFrame());
}

Routine CharViewListHandler::RebuildAtEndOfFrame() {
  // Items being destroyed are already out of the strip's layout and input,
  // so the new ones can take their place at once.
  co_await EndOfFrame{};
  BuildItems();
  // Cleared so that the next RebuildList does not try to stop a routine that has finished.
  _rebuild = 0;
}

std::vector<CharViewListItem*> CharViewListHandler::Items() const {
  std::vector<CharViewListItem*> out;
  Transform* parent = ListParent();
  if (!parent) return out;
  for (Transform* t : parent->Children())
    if (!t->Owner()->IsDestroyPending())
      if (auto* item = t->Owner()->GetComponent<CharViewListItem>()) out.push_back(item);
  return out;
}

SceneObject* CharViewListHandler::MakeItem(Transform* parent) {
  Scene* scene = GetScene();
  if (CharViewItemTemplate) {
    SceneObject* obj = scene->Instantiate(CharViewItemTemplate.Get(), parent);
    obj->SetActive(true);
    // BuildItems fills the item through this component, so a template that lacks it gets one here.
    if (!obj->GetComponent<CharViewListItem>()) obj->AddComponent<CharViewListItem>();
    return obj;
  }
  SceneObject* obj = scene->CreateObject("Item", parent);
  auto* button = obj->AddComponent<Button>();
  auto* item = obj->AddComponent<CharViewListItem>();
  button->Bind("CharViewListItem.ActivateThisChar", item, &CharViewListItem::ActivateThisChar);
  auto* frame = scene->CreateObject("Frame", obj->GetTransform())->AddComponent<UIImage>();
  // Neither the frame nor the thumbnail takes pointer input, so they do not catch presses meant
  // for the button.
  frame->raycastTarget = false;
  auto* thumb = scene->CreateObject("Thumbnail", obj->GetTransform())->AddComponent<RawImage>();
  thumb->raycastTarget = false;
  item->ThisWrapperImage = frame;
  item->ThisRawImage = thumb;
  return obj;
}

void CharViewListHandler::BuildItems() {
  Transform* parent = ListParent();
  if (!parent) return;
  Scene* scene = GetScene();
  // Loops over a copy, so the loop does not depend on the child list staying unchanged while items
  // are destroyed.
  for (Transform* t : std::vector<Transform*>(parent->Children()))
    if (!t->Owner()->IsDestroyPending()) scene->Destroy(t->Owner());
  auto chars = Characters();
  SceneObject* active = AppStatic::CharSceneObject.Get();
  for (size_t i = 0; i < chars.size(); ++i) {
    SceneObject* obj = MakeItem(parent);
    auto* item = obj->GetComponent<CharViewListItem>();
    if (!item || !chars[i]) continue;
    if (auto* b = obj->GetComponent<Button>()) b->caption = chars[i]->Name();
    item->SetActiveLook(chars[i] == active);
    Ref<VrmInstance> instance = vrm_bridge::FindInstance(chars[i]);
    // A character without a VrmInstance gets a null texture.
    item->InitThisItem(instance ? instance->Thumbnail() : nullptr);
  }
}

void CharViewListHandler::SwitchActiveCharacter(int index) {
  auto chars = Characters();
  if (index < 0 || index >= static_cast<int>(chars.size())) return;
  bool posing = CustomPoseOpen();
  CustomPose* cp = AppStatic::CustomPose.Get();
  // The markers belong to the character being left, so they go before the active one changes.
  if (posing && cp) cp->DestroyJoints();
  NowIndex = index;
  AppStatic::CharSceneObject = chars[static_cast<size_t>(index)];
  CharManager* cm = AppStatic::CharManager.Get();
  if (cm) cm->SwitchCharStaticInfo();
  RebuildList();
  // Must follow SwitchCharStaticInfo, since it reads the pose through the active animator. The
  // target becomes the pose this character already has, so a later SetPrevPose does not give it
  // the former character's pose.
  if (cm) cm->SavePrevPose();
  PanelSwitcher* ps = AppStatic::PanelSwitcher.Get();
  if (posing) {
    // Pose mode stays open across the switch: the markers are made anew on the animator just
    // stored.
    if (cp) cp->SetJoints(AppStatic::ActiveCharAnimator.Get());
    if (ps) ps->HandleCharPos(false);
  } else if (ps) {
    ps->HandleCharPos(true);
  }
}

void CharViewListHandler::DeleteCharacter() {
  if (Characters().size() <= 1) return;
  SceneObject* active = AppStatic::CharSceneObject.Get();
  if (!active || active->IsDestroyPending()) return;
  if (CustomPoseOpen())
    if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->DestroyJoints();
  GetScene()->Destroy(active);
  // Until the end of the frame AppStatic still names the character being destroyed; the pending
  // test above turns away a second press in that time.
  StartRoutine(AfterDelete());
}

Routine CharViewListHandler::AfterDelete() {
  co_await EndOfFrame{};
  if (DeleteButton) DeleteButton->SetActive(Characters().size() > 1);
  // The first remaining character becomes active. If pose mode is still open, the switch also
  // gives it new markers.
  SwitchActiveCharacter(0);
}

}  // namespace tv
