// Feeds arbitrary bytes to the UTF-16 converters, as UTF-8 to encode and as
// UTF-16 of either byte order to decode: the steps with the processor's byte
// shuffles must give the bytes the plain way gives (which the tests hold to
// iconv's), whatever the bytes hold and wherever a step ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text_encoding.h"
#include "core/byte_shuffles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tivoran::TextEncoding;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    tivoran::AllowByteShuffles(true);
    const std::string encoded = tivoran::EncodeFromUtf8(bytes, encoding);
    const std::string decoded = tivoran::DecodeToUtf8(bytes, encoding);
    tivoran::AllowByteShuffles(false);
    if (encoded != tivoran::EncodeFromUtf8(bytes, encoding)) __builtin_trap();
    if (decoded != tivoran::DecodeToUtf8(bytes, encoding)) __builtin_trap();
  }
  return 0;
}
