/*
 * Assembles an AVI as a little-endian RIFF byte string: a header list with the main header, an
 * optional audio stream list and the video stream list, then the movi list, then idx1 and/or an
 * OpenDML chunk index as the layout asks. Offsets that depend on later parts are noted while
 * building and written in at the end. PutU32 and FindFourcc let a test patch fields of the
 * finished bytes.
 */
#include "support/avi_builder.h"

#include <cstring>

namespace tivoran::testing {

namespace {

// Lowest byte first: 0x01020304 appends 04 03 02 01.
void U32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void U16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}
// Low 32 bits, then high 32 bits.
void U64(std::string& s, std::uint64_t v) {
  U32(s, static_cast<std::uint32_t>(v));
  U32(s, static_cast<std::uint32_t>(v >> 32));
}
// The size field counts the data only. Odd data gets one zero pad byte, so the next chunk starts
// at an even offset: 3 bytes of data make 8 + 3 + 1 = 12.
std::string Chunk(const char* id, const std::string& data) {
  std::string c(id, 4);
  U32(c, static_cast<std::uint32_t>(data.size()));
  c += data;
  if (data.size() & 1) c += '\0';
  return c;
}
// The LIST size covers the four-byte list type as well as the data.
std::string List(const char* type, const std::string& data) {
  return Chunk("LIST", std::string(type, 4) + data);
}
// The stream runs at rate/scale frames per second, 25/1 by default, starting at start with length
// frames.
std::string StreamHeader(const char* type, const AviLayout& layout, std::uint32_t length) {
  std::string h(type, 4);
  h += "test";
  U32(h, 0);  // flags
  U32(h, 0);  // priority, language
  U32(h, 0);  // initial frames
  U32(h, layout.scale);
  U32(h, layout.rate);
  U32(h, layout.start);
  U32(h, length);
  U32(h, 0);  // suggested buffer size
  U32(h, 0);  // quality
  U32(h, 0);  // sample size
  U32(h, 0);  // frame rectangle
  U32(h, 0);
  return Chunk("strh", h);
}

}  // namespace

// Overwrites four bytes in place and never grows the string; offset + 4 must lie within it.
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// npos when absent; the match may also fall inside frame data.
std::size_t FindFourcc(const std::string& bytes, const char* fourcc) {
  return bytes.find(std::string(fourcc, 4));
}

