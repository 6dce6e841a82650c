#pragma once
// Shows the picture in the window through the window's own pixel surface
// (shared memory with the X server where there is one): the picture is
// scaled on the CPU (sharp_scale.h) and only the parts that changed since
// the last present are drawn and handed over. A pointer move costs a few
// small rectangles instead of a whole window; no GPU renderer, no threads.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/palette.h"
#include "platform/backend/sdl/letterbox.h"
#include "platform/backend/sdl/sharp_scale.h"

namespace korvel {

class SurfacePresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;
  ~SurfacePresenter();

  // Takes the window's surface; false when the window has none.
  bool Attach() { return TakeSurface(); }
  // What the window showed is gone (exposed, resized): the next Show draws
  // all of it.
  void Invalidate() { valid_ = false; }
  // Shows width x height palette indexes through the palette (6-bit
  // components) at 4:3 with black bars. False when the window has no surface.
  bool Show(std::span<const std::uint8_t> indexes, int width, int height, const Palette& palette);
  // "surface FORMAT", for the present trace.
  std::string Describe() const;

 private:
  bool TakeSurface();
  void Layout(int width, int height, const Palette& palette);
  // The window's surface, or the 32-bit staging copy when the window's
  // pixels are not 32-bit with 8-bit channels.
  SDL_Surface* DrawingSurface() const { return staging_ ? staging_ : surface_; }
  PixelTarget PictureTarget() const;

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's; SDL owns it
  SDL_Surface* staging_ = nullptr;  // ours
  int surfaceW_ = 0, surfaceH_ = 0;
  bool valid_ = false;
  PictureRect rect_;
  std::vector<ScaleStep> columns_, rows_;
  std::vector<std::uint8_t> shown_;
  int shownW_ = 0, shownH_ = 0;
  Palette shownPalette_{};
  std::array<std::uint32_t, PaletteEntries> colours_{};
};

}  // namespace korvel
