// What one present of the window costs, every way SDL offers side by side,
// in one run on the display in DISPLAY (bench/run_present_bench.sh starts a
// private Xvfb):
//   renderer/DRIVER/FORMAT: the picture converted into a streaming texture
//     of that format, blown up by whole numbers into a target texture and
//     scaled smoothly to the window by that SDL renderer (how the window
//     showed the picture before), or (nearest) copied straight to the window;
//   surface/native: the window's own surface (shared memory with the X
//     server), scaled on the CPU, only the changed parts drawn and handed
//     over (SurfacePresenter, what the window does now);
//   surface/texture: the same through SDL's OpenGL texture framebuffer
//     (SDL's default on X).
// Two scenes: a cursor moving (a small part changes) and the palette
// changing (all of it). Real time and the CPU time of the whole process
// (renderer threads included); xvfb_ms is the X server's CPU time per
// present when KORVEL_XVFB_PID names it. Prints ratios to surface/native.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/palette.h"
#include "formats/screen_size.h"
#include "platform/backend/sdl/letterbox.h"
#include "platform/backend/sdl/surface_presenter.h"

namespace korvel {
namespace {

constexpr int kWindowW = 960, kWindowH = 720;  // what KORVEL opens on a 1280x1024 desktop
constexpr int kCursor = 16;

// The picture and what changes between two presents.
struct Scene {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(ScreenBytes);
  Palette palette{};
  int step = 0;

  Scene() {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) pixels[y * ScreenWidth + x] = static_cast<std::uint8_t>((x / 5) ^ (y / 3));
    for (int i = 0; i < PaletteBytes; ++i) palette[i] = static_cast<std::uint8_t>((i * 7) & 63);
    FlipCursor();
  }
  void FlipCursor() {
    const int cx = (step * 37) % (ScreenWidth - kCursor), cy = (step * 23) % (ScreenHeight - kCursor);
    for (int y = cy; y < cy + kCursor; ++y)
      for (int x = cx; x < cx + kCursor; ++x) pixels[y * ScreenWidth + x] ^= 0xFF;
  }
  void Next(bool wholePicture) {
    if (wholePicture) {
      std::rotate(palette.begin(), palette.begin() + 3, palette.end());
      return;
    }
    FlipCursor();  // away from the old place
    ++step;
    FlipCursor();  // at the new one
  }
};

long XvfbTicks() {
  const char* pid = std::getenv("KORVEL_XVFB_PID");
  if (!pid || !*pid) return -1;
  std::ifstream stat(std::string("/proc/") + pid + "/stat");
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i)
    if (i == 14 || i == 15) ticks += std::atol(field.c_str());
  return stat ? ticks : -1;
}

// A window of its own on a video subsystem of its own (SDL reads the
// framebuffer choice once per start of video).
struct Window {
  explicit Window(const char* framebufferAcceleration) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, framebufferAcceleration);
    // A busy Xvfb now and then turns a connection away: try a few times.
    bool started = false;
    for (int attempt = 0; attempt < 10 && !started; ++attempt) {
      started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      if (!started) SDL_Delay(100);
    }
    if (!started) return;
    window = SDL_CreateWindow("PRESENT BENCH", 0, 0, kWindowW, kWindowH, SDL_WINDOW_SHOWN);
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  }
  ~Window() {
    if (window) SDL_DestroyWindow(window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
};

void Measure(benchmark::State& state, Scene& scene, bool wholePicture, auto present) {
  present();
  const long xvfbBefore = XvfbTicks();
  for (auto _ : state) {
    scene.Next(wholePicture);
    present();
    SDL_PumpEvents();
  }
  const long xvfbAfter = XvfbTicks();
  if (xvfbBefore >= 0 && xvfbAfter >= 0 && state.iterations() > 0)
    state.counters["xvfb_ms"] = 1000.0 * static_cast<double>(xvfbAfter - xvfbBefore) /
                                static_cast<double>(sysconf(_SC_CLK_TCK)) / static_cast<double>(state.iterations());
}

// How the window showed the picture before: a streaming texture, blown up
// by whole numbers into a target texture, scaled smoothly to the window.
void RendererPresent(benchmark::State& state, const char* driver, Uint32 format, bool sharp, bool wholePicture) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  Window w("1");
  SDL_Renderer* renderer = w.window ? SDL_CreateRenderer(w.window, -1, 0) : nullptr;
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != driver) {
    state.SkipWithError((std::string("renderer not available: ") + (renderer ? info.name : SDL_GetError())).c_str());
    if (renderer) SDL_DestroyRenderer(renderer);
    return;
  }
  const PictureRect r = FitFourByThree(kWindowW, kWindowH);
  const int factorX = (r.w + ScreenWidth - 1) / ScreenWidth, factorY = (r.h + ScreenHeight - 1) / ScreenHeight;
  SDL_Texture* picture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  SDL_Texture* blownUp = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, factorX * ScreenWidth,
                                           factorY * ScreenHeight);
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(blownUp, SDL_ScaleModeLinear);
  SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
  Scene scene;
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  Measure(state, scene, wholePicture, [&] {
    std::uint32_t colours[PaletteEntries];
    for (int i = 0; i < PaletteEntries; ++i)
      colours[i] = SDL_MapRGB(pixelFormat, ExpandComponent(scene.palette[i * 3]),
                              ExpandComponent(scene.palette[i * 3 + 1]), ExpandComponent(scene.palette[i * 3 + 2]));
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
      for (int y = 0; y < ScreenHeight; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < ScreenWidth; ++x) out[x] = colours[scene.pixels[y * ScreenWidth + x]];
      }
      SDL_UnlockTexture(picture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (sharp) {
      SDL_SetRenderTarget(renderer, blownUp);
      SDL_RenderCopy(renderer, picture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, blownUp, nullptr, &target);
    } else {
      SDL_RenderCopy(renderer, picture, nullptr, &target);
    }
    SDL_RenderPresent(renderer);
  });
  SDL_FreeFormat(pixelFormat);
  SDL_DestroyTexture(blownUp);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
}

