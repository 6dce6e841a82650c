#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/key_map.h"
#include "platform/backend/sdl/letterbox.h"
#include "platform/backend/sdl/tone_player.h"
#include "platform/backend/terminal/terminal_backend.h"
#include "platform/code_page.h"
#include "platform/platform.h"
#include "platform/stop_signal.h"
#include "formats/palette.h"
#include "platform/text_case.h"

namespace korvel {

namespace {

using Clock = std::chrono::steady_clock;

// At most about 60 presents a second.
constexpr auto kFrameInterval = std::chrono::microseconds(16667);
// A flashed cursor is captured at every pass of the program's loop; once no
// capture came for this long and this many polls, the program has stopped
// flashing it and the screen itself is shown. Both, because a loop's pace
// varies: idle polls sleep, and some loops poll many times a pass.
constexpr auto kFlashHoldTime = std::chrono::milliseconds(100);
constexpr std::uint64_t kFlashHoldPolls = 16;
// A press and its release that arrive together (a quick tap, or synthetic
// input) are kept apart for a few polls, so a loop that reads the position
// and then the buttons still sees the press.
constexpr int kMinHoldPolls = 4;
constexpr auto kMinHoldTime = std::chrono::milliseconds(20);
// How long an idle poll sleeps waiting for events: briefly just after
// something happened, longer once the program has been waiting a while.
constexpr auto kBriefWait = std::chrono::milliseconds(1);
constexpr auto kLongWait = std::chrono::milliseconds(10);
constexpr auto kBriefWaitPeriod = std::chrono::milliseconds(250);
// More time than this between polls means the program was working.
constexpr auto kWorkGap = std::chrono::microseconds(500);
// Long delays and tones keep the window alive in slices this long.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

enum class Shown { Nothing, Graphics, Text };

struct HeldInput {
  bool down = false;
  Clock::time_point since;
  std::uint64_t sincePoll = 0;
};

// The text screen as plain lines, trailing blanks and blank rows at the
// bottom left out.
void WriteTextScreenLines(const TextScreen& t) {
  std::vector<std::string> lines;
  std::size_t last = 0;
  for (int row = 1; row <= TextScreenRows; ++row) {
    std::string codes;
    for (int column = 1; column <= TextScreenColumns; ++column)
      codes += static_cast<char>(TextScreenCell(t, row, column).character);
    const std::size_t end = codes.find_last_not_of(std::string_view(" \0\xFF", 3));
    codes.erase(end == std::string::npos ? 0 : end + 1);
    lines.push_back(Cp437ToUtf8(codes));
    if (!codes.empty()) last = lines.size();
  }
  for (std::size_t i = 0; i < last; ++i) std::printf("%s\n", lines[i].c_str());
  std::fflush(stdout);
}

// Microseconds of the wall clock, comparable with `date +%s%N` in scripts.
long long WallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    if (const char* path = std::getenv("KORVEL_PRESENT_LOG"); path && *path) trace_ = std::fopen(path, "w");
  }

  ~SdlBackend() override {
    CloseWindow();
    if (trace_) std::fclose(trace_);
  }

  std::string Name() const override { return "window"; }

  bool HasMouse() const override { return fallback_ ? fallback_->HasMouse() : true; }

  bool OpenGraphics(Platform& p) override {
    if (!EnsureWindow(p)) return fallback_->OpenGraphics(p);
    Show(Shown::Graphics);
    return true;
  }

  void OpenText(Platform& p) override {
    if (!EnsureWindow(p)) {
      fallback_->OpenText(p);
      return;
    }
    Show(Shown::Text);
  }

  void Poll(Platform& p) override {
    if (fallback_) {
      fallback_->Poll(p);
      return;
    }
    if (shown_ == Shown::Nothing) {
      // A program reading input before it chose a mode is on the text screen
      // a fresh process starts with; the user needs somewhere to type.
      if (!EnsureWindow(p)) {
        fallback_->Poll(p);
        return;
      }
      Show(p.display.graphicsMode ? Shown::Graphics : Shown::Text);
    }
    const auto start = Clock::now();
    // A program that worked since its last poll is computing, not waiting.
    const bool programWorked = start - lastPollEnd_ > kWorkGap;
    bool activity = TakeEvents(p);
    const bool frameChanged = RefreshCandidate(p);
    PresentIfDue(p);
    // Held keys and buttons count as activity: the keyboard pointer moves,
    // and programs act, once per poll while they are down.
    if (activity || frameChanged || p.input.direction != 0 || p.input.left || p.input.right)
      lastActivity_ = start;
    if (!activity && !frameChanged && !programWorked) WaitForEvents(p, start);
    lastPollEnd_ = Clock::now();
  }

