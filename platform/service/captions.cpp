/*
 * Looks up fixed captions and colours for the terms of use and wraps text in rich-text tags. A
 * terms value takes two steps to become words: LicenseValue turns it into a key, and Caption finds
 * that key's text in the chosen language. LicenseColor reads the colour from the same table entry
 * as the key. The tables are constant, so the calls share no changing state and need no order.
 */
#include "platform/service/captions.h"

#include <array>
#include <utility>

namespace tv::service {

namespace {

struct Row {
  std::string_view key, en, ja;
};

namespace k = caption_key;

// The size follows from the rows. The license.value keys are repeated as literals in kValues and
// must match there, or Caption finds nothing for a terms value.
constexpr std::array kRows{
    Row{k::kConditionsOfUse, "Conditions of use for this model", "モデルデータの利用条件"},
    Row{k::kFormat, "Format", "フォーマット"},
    Row{k::kVrm10AvatarUse, "Avatar Use", "アバター利用"},
    Row{k::kVrm10Violence, "Excessive violent acts", "暴力表現での利用"},
    Row{k::kVrm10Sexuality, "Excessive sexual acts", "性的表現での利用"},
    Row{k::kVrm10ReligionOrPolitical, "Political / religious use", "宗教・政治目的での表現"},
    Row{k::kVrm10AntisocialOrHatred, "Antisocial / hate acts", "反社会的・憎悪表現での利用"},
    Row{k::kVrm10Commercial, "Commercial use", "商用利用"},
    Row{k::kVrm10Corporate, "Corporate use", "法人利用"},
    Row{k::kVrm10Redistribute, "Redistribution", "再配布"},
    Row{k::kVrm10Modify, "Alterations", "改変"},
    Row{k::kVrm10RedistributeModified, "Redistribution of altered model", "改変物の再配布"},
    Row{k::kVrm10Credit, "Attribution", "クレジット表記"},
    Row{k::kVrm0AvatarUse, "Avatar use", "アバターでの利用"},
    Row{k::kVrm0Violence, "Violence", "暴力表現での利用"},
    Row{k::kVrm0Sexuality, "Sexual acts", "性的表現での利用"},
    Row{k::kVrm0CorporateCommercial, "Commercial use by corporates", "法人の商用利用"},
    Row{k::kVrm0PersonalCommercial, "Commercial use by individuals", "個人の商用利用"},
    Row{k::kVrm0Modify, "Alterations", "改変"},
    Row{k::kVrm0Redistribute, "Redistribution", "再配布"},
    Row{k::kVrm0Credit, "Attribution", "クレジット表記"},
    Row{"license.value.ok", "YES", "OK"},
    Row{"license.value.ng", "NO", "NG"},
    Row{"license.value.need", "Necessary", "必要"},
    Row{"license.value.noneed", "Unnecessary", "不要"},
    Row{"license.value.profit", "YES - For-profit use (donations)", "OK - ギフティング"},
    Row{"license.value.nonprofit", "YES - Individual non-profit use", "OK - 同人"},
    Row{"license.value.notset", "DEFAULT", "未設定"},
};

// Values in LicenseType order: caption key, colour.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kValues{{
    {"license.value.ok", "#B1CC29"},
    {"license.value.ng", "#ADADAD"},
    {"license.value.need", "#FF2B00"},
    {"license.value.noneed", "#5C5C5C"},
    {"license.value.profit", "#B1CC29"},
    {"license.value.nonprofit", "#B1CC29"},
    {"license.value.notset", "#ADADAD"},
}};

// The 7 is the length of kValues. An enum can hold a number outside its names, so -1 or 7 is
// turned away before it can index past the table.
bool InRange(LicenseType v) { return static_cast<int>(v) >= 0 && static_cast<int>(v) < 7; }

}  // namespace

std::optional<std::string_view> Caption(CaptionLanguage language, std::string_view key) {
  // A linear scan; the returned view points at a literal, so it stays valid for the program's
  // life.
  for (const Row& r : kRows)
    if (r.key == key) return language == CaptionLanguage::English ? r.en : r.ja;
  return std::nullopt;
}

std::string_view caption_key::LicenseValue(LicenseType value) {
  // The enum's number is the index, so 3 gives license.value.noneed.
  return InRange(value) ? kValues[static_cast<size_t>(value)].first : std::string_view();
}

std::string_view LicenseColor(LicenseType value) {
  return InRange(value) ? kValues[static_cast<size_t>(value)].second : std::string_view();
}

// The text may already be the result of DecorateBold, which nests the two.
std::string DecorateColor(std::string_view color, std::string_view text) {
  return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

std::string DecorateBold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }

}  // namespace tv::service
