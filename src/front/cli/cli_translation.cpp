/*
 * Reads a compiled Qt .qm catalogue from bytes built into the program and looks up translations
 * for the command line's texts. RequestedLocales turns the locale environment variables into an
 * ordered list of preferences. UserCatalogue picks the first built-in translation that matches and
 * reads it once for the life of the process. UserText passes each English text through
 * TranslateText, looking each one up in the "Messages" context. When no locale asks for a
 * language, or nothing matches, texts stay in English.
 */
#include "front/cli/cli_translation.h"

#include <cstdint>
#include <cstdlib>

#include "platform/composed_text.h"

namespace tivoran {

namespace {

// The sections and tags of a .qm file that this reader uses.
constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                      0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
// Only the section with this id is parsed for messages; every other section is skipped using its
// length.
constexpr unsigned char kMessagesSection = 0x69;
enum Tag : unsigned char {
  kEnd = 1,
  kSourceText16 = 2,
  kTranslation = 3,
  kContext16 = 4,
  kObsolete1 = 5,
  kSourceText = 6,
  kContext = 7,
  kComment = 8,
  kObsolete2 = 9,
};

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;

  // The at <= size test comes first so that the subtraction cannot wrap when at has run past the
  // end.
  bool Has(std::size_t n) const { return at <= bytes.size() && bytes.size() - at >= n; }
  // Reads four bytes high byte first and advances at; the caller must have checked Has(4).
  std::uint32_t Word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | static_cast<unsigned char>(bytes[at++]);
    return w;
  }
};

