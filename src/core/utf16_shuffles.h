#pragma once
// UTF-16 and UTF-8 converted into each other thirty-two bytes a step with
// byte shuffles, text with an accent every few letters included: each step
// works out every character of the step at once and puts them in place
// with one shuffle, where the plain way goes a character at a time and
// branches on each. The steps need AVX2: the callers take them only where
// HaveByteShuffles (core/byte_shuffles.h) says so.
#include <cstddef>

namespace tivoran {

// UTF-16 (big-endian when big) at s from i into UTF-8 at out, sixteen
// units a step: gives where it stopped, with fewer than sixteen units left
// or at a step that holds a surrogate, which the unit-by-unit way takes. out is
// moved past what was written; it must have room for three bytes for each
// unit from i on, and four more.
std::size_t DecodeUtf16Shuffled(const unsigned char* s, std::size_t n, std::size_t i, char*& out,
                                bool big);

// UTF-8 at s from i into UTF-16 at out, thirty-two bytes a step (a step
// that is not all ASCII takes its characters up to the last that begins in
// it): gives where it stopped, with fewer than 34 bytes left or at a
// step that holds anything but ASCII and well-formed characters of two and
// three bytes, which the character-by-character way takes. out is moved
// past what was written; it must have room for two bytes for every byte of
// the text from i.
std::size_t EncodeUtf16Shuffled(const unsigned char* s, std::size_t n, std::size_t i, char*& out,
                                bool big);

}  // namespace tivoran
