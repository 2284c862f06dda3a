#pragma once
// The libav libraries, opened on first use rather than linked: linked in,
// they and the codec libraries they pull in made every start of the command
// line (even --version) about ten times slower, and a machine without them
// still runs everything but the parts that read films.
#include <dlfcn.h>

namespace tivoran {

// Handles of the versions the program was built against, opened once by
// their full names; null where a library cannot be opened.
struct LibavLibraries {
  void* avutil = nullptr;
  void* avcodec = nullptr;
  void* avformat = nullptr;
  void* swresample = nullptr;
};

const LibavLibraries& OpenLibavLibraries();

// Sets function to the library's symbol of that name; false when it has none.
template <typename Function>
bool LoadLibavSymbol(void* library, const char* name, Function& function) {
  if (!library) return false;
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace tivoran

// Declares struct Api with a pointer for each X(library, function) of the
// list, and LoadApi(): the loaded functions, with the libraries' own messages
// silenced (a caller reports what it cannot read), or null when a library or
// function is missing. The list must hold av_log_set_level.
#define TIVORAN_LIBAV_DECLARE(lib, name) decltype(&::name) name = nullptr;
#define TIVORAN_LIBAV_LOAD(lib, name) \
  if (!::tivoran::LoadLibavSymbol(libs.lib, #name, api.name)) return nullptr;
#define TIVORAN_LIBAV_API(Api, LoadApi, FUNCTIONS)                             \
  struct Api {                                                                 \
    FUNCTIONS(TIVORAN_LIBAV_DECLARE)                                           \
  };                                                                           \
  const Api* LoadApi() {                                                       \
    static const Api* const loaded = []() -> const Api* {                      \
      const ::tivoran::LibavLibraries& libs = ::tivoran::OpenLibavLibraries(); \
      static Api api;                                                          \
      FUNCTIONS(TIVORAN_LIBAV_LOAD)                                            \
      api.av_log_set_level(AV_LOG_QUIET);                                      \
      return &api;                                                             \
    }();                                                                       \
    return loaded;                                                             \
  }
