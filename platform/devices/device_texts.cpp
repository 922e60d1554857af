/*
 * Looks up short system texts by device language and fills in their one placeholder. A locale tag
 * is first reduced to a language key, the key selects a row of the table, and the DeviceText value
 * selects the column. Format and Current both go through Get, so they share its fallback to the
 * English row.
 */
#include "platform/devices/device_texts.h"

#include <array>
#include <map>

#include "platform/devices/android_bridge.h"

namespace rr {

namespace {

// Must equal the number of DeviceText members. A row with fewer strings still compiles and leaves
// null pointers at its end, and Get cannot build a std::string from a null pointer.
constexpr int kTexts = 7;
using Row = std::array<const char*, kTexts>;

// Order of DeviceText: badge, reward in, reward granted, permission question, allow, deny,
// deny and don't ask again.
const std::map<std::string, Row>& Table() {
  // Built on the first call and shared afterwards. The keys have to be spelled exactly as
  // LanguageKey returns them, or the row is not found and English is shown.
  static const std::map<std::string, Row> table = {
      {"en",
       {"Ad", "Reward in {0} s", "Reward granted", "Allow {0} to access photos, media and files on your device?",
        "Allow", "Deny", "Deny & don't ask again"}},
      {"zh-Hans",
       {"广告", "{0} 秒后获得奖励", "已获得奖励", "要允许“{0}”访问您设备上的照片、媒体内容和文件吗？", "允许", "拒绝",
        "拒绝，不再询问"}},
      {"zh-Hant",
       {"廣告", "{0} 秒後獲得獎勵", "已獲得獎勵", "要允許「{0}」存取你裝置上的相片、媒體和檔案嗎？", "允許", "拒絕",
        "拒絕，不要再詢問"}},
      {"ja",
       {"広告", "あと{0}秒で報酬獲得", "報酬を獲得しました",
        "「{0}」に端末上の写真、メディア、ファイルへのアクセスを許可しますか？", "許可", "許可しない",
        "許可しない（今後表示しない）"}},
      {"ko",
       {"광고", "{0}초 후 보상 지급", "보상 지급 완료",
        "{0}에서 기기의 사진, 미디어, 파일에 액세스하도록 허용하시겠습니까?", "허용", "거부",
        "거부 및 다시 묻지 않음"}},
      {"hi",
       {"विज्ञापन", "{0} सेकंड में इनाम", "इनाम मिल गया", "{0} को अपने डिवाइस पर फ़ोटो, मीडिया और फ़ाइलें ऐक्सेस करने की अनुमति दें?",
        "अनुमति दें", "अनुमति न दें", "अनुमति न दें और फिर से न पूछें"}},
      {"ru",
       {"Реклама", "Награда через {0} с", "Награда получена",
        "Разрешить приложению «{0}» доступ к фото, мультимедиа и файлам на устройстве?", "Разрешить", "Запретить",
        "Запретить и больше не спрашивать"}},
      {"pt",
       {"Anúncio", "Recompensa em {0} s", "Recompensa recebida",
        "Permitir que {0} acesse fotos, mídia e arquivos no seu dispositivo?", "Permitir", "Negar",
        "Negar e não perguntar novamente"}},
      {"de",
       {"Anzeige", "Belohnung in {0} s", "Belohnung erhalten",
        "{0} erlauben, auf Fotos, Medien und Dateien auf deinem Gerät zuzugreifen?", "Zulassen", "Ablehnen",
        "Ablehnen und nicht mehr fragen"}},
      {"fr",
       {"Annonce", "Récompense dans {0} s", "Récompense obtenue",
        "Autoriser {0} à accéder aux photos, contenus multimédias et fichiers de votre appareil ?", "Autoriser",
        "Refuser", "Refuser et ne plus demander"}},
      {"es",
       {"Anuncio", "Recompensa en {0} s", "Recompensa obtenida",
        "¿Permitir que {0} acceda a fotos, contenido multimedia y archivos de tu dispositivo?", "Permitir", "Denegar",
        "Denegar y no volver a preguntar"}},
      {"id",
       {"Iklan", "Hadiah dalam {0} dtk", "Hadiah diterima",
        "Izinkan {0} mengakses foto, media, dan file di perangkat Anda?", "Izinkan", "Tolak",
        "Tolak & jangan tanya lagi"}},
      {"ms",
       {"Iklan", "Ganjaran dalam {0} saat", "Ganjaran diterima",
        "Benarkan {0} mengakses foto, media dan fail pada peranti anda?", "Benarkan", "Tolak",
        "Tolak & jangan tanya lagi"}},
      {"th",
       {"โฆษณา", "รับรางวัลใน {0} วินาที", "ได้รับรางวัลแล้ว", "อนุญาตให้ {0} เข้าถึงรูปภาพ สื่อ และไฟล์ในอุปกรณ์ไหม", "อนุญาต", "ปฏิเสธ",
        "ปฏิเสธและไม่ต้องถามอีก"}},
      {"vi",
       {"Quảng cáo", "Nhận thưởng sau {0} giây", "Đã nhận thưởng",
        "Cho phép {0} truy cập ảnh, phương tiện và tệp trên thiết bị của bạn?", "Cho phép", "Từ chối",
        "Từ chối và không hỏi lại"}},
      {"ta",
       {"விளம்பரம்", "{0} வினாடிகளில் வெகுமதி", "வெகுமதி கிடைத்தது",
        "உங்கள் சாதனத்தில் உள்ள படங்கள், மீடியா, ஃபைல்களை அணுக {0} ஆப்ஸை அனுமதிக்கவா?", "அனுமதி", "மறு", "மறு, மீண்டும் கேட்காதே"}},
      {"fil",
       {"Ad", "Gantimpala sa loob ng {0} s", "Natanggap ang gantimpala",
        "Payagan ang {0} na i-access ang mga larawan, media, at file sa iyong device?", "Payagan", "Tanggihan",
        "Tanggihan at huwag nang magtanong"}},
  };
  return table;
}

// "zh-Hant-TW" -> "zh-Hant", "zh-TW" -> "zh-Hant", "de-DE" -> "de".
std::string LanguageKey(std::string_view tag) {
  // Works on a copy in which underscores become hyphens, so "zh_TW" and "zh-TW" give the same key.
  std::string t(tag);
  for (char& c : t)
    if (c == '_') c = '-';
  // Without a hyphen find returns npos and substr keeps the whole tag: "fr" stays "fr". An empty
  // tag gives an empty key, which has no row and ends up as English.
  std::string lang = t.substr(0, t.find('-'));
  if (lang == "zh") {
    // Chinese has two rows, so the language part alone is not enough; script or region decides.
    // "zh-HK" becomes "zh-Hant", while "zh" and "zh-CN" match none of the tests and become
    // "zh-Hans".
    bool traditional = t.find("Hant") != std::string::npos || t.find("-TW") != std::string::npos ||
                       t.find("-HK") != std::string::npos || t.find("-MO") != std::string::npos;
    return traditional ? "zh-Hant" : "zh-Hans";
  }
  // Tagalog shares the Filipino row, and "in" is the older code for Indonesian; the table has
  // neither "tl" nor "in" as a key.
  if (lang == "tl") return "fil";
  if (lang == "in") return "id";
  return lang;
}

}  // namespace

std::string DeviceTexts::Get(DeviceText which, std::string_view localeTag) {
  const auto& table = Table();
  auto it = table.find(LanguageKey(localeTag));
  // The "en" row must stay in the table, because the result of this second lookup is used
  // unchecked.
  if (it == table.end()) it = table.find("en");
  // The enum value is the column index, so reordering DeviceText means reordering every row.
  return it->second[static_cast<size_t>(which)];
}

std::string DeviceTexts::Format(DeviceText which, std::string_view localeTag, std::string_view arg) {
  std::string text = Get(which, localeTag);
  // Replaces the first "{0}" only, 3 being its length. With "12", "Reward in {0} s" becomes
  // "Reward in 12 s"; a text without the placeholder comes back unchanged.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
  return text;
}

// The locale is read on each call, so nothing cached here has to be refreshed when it changes.
std::string DeviceTexts::Current(DeviceText which) { return Get(which, AndroidBridge::LocaleTag()); }

}  // namespace rr
