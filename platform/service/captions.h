#pragma once
// The client's own captions (the terms-of-use titles and values the browser
// shows), in English and Japanese, and its text decorator.
#include <optional>
#include <string>
#include <string_view>

#include "platform/service/records.h"

namespace tv::service {

enum class CaptionLanguage { Japanese, English };

// The caption of `key` in `language`, none when that table lacks it (the
// Japanese table does not fall back by itself).
std::optional<std::string_view> Caption(CaptionLanguage language, std::string_view key);

// Keys of the terms-of-use captions.
namespace caption_key {
inline constexpr std::string_view kConditionsOfUse = "license.conditions_of_use";
inline constexpr std::string_view kFormat = "license.format";
// Condition titles of the VRM 1.0 terms.
inline constexpr std::string_view kVrm10AvatarUse = "license.vrm10.avatar_use";
inline constexpr std::string_view kVrm10Violence = "license.vrm10.violence";
inline constexpr std::string_view kVrm10Sexuality = "license.vrm10.sexuality";
inline constexpr std::string_view kVrm10ReligionOrPolitical = "license.vrm10.religion_or_political";
inline constexpr std::string_view kVrm10AntisocialOrHatred = "license.vrm10.antisocial_or_hatred";
inline constexpr std::string_view kVrm10Commercial = "license.vrm10.commercial";
inline constexpr std::string_view kVrm10Corporate = "license.vrm10.corporate";
inline constexpr std::string_view kVrm10Redistribute = "license.vrm10.redistribute";
inline constexpr std::string_view kVrm10Modify = "license.vrm10.modify";
inline constexpr std::string_view kVrm10RedistributeModified = "license.vrm10.redistribute_modified";
inline constexpr std::string_view kVrm10Credit = "license.vrm10.credit";
// Condition titles of the VRM 0.x terms.
inline constexpr std::string_view kVrm0AvatarUse = "license.vrm0.avatar_use";
inline constexpr std::string_view kVrm0Violence = "license.vrm0.violence";
inline constexpr std::string_view kVrm0Sexuality = "license.vrm0.sexuality";
inline constexpr std::string_view kVrm0CorporateCommercial = "license.vrm0.corporate_commercial";
inline constexpr std::string_view kVrm0PersonalCommercial = "license.vrm0.personal_commercial";
inline constexpr std::string_view kVrm0Modify = "license.vrm0.modify";
inline constexpr std::string_view kVrm0Redistribute = "license.vrm0.redistribute";
inline constexpr std::string_view kVrm0Credit = "license.vrm0.credit";
// One per terms value, in the order of LicenseType (ok .. notset); empty
// outside it.
std::string_view LicenseValue(LicenseType value);
}  // namespace caption_key

// The colour of a terms value ("#B1CC29", ...).
std::string_view LicenseColor(LicenseType value);

// "<color={color}>{text}</color>" and "<b>{text}</b>".
std::string DecorateColor(std::string_view color, std::string_view text);
std::string DecorateBold(std::string_view text);

}  // namespace tv::service
