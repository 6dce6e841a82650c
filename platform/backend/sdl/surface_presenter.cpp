/*
 * Shows a palette-indexed picture in an SDL window's own surface and redraws only the parts that
 * changed. Show first re-takes the surface through TakeSurface, which marks everything stale
 * whenever SDL hands out a new or resized surface. On a full redraw, Layout rebuilds the letterbox
 * rectangle, the per-axis scale steps and the mapped colours; otherwise ChangedAreas compares the
 * picture with the copy kept in shown_. Each area is drawn by DrawScaled into the drawing surface,
 * copied across if a staging surface is in use, and handed to SDL as update rectangles.
 */
#include "platform/backend/sdl/surface_presenter.h"

#include <algorithm>

namespace korvel {

namespace {

// Whether pixels of this format are 32-bit with every channel one whole byte,
// so colours can be blended byte by byte.
bool ByteChannels(const SDL_PixelFormat& f) {
  if (f.BytesPerPixel != 4) return false;
  // Only the three colour masks are checked, and each must cover exactly one of the four bytes
  // (for example 0xFF0000). A format with narrower channels fails here, so drawing goes through
  // staging.
  for (const std::uint32_t mask : {f.Rmask, f.Gmask, f.Bmask})
    if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u && mask != 0xFF000000u) return false;
  return true;
}

}  // namespace

SurfacePresenter::~SurfacePresenter() {
  // Only staging_ is freed; surface_ belongs to SDL.
  if (staging_) SDL_FreeSurface(staging_);
}

std::string SurfacePresenter::Describe() const {
  if (!surface_) return "surface";
  std::string name = SDL_GetPixelFormatName(surface_->format->format);
  // Strips the 16-character prefix, so "SDL_PIXELFORMAT_ARGB8888" is reported as "surface
  // ARGB8888".
  if (name.starts_with("SDL_PIXELFORMAT_")) name.erase(0, 16);
  return "surface " + name + (staging_ ? " (staged)" : "");
}

// The window's surface, taken again whenever SDL made a new one (the window
// was resized); a new surface shows nothing of ours yet.
bool SurfacePresenter::TakeSurface() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return false;
  // The same surface at the same size keeps both the staging copy and valid_.
  if (s == surface_ && s->w == surfaceW_ && s->h == surfaceH_) return true;
  surface_ = s;
  surfaceW_ = s->w;
  surfaceH_ = s->h;
  valid_ = false;
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  // The staging surface matches the window's size in ARGB8888, which passes ByteChannels.
  // SDL_BlitSurface converts its pixels when they are copied to the window.
  if (!ByteChannels(*s->format)) {
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!staging_) return false;
  }
  return true;
}

void SurfacePresenter::Layout(int width, int height, const Palette& palette) {
  // Uses the surface size stored by TakeSurface, so TakeSurface must run first.
  rect_ = FitFourByThree(surfaceW_, surfaceH_);
  columns_ = ScaleAxis(width, rect_.w);
  rows_ = ScaleAxis(height, rect_.h);
  // Colours are mapped in the format actually drawn into, which is the staging format when there
  // is one.
  const SDL_PixelFormat* format = DrawingSurface()->format;
  for (int i = 0; i < PaletteEntries; ++i)
    colours_[static_cast<std::size_t>(i)] =
        SDL_MapRGB(format, ExpandComponent(palette[i * 3]), ExpandComponent(palette[i * 3 + 1]),
                   ExpandComponent(palette[i * 3 + 2]));
}

PixelTarget SurfacePresenter::PictureTarget() const {
  const SDL_Surface* s = DrawingSurface();
  // The pitch is in bytes; dividing by 4 gives pixels, which holds because the drawing surface is
  // 32-bit.
  const int pitch = s->pitch / 4;
  return {static_cast<std::uint32_t*>(s->pixels) + static_cast<std::ptrdiff_t>(rect_.y) * pitch + rect_.x, pitch};
}

bool SurfacePresenter::Show(std::span<const std::uint8_t> indexes, int width, int height, const Palette& palette) {
  if (!TakeSurface()) return false;
  // A redraw of everything is needed after a surface change, an Invalidate, a failed update, a new
  // picture size or a palette change.
  const bool whole = !valid_ || width != shownW_ || height != shownH_ || palette != shownPalette_;
  std::vector<PictureArea> areas;
  if (whole) {
    Layout(width, height, palette);
    areas.push_back({0, 0, width, height});
  } else {
    areas = ChangedAreas(shown_, indexes, width, height);
    // With nothing changed, nothing is locked or sent, and shown_ stays as it is.
    if (areas.empty()) return true;
  }
  SDL_Surface* drawing = DrawingSurface();
  if (SDL_MUSTLOCK(drawing) && SDL_LockSurface(drawing) != 0) return false;
  // Blackens the whole surface, so everything outside rect_ becomes the bars.
  if (whole) SDL_FillRect(drawing, nullptr, SDL_MapRGB(drawing->format, 0, 0, 0));  // the bars
  std::vector<SDL_Rect> rects;
  for (const PictureArea& a : areas) {
    const Span columns = WindowSpan(columns_, a.x0, a.x1), rows = WindowSpan(rows_, a.y0, a.y1);
    if (columns.empty() || rows.empty()) continue;
    DrawScaled(indexes, width, colours_.data(), columns_, rows_, columns, rows, PictureTarget());
    // The rectangle is in surface coordinates, offset from the picture's corner by rect_.
    rects.push_back({rect_.x + columns.first, rect_.y + rows.first, columns.end - columns.first,
                     rows.end - rows.first});
  }
  if (SDL_MUSTLOCK(drawing)) SDL_UnlockSurface(drawing);
  if (staging_) {
    // On a full redraw the whole staging surface is copied, bars included.
    if (whole) rects.assign(1, SDL_Rect{0, 0, surfaceW_, surfaceH_});
    for (SDL_Rect r : rects) SDL_BlitSurface(staging_, &r, surface_, &r);
  }
  const bool shown = whole ? SDL_UpdateWindowSurface(window_) == 0
                           : SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
  // The picture is recorded even when the update failed; valid_ then stays false, so the next Show
  // redraws everything.
  shown_.assign(indexes.begin(), indexes.end());
  shownW_ = width;
  shownH_ = height;
  shownPalette_ = palette;
  valid_ = shown;
  return shown;
}

}  // namespace korvel
