/*
 * Turns caption keys into text for the current language. Translator::Lang() picks one of two
 * static tables by a single shared locale, and CaptionTable::Get() asks that table's Own(), which
 * scans rows common to both languages, before it falls back to the client's captions.
 */
#include "browser/views/translator.h"

#include <array>

namespace tv::browser {

namespace {

struct Row {
  std::string_view key, en, ja;
};

namespace k = ExampleViewKey;

// One row holds both languages, so a key is either known to both tables or to neither. The views
// point at string literals, so what Own() returns stays valid for the whole run. An empty cell
// would count as missing, because Get() tests the text and not the row.
constexpr std::array kRows{
    Row{k::ViewLoginAuthorizationCode, "Authorization code", "認可コード"},
    Row{k::ViewLoginLoginConnect, "Connect to VRoid Hub", "VRoid Hub に接続"},
    Row{k::ViewLoginLogin, "Login", "ログイン"},
    Row{k::ViewLoginLogout, "Logout", "ログアウト"},
    Row{k::ViewLoginConnectionFailureMessage, "Connection Failed", "接続失敗"},
    Row{k::ViewLoginLoginFailureMessage, "Login Failed", "ログイン失敗"},
    Row{k::ViewLoginVerificationURIDescription, "Access the URL below on a smartphone or PC.",
        "スマートフォンやパソコンで次のURLにアクセスしてください。"},
    // A no-break space inside the service's name.
    Row{k::ViewLoginUserCodeDescription, "Log in to VRoid Hub, and enter the code below.",
        "VRoid\u00A0Hubにログインし、次のコードを入力してください。"},
    Row{k::ViewCharacterModelDetailAcceptLicense, "I agree to use the model according to the conditions of use",
        "利用条件に従って利用する"},
    Row{k::ViewCharacterModelDetailModelUse, "Download", "利用する"},
    Row{k::ViewCharacterModelDetailModelUseCancel, "CANCEL", "キャンセル"},
    Row{k::ViewCharacterModelDetailLoading, "Loading now", "読込中"},
    Row{k::ViewCharacterModelPropertyTitle, "Model Property", "モデル情報"},
    Row{k::ViewCharacterModelPropertyModelId, "Model Id", "モデルのId"},
    Row{k::ViewCharacterModelPropertySpecVersion, "Spec Version", "Spec Version"},
    Row{k::ViewCharacterModelPropertyExporterVersion, "Exporter Version", "Exporter Version"},
    Row{k::ViewCharacterModelPropertyTriangleCount, "Triangle Count", "三角ポリゴン数"},
    Row{k::ViewCharacterModelPropertyMeshCount, "Mesh Count", "メッシュ数"},
    Row{k::ViewCharacterModelPropertyMeshPrimitiveCount, "SubMesh Count", "サブメッシュ数"},
    Row{k::ViewCharacterModelPropertyMeshPrimitiveMorphCount, "Morph Count", "モーフ数"},
    Row{k::ViewCharacterModelPropertyTextureCount, "Texture Count", "テクスチャ数"},
    Row{k::ViewCharacterModelPropertyJointCount, "Joint Count", "ジョイント数"},
    Row{k::ViewCharacterModelPropertyMaterialCount, "Material Count", "マテリアル数"},
    Row{k::ViewCharacterModelPropertyCloseButton, "Close", "閉じる"},
};

const Row* Find(std::string_view key) {
  // A linear scan in table order; if a key were listed twice, the first row would win.
  for (const Row& r : kRows)
    if (r.key == key) return &r;
  return nullptr;
}

// Returns a reference so that ChangeTo() can assign through it; Lang() and Locale() read the same
// variable.
Translator::Locales& Current() {
  static Translator::Locales locale = Translator::Locales::JA;
  return locale;
}

}  // namespace

std::string CaptionTable::Get(std::string_view key) const {
  // The browser's own caption comes first, so a row here overrides a client caption with the same
  // key.
  if (std::string_view own = Own(key); !own.empty()) return std::string(own);
  if (auto sdk = service::Caption(Language(), key)) return std::string(*sdk);
  // Only Japanese needs this step, as the English table has already asked for English above. A key
  // found only in the client's English captions thus gives English text in both languages.
  if (Language() == service::CaptionLanguage::Japanese)
    if (auto en = service::Caption(service::CaptionLanguage::English, key)) return std::string(*en);
  return std::string(key);
}

std::string_view EnEx::Own(std::string_view key) const {
  const Row* r = Find(key);
  return r ? r->en : std::string_view();
}

std::string_view JaEx::Own(std::string_view key) const {
  const Row* r = Find(key);
  return r ? r->ja : std::string_view();
}

const CaptionTable& Translator::Lang() {
  static const EnEx en;
  static const JaEx ja;
  // Both tables are static, so a reference a caller holds stays valid after ChangeTo() but keeps
  // its old language.
  if (Current() == Locales::EN) return en;
  return ja;
}

void Translator::ChangeTo(int locale) {
  // The number is compared before anything is stored, so a value such as 2 never becomes a
  // Locales.
  if (locale == static_cast<int>(Locales::JA)) Current() = Locales::JA;
  else if (locale == static_cast<int>(Locales::EN)) Current() = Locales::EN;
}

Translator::Locales Translator::Locale() { return Current(); }

}  // namespace tv::browser
