#pragma once
// The encodings a source may store its text in. The program works on bytes:
// an 8-bit source (any code page, or UTF-8) is read and written byte for
// byte; UTF-16 and UTF-32 sources are decoded to UTF-8 when read and their
// targets encoded back when written.
#include <string>
#include <string_view>

namespace tivoran {

enum class TextEncoding { Bytes, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The encoding of a file's bytes: told by a UTF-16 or UTF-32 byte-order
// mark, or, without one, UTF-16 told by the NUL bytes that every ASCII
// character has in the same half of its two bytes. Anything else is Bytes.
TextEncoding DetectEncoding(std::string_view data);
// The bytes as UTF-8 (a byte-order mark becomes the UTF-8 one); a sequence
// that cannot be decoded becomes U+FFFD. Bytes are returned unchanged.
std::string DecodeToUtf8(std::string_view data, TextEncoding encoding);
// The same written to out, which has room for DecodedRoom(data.size())
// bytes (a block whose pages are touched only as they are written, say);
// gives the bytes written.
std::size_t DecodedRoom(std::size_t size);
std::size_t DecodeInto(std::string_view data, TextEncoding encoding, char* out);
// How much of the front of data (a wide encoding) decodes on its own to the
// bytes it decodes to as the start of a longer text: up to the last ASCII
// character, where no character and no run of bytes that are no text goes
// on. 0 when it holds no ASCII character.
std::size_t DecodablePart(std::string_view data, TextEncoding encoding);
// UTF-8 text in the encoding (a UTF-8 byte-order mark becomes the one of
// the encoding); a byte that is no UTF-8 becomes U+FFFD. Bytes are returned
// unchanged.
std::string EncodeFromUtf8(std::string_view text, TextEncoding encoding);
// The same, added to out.
void AppendEncoded(std::string& out, std::string_view text, TextEncoding encoding);
// The same written to out, which has room for EncodedRoom(text.size(),
// encoding) bytes; gives the bytes written. A target written entry by entry
// gathers them in one block of its own.
std::size_t EncodedRoom(std::size_t size, TextEncoding encoding);
std::size_t EncodeInto(std::string_view text, TextEncoding encoding, char* out);
// The UTF-8 text is empty or ends with a whole, well-formed character:
// what follows it is encoded as it would be on its own.
bool EndsWithWholeCharacter(std::string_view text);

}  // namespace tivoran
