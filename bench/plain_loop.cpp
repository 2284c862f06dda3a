// The yardstick for bench/compare.sh: the least a program can do for each
// benchmark job. It maps the source, parses every line and writes the same
// bytes as tivoran through one reused 256 KiB buffer. It knows only the
// regular files the benchmark generates (no repairs, no questions, no
// progress), so tivoran should stay within a small factor of it.
//
//   plain_loop ssa|subrip|adjust|srtshift|mdvd|filter SOURCE TARGET
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Output through one buffer; the last bytes are held back, as the line end
// of the last entry is trimmed.
class Out {
 public:
  explicit Out(const char* path) : fd_(::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {
    if (fd_ < 0) Die(path);
  }
  void Put(std::string_view s) {
    if (used_ + s.size() > sizeof buf_) Flush(8);
    std::memcpy(buf_ + used_, s.data(), s.size());
    used_ += s.size();
  }
  void Two(int v) {
    char d[2] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    Put({d, 2});
  }
  void Number(long v) {
    char d[24];
    int n = std::snprintf(d, sizeof d, "%ld", v);
    Put({d, static_cast<std::size_t>(n)});
  }
  // hh:mm:ss then the separator and hundredths (SubViewer) or thousandths.
  void Time(long cs, char sep, bool millis, bool oneDigitHour = false) {
    if (oneDigitHour) {
      Number(cs / 360000);
    } else {
      Two(static_cast<int>(cs / 360000));
    }
    Put(":");
    Two(static_cast<int>(cs / 6000 % 60));
    Put(":");
    Two(static_cast<int>(cs / 100 % 60));
    Put({&sep, 1});
    Two(static_cast<int>(cs % 100));
    if (millis) Put("0");
  }
  void Finish() {
    while (used_ > 0 && static_cast<unsigned char>(buf_[used_ - 1]) < 32) --used_;
    Flush(0);
    if (::close(fd_) != 0) Die("close");
  }

 private:
  void Flush(std::size_t keep) {
    std::size_t n = used_ > keep ? used_ - keep : 0;
    if (n > 0 && ::write(fd_, buf_, n) != static_cast<ssize_t>(n)) Die("write");
    std::memmove(buf_, buf_ + n, used_ - n);
    used_ -= n;
  }
  static void Die(const char* what) {
    std::perror(what);
    std::exit(1);
  }
  int fd_;
  std::size_t used_ = 0;
  char buf_[256 * 1024];
};

// Lines of the mapped source, without their CR LF or LF.
struct Lines {
  const char* p;
  const char* end;
  bool Next(std::string_view& line) {
    if (p >= end) return false;
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = lf ? lf : end;
    const char* text = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
    line = std::string_view(p, static_cast<std::size_t>(text - p));
    p = lf ? lf + 1 : end;
    return true;
  }
};

long Digits(std::string_view s, std::size_t at, std::size_t n) {
  long v = 0;
  for (std::size_t i = at; i < at + n && i < s.size(); ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// "hh:mm:ss.cc" or "hh:mm:ss,ccc" at position at, in hundredths.
long ParseTime(std::string_view s, std::size_t at) {
  return Digits(s, at, 2) * 360000 + Digits(s, at + 3, 2) * 6000 + Digits(s, at + 6, 2) * 100 +
         Digits(s, at + 9, 2);
}

void PutReplacing(Out& out, std::string_view text, std::string_view what, std::string_view with) {
  for (std::size_t at; (at = text.find(what)) != std::string_view::npos;) {
    out.Put(text.substr(0, at));
    out.Put(with);
    text.remove_prefix(at + what.size());
  }
  out.Put(text);
}

constexpr std::string_view kCrlf = "\r\n";
constexpr std::string_view kSsaHeader =
    "[Script Info]\r\n; This is a Sub Station Alpha v4 script.\r\nTitle:\r\nOriginal Script:\r\n"
    "Original Translation:\r\nOriginal Editing:\r\nOriginal Timing:\r\n"
    "Original Script Checking:\r\nSynch Point:\r\nScript Updated By:\r\nUpdate Details:\r\n"
    "ScriptType: v4.00\r\nCollisions: Normal\r\nPlayResY: 864\r\nPlayDepth: 0\r\n"
    "Timer: 100.0000\r\n\r\n[V4 Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
    "SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, "
    "Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r\nStyle: Default,Arial,50,65535,"
    "65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0\r\n\r\n[Events]\r\nFormat: Marked, Start, "
    "End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

void SubRipEntry(Out& out, long n, long start, long end) {
  out.Number(n);
  out.Put(kCrlf);
  out.Time(start, ',', true);
  out.Put(" --> ");
  out.Time(end, ',', true);
  out.Put(kCrlf);
}

// SubRip in: number, times, text lines up to an empty line.
template <class Entry>
void ReadSubRip(Lines& in, Entry entry) {
  std::string_view line;
  while (in.Next(line)) {
    if (line.empty()) continue;
    long number = std::strtol(line.data(), nullptr, 10);
    std::string_view times;
    if (!in.Next(times)) break;
    std::string_view text[2];
    int count = 0;
    while (in.Next(line) && !line.empty()) {
      if (count < 2) text[count++] = line;
    }
    entry(number, ParseTime(times, 0), ParseTime(times, 17), text, count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: plain_loop ssa|subrip|adjust|srtshift|mdvd|filter SOURCE TARGET\n");
    return 2;
  }
  const std::string_view job = argv[1];
  int fd = ::open(argv[2], O_RDONLY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  const char* data = static_cast<const char*>(map);
  Lines in{data, data + size};
  Out out(argv[3]);
  std::string_view line;

  if (job == "ssa") {
    out.Put(kSsaHeader);
    ReadSubRip(in, [&](long n, long start, long end, std::string_view* text, int count) {
      out.Put("Dialogue: Marked=0,");
      out.Time(start, '.', false, true);
      out.Put(",");
      out.Time(end, '.', false, true);
      out.Put(",*Default,");
      out.Number(n);
      out.Put(",0000,0000,0000,,");
      for (int i = 0; i < count; ++i) {
        if (i > 0) out.Put(" ");
        out.Put(text[i]);
      }
      out.Put(kCrlf);
    });
  } else if (job == "filter") {
    // Every text line is searched for the marks of a hearing-impaired text.
    long number = 0;
    ReadSubRip(in, [&](long, long start, long end, std::string_view* text, int count) {
      SubRipEntry(out, ++number, start, end);
      for (int i = 0; i < count; ++i) {
        if (text[i].find_first_of("[(") != std::string_view::npos) continue;
        out.Put(text[i]);
        out.Put(kCrlf);
      }
      out.Put(kCrlf);
    });
  } else if (job == "srtshift") {
    // SubRip in and out, the first subtitle moved to 0:00:05.
    long shift = 0;
    bool first = true;
    ReadSubRip(in, [&](long n, long start, long end, std::string_view* text, int count) {
      if (first) shift = 500 - start;
      first = false;
      SubRipEntry(out, n, start + shift, end + shift);
      for (int i = 0; i < count; ++i) {
        out.Put(text[i]);
        out.Put(kCrlf);
      }
      out.Put(kCrlf);
    });
  } else if (job == "subrip" || job == "adjust") {
    // SubViewer in: the header, then a time line, a text line, an empty line.
    const bool adjust = job == "adjust";
    long number = 0;
    long shift = 0;
    bool first = true;
    while (in.Next(line)) {
      if (line.size() == 23 && line[2] == ':' && line[11] == ',') {
        long start = ParseTime(line, 0);
        long end = ParseTime(line, 12);
        if (first) shift = 500 - start;  // the reference time 0:00:05
        first = false;
        std::string_view text;
        in.Next(text);
        if (adjust) {
          out.Time(start + shift, '.', false);
          out.Put(",");
          out.Time(end + shift, '.', false);
          out.Put(kCrlf);
          out.Put(text);
          out.Put(kCrlf);
          out.Put(kCrlf);
        } else {
          SubRipEntry(out, ++number, start, end);
          PutReplacing(out, text, "[br]", kCrlf);
          out.Put(kCrlf);
          out.Put(kCrlf);
        }
      } else if (adjust && !line.empty()) {
        out.Put(line);
        out.Put(kCrlf);
      }
    }
  } else if (job == "mdvd") {
    // MicroDVD in at 25 frames per second: {start}{end}text|text.
    long number = 0;
    while (in.Next(line)) {
      std::size_t close1 = line.find('}');
      std::size_t close2 = line.find('}', close1 + 1);
      if (line.empty() || line[0] != '{' || close2 == std::string_view::npos) continue;
      long start = std::strtol(line.data() + 1, nullptr, 10) * 4;
      long end = std::strtol(line.data() + close1 + 2, nullptr, 10) * 4;
      SubRipEntry(out, ++number, start, end);
      PutReplacing(out, line.substr(close2 + 1), "|", kCrlf);
      out.Put(kCrlf);
      out.Put(kCrlf);
    }
  } else {
    std::fprintf(stderr, "plain_loop: unknown job %s\n", argv[1]);
    return 2;
  }
  out.Finish();
  ::munmap(map, size);
  ::close(fd);
  return 0;
}