  void WarpPointer(Platform& p, int x, int y) override {
    if (fallback_) {
      fallback_->WarpPointer(p, x, y);
      return;
    }
    p.input.mouseX = std::clamp(x, 0, ScreenWidth - 1);
    p.input.mouseY = std::clamp(y, 0, ScreenHeight - 1);
    if (!window_) return;
    // Moves made before the warp are out of date now.
    SDL_FlushEvent(SDL_MOUSEMOTION);
    std::erase_if(pending_, [](const SDL_Event& e) { return e.type == SDL_MOUSEMOTION; });
    // Taking the pointer away from another window would surprise the user.
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
    const PictureRect r = WindowPictureRect();
    const int wx = PictureToWindow(p.input.mouseX, r.x, r.w, ScreenWidth);
    const int wy = PictureToWindow(p.input.mouseY, r.y, r.h, ScreenHeight);
    SDL_WarpMouseInWindow(window_, wx, wy);
    pointerWindowX_ = wx;
    pointerWindowY_ = wy;
  }

  void PlayTone(Platform& p, double hz, double ticks) override {
    if (fallback_) {
      fallback_->PlayTone(p, hz, ticks);
      return;
    }
    const double seconds = std::max(0.0, ticks / 18.2);
    if (!tones_.Ready()) {
      // No sound device: the tone is silent but keeps its time, since
      // programs use tones (and silent ones) to pace what they show.
      WaitAlive(p, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds)));
      return;
    }
    tones_.Queue(hz, seconds);
    while (tones_.PendingSeconds() > 0 && !PendingStopSignal()) {
      KeepAlive(p);
      const auto pending = std::chrono::duration<double>(tones_.PendingSeconds());
      std::this_thread::sleep_for(std::min<std::chrono::duration<double>>(pending, kWaitSlice));
    }
  }

  void Delay(Platform& p, double milliseconds) override {
    if (fallback_) {
      fallback_->Delay(p, milliseconds);
      return;
    }
    if (milliseconds <= 0) return;
    const auto length = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(milliseconds));
    if (!window_) {
      WaitAsleep(Clock::now() + length);
      return;
    }
    if (length <= kWaitSlice) {
      std::this_thread::sleep_for(length);
      return;
    }
    WaitAlive(p, Clock::now() + length);
  }

  void Finish(Platform& p) override {
    if (fallback_) {
      fallback_->Finish(p);
      return;
    }
    // What was last on the text screen (KORVEL's closing notice) stays
    // readable on the terminal once the window is gone.
    if (shown_ == Shown::Text) WriteTextScreenLines(p.textScreen);
    CloseWindow();
  }

 private:
  // ---- window -----------------------------------------------------------

  bool EnsureWindow(Platform& p) {
    if (window_) return true;
    if (fallback_) return false;
    if (OpenWindow(p)) return true;
    fallback_ = MakeTerminalBackend();
    return false;
  }

  bool OpenWindow(Platform& p) {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C stays the terminal's
    if (!DisplayServerReachable()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!VideoDriverShowsAnything()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    int width = 0, height = 0;
    // Room for the window manager's title bar.
    DefaultWindowSize(usable.w, usable.h - 80, width, height);
    window_ = SDL_CreateWindow(WindowTitle(p).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    title_ = p.programName;
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      CloseWindow();
      return false;
    }
    if (SDL_RendererInfo info{}; trace_ && SDL_GetRendererInfo(renderer_, &info) == 0)
      std::fprintf(trace_, "renderer %s %dx%d\n", info.name, width, height);
    picture_ = MakeStreamingTexture(ScreenWidth, ScreenHeight);
    text_ = MakeStreamingTexture(TextScreenPixelWidth, TextScreenPixelHeight);
    if (!picture_ || !text_) {
      CloseWindow();
      return false;
    }
    SDL_EventState(SDL_DROPFILE, SDL_IGNORE);
    SDL_EventState(SDL_DROPTEXT, SDL_IGNORE);
    SDL_StartTextInput();
    shiftFlags_ = ShiftFlagsFromModifiers(SDL_GetModState());
    p.input.shiftFlags = shiftFlags_;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    pointerWindowX_ = wx;
    pointerWindowY_ = wy;
    return true;
  }

  // Without a desktop to talk to, the terminal is the screen: SDL would
  // otherwise fall back to drivers that show nothing at all.
  static bool DisplayServerReachable() {
    auto set = [](const char* name) {
      const char* value = std::getenv(name);
      return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
  }

  // An off-screen window is no window, unless someone asked for one.
  static bool VideoDriverShowsAnything() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && name == requested) return true;
    return name != "offscreen" && name != "dummy" && name != "evdev";
  }

  void CloseWindow() {
    for (SDL_Texture** t : {&scaled_, &picture_, &text_}) {
      if (*t) SDL_DestroyTexture(*t);
      *t = nullptr;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
    shown_ = Shown::Nothing;
  }

  SDL_Texture* MakeStreamingTexture(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
  }

  static std::string WindowTitle(const Platform& p) {
    return UpperCase(p.programName.empty() ? "korvel" : p.programName);
  }

  void Show(Shown what) {
    if (shown_ != what) {
      shown_ = what;
      candidateValid_ = false;  // the next poll takes the frame afresh
    }
  }

  // The picture's rectangle in window coordinates (where mouse events are).
  PictureRect WindowPictureRect() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return FitFourByThree(w, h);
  }

  // ---- input ------------------------------------------------------------

  // Sleeps until an event comes, for about a millisecond, or longer once the
  // program has waited a while (an event still ends the wait at once, so the
  // longer wait costs no responsiveness, and a machine idles far cheaper).
  void WaitForEvents(Platform& p, Clock::time_point now) {
    auto timeout = now - lastActivity_ < kBriefWaitPeriod || !pending_.empty() ? kBriefWait : kLongWait;
    if (candidateSerial_ != shownSerial_ || redraw_) {
      // A frame waits for its turn: wake up when it is due.
      const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(lastPresent_ + kFrameInterval - now);
      timeout = std::clamp(due, kBriefWait, timeout);
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout.count())) == 1) {
      pending_.push_back(e);
      ProcessPending(p);
    }
  }

  bool TakeEvents(Platform& p) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) pending_.push_back(e);
    ++pollCount_;
    if (title_ != p.programName) {
      title_ = p.programName;
      SDL_SetWindowTitle(window_, WindowTitle(p).c_str());
    }
    return ProcessPending(p);
  }

  // Handles the queued events in order, stopping at a release that would
  // undo a press the program has not had time to see.
  bool ProcessPending(Platform& p) {
    bool any = false;
    while (!pending_.empty()) {
      const SDL_Event& e = pending_.front();
      if (e.type != SDL_TEXTINPUT) FlushKeypadFallback(p);
      if (ReleaseTooSoon(e)) break;
      Handle(p, e);
      pending_.pop_front();
      any = true;
    }
    FlushKeypadFallback(p);
    p.input.direction = DirectionFromKeys(keysDown_.data(), static_cast<int>(keysDown_.size()));
    p.input.shiftFlags = shiftFlags_;
    return any;
  }

  bool HeldTooBriefly(const HeldInput& h) const {
    return h.down && (pollCount_ - h.sincePoll < kMinHoldPolls || Clock::now() - h.since < kMinHoldTime);
  }

  bool ReleaseTooSoon(const SDL_Event& e) const {
    if (e.type == SDL_MOUSEBUTTONUP) {
      if (e.button.button == SDL_BUTTON_LEFT) return HeldTooBriefly(leftButton_);
      if (e.button.button == SDL_BUTTON_RIGHT) return HeldTooBriefly(rightButton_);
    }
    if (e.type == SDL_KEYUP) {
      const auto s = static_cast<std::size_t>(e.key.keysym.scancode);
      return s < keyPress_.size() && HeldTooBriefly(keyPress_[s]);
    }
    return false;
  }

  void Press(HeldInput& h, bool down) {
    h.down = down;
    h.since = Clock::now();
    h.sincePoll = pollCount_;
  }

  void Handle(Platform& p, const SDL_Event& e) {
    if (e.type != SDL_TEXTINPUT && e.type != SDL_KEYDOWN) suppressText_ = false;
    switch (e.type) {
      case SDL_QUIT: p.input.closeRequested = true; break;
      case SDL_WINDOWEVENT: HandleWindowEvent(p, e.window); break;
      case SDL_MOUSEMOTION:
        pointerWindowX_ = e.motion.x;
        pointerWindowY_ = e.motion.y;
        MapPointer(p);
        if (trace_)
          std::fprintf(trace_, "motion %lld %d %d %u\n", WallMicros(), p.input.mouseX, p.input.mouseY,
                       p.display.screenVersion);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        pointerWindowX_ = e.button.x;
        pointerWindowY_ = e.button.y;
        MapPointer(p);
        if (e.button.button == SDL_BUTTON_LEFT) {
          Press(leftButton_, down);
          p.input.left = down;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          Press(rightButton_, down);
          p.input.right = down;
        }
        break;
      }
      case SDL_KEYDOWN: HandleKeyDown(p, e.key); break;
      case SDL_KEYUP: {
        const auto s = static_cast<std::size_t>(e.key.keysym.scancode);
        if (s < keysDown_.size()) {
          keysDown_[s] = 0;
          Press(keyPress_[s], false);
        }
        shiftFlags_ = ShiftFlagsFromModifiers(e.key.keysym.mod);
        break;
      }
      case SDL_TEXTINPUT:
        keypadFallback_.clear();  // Num Lock made the keypad key a digit
        keypadFallbackPending_ = false;
        if (suppressText_) {
          suppressText_ = false;
          break;
        }
        for (char32_t c : DecodeUtf8(e.text.text))
          if (const int code = Cp437FromUnicode(c); code >= 0) p.typeAhead.push_back(code);
        break;
      default: break;
    }
  }

  void HandleKeyDown(Platform& p, const SDL_KeyboardEvent& key) {
    const auto s = static_cast<std::size_t>(key.keysym.scancode);
    if (s < keysDown_.size() && !key.repeat) {
      keysDown_[s] = 1;
      Press(keyPress_[s], true);
    }
    shiftFlags_ = ShiftFlagsFromModifiers(key.keysym.mod);
    suppressText_ = false;
    if ((key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
        (key.keysym.mod & KMOD_ALT)) {
      if (!key.repeat) ToggleFullScreen();
      return;
    }
    KeyPress press = TranslateKeyDown(key.keysym.scancode, key.keysym.mod);
    suppressText_ = press.suppressText;
    if (press.textMayFollow) {
      keypadFallback_ = std::move(press.codes);
      keypadFallbackPending_ = true;
      return;
    }
    for (int code : press.codes) p.typeAhead.push_back(code);
  }

  // A keypad key that brought no digit gives its cursor key after all.
  void FlushKeypadFallback(Platform& p) {
    if (!keypadFallbackPending_) return;
    keypadFallbackPending_ = false;
    for (int code : keypadFallback_) p.typeAhead.push_back(code);
    keypadFallback_.clear();
  }

  void HandleWindowEvent(Platform& p, const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE: p.input.closeRequested = true; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        MapPointer(p);  // the picture moved under the pointer
        redraw_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED: redraw_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys let go while another window has the keyboard never come back up.
        keysDown_.fill(0);
        for (HeldInput& h : keyPress_) h.down = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: shiftFlags_ = ShiftFlagsFromModifiers(SDL_GetModState()); break;
      default: break;
    }
  }

  void MapPointer(Platform& p) {
    const PictureRect r = WindowPictureRect();
    p.input.mouseX = WindowToPicture(pointerWindowX_, r.x, r.w, ScreenWidth);
    p.input.mouseY = WindowToPicture(pointerWindowY_, r.y, r.h, ScreenHeight);
    // The programs draw their own pointer; the system's shows only on the bars.
    const bool overPicture = pointerWindowX_ >= r.x && pointerWindowX_ < r.x + r.w &&
                             pointerWindowY_ >= r.y && pointerWindowY_ < r.y + r.h;
    if (overPicture != systemCursorHidden_) {
      SDL_ShowCursor(overPicture ? SDL_DISABLE : SDL_ENABLE);
      systemCursorHidden_ = overPicture;
    }
  }

  void ToggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
  }

  // ---- presentation -----------------------------------------------------

  // Takes the frame worth showing now into candidate_. True when it differs
  // from the one taken at the previous poll: something really changed, as
  // opposed to a cursor flashed on and off again.
  bool RefreshCandidate(const Platform& p) {
    if (shown_ == Shown::Text) {
      if (candidateValid_ && p.textScreen.version == candidateTextVersion_) return false;
      candidateValid_ = true;
      candidateTextVersion_ = p.textScreen.version;
      ++candidateSerial_;
      return true;
    }
    if (shown_ != Shown::Graphics) return false;
    const Display& d = p.display;
    const auto now = Clock::now();
    if (d.flashSerial != seenFlashSerial_) {
      seenFlashSerial_ = d.flashSerial;
      lastCapture_ = now;
      lastCapturePoll_ = pollCount_;
    }
    // While a cursor is out the screen shows it; just after one was taken
    // away the capture made before that still does.
    const bool flashing = now - lastCapture_ < kFlashHoldTime || pollCount_ - lastCapturePoll_ < kFlashHoldPolls;
    const bool useFlash = !d.cursorOut && d.flashSerial != 0 && flashing;
    if (candidateValid_ && useFlash == candidateUsesFlash_ && d.screenVersion == candidateScreenVersion_ &&
        d.flashSerial == candidateFlashSerial_ && d.paletteVersion == candidatePaletteVersion_)
      return false;
    const bool wasValid = candidateValid_;
    candidateValid_ = true;
    candidateUsesFlash_ = useFlash;
    candidateScreenVersion_ = d.screenVersion;
    candidateFlashSerial_ = d.flashSerial;
    candidatePaletteVersion_ = d.paletteVersion;
    const Screen& frame = useFlash ? d.flashFrame : d.screen;
    if (wasValid && frame == candidate_ && d.palette == candidatePalette_) return false;
    candidate_ = frame;
    candidatePalette_ = d.palette;
    ++candidateSerial_;
    return true;
  }

  void PresentIfDue(const Platform& p) {
    if (shown_ == Shown::Nothing || (candidateSerial_ == shownSerial_ && !redraw_)) return;
    const auto now = Clock::now();
    if (now - lastPresent_ < kFrameInterval) return;
    Present(p);
    lastPresent_ = now;
  }

  void Present(const Platform& p) {
    const long long started = trace_ ? WallMicros() : 0;
    const bool text = shown_ == Shown::Text;
    SDL_Texture* source = text ? text_ : picture_;
    const int sourceW = text ? TextScreenPixelWidth : ScreenWidth;
    if (candidateSerial_ != textureSerial_) {
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(source, nullptr, &pixels, &pitch) == 0) {
        if (text) {
          RenderTextScreen(p.textScreen, textPixels_, textPalette_);
          ConvertIndexed(textPixels_.data(), TextScreenPixelWidth, TextScreenPixelHeight, textPalette_,
                         static_cast<std::uint32_t*>(pixels), pitch / 4);
        } else {
          ConvertIndexed(candidate_.data(), ScreenWidth, ScreenHeight, candidatePalette_,
                         static_cast<std::uint32_t*>(pixels), pitch / 4);
        }
        SDL_UnlockTexture(source);
      }
      textureSerial_ = candidateSerial_;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PictureRect r = FitFourByThree(outW, outH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{r.x, r.y, r.w, r.h};
    SDL_Texture* scaled = ScaleSharply(source, sourceW, ScreenHeight, r);
    SDL_RenderCopy(renderer_, scaled ? scaled : source, nullptr, &target);
    SDL_RenderPresent(renderer_);
    shownSerial_ = candidateSerial_;
    redraw_ = false;
    if (trace_) {
      // When the frame went to the screen, what it showed, how long it took.
      const long long done = WallMicros();
      std::fprintf(trace_, "present %lld %u %u %lld\n", done, p.display.screenVersion, candidateSerial_,
                   done - started);
      std::fflush(trace_);
    }
  }

  static void ConvertIndexed(const std::uint8_t* indexes, int width, int height, const Palette& palette,
                             std::uint32_t* pixels, int pitchPixels) {
    std::array<std::uint32_t, PaletteEntries> colours{};
    for (int i = 0; i < PaletteEntries; ++i)
      colours[i] = 0xFF000000u | ExpandComponent(palette[i * 3]) << 16 | ExpandComponent(palette[i * 3 + 1]) << 8 |
                   ExpandComponent(palette[i * 3 + 2]);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = indexes + y * width;
      std::uint32_t* out = pixels + y * pitchPixels;
      for (int x = 0; x < width; ++x) out[x] = colours[row[x]];
    }
  }

  // The picture blown up by whole numbers of pixels first (each picture pixel
  // a sharp block), then smoothly to the window: no row ends up a pixel
  // thicker than its neighbours, and only block edges are blended. Null when
  // the whole-number size already fits, or the renderer cannot do it.
  SDL_Texture* ScaleSharply(SDL_Texture* source, int sourceW, int sourceH, const PictureRect& r) {
    const int factorX = std::max(1, (r.w + sourceW - 1) / sourceW);
    const int factorY = std::max(1, (r.h + sourceH - 1) / sourceH);
    if (factorX * sourceW == r.w && factorY * sourceH == r.h) return nullptr;
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    const int w = factorX * sourceW, h = factorY * sourceH;
    if (!scaled_ || scaledW_ != w || scaledH_ != h) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      if (!scaled_) return nullptr;
      SDL_SetTextureBlendMode(scaled_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
      scaledW_ = w;
      scaledH_ = h;
    }
    SDL_SetRenderTarget(renderer_, scaled_);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return scaled_;
  }

  // Input and presentation while a delay or a tone runs.
  void KeepAlive(Platform& p) {
    if (!window_) return;
    TakeEvents(p);
    RefreshCandidate(p);
    PresentIfDue(p);
  }

  // Both end early when a stop signal comes.
  void WaitAlive(Platform& p, Clock::time_point end) {
    for (auto now = Clock::now(); now < end && !PendingStopSignal(); now = Clock::now()) {
      KeepAlive(p);
      std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kWaitSlice));
    }
  }

  static void WaitAsleep(Clock::time_point end) {
    for (auto now = Clock::now(); now < end && !PendingStopSignal(); now = Clock::now())
      std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kWaitSlice));
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;  // 320x200, the display through its palette
  SDL_Texture* text_ = nullptr;     // 640x200, the text screen
  SDL_Texture* scaled_ = nullptr;   // whole-number blow-up of one of them
  int scaledW_ = 0, scaledH_ = 0;
  std::unique_ptr<Backend> fallback_;  // no window could be opened
  std::string title_;
  std::FILE* trace_ = nullptr;
  TonePlayer tones_;

  Shown shown_ = Shown::Nothing;
  bool redraw_ = false;
  Clock::time_point lastPresent_{};
  Clock::time_point lastActivity_{}, lastPollEnd_{};
  std::uint32_t candidateSerial_ = 0, shownSerial_ = 0, textureSerial_ = ~0u;
  bool candidateValid_ = false, candidateUsesFlash_ = false;
  std::uint32_t candidateScreenVersion_ = 0, candidateFlashSerial_ = 0, candidatePaletteVersion_ = 0;
  std::uint32_t candidateTextVersion_ = 0;
  std::uint32_t seenFlashSerial_ = 0;
  Clock::time_point lastCapture_{};
  std::uint64_t lastCapturePoll_ = 0;
  Screen candidate_{};
  Palette candidatePalette_{};
  std::vector<std::uint8_t> textPixels_;
  Palette textPalette_{};

  std::deque<SDL_Event> pending_;
  std::uint64_t pollCount_ = 0;
  int pointerWindowX_ = 0, pointerWindowY_ = 0;
  bool systemCursorHidden_ = false;
  HeldInput leftButton_, rightButton_;
  std::array<std::uint8_t, SDL_NUM_SCANCODES> keysDown_{};
  std::array<HeldInput, SDL_NUM_SCANCODES> keyPress_{};
  std::uint8_t shiftFlags_ = 0;
  std::vector<int> keypadFallback_;
  bool keypadFallbackPending_ = false;
  bool suppressText_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace korvel
