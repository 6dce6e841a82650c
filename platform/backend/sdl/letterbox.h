#pragma once
// Where the picture sits in the window: the largest 4:3 rectangle, centred,
// black bars around it. The display's pixels are 6:5 taller than wide, so
// 320x200 and the 640x200 text screen both fill a 4:3 frame.
#include <algorithm>

namespace korvel {

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
};

inline PictureRect FitFourByThree(int outputWidth, int outputHeight) {
  PictureRect r;
  if (outputWidth <= 0 || outputHeight <= 0) return r;
  if (outputWidth * 3 >= outputHeight * 4) {
    r.h = outputHeight;
    r.w = outputHeight * 4 / 3;
  } else {
    r.w = outputWidth;
    r.h = outputWidth * 3 / 4;
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

// Window position to the picture's pixel under it, clamped to the picture.
inline int WindowToPicture(int windowPos, int rectPos, int rectSize, int pictureSize) {
  if (rectSize <= 0) return 0;
  const long offset = static_cast<long>(windowPos - rectPos) * pictureSize;
  const int pixel = offset < 0 ? -1 : static_cast<int>(offset / rectSize);
  return std::clamp(pixel, 0, pictureSize - 1);
}

// The window position at the centre of a picture pixel.
inline int PictureToWindow(int pixel, int rectPos, int rectSize, int pictureSize) {
  return rectPos + static_cast<int>((2L * pixel + 1) * rectSize / (2L * pictureSize));
}

// The window size to open on a desktop of the given usable size: the largest
// of the usual 4:3 sizes that fits, so the picture is as big as it can be
// without covering the whole desktop.
inline void DefaultWindowSize(int usableWidth, int usableHeight, int& width, int& height) {
  constexpr int kSizes[][2] = {{1600, 1200}, {1280, 960}, {960, 720}, {640, 480}};
  for (const auto& size : kSizes) {
    if (size[0] <= usableWidth && size[1] <= usableHeight) {
      width = size[0];
      height = size[1];
      return;
    }
  }
  width = 640;
  height = 480;
}

}  // namespace korvel
