#pragma once
// The LZW compression of GIF image data: codes of 3 to 12 bits packed least
// significant bit first into sub-blocks of up to 255 bytes.
//
// The bytes written are those of the classic trie encoder: a clear code
// first; a new string for every code written; the code width grows right
// after the code written together with the entry that reaches the limit
// (512, 1024, 2048); a clear code at width 12 when entry 4096 would be
// needed, after which the table starts again; at the end the last prefix
// and the end code at the width in force. Only the way a string's child is
// found differs (direct links for runs of one colour, a hash for the rest,
// instead of walking a chain of siblings), which does not change a single
// output byte.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace korvel {

inline constexpr int GifMaxCodes = 4096;

class GifLzwEncoder {
 public:
  // minCodeSize: 2 to 8 (anything else is SuiteError 5). Compressed data is
  // appended to `out` as whole sub-blocks (a count byte and its bytes), so
  // the caller may take the bytes out of `out` between calls to Add, for
  // instance to write them to a file while a large picture streams through.
  GifLzwEncoder(int minCodeSize, std::vector<std::uint8_t>& out);

  // The next pixels in image order (rows top to bottom, any amount at a
  // time). Only the low minCodeSize bits of each pixel are used, so a
  // 16-colour image gets valid codes whatever its pixels hold.
  void Add(std::span<const std::uint8_t> pixels);

  // The last prefix, the end code, the last sub-block and the block
  // terminator 0x00. An encoder that got no pixels writes a clear code
  // followed by the end code.
  void Finish();

 private:
  // A string's children come in two kinds, kept apart. The child by the
  // string's own last byte (what a run of one colour asks for) is found
  // in runs_ by the string's code, with the child of that child by the
  // same byte, so runs go two pixels a step. Every other child is in a
  // hash table: a slot holds the table's generation in its top bits (a
  // slot of another generation is free), below it the key (prefix << 8 |
  // byte), the child's code, and in the low HashBits bits the home of the
  // child's own children. The child of prefix p by byte c is looked for
  // from home(p) ^ c << (HashBits - 8) on, which stays inside the table.
  static constexpr int HashBits = 15;
  static constexpr int KeyShift = HashBits + 12, GenerationShift = KeyShift + 20;
  static constexpr int GenerationBits = 64 - GenerationShift;
  static constexpr std::uint32_t HashMask = (1u << HashBits) - 1;
  struct RunLinks {
    static constexpr std::uint16_t None = 0xFFFF;
    std::uint16_t child = 0, child2 = 0;  // 0: none (no child has code 0)
    std::uint16_t parent = None;          // the string a run child extends
    std::uint16_t unused = 0;
  };

  void ResetTable();
  void PutCode(std::uint32_t code);
  void EmitSubBlocks(bool all);

  std::vector<std::uint8_t>& out_;
  std::unique_ptr<std::uint64_t[]> children_;  // 1 << HashBits slots
  std::array<RunLinks, GifMaxCodes> runs_{};
  std::uint32_t pixelMask_, clearCode_, endCode_;
  std::uint32_t nextCode_ = 0, width_ = 0, limit_ = 0;
  std::uint64_t generation_ = 0;
  // The string matched so far and its last byte.
  std::uint32_t prefix_ = 0, last_ = 0;
  bool started_ = false, finished_ = false;
  // Bits not yet stored, least significant first.
  std::uint64_t bits_ = 0;
  int bitCount_ = 0;
  // Data bytes not yet cut into sub-blocks.
  std::vector<std::uint8_t> pending_;
  std::size_t pendingSize_ = 0;
};

}  // namespace korvel
