/*
 * Fills the model information panel from a VRM meta record. Awake installs the panel's refill into
 * the character manager's SetMeta step, so running that step reloads the panel from the current
 * character object. The object is resolved to its VRM instance, whose record and thumbnail supply
 * the texts and picture, while each permission becomes a white or grey icon. UI references that
 * are not set are skipped, so a scene may leave out parts of the panel.
 */
#include "stage/characters/meta_info.h"

#include "platform/render/texture.h"
#include "platform/ui.h"
#include "platform/vrm/vrm_instance.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

namespace {

void Tint(const Ref<Graphic>& g, bool granted) {
  if (Graphic* p = g.Get()) p->color = (granted ? AppStatic::WhiteColor : AppStatic::GreyColor).ToColor();
}

void SetText(const Ref<Text>& t, std::string s) {
  if (Text* p = t.Get()) p->text = std::move(s);
}

}  // namespace

void MetaInfo::Awake() {
  if (!Manager) Manager = GetScene()->FindObjectOfType<tv::CharManager>(true);
  if (tv::CharManager* cm = Manager.Get()) {
    // The step is stored in the manager and may outlast the panel, so it holds a Ref and checks it
    // at each run.
    Ref<MetaInfo> self = this;
    cm->Steps.SetMeta = [self] {
      if (self) self->SetMeta(AppStatic::CharSceneObject.Get());
    };
  }
}

std::string MetaInfo::AuthorsText(const VrmMeta& meta) {
  std::string out;
  for (const std::string& a : meta.authors) out += a + " ";
  return out;
}

void MetaInfo::SetMeta(const VrmMeta& meta, std::shared_ptr<Texture> thumbnail) {
  if (Thumbnail) Thumbnail->texture = std::move(thumbnail);
  SetText(Name, meta.name);
  SetText(Authors, AuthorsText(meta));
  SetText(CreditNotation, std::string(ToString(meta.credit_notation)));
  SetText(Modification, std::string(ToString(meta.modification)));
  // Every value except PersonalNonProfit lights this icon, so a Corporation licence lights both
  // this one and the next.
  Tint(CommercialUsage, meta.commercial_usage != tv::CommercialUsage::PersonalNonProfit);
  Tint(CorporationUsage, meta.commercial_usage == tv::CommercialUsage::Corporation);
  Tint(Violence, meta.allow_excessively_violent_usage);
  Tint(SexualActs, meta.allow_excessively_sexual_usage);
  Tint(PoliticalOrReligiousUsage, meta.allow_political_or_religious_usage);
  Tint(AntisocialOrHateUsage, meta.allow_antisocial_or_hate_usage);
}

void MetaInfo::SetMeta(const SceneObject* character) {
  Ref<VrmInstance> instance = vrm_bridge::FindInstance(character);
  if (instance) {
    SetMeta(instance->Meta(), instance->Thumbnail());
    return;
  }
  // Without an instance everything is cleared, otherwise the previous model's terms would stay on
  // show for this character.
  if (Thumbnail) Thumbnail->texture = nullptr;
  for (const Ref<Text>* t : {&Name, &Authors, &CreditNotation, &Modification}) SetText(*t, "");
  for (const Ref<Graphic>* g : {&CommercialUsage, &CorporationUsage, &Violence, &SexualActs, &PoliticalOrReligiousUsage,
                                &AntisocialOrHateUsage})
    Tint(*g, false);
}

}  // namespace tv