std::string BuildAvi(const AviLayout& layout) {
  using Index = AviLayout::Index;
  const bool odml = layout.index == Index::OpenDml;
  // With audio first, audio is stream 00, so video chunks are named 01dc.
  const std::string vid = layout.audioFirst ? "01" : "00";
  const std::uint32_t length = layout.length >= 0
                                   ? static_cast<std::uint32_t>(layout.length)
                                   : static_cast<std::uint32_t>(layout.frames.size());

  std::string avih;
  // Microseconds per frame, 40000 being 25 frames a second; the other 13 fields are zero.
  U32(avih, 40000);
  for (int i = 0; i < 13; ++i) U32(avih, 0);
  std::string strlVideo = StreamHeader("vids", layout, length);
  std::string bmp;
  // A 40-byte bitmap header: its size, width, height and 28 zero bytes.
  U32(bmp, 40);
  U32(bmp, static_cast<std::uint32_t>(layout.width));
  U32(bmp, static_cast<std::uint32_t>(layout.height));
  bmp.append(28, '\0');
  strlVideo += Chunk("strf", bmp);
  std::size_t indxAt = 0;  // of the super index's first entry, within strlVideo
  if (odml) {
    std::string indx;
    U16(indx, 4);
    indx += '\0';
    indx += '\0';  // an index of indexes
    U32(indx, static_cast<std::uint32_t>(layout.superIndexEntries));
    indx += vid + "dc";
    indx.append(12, '\0');
    // Chunk header 8 plus the 24 header bytes just written puts the first entry 32 bytes past the
    // indx chunk's start.
    indxAt = strlVideo.size() + 8 + indx.size();
    indx.append(16 * static_cast<std::size_t>(layout.superIndexEntries), '\0');  // filled below
    strlVideo += Chunk("indx", indx);
  }
  std::string hdrlData = Chunk("avih", avih);
  if (layout.audioFirst) {
    std::string strlAudio = StreamHeader("auds", layout, length);
    strlAudio += Chunk("strf", std::string(16, '\0'));
    hdrlData += List("strl", strlAudio);
  }
  // RIFF header 12, hdrl LIST header 12, the data so far, then the strl LIST header 12. It must be
  // taken before strlVideo is appended.
  std::size_t strlVideoAt = 12 + 12 + hdrlData.size() + 12;  // its data in the file
  hdrlData += List("strl", strlVideo);
  std::string hdrl = List("hdrl", hdrlData);

  const std::size_t moviAt = 12 + hdrl.size();  // of the movi list's header
  std::string movi;
  std::string idx1;
  std::string ix;
  for (const AviFrame& f : layout.frames) {
    if (layout.audioFirst) {
      // idx1 offsets count from the "movi" list type, so the first chunk is at 4. The audio chunk
      // carries the key-frame flag 0x10.
      std::size_t pos = 4 + movi.size();
      movi += Chunk("00wb", "aa");
      idx1 += "00wb";
      U32(idx1, 0x10);
      U32(idx1, static_cast<std::uint32_t>(pos));
      U32(idx1, 2);
    }
    std::size_t pos = 4 + movi.size();  // from the list type "movi"
    movi += Chunk((vid + "dc").c_str(), f.bytes);
    idx1 += vid + "dc";
    U32(idx1, f.key ? 0x10 : 0);
    U32(idx1,
        static_cast<std::uint32_t>(layout.index == Index::Idx1Absolute ? moviAt + 8 + pos : pos));
    U32(idx1, static_cast<std::uint32_t>(f.bytes.size()));
    // A standard index entry points past the chunk header to the data, absolute because the base
    // offset is 0, and bit 31 of the size marks a frame that is not a key frame.
    U32(ix, static_cast<std::uint32_t>(moviAt + 8 + pos + 8));
    U32(ix, static_cast<std::uint32_t>(f.bytes.size()) | (f.key ? 0 : 0x80000000u));
  }
  // Taken before the ix chunk is appended, so it is that chunk's file offset.
  std::size_t ixAt = moviAt + 12 + movi.size();
  if (odml) {
    // A 24-byte header: two longs per entry, type 1, entry count, chunk id, 8-byte base offset and
    // 4 reserved bytes.
    std::string head;
    U16(head, 2);
    head += '\0';
    head += '\x01';  // an index of chunks
    U32(head, static_cast<std::uint32_t>(layout.frames.size()));
    head += vid + "dc";
    U64(head, 0);  // base offset
    U32(head, 0);
    movi += Chunk(("ix" + vid).c_str(), head + ix);
  }
  std::string body = hdrl + List("movi", movi);
  // Index::None writes no idx1 unless alsoIdx1 is set.
  if (layout.index == Index::Idx1 || layout.index == Index::Idx1Absolute || layout.alsoIdx1) {
    body += Chunk("idx1", idx1);
  }
  std::string file = "RIFF";
  // The RIFF size covers "AVI " and the body.
  U32(file, static_cast<std::uint32_t>(4 + body.size()));
  file += "AVI ";
  file += body;
  // Every super-index slot gets the same 16 bytes: the ix chunk's offset, its size (8 + 24 + 8 per
  // frame) and the frame count. As the entry is 16 bytes, replace leaves the file's length
  // unchanged.
  if (odml) {
    std::string entry;
    U64(entry, ixAt);
    U32(entry, static_cast<std::uint32_t>(8 + 24 + ix.size()));
    U32(entry, static_cast<std::uint32_t>(layout.frames.size()));
    for (int i = 0; i < layout.superIndexEntries; ++i) {
      file.replace(strlVideoAt + indxAt + 16 * static_cast<std::size_t>(i), 16, entry);
    }
  }
  return file;
}

}  // namespace tivoran::testing
