#include "platform/service/records.h"

namespace tv::service {
namespace {

// "allow" / "disallow" / "default" words of the service's VRM 0.x terms.
LicenseType AllowWord(const std::string& w) {
  if (w == "allow") return LicenseType::ok;
  if (w == "disallow") return LicenseType::ng;
  return LicenseType::notset;
}

LicenseType Flag(bool allowed) { return allowed ? LicenseType::ok : LicenseType::ng; }

}  // namespace

std::string ToLogText(const ApiError& error) {
  std::string text = error.code.empty() ? std::string("ERROR") : error.code;
  if (!error.message.empty()) text += ": " + error.message;
  return text;
}

Json WithoutNulls(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!it.value().is_null()) out[it.key()] = WithoutNulls(it.value());
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& v : value) out.push_back(WithoutNulls(v));
    return out;
  }
  return value;
}

LicenseType CharacterModelLicense::CanUseAvatar() const {
  if (characterization_allowed_user == "everyone") return LicenseType::ok;
  if (characterization_allowed_user == "author") return LicenseType::ng;
  return LicenseType::notset;
}
LicenseType CharacterModelLicense::CanUseViolence() const { return AllowWord(violent_expression); }
LicenseType CharacterModelLicense::CanUseSexuality() const { return AllowWord(sexual_expression); }
LicenseType CharacterModelLicense::CanUseCorporateCommercial() const { return AllowWord(corporate_commercial_use); }
LicenseType CharacterModelLicense::CanUsePersonalCommercial() const {
  if (personal_commercial_use == "profit") return LicenseType::profit;
  if (personal_commercial_use == "nonprofit") return LicenseType::nonprofit;
  return AllowWord(personal_commercial_use);
}
LicenseType CharacterModelLicense::CanModify() const { return AllowWord(modification); }
LicenseType CharacterModelLicense::CanRedistribute() const { return AllowWord(redistribution); }
LicenseType CharacterModelLicense::ShowCredit() const {
  if (credit == "necessary") return LicenseType::need;
  if (credit == "unnecessary") return LicenseType::noneed;
  return LicenseType::notset;
}

VrmLicense10 VrmLicense10::FromMeta(const Json& meta) {
  VrmLicense10 l;
  if (!meta.is_object()) return l;
  auto text = [&](const char* key, std::string& out) {
    auto it = meta.find(key);
    if (it != meta.end() && it->is_string()) out = it->get<std::string>();
  };
  auto flag = [&](const char* key, bool& out) {
    auto it = meta.find(key);
    if (it != meta.end() && it->is_boolean()) out = it->get<bool>();
  };
  text("avatarPermission", l.avatarPermission);
  flag("allowExcessivelyViolentUsage", l.allowExcessivelyViolentUsage);
  flag("allowExcessivelySexualUsage", l.allowExcessivelySexualUsage);
  text("commercialUsage", l.commercialUsage);
  flag("allowPoliticalOrReligiousUsage", l.allowPoliticalOrReligiousUsage);
  flag("allowAntisocialOrHateUsage", l.allowAntisocialOrHateUsage);
  text("creditNotation", l.creditNotation);
  flag("allowRedistribution", l.allowRedistribution);
  text("modification", l.modification);
  return l;
}

LicenseType VrmLicense10::CanUseAvatarByOtherUser() const { return Flag(avatarPermission == "everyone"); }
LicenseType VrmLicense10::CanUseViolence() const { return Flag(allowExcessivelyViolentUsage); }
LicenseType VrmLicense10::CanUseSexuality() const { return Flag(allowExcessivelySexualUsage); }
LicenseType VrmLicense10::CanUseReligionOrPolitical() const { return Flag(allowPoliticalOrReligiousUsage); }
LicenseType VrmLicense10::CanUseAntisocialOrHatred() const { return Flag(allowAntisocialOrHateUsage); }
LicenseType VrmLicense10::CanUseCommercial() const {
  if (commercialUsage == "corporation") return LicenseType::ok;
  if (commercialUsage == "personalProfit") return LicenseType::profit;
  if (commercialUsage == "personalNonProfit") return LicenseType::nonprofit;
  return LicenseType::notset;
}
LicenseType VrmLicense10::CanUseCorporate() const { return Flag(commercialUsage == "corporation"); }
LicenseType VrmLicense10::CanRedistribute() const { return Flag(allowRedistribution); }
LicenseType VrmLicense10::CanModify() const {
  return Flag(modification == "allowModification" || modification == "allowModificationRedistribution");
}
LicenseType VrmLicense10::CanRedistributeModified() const {
  return Flag(modification == "allowModificationRedistribution");
}
LicenseType VrmLicense10::ShowCredit() const {
  if (creditNotation == "unnecessary") return LicenseType::noneed;
  return LicenseType::need;
}

std::string CharacterModel::SpecVersion() const {
  return latest_character_model_version ? latest_character_model_version->spec_version : std::string();
}

std::string CharacterModel::VersionId() const {
  return latest_character_model_version ? latest_character_model_version->id : std::string();
}

VrmLicense10 CharacterModel::LicenseVrm10() const {
  return VrmLicense10::FromMeta(latest_character_model_version ? latest_character_model_version->vrm_meta : Json());
}

}  // namespace tv::service
