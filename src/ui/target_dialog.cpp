/*
 * Builds the save dialog for a target from the checked option. TargetFormat picks the first
 * checked option's format name and extension, and TargetDialog puts that filter in front of the
 * base save dialog's own filters and uses "*.ext" as the default name. WithTargetExtension then
 * reads that default name back to add the extension to a chosen path.
 */
#include "ui/target_dialog.h"

#include "operations/conversion.h"

namespace tivoran {

namespace {

struct Format {
  std::string name;
  std::string extension;  // without the dot; empty when unknown
};

// The extension of the last part of a path, without the dot; empty if none.
std::string ExtensionOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string::size_type dot = name.find_last_of('.');
  // A dot at position 0 is a hidden name, not an extension: "dir/a.srt" gives "srt", but
  // "dir/.srt" and "dir/a" give "".
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

// The options are tested in this order and the first checked one wins; under MDP2SV2 any letter
// other than S, M or A means SubRip.
Format TargetFormat(const Controls& c) {
  if (c.SubV.Checked) return {"SubViewer files", "sub"};
  if (c.MiniD.Checked) return {"MicroDVD files", "sub"};
  if (c.SubR.Checked) return {"SubRip files", "srt"};
  if (c.MDP2SV2.Checked) {
    switch (TargetLetter(c.convto.Text())) {
      case 'S':
        return {"SubViewer files", "sub"};
      case 'M':
        return {"MicroDVD files", "sub"};
      case 'A':
        return {"SSA files", "ssa"};
      default:
        return {"SubRip files", "srt"};
    }
  }
  // The other options write the source's own format.
  return {"Files like the source", ExtensionOf(c.Edit1.Text())};
}

}  // namespace

FileDialogSpec TargetDialog(const Controls& c) {
  FileDialogSpec dialog = c.SaveDialog1;
  Format format = TargetFormat(c);
  // A source without an extension gives no pattern, so the base dialog is returned unchanged.
  if (format.extension.empty()) return dialog;
  const std::string pattern = "*." + format.extension;
  dialog.Filter = format.name + "|" + pattern + "|" + dialog.Filter;
  dialog.DefaultName = pattern;
  return dialog;
}

std::string WithTargetExtension(const std::string& path, const FileDialogSpec& dialog) {
  const std::string& pattern = dialog.DefaultName;
  // The pattern must start with "*." and the path's last part must have no extension: "/x/film"
  // with "*.srt" gives "/x/film.srt", while "/x/film.sub" and "/x/" stay as they are.
  if (path.empty() || path.back() == '/' || !pattern.starts_with("*.") ||
      !ExtensionOf(path).empty()) {
    return path;
  }
  return path + pattern.substr(1);
}

}  // namespace tivoran
