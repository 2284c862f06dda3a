/*
 * Finds the command that opens a file in the desktop's text/plain application. FromEnvironment
 * gathers the XDG folders with their defaults. TextEditorCommand collects candidate desktop ids
 * from the mimeapps.list files and then from each applications folder's mimeinfo.cache, finds each
 * id's entry with FindEntry, and returns the first Exec line that ExpandExec can turn into
 * arguments. ReadKey reads its file anew on each call, and a missing file reads as empty.
 */
#include "platform/text_editor.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tivoran {

namespace {

constexpr const char* kMime = "text/plain";

// An unset variable reads as empty, as a set but empty one does, so callers test empty() to choose
// a default.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Empty pieces are dropped: "a::b;" gives {"a","b"}, and an empty text gives no parts, which lets
// callers fall back to defaults.
std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// A CR is stripped too, so lines of files with CR LF ends compare equal; a line of blanks alone
// gives empty.
std::string Trim(const std::string& text) {
  auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The value of a key within a group of an ini-style file; empty when absent.
std::string ReadKey(const std::string& file, const std::string& group, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    // A header turns matching on or off, so a key counts only between "[group]" and the next
    // header; the first match wins.
    if (line.starts_with('[')) {
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    auto eq = line.find('=');
    if (eq != std::string::npos && Trim(line.substr(0, eq)) == key) {
      return Trim(line.substr(eq + 1));
    }
  }
  return {};
}

std::vector<std::string> ApplicationDirs(const XdgDirs& dirs) {
  std::vector<std::string> found{dirs.dataHome + "/applications"};
  for (const std::string& d : dirs.dataDirs) found.push_back(d + "/applications");
  return found;
}

// The file of an installed desktop entry; "a-b.desktop" may live in a/b.desktop.
std::optional<std::string> FindEntry(const XdgDirs& dirs, const std::string& id) {
  std::vector<std::string> names{id};
  // Each pass turns the leftmost remaining '-' into '/': "a-b-c.desktop" is also tried as
  // "a/b-c.desktop" and "a/b/c.desktop".
  for (std::string name = id; name.find('-') != std::string::npos;) {
    name[name.find('-')] = '/';
    names.push_back(name);
  }
  // Folders are the outer loop, so the user's folder wins over any system one whichever spelling
  // matches there.
  for (const std::string& dir : ApplicationDirs(dirs)) {
    for (const std::string& name : names) {
      std::string file = dir + "/" + name;
      if (std::ifstream(file).good()) return file;
    }
  }
  return std::nullopt;
}

// The string escapes of a desktop entry value.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      // An unknown escape such as \" is kept whole, for the quoting rules of ExpandExec to read.
      default:
        out += '\\';
        out += next;
        break;
    }
  }
  return out;
}

}  // namespace

XdgDirs XdgDirs::FromEnvironment() {
  XdgDirs d;
  std::string home = Env("HOME");
  d.configHome = Env("XDG_CONFIG_HOME");
  // With HOME unset the defaults become "/.config" and "/.local/share".
  if (d.configHome.empty()) d.configHome = home + "/.config";
  d.configDirs = SplitList(Env("XDG_CONFIG_DIRS"), ':');
  if (d.configDirs.empty()) d.configDirs = {"/etc/xdg"};
  d.dataHome = Env("XDG_DATA_HOME");
  if (d.dataHome.empty()) d.dataHome = home + "/.local/share";
  d.dataDirs = SplitList(Env("XDG_DATA_DIRS"), ':');
  if (d.dataDirs.empty()) d.dataDirs = {"/usr/local/share", "/usr/share"};
  for (std::string desktop : SplitList(Env("XDG_CURRENT_DESKTOP"), ':')) {
    // Lowered so that "GNOME" leads to gnome-mimeapps.list.
    for (char& ch : desktop) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    d.desktops.push_back(desktop);
  }
  return d;
}

