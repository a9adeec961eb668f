#pragma once
// The avatar service's records, as its JSON answers carry them (member names
// are the service's). Reading is lenient where the service is: unknown
// members are ignored, null or missing members keep their defaults; a member
// of the wrong type makes the whole answer malformed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace tv::service {

// A failed service request, as shown to the user: the service's own
// {code, message, details} or one of ours ("AUTHORIZED_ERROR" when the
// account is not, or no longer, authorised; "NETWORK_ERROR", "TIMEOUT",
// "RESPONSE_TOO_LARGE", "MALFORMED_RESPONSE", "FORBIDDEN_URL",
// "HTTP_<status>", "NOT_CONFIGURED"). The message is never empty and no part
// carries request headers or secrets.
struct ApiError {
  std::string code;
  std::string message;
  Json details = Json::object();
};
TV_JSON_FIELDS(ApiError, code, message, details)
inline constexpr std::string_view kAuthorizedError = "AUTHORIZED_ERROR";
// "code: message" for a log line.
std::string ToLogText(const ApiError& error);

// A picture on the web; the browser uses `url`.
struct WebImage {
  std::string url;
  std::string url2x;
  int width = 0;
  int height = 0;
};
TV_JSON_FIELDS(WebImage, url, url2x, width, height)

struct UserIcon {
  bool is_default_image = false;
  WebImage sq170;
  WebImage sq50;
};
TV_JSON_FIELDS(UserIcon, is_default_image, sq170, sq50)

struct User {
  std::string id;
  std::string name;
  std::string pixiv_user_id;
  UserIcon icon;
};
TV_JSON_FIELDS(User, id, name, pixiv_user_id, icon)
// The logged-in account: data.user_detail.user of GET /api/account.
using Account = User;

struct PortraitImage {
  WebImage original, w600, w300, sq600, sq300, sq150;
};
TV_JSON_FIELDS(PortraitImage, original, w600, w300, sq600, sq300, sq150)

struct FullBodyImage {
  WebImage original, w900, w600, w300;
};
TV_JSON_FIELDS(FullBodyImage, original, w900, w600, w300)

// One condition of a model's terms of use as the browser shows it.
enum class LicenseType { ok = 0, ng = 1, need = 2, noneed = 3, profit = 4, nonprofit = 5, notset = 6 };

// The service's terms of a VRM 0.x model. Each field is the service's word
// ("default", "allow", "disallow", ...); the queries map them, unknown words
// giving notset.
struct CharacterModelLicense {
  std::string modification;
  std::string redistribution;
  std::string credit;
  std::string characterization_allowed_user;
  std::string sexual_expression;
  std::string violent_expression;
  std::string corporate_commercial_use;
  std::string personal_commercial_use;

  LicenseType CanUseAvatar() const;
  LicenseType CanUseViolence() const;
  LicenseType CanUseSexuality() const;
  LicenseType CanUseCorporateCommercial() const;
  LicenseType CanUsePersonalCommercial() const;
  LicenseType CanModify() const;
  LicenseType CanRedistribute() const;
  LicenseType ShowCredit() const;
};
TV_JSON_FIELDS(CharacterModelLicense, modification, redistribution, credit, characterization_allowed_user,
               sexual_expression, violent_expression, corporate_commercial_use, personal_commercial_use)

// The terms of a VRM 1.0 model, from the VRMC_vrm meta record (missing
// fields take the VRM 1.0 defaults: the most restrictive choice).
struct VrmLicense10 {
  std::string avatarPermission = "onlyAuthor";
  bool allowExcessivelyViolentUsage = false;
  bool allowExcessivelySexualUsage = false;
  std::string commercialUsage = "personalNonProfit";
  bool allowPoliticalOrReligiousUsage = false;
  bool allowAntisocialOrHateUsage = false;
  std::string creditNotation = "required";
  bool allowRedistribution = false;
  std::string modification = "prohibited";

  static VrmLicense10 FromMeta(const Json& meta);

  LicenseType CanUseAvatarByOtherUser() const;
  LicenseType CanUseViolence() const;
  LicenseType CanUseSexuality() const;
  LicenseType CanUseReligionOrPolitical() const;
  LicenseType CanUseAntisocialOrHatred() const;
  LicenseType CanUseCommercial() const;
  LicenseType CanUseCorporate() const;
  LicenseType CanRedistribute() const;
  LicenseType CanModify() const;
  LicenseType CanRedistributeModified() const;
  LicenseType ShowCredit() const;
};

struct Tag {
  std::string name;
  std::string locale;
  std::string en_name;
  std::string ja_name;
};
TV_JSON_FIELDS(Tag, name, locale, en_name, ja_name)

struct AgeLimit {
  bool is_r18 = false;
  bool is_r15 = false;
  bool is_adult = false;
};
TV_JSON_FIELDS(AgeLimit, is_r18, is_r15, is_adult)

