#pragma once
// A decode host that keeps the decoded picture in memory and answers the
// decoders' questions as it was told to. It refuses, as a programming error
// (std::logic_error, not a SuiteError), any row before the picture was
// announced or outside it, so tests and fuzzing catch a decoder that
// strays.
#include <stdexcept>

#include "formats/indexed_image.h"
#include "formats/picture_decoder.h"

namespace korvel {

class PictureInMemory : public DecodeHost {
 public:
  // The answers.
  bool takeFirstImageOf89a = true;
  bool padToFourThirds = false;

  // What the decoder did.
  IndexedImage picture;
  bool started = false;
  bool sizeDiffers = false;
  int questionsAsked = 0;
  int rowsWritten = 0;

  bool TakeFirstImageOf89a() override {
    ++questionsAsked;
    return takeFirstImageOf89a;
  }
  bool PadToFourThirds(int, int) override {
    ++questionsAsked;
    return padToFourThirds;
  }
  void StartPicture(int width, int height, bool differs) override {
    if (started) throw std::logic_error("picture announced twice");
    if (width < 1 || height < 1 || width > LargestVirtualWidth || height > LargestVirtualHeight)
      throw std::logic_error("picture size out of range");
    picture = IndexedImage(width, height);
    sizeDiffers = differs;
    started = true;
  }
  void WriteRow(int y, int x, std::span<const std::uint8_t> pixels) override {
    if (!started) throw std::logic_error("row before the picture was announced");
    if (y < 0 || y >= picture.height || x < 0 || x > picture.width ||
        pixels.size() > static_cast<std::size_t>(picture.width - x))
      throw std::logic_error("row outside the picture");
    std::copy(pixels.begin(), pixels.end(), &picture.At(x, y));
    ++rowsWritten;
  }
};

}  // namespace korvel