// How the window shows the picture now.
void SurfacePresent(benchmark::State& state, const char* framebufferAcceleration, bool wholePicture) {
  Window w(framebufferAcceleration);
  if (!w.window) {
    state.SkipWithError((std::string("no window: ") + SDL_GetError()).c_str());
    return;
  }
  SurfacePresenter presenter(w.window);
  if (!presenter.Attach()) {
    state.SkipWithError("no window surface");
    return;
  }
  Scene scene;
  Measure(state, scene, wholePicture, [&] { presenter.Show(scene.pixels, ScreenWidth, ScreenHeight, scene.palette); });
}

// Each way runs once, for a fixed number of presents: every run opens a
// window and an X connection of its own, and GL renderers keep some of
// theirs, so the many runs Google Benchmark makes to find a count would use
// up the X server's clients.
constexpr int kPresents = 300;

void Add(const std::string& name, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& s) { run(s); })
      ->Iterations(kPresents)
      ->UseRealTime()
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
}

void Register() {
  const struct {
    const char* name;
    bool whole;
  } scenes[] = {{"cursor moves", false}, {"palette changes", true}};
  for (const auto& scene : scenes) {
    const bool whole = scene.whole;
    const std::string suffix = std::string(" / ") + scene.name;
    Add("surface/native" + suffix, [whole](benchmark::State& s) { SurfacePresent(s, "0", whole); });
    Add("surface/texture" + suffix, [whole](benchmark::State& s) { SurfacePresent(s, "1", whole); });
    for (const char* driver : {"opengl", "opengles2", "software"}) {
      for (const auto& [formatName, format] : {std::pair<const char*, Uint32>{"ARGB8888", SDL_PIXELFORMAT_ARGB8888},
                                               {"RGB888", SDL_PIXELFORMAT_RGB888},
                                               {"ABGR8888", SDL_PIXELFORMAT_ABGR8888}}) {
        const Uint32 f = format;
        Add(std::string("renderer/") + driver + "/" + formatName + suffix,
            [driver, f, whole](benchmark::State& s) { RendererPresent(s, driver, f, true, whole); });
      }
      Add(std::string("renderer/") + driver + "/ARGB8888 (nearest)" + suffix, [driver, whole](benchmark::State& s) {
        RendererPresent(s, driver, SDL_PIXELFORMAT_ARGB8888, false, whole);
      });
    }
  }
}

// Remembers each benchmark's real and CPU time per present, in seconds.
class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(OO_Tabular) {}
  struct Times {
    double real = 0, cpu = 0;
  };
  std::map<std::string, Times> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        times[run.run_name.function_name] = {run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  using namespace korvel;
  if (SDL_Init(0) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  Register();
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  SDL_Quit();

  std::printf("\nRatios to surface/native (how the window presents now); above 1: that way costs more\n");
  for (const char* scene : {"cursor moves", "palette changes"}) {
    const auto ours = recorder.times.find(std::string("surface/native / ") + scene);
    if (ours == recorder.times.end()) continue;
    std::printf("%s (surface/native: %.3f ms real, %.3f ms CPU a present):\n", scene, ours->second.real * 1e3,
                ours->second.cpu * 1e3);
    for (const auto& [name, t] : recorder.times) {
      if (name == ours->first || !name.ends_with(scene)) continue;
      const std::string way = name.substr(0, name.size() - std::string(scene).size() - 3);
      std::printf("  %-40s real %7.1f  CPU %7.1f\n", way.c_str(), t.real / ours->second.real, t.cpu / ours->second.cpu);
    }
  }
  return 0;
}