// Encodes one code point in one to four bytes; for example 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// A translation is UTF-16, high byte first.
std::string Utf8FromUtf16(std::string_view units) {
  std::string out;
  auto unit = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(units[i]) << 8 |
                                      static_cast<unsigned char>(units[i + 1]));
  };
  // An odd trailing byte cannot form a unit and is dropped.
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    std::uint32_t c = unit(i);
    // A high surrogate followed by a complete low surrogate is combined into one code point: D83D
    // DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The i + 3 test makes sure the second
    // unit is fully present.
    if (c >= 0xd800 && c < 0xdc00 && i + 3 < units.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xdc00 && low < 0xe000) {
        c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
        i += 2;
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The separator keeps pairs such as ("ab", "c") and ("a", "bc") from giving the same key, as long
// as neither text contains it.
std::string Key(std::string_view context, std::string_view source) {
  std::string key(context);
  key += '\x04';
  key += source;
  return key;
}

// The language part of a locale name: "de_DE.UTF-8@euro" -> "de_DE".
std::string LocaleName(std::string name) {
  const std::size_t cut = name.find_first_of(".@");
  if (cut != std::string::npos) name.erase(cut);
  return name;
}

// An unset variable and an empty one both come out as "".
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

// The data must start with the magic bytes. Any length or tag that does not fit the data makes the
// whole read fail rather than keep a partial catalogue.
std::optional<Catalogue> Catalogue::Read(std::string_view qm) {
  Reader r{qm};
  if (!r.Has(sizeof kMagic) ||
      qm.substr(0, sizeof kMagic) !=
          std::string_view(reinterpret_cast<const char*>(kMagic), sizeof kMagic)) {
    return std::nullopt;
  }
  r.at = sizeof kMagic;
  Catalogue catalogue;
  // Five bytes cover the section byte and its four-byte length; a shorter tail is ignored.
  while (r.Has(5)) {
    const unsigned char section = static_cast<unsigned char>(qm[r.at++]);
    const std::uint32_t length = r.Word();
    if (!r.Has(length)) return std::nullopt;
    if (section != kMessagesSection) {
      r.at += length;
      continue;
    }
    // Messages get their own Reader over just this section, so every bounds check stops at the
    // section's end.
    Reader m{qm.substr(r.at, length)};
    r.at += length;
    std::string source, context, translation;
    bool translated = false;
    while (m.Has(1)) {
      const unsigned char tag = static_cast<unsigned char>(m.bytes[m.at++]);
      if (tag == kEnd) {
        // A message is stored only when it had a translation, and a repeated context and source
        // pair keeps the later one. The fields are reset so the next message starts empty.
        if (translated) catalogue.texts_[Key(context, source)] = std::move(translation);
        source.clear();
        context.clear();
        translation.clear();
        translated = false;
        continue;
      }
      // These two tags are treated as standing alone, with no length or text after them.
      if (tag == kObsolete1 || tag == kObsolete2) continue;
      if (tag != kTranslation && tag != kSourceText && tag != kContext && tag != kComment &&
          tag != kSourceText16 && tag != kContext16) {
        // An unknown tag ends the read, since its length cannot be known.
        return std::nullopt;
      }
      if (!m.Has(4)) return std::nullopt;
      const std::uint32_t size = m.Word();
      // A null text is skipped and leaves the field as it was.
      if (size == 0xffffffffu) continue;  // a null text
      if (!m.Has(size)) return std::nullopt;
      const std::string_view text = m.bytes.substr(m.at, size);
      m.at += size;
      if (tag == kTranslation) {
        // A text with plural forms holds one translation for each; the
        // boxes have none, and the first is kept.
        if (!translated) translation = Utf8FromUtf16(text);
        translated = true;
      } else if (tag == kSourceText || tag == kSourceText16) {
        // Source and context are kept byte for byte, to match the English texts that Find is
        // given.
        source = text;
      } else if (tag == kContext || tag == kContext16) {
        context = text;
      }
    }
  }
  return catalogue;
}

const std::string* Catalogue::Find(std::string_view context, std::string_view source) const {
  const auto found = texts_.find(Key(context, source));
  return found == texts_.end() ? nullptr : &found->second;
}

// Uses the first non-empty of LC_ALL, LC_MESSAGES and LANG. If that is unset, C or POSIX, no
// translation is asked for and LANGUAGE is not read. Otherwise LANGUAGE entries come first and
// empty entries are skipped. Example: LANGUAGE="fr:de" and LANG="de_DE.UTF-8" give {"fr", "de",
// "de_DE"}.
std::vector<std::string> RequestedLocales() {
  std::string messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = Variable(name);
    if (!messages.empty()) break;
  }
  messages = LocaleName(messages);
  if (messages.empty() || messages == "C" || messages == "POSIX") return {};
  std::vector<std::string> locales;
  const std::string list = Variable("LANGUAGE");
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) locales.push_back(LocaleName(list.substr(start, end - start)));
    start = end + 1;
  }
  locales.push_back(messages);
  return locales;
}

const Catalogue* UserCatalogue() {
  // The lambda runs on the first call only; its result, including "no catalogue", is kept for the
  // rest of the process.
  static const std::optional<Catalogue> chosen = []() -> std::optional<Catalogue> {
    for (const std::string& locale : RequestedLocales()) {
      // "de_DE" is spoken by the German translation, as Qt picks it.
      const std::string language = locale.substr(0, locale.find('_'));
      for (std::size_t i = 0; i < kBuiltInTranslationCount; ++i) {
        const BuiltInTranslation& t = kBuiltInTranslations[i];
        // A built-in translation matches either the bare language or the whole locale: "pt_BR"
        // matches one listed as "pt" or as "pt_BR". One that fails to read is passed over.
        if (language != t.language && locale != t.language) continue;
        if (std::optional<Catalogue> read =
                Catalogue::Read({reinterpret_cast<const char*>(t.bytes), t.size})) {
          return read;
        }
      }
    }
    return std::nullopt;
  }();
  return chosen ? &*chosen : nullptr;
}

std::string UserText(const std::string& text) {
  const Catalogue* catalogue = UserCatalogue();
  if (catalogue == nullptr) return text;
  // The lookup uses only the "Messages" context and gives nothing for a text the catalogue lacks.
  return TranslateText(text, [catalogue](const std::string& english) {
    std::optional<std::string> found;
    if (const std::string* t = catalogue->Find("Messages", english)) found = *t;
    return found;
  });
}

}  // namespace tivoran
