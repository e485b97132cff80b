#include "EntryNameDecoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace base {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr int kIbmPc = 437;
constexpr int kMultilingualLatin1 = 850;

struct LanguageCodePage {
  std::string_view language;  // with the territory when it decides, as "zh_TW"
  int codePage;
};

// Territories first, so that "zh_TW" wins over "zh".
constexpr LanguageCodePage kCodePages[] = {
    {"zh_TW", 950}, {"zh_HK", 950}, {"zh_MO", 950}, {"zh_CN", 936}, {"zh_SG", 936}, {"zh", 936},
    {"en_US", kIbmPc},
    {"ru", 866}, {"uk", 866}, {"be", 866}, {"bg", 866},
    {"ja", 932}, {"ko", 949}, {"el", 737}, {"tr", 857},
    {"cs", 852}, {"pl", 852}, {"hu", 852}, {"sk", 852}, {"sl", 852}, {"hr", 852}, {"ro", 852},
    // Western Europe and the English-speaking world outside the US.
    {"en", kMultilingualLatin1}, {"de", kMultilingualLatin1}, {"fr", kMultilingualLatin1},
    {"es", kMultilingualLatin1}, {"it", kMultilingualLatin1}, {"pt", kMultilingualLatin1},
    {"nl", kMultilingualLatin1}, {"da", kMultilingualLatin1}, {"sv", kMultilingualLatin1},
    {"nb", kMultilingualLatin1}, {"nn", kMultilingualLatin1}, {"no", kMultilingualLatin1},
    {"fi", kMultilingualLatin1}, {"is", kMultilingualLatin1}, {"ca", kMultilingualLatin1},
    {"eu", kMultilingualLatin1}, {"gl", kMultilingualLatin1}, {"ga", kMultilingualLatin1},
    {"lb", kMultilingualLatin1}, {"fo", kMultilingualLatin1},
};

// One converter per thread, kept for the code page last asked for: an
// archive's names all come in one code page.
class Converter {
 public:
  ~Converter() { Close(); }

  // Null when the system cannot convert the code page.
  iconv_t For(int codePage) {
    if (codePage != m_codePage) {
      Close();
      m_codePage = codePage;
      m_handle = ::iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
    }
    if (m_handle == Invalid()) return nullptr;
    ::iconv(m_handle, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return m_handle;
  }

 private:
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
  void Close() {
    if (m_handle != Invalid()) ::iconv_close(m_handle);
    m_handle = Invalid();
  }

  int m_codePage = 0;
  iconv_t m_handle = Invalid();
};

std::string ReplaceNonAscii(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += kReplacement;
    }
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are invalid.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

int OemCodePageForLocale(std::string_view localeName) {
  // language[_territory][.codeset][@modifier]
  const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  for (const auto& entry : kCodePages) {
    const bool withTerritory = entry.language.find('_') != std::string_view::npos;
    const std::string_view compared =
        withTerritory ? name : name.substr(0, name.find('_'));
    if (compared == entry.language) return entry.codePage;
  }
  return kIbmPc;
}

int OemCodePageOfUser() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return OemCodePageForLocale(value);
  }
  return kIbmPc;
}

std::string DecodeCodePage(std::string_view text, int codePage) {
  thread_local Converter converter;
  const iconv_t handle = converter.For(codePage);
  if (!handle) return ReplaceNonAscii(text);

  std::string out;
  std::string buffer(4 * text.size() + 16, '\0');
  std::string input(text);
  char* in = input.data();
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outAt = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t done = ::iconv(handle, &in, &inLeft, &outAt, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: one byte that the code page does not map, or a
    // multi-byte sequence cut short at the end.
    out += kReplacement;
    ++in;
    --inLeft;
    ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string EntryNameAsUtf8(std::string_view stored, int codePage) {
  if (IsValidUtf8(stored)) return std::string(stored);
  return DecodeCodePage(stored, codePage != 0 ? codePage : OemCodePageOfUser());
}

}  // namespace base
