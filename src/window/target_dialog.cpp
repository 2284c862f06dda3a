#include "window/target_dialog.h"

#include <algorithm>
#include <cctype>

#include "formats/format_table.h"
#include "operations/conversion.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

struct Format {
  std::string name;
  std::string extension;  // without the dot; empty when unknown
};

// The last part of a path.
std::string NameOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder of a path: empty for a bare name (the working folder).
std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the extension of the last part of a path starts (its dot); npos if
// it has none. A leading dot names a hidden file, not an extension.
std::string::size_type ExtensionDot(const std::string& name) {
  std::string::size_type dot = name.find_last_of('.');
  return dot == 0 ? std::string::npos : dot;
}

// The extension of the last part of a path, without the dot; empty if none.
std::string ExtensionOf(const std::string& path) {
  std::string name = NameOf(path);
  std::string::size_type dot = ExtensionDot(name);
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// A split of a source that its module reads whole writes both parts in the
// source's format, whatever the adjust option says; here its extension
// tells such a source (not "txt", which the line-road formats share).
bool SplitKeepsSourceFormat(const Controls& c) {
  if (!c.SplitCheck.Checked || !c.SplitCheck.Enabled) return false;
  std::string extension = ExtensionOf(c.SourcePathEdit.Text());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (extension.empty() || extension == "txt") return false;
  return std::any_of(AllFormats().begin(), AllFormats().end(), [&](const FormatModule& m) {
    return m.read != nullptr && m.extension == extension;
  });
}

Format TargetFormat(const Controls& c) {
  if (SplitKeepsSourceFormat(c)) {
    return {TR_NOOP("FileDialog", "Files like the source"), ExtensionOf(c.SourcePathEdit.Text())};
  }
  if (c.ShiftToSubViewerOption.Checked) return {TR_NOOP("FileDialog", "SubViewer files"), "sub"};
  if (c.ShiftToMicroDvdOption.Checked) return {TR_NOOP("FileDialog", "MicroDVD files"), "sub"};
  if (c.ShiftToSubRipOption.Checked) return {TR_NOOP("FileDialog", "SubRip files"), "srt"};
  if (c.ConvertOption.Checked) {
    switch (ConversionFormat(c.ConvertToBox.Text())) {
      case SubtitleFormat::SubViewer:
        return {TR_NOOP("FileDialog", "SubViewer files"), "sub"};
      case SubtitleFormat::MicroDvd:
        return {TR_NOOP("FileDialog", "MicroDVD files"), "sub"};
      case SubtitleFormat::Ssa:
        return {TR_NOOP("FileDialog", "SSA files"), "ssa"};
      case SubtitleFormat::Ass:
        return {TR_NOOP("FileDialog", "ASS files"), "ass"};
      case SubtitleFormat::WebVtt:
        return {TR_NOOP("FileDialog", "WebVTT files"), "vtt"};
      default:
        break;
    }
    return {TR_NOOP("FileDialog", "SubRip files"), "srt"};
  }
  // The other options write the source's own format.
  return {TR_NOOP("FileDialog", "Files like the source"), ExtensionOf(c.SourcePathEdit.Text())};
}

// The extension a dialog adds to a name typed without one: that of its
// first filter when the filter is a single "*.ext" pattern.
std::string DialogExtension(const FileDialogSpec& dialog) {
  std::string::size_type bar = dialog.Filter.find('|');
  if (bar == std::string::npos) return {};
  std::string pattern = dialog.Filter.substr(bar + 1);
  pattern = pattern.substr(0, pattern.find('|'));
  if (!pattern.starts_with("*.") || pattern.find_first_of("*;", 2) != std::string::npos ||
      pattern.size() == 2) {
    return {};
  }
  return pattern.substr(2);
}

}  // namespace

FileDialogSpec SourceDialog(const Controls& c) {
  FileDialogSpec dialog = c.SourceFileDialog;
  // Without a source the dialog keeps the folder it was given (the one
  // remembered from the last run).
  if (!c.SourcePathEdit.Text().empty()) dialog.Folder = FolderOf(c.SourcePathEdit.Text());
  return dialog;
}

FileDialogSpec TargetDialog(const Controls& c) {
  FileDialogSpec dialog = c.TargetFileDialog;
  Format format = TargetFormat(c);
  if (!format.extension.empty()) {
    dialog.Filter = format.name + "|*." + format.extension + "|" + dialog.Filter;
  }
  const std::string& source = c.SourcePathEdit.Text();
  if (!source.empty()) dialog.Folder = FolderOf(source);
  dialog.DefaultName.clear();
  std::string name = NameOf(source);
  if (!name.empty() && !format.extension.empty()) {
    name = name.substr(0, ExtensionDot(name)) + "." + format.extension;
    // The source's own name is no target: the job would refuse it.
    if (name != NameOf(source)) dialog.DefaultName = name;
  }
  return dialog;
}

std::string WithTargetExtension(const std::string& path, const FileDialogSpec& dialog) {
  const std::string extension = DialogExtension(dialog);
  if (path.empty() || path.back() == '/' || extension.empty() || !ExtensionOf(path).empty()) {
    return path;
  }
  return path + "." + extension;
}

}  // namespace tivoran
