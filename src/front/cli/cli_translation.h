#pragma once
// The command line's boxes in the user's language. The window's translation
// files (the .qm files lrelease builds from translations/) are built into
// this program too and read here without Qt, which the command line does
// not link: loading it would cost more than a small job takes. Under C or
// POSIX, or with no locale variable set, every text stays English.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tivoran {

// A translation built into the program: its language ("de") and the bytes
// of its .qm file.
struct BuiltInTranslation {
  const char* language;
  const unsigned char* bytes;
  std::size_t size;
};
// Made at build time from the .qm files (none when the window is not built).
extern const BuiltInTranslation kBuiltInTranslations[];
extern const std::size_t kBuiltInTranslationCount;

// The texts of one .qm file: the translation of each source text in its
// context, as UTF-8.
class Catalogue {
 public:
  // None when the bytes are no .qm file this reader knows.
  static std::optional<Catalogue> Read(std::string_view qm);
  const std::string* Find(std::string_view context, std::string_view source) const;
  std::size_t Size() const { return texts_.size(); }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// The languages the environment asks for, as locale names ("de_DE"), most
// wanted first: LANGUAGE's list, then LC_ALL, else LC_MESSAGES, else LANG.
// None under C or POSIX or when none is set, whatever LANGUAGE says.
std::vector<std::string> RequestedLocales();

// The catalogue of the first requested language the program has; read once.
const Catalogue* UserCatalogue();

// A box text as the user reads it: translated as the window translates it
// (TranslateText), or as it is.
std::string UserText(const std::string& text);

}  // namespace tivoran
