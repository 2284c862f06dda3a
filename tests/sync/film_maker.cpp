/*
 * Makes the synchronisation test films and keeps them in the build tree. Make runs espeak-ng for
 * ten sentences and sox for chords and pink noise, all at once. It then lays the sentences end to
 * end into a two-minute speech track, recording the milliseconds of each sentence's loud part, and
 * mixes and muxes the result with sox and ffmpeg. TestFilms first loads the cache folder, where
 * speech.txt marks it complete. Otherwise it checks the tools and builds in a mkdtemp folder that
 * is then renamed into place. Function statics make each process load or build at most once.
 * SubRipFor writes SubRip text for those times under a linear time map.
 */
#include "film_maker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "support/files.h"

extern char** environ;

namespace tivoran::sync::testing {

namespace {

// Every WAV made or written here uses this rate, and WriteWav puts it in the header.
constexpr int kRate = 22050;  // espeak-ng's own
constexpr std::int64_t kLengthMs = 120000;
constexpr std::int64_t kMusicFromMs = 30000;
constexpr int kChords = 30;
constexpr double kChordSeconds = 1.2;

bool InPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  // With PATH unset, no folder is searched and every tool counts as missing.
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Starts every command at once (no shell, output discarded) and waits for
// all; true when each ended well.
bool RunAll(const std::vector<std::vector<std::string>>& commands) {
  std::vector<pid_t> pids;
  bool ok = true;
  for (const auto& args : commands) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks the command up in PATH. A command that cannot be started makes the result
    // false, but the other commands still run.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      pids.push_back(pid);
    } else {
      ok = false;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  // Waits for every started child, even after a failure, so none is left unreaped.
  for (pid_t pid : pids) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ok = false;
    }
  }
  return ok;
}

// The samples of a 16-bit mono WAV file as espeak-ng and sox write it.
std::vector<std::int16_t> ReadWav(const std::string& path) {
  std::string bytes = tivoran::testing::ReadFile(path);
  std::vector<std::int16_t> samples;
  // Skips the 12-byte RIFF header ("RIFF", size, "WAVE"). Each chunk after it is a 4-byte id
  // followed by a 4-byte size.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    std::size_t body = at + 8;
    // espeak-ng writes a streaming header whose data size is 0xffffffff.
    std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
    if (bytes.compare(at, 4, "data") == 0) {
      // An odd last byte is dropped by the division by 2.
      samples.resize((end - body) / 2);
      std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
      break;
    }
    // Chunks are padded to an even size, so a chunk of size 17 is followed by the next one 18
    // bytes after its body.
    at = body + size + (size & 1);
  }
  return samples;
}

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  auto u32 = [](std::string& s, std::uint32_t v) {
    s.append(reinterpret_cast<const char*>(&v), 4);
  };
  auto u16 = [](std::string& s, std::uint16_t v) {
    s.append(reinterpret_cast<const char*>(&v), 2);
  };
  // Writes a 44-byte header, and the RIFF size is everything after its first 8 bytes: 36 + data.
  std::string out = "RIFF";
  auto data = static_cast<std::uint32_t>(samples.size() * 2);
  u32(out, 36 + data);
  out += "WAVEfmt ";
  u32(out, 16);
  // Format 1 (PCM), then 1 channel.
  u16(out, 1);
  u16(out, 1);
  u32(out, kRate);
  // The byte rate is 22050 * 2 = 44100; the block align is 2 bytes and each sample is 16 bits.
  u32(out, kRate * 2);
  u16(out, 2);
  u16(out, 16);
  out += "data";
  u32(out, data);
  out.append(reinterpret_cast<const char*>(samples.data()), data);
  std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

// Short lines, as most of a film's dialogue is: many cues in a short film.
const char* const kSentences[] = {
    "The boat left before the storm.", "Nobody knew where the key was.",
    "Bring the lamp over here.",       "We should have taken the train.",
    "Her brother finally answered.",   "Quiet now, they are listening.",
    "It was the longest summer.",      "Yes, I will come tomorrow.",
    "Where did you put my coat?",      "Look at the river, it is rising.",
};

