#pragma once
// The panel of the active VRM model's meta record: thumbnail, name,
// authors, credit and modification terms, and six permission icons.
#include <memory>

#include "platform/scene.h"

namespace tv {

class CharManager;
class Graphic;
class RawImage;
class Text;
class Texture;
struct VrmMeta;

class MetaInfo final : public Component {
public:
  Ref<RawImage> Thumbnail;
  Ref<Text> Name, Authors, CreditNotation, Modification;
  Ref<Graphic> CommercialUsage, CorporationUsage, Violence, SexualActs, PoliticalOrReligiousUsage,
      AntisocialOrHateUsage;
  // The character manager whose state refill updates the panel (found in
  // the scene when not set).
  Ref<tv::CharManager> Manager;

  void Awake() override;

  void SetMeta(const VrmMeta& meta, std::shared_ptr<Texture> thumbnail);
  // The meta record of a character root; a character without one empties
  // the panel (icons grey).
  void SetMeta(const SceneObject* character);

  // "A B " for authors "A" and "B".
  static std::string AuthorsText(const VrmMeta& meta);
};

}  // namespace tv