struct Character {
  User user;
  std::string id;
  std::string name;
  bool is_private = false;
  std::string created_at;
  std::string published_at;
};
TV_JSON_FIELDS(Character, user, id, name, is_private, created_at, published_at)

// A glTF material of a model version: its name and extensions (an object, or
// null when it has none).
struct GltfMaterial {
  std::string name;
  Json extensions;
  bool HasExtensions() const { return extensions.is_object() && !extensions.empty(); }
  bool HasUnlit() const { return HasExtensions() && extensions.contains("KHR_materials_unlit"); }
};
TV_JSON_FIELDS(GltfMaterial, name, extensions)

// What the service tells of a model version's file.
struct ModelFileStats {
  std::string spec_version;
  std::string exporter_version;
  int64_t triangle_count = 0;
  int64_t mesh_count = 0;
  int64_t mesh_primitive_count = 0;
  int64_t mesh_primitive_morph_count = 0;
  int64_t texture_count = 0;
  int64_t joint_count = 0;
  int64_t material_count = 0;
  std::vector<GltfMaterial> materials;
};

// One uploaded version of a model. `vrm_meta` is the VRM meta record the
// service read from the file (VRM 0.x or 1.0 form).
struct CharacterModelVersion : ModelFileStats {
  std::string id;
  std::string created_at;
  Json vrm_meta;
};
TV_JSON_FIELDS(CharacterModelVersion, id, created_at, vrm_meta, spec_version, exporter_version, triangle_count,
               mesh_count, mesh_primitive_count, mesh_primitive_morph_count, texture_count, joint_count,
               material_count, materials)

struct CharacterModel {
  std::string id;
  std::string name;
  bool is_private = false;
  bool is_downloadable = false;
  bool is_comment_off = false;
  bool is_other_users_available = false;
  bool is_other_users_allow_viewer_preview = false;
  bool is_hearted = false;
  PortraitImage portrait_image;
  FullBodyImage full_body_image;
  std::optional<CharacterModelLicense> license;
  std::string created_at;
  int64_t heart_count = 0;
  int64_t download_count = 0;
  int64_t usage_count = 0;
  int64_t view_count = 0;
  std::string published_at;
  std::vector<Tag> tags;
  AgeLimit age_limit;
  Character character;
  std::optional<CharacterModelVersion> latest_character_model_version;

  // The VRM spec version of the latest version ("1.0", "0.0", ...), empty
  // when unknown.
  std::string SpecVersion() const;
  // The id of the latest version, empty when unknown.
  std::string VersionId() const;
  // The VRM 1.0 terms of the latest version's meta.
  VrmLicense10 LicenseVrm10() const;
};
TV_JSON_FIELDS(CharacterModel, id, name, is_private, is_downloadable, is_comment_off, is_other_users_available,
               is_other_users_allow_viewer_preview, is_hearted, portrait_image, full_body_image, license, created_at,
               heart_count, download_count, usage_count, view_count, published_at, tags, age_limit, character,
               latest_character_model_version)

struct StaffPick {
  std::string id;
  CharacterModel character_model;
};
TV_JSON_FIELDS(StaffPick, id, character_model)

struct Link {
  std::string href;
};
TV_JSON_FIELDS(Link, href)

// The paging links of a list answer (its "_links").
struct Links {
  std::optional<Link> next;
  bool HasNext() const { return next.has_value() && !next->href.empty(); }
};
TV_JSON_FIELDS(Links, next)

// The technical properties of a model's latest version; `id` is the model's.
struct CharacterModelProperty : ModelFileStats {
  std::string id;
};

struct DownloadLicense {
  std::string id;
  std::string character_model_id;
  std::string character_model_version_id;
  bool is_public_visibility = false;
  bool is_private_visibility = false;
  std::string expires_at;
};
TV_JSON_FIELDS(DownloadLicense, id, character_model_id, character_model_version_id, is_public_visibility,
               is_private_visibility, expires_at)

// What the device flow's first step answers. `device_code` stays inside the
// client's login and is never shown or logged.
struct DeviceAuthorization {
  std::string device_code;
  std::string user_code;
  std::string verification_uri;
  std::string verification_uri_complete;
  int64_t expires_in = 0;
  int64_t interval = 5;
};
TV_JSON_FIELDS(DeviceAuthorization, device_code, user_code, verification_uri, verification_uri_complete, expires_in,
               interval)

// What a successful login hands back; the tokens themselves stay inside the
// client.
struct OAuthAccount {
  std::string token_type;
  std::string scope;
  int64_t expires_at = 0;  // Unix seconds, 0 when the service gave no lifetime
};

// Reads a record from a service answer, null members taken as missing.
// FormatError naming the member on a wrong type.
template <typename T>
T ReadRecord(const Json& value);
Json WithoutNulls(const Json& value);

template <typename T>
T ReadRecord(const Json& value) {
  return FromJsonValue<T>(WithoutNulls(value));
}

}  // namespace tv::service