std::optional<std::vector<std::string>> ExpandExec(const std::string& exec,
                                                   const std::string& path) {
  // Split into arguments: blanks separate, double quotes group, and within
  // quotes a backslash takes the next character as it is.
  std::vector<std::pair<std::string, bool>> words;  // text, was quoted
  // Unescaping comes first, so "\s" has already become a blank that separates words.
  const std::string value = Unescape(exec);
  std::string word;
  bool inWord = false, quoted = false, inQuotes = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char ch = value[i];
    if (inQuotes) {
      if (ch == '"') {
        inQuotes = false;
      } else if (ch == '\\' && i + 1 < value.size()) {
        word += value[++i];
      } else {
        word += ch;
      }
    } else if (ch == ' ' || ch == '\t') {
      if (inWord) words.emplace_back(word, quoted);
      word.clear();
      inWord = quoted = false;
    } else if (ch == '"') {
      // An opening quote marks the whole word quoted, even text before it: a"%f" gives the literal
      // argument "a%f".
      inWord = quoted = inQuotes = true;
    } else {
      inWord = true;
      word += ch;
    }
  }
  if (inQuotes) return std::nullopt;
  if (inWord) words.emplace_back(word, quoted);

  std::vector<std::string> args;
  bool placed = false;
  for (auto& [text, wasQuoted] : words) {
    if (wasQuoted) {
      args.push_back(text);
      continue;
    }
    // A field code for files stands alone as an argument; the others are
    // dropped (icon, name and location of the entry are not needed).
    if (text == "%f" || text == "%F" || text == "%u" || text == "%U") {
      // A local file may be given as a path where a URL is asked for.
      if (!placed) args.push_back(path);
      // A second file code adds nothing: "%F %U" yields the path once.
      placed = true;
      continue;
    }
    // Other field codes vanish within a word: "--x=%i" gives "--x=", "%%" gives "%", a trailing
    // lone '%' stays, and a word that empties, such as "%c", is dropped.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '%' && i + 1 < text.size()) {
        if (text[++i] == '%') out += '%';
      } else {
        out += text[i];
      }
    }
    if (!out.empty()) args.push_back(out);
  }
  // Only codes other than file codes, such as "%i %c", leave no program to run.
  if (args.empty()) return std::nullopt;
  if (!placed) args.push_back(path);
  return args;
}

std::optional<std::vector<std::string>> TextEditorCommand(const XdgDirs& dirs,
                                                          const std::string& path) {
  // The mimeapps.list files from the most to the least specific.
  std::vector<std::string> lists;
  std::vector<std::string> places{dirs.configHome};
  places.insert(places.end(), dirs.configDirs.begin(), dirs.configDirs.end());
  for (const std::string& dir : ApplicationDirs(dirs)) places.push_back(dir);
  // For each folder the desktop-specific lists precede the plain one: with desktops {gnome},
  // ~/.config/gnome-mimeapps.list comes before ~/.config/mimeapps.list.
  for (const std::string& place : places) {
    for (const std::string& desktop : dirs.desktops) {
      lists.push_back(place + "/" + desktop + "-mimeapps.list");
    }
    lists.push_back(place + "/mimeapps.list");
  }
  std::vector<std::string> candidates;
  // Every list's Default Applications precede any list's Added Associations, so a system default
  // still ranks above a user's added association.
  for (const char* group : {"Default Applications", "Added Associations"}) {
    for (const std::string& list : lists) {
      for (const std::string& id : SplitList(ReadKey(list, group, kMime), ';')) {
        candidates.push_back(id);
      }
    }
  }
  for (const std::string& dir : ApplicationDirs(dirs)) {
    for (const std::string& id :
         SplitList(ReadKey(dir + "/mimeinfo.cache", "MIME Cache", kMime), ';')) {
      candidates.push_back(id);
    }
  }
  for (const std::string& id : candidates) {
    auto entry = FindEntry(dirs, id);
    if (!entry) continue;
    const std::string exec = ReadKey(*entry, "Desktop Entry", "Exec");
    // An entry without Exec, marked Hidden=true, or whose Exec cannot be split is passed over for
    // the next candidate.
    if (exec.empty() || ReadKey(*entry, "Desktop Entry", "Hidden") == "true") continue;
    if (auto command = ExpandExec(exec, path)) return command;
  }
  return std::nullopt;
}

}  // namespace tivoran