// Declared here because it is defined in a later anonymous namespace but used by Make.
void Describe(Films& films, const std::string& dir);

struct Clip {
  std::vector<std::int16_t> samples;
  std::size_t on = 0;  // first and last loud sample: the words themselves
  std::size_t off = 0;
};

std::unique_ptr<Films> Make(const std::string& dir, std::string& failed) {
  auto films = std::make_unique<Films>();
  auto file = [&](const std::string& name) { return dir + "/" + name; };

  std::vector<std::vector<std::string>> voices;
  std::size_t n = std::size(kSentences);
  for (std::size_t i = 0; i < n; ++i) {
    voices.push_back({"espeak-ng", "-v", "en", "-s", "165", "-w",
                      file("s" + std::to_string(i) + ".wav"), kSentences[i]});
  }
  // Noise and chords meanwhile; a chord changes every 1.2 s like a slow tune.
  std::vector<std::string> music = {
      "sox", "-n", "-r", std::to_string(kRate), "-c", "1", file("chords.wav")};
  // Roots in Hz. The ratios 1.26 and 1.5 add a major third and a fifth, so root 262 plays 262, 330
  // and 393.
  const int roots[] = {262, 294, 220, 349, 196, 247};
  for (int c = 0; c < kChords; ++c) {
    // ":" starts a new sox effects chain, so each 1.2 s chord follows the one before it.
    if (c > 0) music.push_back(":");
    double root = roots[c % 6];
    music.push_back("synth");
    music.push_back(std::to_string(kChordSeconds));
    for (double ratio : {1.0, 1.26, 1.5}) {
      music.push_back("sine");
      music.push_back(std::to_string(static_cast<int>(root * ratio)));
    }
  }
  voices.push_back(music);
  // Repeatable noise: the same films at every run, on every machine.
  voices.push_back({"sox", "-R", "-n", "-r", std::to_string(kRate), "-c", "1", file("noise.wav"),
                    "synth", std::to_string(kLengthMs / 1000), "pinknoise", "vol", "0.12"});
  // The ten sentences, the chords and the noise are made in parallel.
  if (!RunAll(voices)) {
    failed = "espeak-ng or sox";
    return nullptr;
  }

  std::vector<Clip> clips;
  for (std::size_t i = 0; i < n; ++i) {
    Clip c;
    c.samples = ReadWav(file("s" + std::to_string(i) + ".wav"));
    int peak = 0;
    for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(int{s}));
    // An all-silent clip would leave no loud sample to find its words by.
    if (peak == 0) {
      failed = "espeak-ng wrote no sound";
      return nullptr;
    }
    // "Loud" means above 1/20 of the clip's peak: with a peak of 20000, |s| > 1000.
    auto loud = [&](std::int16_t s) { return std::abs(int{s}) * 20 > peak; };
    c.on = static_cast<std::size_t>(std::find_if(c.samples.begin(), c.samples.end(), loud) -
                                    c.samples.begin());
    // off is one past the last loud sample.
    c.off = c.samples.size() -
            static_cast<std::size_t>(std::find_if(c.samples.rbegin(), c.samples.rend(), loud) -
                                     c.samples.rbegin());
    clips.push_back(std::move(c));
  }

  // Lines one after another with pauses of 0.5-1.5 s.
  std::mt19937 rng(4711);
  std::uniform_int_distribution<std::int64_t> pause(500, 1500);
  // 120000 ms * 22050 / 1000 = 2,646,000 samples of silence to copy the sentences into.
  std::vector<std::int16_t> speech(static_cast<std::size_t>(kLengthMs * kRate / 1000), 0);
  std::int64_t at_ms = 1500;
  for (std::size_t k = 0;; ++k) {
    // A step of 7 over 10 clips goes through each once before any repeats: 0, 7, 4, 1, 8, 5, 2, 9,
    // 6, 3.
    const Clip& c = clips[(k * 7) % clips.size()];
    auto start = static_cast<std::size_t>(at_ms * kRate / 1000);
    // Stops when the clip plus one second would not fit, so the last sentence ends at least 1 s
    // before the end.
    if (start + c.samples.size() + kRate > speech.size()) break;
    std::copy(c.samples.begin(), c.samples.end(),
              speech.begin() + static_cast<std::ptrdiff_t>(start));
    // Times in ms are rounded down. For example, start 33075 and on 2205 give 35280 * 1000 / 22050
    // = 1600.
    films->speech.push_back({static_cast<std::int64_t>((start + c.on) * 1000 / kRate),
                             static_cast<std::int64_t>((start + c.off) * 1000 / kRate)});
    // The next sentence starts after the end of this clip's samples plus a seeded random pause, so
    // every run has the same layout.
    at_ms = static_cast<std::int64_t>((start + c.samples.size()) * 1000 / kRate) + pause(rng);
  }
  WriteWav(file("speech.wav"), speech);

  // The chords come in later in the film with speech.
  if (!RunAll({{"sox", file("chords.wav"), file("chords-late.wav"), "pad",
                std::to_string(kMusicFromMs / 1000)}}) ||
      !RunAll({{"sox", "-m", "-v", "1", file("speech.wav"), "-v", "1", file("noise.wav"), "-v",
                "0.3", file("chords-late.wav"), file("film.wav")},
               {"sox", "-m", "-v", "1", file("noise.wav"), "-v", "0.3", file("chords.wav"),
                file("quiet.wav"), "trim", "0", "36"}})) {
    failed = "sox mix";
    return nullptr;
  }

  // Called before the muxing, because mux writes to the paths Describe puts in films.
  Describe(*films, dir);
  // Puts a 32x32 gray 25 fps picture under the sound; -shortest ends the film where the sound
  // ends.
  auto mux = [&](const std::string& sound, const std::string& audio_codec, const std::string& out) {
    return std::vector<std::string>{
        "ffmpeg", "-nostdin", "-y",        "-f",   "lavfi", "-i",   "color=c=gray:s=32x32:r=25",
        "-i",     sound,      "-shortest", "-c:v", "mpeg4", "-c:a", audio_codec,
        out};
  };
  // The AVI's sound is plain PCM: an MP3 encoder puts a delay of its own in
  // front of the sound, which would move the speech off its known times.
  if (!RunAll({mux(file("film.wav"), "libopus", films->mkv),
               mux(file("film.wav"), "aac", films->mp4)}) ||
      !RunAll({mux(file("film.wav"), "pcm_s16le", films->avi),
               mux(file("quiet.wav"), "libvorbis", films->no_speech),
               {"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i", "color=c=gray:s=32x32:r=25", "-t",
                "2", "-c:v", "mpeg4", films->no_audio}}) ||
      !RunAll({{"ffmpeg",
                "-nostdin",
                "-y",
                "-f",
                "lavfi",
                "-i",
                "color=c=gray:s=32x32:r=25",
                "-itsoffset",
                "2",
                "-i",
                films->mkv,
                "-map",
                "0:v",
                "-map",
                "1:a",
                "-shortest",
                "-c:v",
                "mpeg4",
                "-c:a",
                "copy",
                films->late}})) {
    failed = "ffmpeg";
    return nullptr;
  }
  // Only the films are kept.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Only the intermediate WAVs are deleted. speech.txt is written afterwards by TestFilms.
    if (entry.path().extension() == ".wav") std::filesystem::remove(entry.path());
  }
  return films;
}

}  // namespace

