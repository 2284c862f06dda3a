#include "front/qt/settings.h"

#include <QVariant>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "window/main_window_logic.h"
#include "window/option_switches.h"

namespace tivoran {

namespace {

// The store's keys. Texts are kept as text when they are UTF-8, so that the
// file reads plainly, and as their bytes otherwise: a file name need not be
// valid UTF-8, and a name changed on the way would point at no file.
constexpr const char* kSourceFolder = "folders/source";
constexpr const char* kTargetFolder = "folders/target";
constexpr const char* kOption = "controls/option";
constexpr const char* kSourceRate = "controls/sourceRate";
constexpr const char* kTargetRate = "controls/targetRate";
constexpr const char* kConvertTo = "controls/convertTo";
constexpr const char* kDelay = "controls/delay";
constexpr const char* kUse = "controls/use";
constexpr const char* kUseWith = "controls/useWith";
constexpr const char* kGeometry = "window/geometry";
constexpr const char* kRecent = "recentSources";

QString Key(const char* key) { return QString::fromLatin1(key); }

QVariant Stored(const std::string& text) {
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  const QString utf8 = QString::fromUtf8(bytes);
  if (utf8.toUtf8() == bytes) return utf8;
  return bytes;
}

// Either form back as bytes.
std::string Text(const QVariant& value) { return value.toByteArray().toStdString(); }

// A typed value taken back into an edit or combo box: short, one line. What
// it says is for GO to judge, as for a value typed now.
bool Typeable(const std::string& text) {
  return !text.empty() && text.size() <= 32 && std::none_of(text.begin(), text.end(), [](char ch) {
    return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
  });
}

bool Offered(const Control& box, const std::string& text) {
  return std::find(box.Items.begin(), box.Items.end(), text) != box.Items.end();
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The folder a path names its file in; empty for a bare name.
std::string FolderOfPath(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The absolute form of a path, so that a folder stays right whatever folder
// the next run starts in.
std::string Absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

struct OptionHandler {
  const char* name;
  Control Controls::*option;
  void (MainWindowLogic::*clicked)();
};

constexpr OptionHandler kOptions[] = {
    {"ShiftToSubViewerOption", &Controls::ShiftToSubViewerOption,
     &MainWindowLogic::ShiftToSubViewerClicked},
    {"ShiftToMicroDvdOption", &Controls::ShiftToMicroDvdOption,
     &MainWindowLogic::ShiftToMicroDvdClicked},
    {"ShiftToSubRipOption", &Controls::ShiftToSubRipOption, &MainWindowLogic::ShiftToSubRipClicked},
    {"ExpandDelaysOption", &Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked},
    {"FilterOption", &Controls::FilterOption, &MainWindowLogic::FilterClicked},
    {"FrameRateOption", &Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked},
    {"ConvertOption", &Controls::ConvertOption, &MainWindowLogic::ConvertClicked},
    {"SynchronizeOption", &Controls::SynchronizeOption, &MainWindowLogic::SynchronizeClicked},
};

}  // namespace

WindowSettings::WindowSettings()
    : WindowSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QStringLiteral("Tivoran"),
                                                 QStringLiteral("Tivoran"))) {}

WindowSettings::WindowSettings(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}

WindowSettings::~WindowSettings() = default;

void WindowSettings::RestoreControls(MainWindowLogic& form) const {
  Controls& c = form.controls();
  QSettings& s = *store_;
  for (auto [key, box] :
       {std::pair{kSourceRate, &c.SourceRateBox}, std::pair{kTargetRate, &c.TargetRateBox},
        std::pair{kDelay, &c.DelayEdit}}) {
    if (std::string text = Text(s.value(Key(key))); Typeable(text)) box->SetText(text);
  }
  if (std::string text = Text(s.value(Key(kConvertTo))); Offered(c.ConvertToBox, text)) {
    c.ConvertToBox.SetText(text);
  }
  if (std::string text = Text(s.value(Key(kUseWith))); Offered(c.UseBox, text))
    c.UseBox.SetText(text);
  c.UseCheck.Checked = s.value(Key(kUse), false).toBool();

  // The option is clicked last, as the user would have: its handler greys
  // what it does not read, whatever the boxes above switched. Without a
  // remembered option the one the window starts with is clicked again.
  const std::string option = Text(s.value(Key(kOption)));
  for (const OptionHandler& o : kOptions) {
    if (option == o.name) c.SelectOption(c.*o.option);
  }
  for (const OptionHandler& o : kOptions) {
    if ((c.*o.option).Checked) (form.*o.clicked)();
  }
  if (c.ConvertOption.Checked) ConvertToChanged(c);
  if (c.UseCheck.Checked && c.UseCheck.Enabled) form.UseClicked();

  if (std::string folder = Text(s.value(Key(kSourceFolder))); IsFolder(folder)) {
    c.SourceFileDialog.Folder = folder;
  }
  if (std::string folder = Text(s.value(Key(kTargetFolder))); IsFolder(folder)) {
    c.TargetFileDialog.Folder = folder;
  }
}

void WindowSettings::SaveControls(MainWindowLogic& form) {
  Controls& c = form.controls();
  QSettings& s = *store_;
  for (const OptionHandler& o : kOptions) {
    if ((c.*o.option).Checked) s.setValue(Key(kOption), QString::fromLatin1(o.name));
  }
  s.setValue(Key(kSourceRate), Stored(c.SourceRateBox.Text()));
  s.setValue(Key(kTargetRate), Stored(c.TargetRateBox.Text()));
  s.setValue(Key(kConvertTo), Stored(c.ConvertToBox.Text()));
  s.setValue(Key(kDelay), Stored(c.DelayEdit.Text()));
  s.setValue(Key(kUse), c.UseCheck.Checked);
  s.setValue(Key(kUseWith), Stored(c.UseBox.Text()));
  // A folder that does not exist would open no dialog there: the last one
  // that did stays remembered.
  if (const std::string& source = c.SourcePathEdit.Text(); IsFile(source)) {
    std::string folder = FolderOfPath(Absolute(source));
    c.SourceFileDialog.Folder = folder;
    s.setValue(Key(kSourceFolder), Stored(folder));
  }
  if (const std::string& target = c.TargetPathEdit.Text(); !target.empty()) {
    std::string folder = FolderOfPath(Absolute(target));
    if (IsFolder(folder)) {
      c.TargetFileDialog.Folder = folder;
      s.setValue(Key(kTargetFolder), Stored(folder));
    }
  }
  s.sync();
}

QByteArray WindowSettings::Geometry() const { return store_->value(Key(kGeometry)).toByteArray(); }

void WindowSettings::SaveGeometry(const QByteArray& geometry) {
  store_->setValue(Key(kGeometry), geometry);
  store_->sync();
}

std::vector<std::string> WindowSettings::RecentSources() {
  std::vector<std::string> kept;
  bool dropped = false;
  const int count = store_->beginReadArray(Key(kRecent));
  std::vector<std::string> stored;
  for (int i = 0; i < count; ++i) {
    store_->setArrayIndex(i);
    stored.push_back(Text(store_->value(QStringLiteral("path"))));
  }
  store_->endArray();
  for (std::string& path : stored) {
    if (IsFile(path) && std::find(kept.begin(), kept.end(), path) == kept.end() &&
        kept.size() < static_cast<std::size_t>(kRecentSources)) {
      kept.push_back(std::move(path));
    } else {
      dropped = true;
    }
  }
  if (dropped) WriteRecent(kept);
  return kept;
}

void WindowSettings::AddRecentSource(const std::string& path) {
  if (!IsFile(path)) return;
  const std::string absolute = Absolute(path);
  std::vector<std::string> paths = RecentSources();
  std::erase(paths, absolute);
  paths.insert(paths.begin(), absolute);
  if (paths.size() > static_cast<std::size_t>(kRecentSources)) paths.resize(kRecentSources);
  WriteRecent(paths);
}

void WindowSettings::WriteRecent(const std::vector<std::string>& paths) {
  store_->remove(Key(kRecent));
  store_->beginWriteArray(Key(kRecent), static_cast<int>(paths.size()));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    store_->setArrayIndex(static_cast<int>(i));
    store_->setValue(QStringLiteral("path"), Stored(paths[i]));
  }
  store_->endArray();
  store_->sync();
}

}  // namespace tivoran
