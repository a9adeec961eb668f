#pragma once
// The browser's captions: its caption keys, its English and Japanese tables
// (each falling back to the client's table of its language, the Japanese one
// then to the client's English one, and at last to the key itself) and the
// current language.
#include <string>
#include <string_view>

#include "platform/service/captions.h"

namespace tv::browser {

namespace ExampleViewKey {
inline constexpr std::string_view ViewLoginAuthorizationCode = "view.login.authorization_code";
inline constexpr std::string_view ViewLoginLoginConnect = "view.login.login_connect";
inline constexpr std::string_view ViewLoginLogin = "view.login.login";
inline constexpr std::string_view ViewLoginLogout = "view.login.logout";
inline constexpr std::string_view ViewLoginConnectionFailureMessage = "view.login.connection_failure_message";
inline constexpr std::string_view ViewLoginLoginFailureMessage = "view.login.login_failure_message";
inline constexpr std::string_view ViewLoginVerificationURIDescription = "view.login.verification_uri_description";
inline constexpr std::string_view ViewLoginUserCodeDescription = "view.login.user_code_description";
inline constexpr std::string_view ViewCharacterModelDetailAcceptLicense = "view.character_model_detail.accept_license";
inline constexpr std::string_view ViewCharacterModelDetailModelUse = "view.character_model_detail.model_use";
inline constexpr std::string_view ViewCharacterModelDetailModelUseCancel = "view.character_model_detail.model_use_cancel";
inline constexpr std::string_view ViewCharacterModelDetailLoading = "view.character_model_detail.loading";
inline constexpr std::string_view ViewCharacterModelPropertyTitle = "view.character_model_property.title";
inline constexpr std::string_view ViewCharacterModelPropertyModelId = "view.character_model_property.model_id";
inline constexpr std::string_view ViewCharacterModelPropertySpecVersion = "view.character_model_property.spec_version";
inline constexpr std::string_view ViewCharacterModelPropertyExporterVersion =
    "view.character_model_property.exporter_version";
inline constexpr std::string_view ViewCharacterModelPropertyTriangleCount = "view.character_model_property.triangle_count";
inline constexpr std::string_view ViewCharacterModelPropertyMeshCount = "view.character_model_property.mesh_count";
inline constexpr std::string_view ViewCharacterModelPropertyMeshPrimitiveCount =
    "view.character_model_property.mesh_primitive_count";
inline constexpr std::string_view ViewCharacterModelPropertyMeshPrimitiveMorphCount =
    "view.character_model_property.mesh_primitive_morph_count";
inline constexpr std::string_view ViewCharacterModelPropertyTextureCount = "view.character_model_property.texture_count";
inline constexpr std::string_view ViewCharacterModelPropertyJointCount = "view.character_model_property.joint_count";
inline constexpr std::string_view ViewCharacterModelPropertyMaterialCount = "view.character_model_property.material_count";
inline constexpr std::string_view ViewCharacterModelPropertyCloseButton = "view.character_model_property.close_button";
}  // namespace ExampleViewKey

// One language's captions.
class CaptionTable {
public:
  virtual ~CaptionTable() = default;
  // The caption, else the key itself.
  std::string Get(std::string_view key) const;
  // The browser's own caption of the key, empty when it has none.
  virtual std::string_view Own(std::string_view key) const = 0;
  virtual service::CaptionLanguage Language() const = 0;
};

class EnEx final : public CaptionTable {
public:
  std::string_view Own(std::string_view key) const override;
  service::CaptionLanguage Language() const override { return service::CaptionLanguage::English; }
};

class JaEx final : public CaptionTable {
public:
  std::string_view Own(std::string_view key) const override;
  service::CaptionLanguage Language() const override { return service::CaptionLanguage::Japanese; }
};

class Translator {
public:
  enum class Locales { JA = 0, EN = 1 };
  // The current table; Japanese until the first change.
  static const CaptionTable& Lang();
  // 0 Japanese, 1 English; any other value changes nothing.
  static void ChangeTo(int locale);
  static Locales Locale();
};

}  // namespace tv::browser