// The films are kept in the build tree: ctest runs each test in a process
// of its own, and making them takes seconds. The folder's name changes with
// what is in it.
namespace {

constexpr const char* kCacheName = "/films-3";

void Describe(Films& films, const std::string& dir) {
  films.mkv = dir + "/film.mkv";
  films.mp4 = dir + "/film.mp4";
  films.avi = dir + "/film.avi";
  films.late = dir + "/late.mkv";
  films.no_speech = dir + "/quiet.mkv";
  films.no_audio = dir + "/mute.mkv";
  films.length_ms = kLengthMs;
  films.music_from_ms = kMusicFromMs;
  // 30000 + 30 * 1.2 * 1000 = 66000 ms.
  films.music_to_ms = kMusicFromMs + static_cast<std::int64_t>(kChords * kChordSeconds * 1000);
}

// The speech times, written last: a folder with them is complete.
bool LoadSpeech(Films& films, const std::string& dir) {
  std::ifstream in(dir + "/speech.txt");
  if (!in) return false;
  std::int64_t a = 0, b = 0;
  films.speech.clear();
  while (in >> a >> b) films.speech.push_back({a, b});
  // A missing, unreadable or empty speech.txt means the folder is not complete.
  return !films.speech.empty();
}

}  // namespace

const Films* TestFilms(std::string& missing, std::string& failed) {
  // The statics keep the first outcome. tried is set even on failure, so later calls in the same
  // process give the same answer without retrying.
  static std::unique_ptr<Films> films;
  static std::string missing_tool, failed_step;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::string root = TIVORAN_SYNC_FILMS;
    const std::string cache = root + kCacheName;
    auto made = std::make_unique<Films>();
    if (LoadSpeech(*made, cache)) {
      Describe(*made, cache);
      films = std::move(made);
    } else {
      // Reports the first missing tool in this order.
      for (const char* tool : {"espeak-ng", "sox", "ffmpeg"}) {
        if (!InPath(tool)) {
          missing_tool = tool;
          break;
        }
      }
    }
    if (!films && missing_tool.empty()) {
      std::filesystem::create_directories(root);
      // Each process builds in a folder of its own, so processes building at the same time do not
      // write over each other.
      std::string work = root + "/making-XXXXXX";
      if (!::mkdtemp(work.data())) {
        failed_step = "a folder for the films";
      } else {
        std::unique_ptr<Films> fresh = Make(work, failed_step);
        if (fresh) {
          // speech.txt is written last, inside the work folder, so a cache folder that has it is
          // complete.
          std::ofstream out(work + "/speech.txt");
          for (const Spoken& s : fresh->speech) out << s.start_ms << ' ' << s.end_ms << '\n';
        }
        // Another test process may have finished first: then its films serve.
        std::error_code ec;
        // The rename fails if another process already put a complete cache there. ec takes the
        // error, and that process's films are used instead.
        if (fresh) std::filesystem::rename(work, cache, ec);
        // After a successful rename, work no longer exists and this does nothing. Otherwise it
        // deletes this process's copy.
        std::filesystem::remove_all(work, ec);
        // Loads from the cache path, whichever process's films ended up there.
        if (fresh && LoadSpeech(*made, cache)) {
          Describe(*made, cache);
          films = std::move(made);
        } else if (fresh) {
          failed_step = "keeping the films in " + cache;
        }
      }
    }
  }
  missing = missing_tool;
  failed = failed_step;
  return films.get();
}

std::string SubRipFor(const std::vector<Spoken>& speech, double a, double b) {
  std::string text;
  int n = 0;
  for (const Spoken& s : speech) {
    ++n;
    // Inverts film = a * source + b into source = (film - b) / a. With a = 1, b = -3000 and a
    // start of 1600, this gives 4600, written as "00:00:04,600".
    text += std::to_string(n) + "\r\n" + ::tivoran::testing::SrtTime((s.start_ms - b) / a) +
            " --> " + ::tivoran::testing::SrtTime((s.end_ms - b) / a) + "\r\nline " +
            std::to_string(n) + "\r\n\r\n";
  }
  return text;
}

}  // namespace tivoran::sync::testing
