#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/poll_pacer.h"
#include "platform/backend/sdl/event_wait.h"
#include "platform/backend/sdl/key_map.h"
#include "platform/backend/sdl/letterbox.h"
#include "platform/backend/sdl/surface_presenter.h"
#include "platform/backend/sdl/tone_player.h"
#include "platform/backend/terminal/terminal_backend.h"
#include "platform/code_page.h"
#include "platform/platform.h"
#include "platform/stop_signal.h"
#include "formats/palette.h"
#include "platform/text_case.h"

namespace korvel {

namespace {

using Duration = BackendClock::Duration;
using TimePoint = BackendClock::TimePoint;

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
// Delays up to this long are plain sleeps; longer ones keep the window alive.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

enum class Shown { Nothing, Graphics, Text };

struct HeldInput {
  bool down = false;
  TimePoint since;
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
  explicit SdlBackend(const BackendClock& clock) : clock_(clock), pacer_(clock) {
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
    pacer_.BeginPoll();
    PollFindings found;
    found.input = TakeEvents(p);
    found.frameChanged = RefreshCandidate(p);
    PresentIfDue(p);
    // The keyboard pointer moves, and programs act, at every poll while a
    // key or button is down.
    found.held = p.input.direction != 0 || p.input.left || p.input.right;
    found.nextDue = NextDue();
    EventWaiter waiter(*this, p);
    pacer_.EndPoll(found, waiter);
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
      WaitAlive(p, clock_.Now() + Seconds(seconds));
      return;
    }
    tones_.Queue(hz, seconds);
    // The tone has sounded when the device holds no more of it than its own buffer.
    for (double pending = tones_.PendingSeconds(); pending > 0 && !PendingStopSignal();
         pending = tones_.PendingSeconds())
      WaitAlive(p, clock_.Now() + Seconds(pending));
  }

  void Delay(Platform& p, double milliseconds) override {
    if (fallback_) {
      fallback_->Delay(p, milliseconds);
      return;
    }
    if (milliseconds <= 0) return;
    const Duration length = Seconds(milliseconds / 1000);
    if (!window_) {
      WaitAsleep(clock_.Now() + length);
      return;
    }
    if (length <= kWaitSlice) {
      std::this_thread::sleep_for(length);
      return;
    }
    WaitAlive(p, clock_.Now() + length);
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
    // On X the window's own pixels are shared memory with the server, far
    // cheaper to update in parts than SDL's default of going through an
    // OpenGL texture (a software renderer under Xvfb and on many machines).
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    events_ = std::make_unique<WindowEventWait>(window_);
    presenter_ = std::make_unique<SurfacePresenter>(window_);
    if (!presenter_->Attach()) {
      CloseWindow();
      return false;
    }
    if (trace_) std::fprintf(trace_, "window %dx%d %s\n", width, height, presenter_->Describe().c_str());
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
    presenter_.reset();
    events_.reset();
    if (window_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
    shown_ = Shown::Nothing;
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

  // The poll's wait: on the window's event queue.
  class EventWaiter final : public InputWaiter {
   public:
    EventWaiter(SdlBackend& backend, Platform& p) : backend_(backend), p_(p) {}
    bool WaitForInput(Duration timeout) override { return backend_.WaitForEvents(p_, timeout); }

   private:
    SdlBackend& backend_;
    Platform& p_;
  };

  static Duration Seconds(double seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
  }

  // Blocks until an event comes (handled at once: true) or the timeout
  // passes.
  bool WaitForEvents(Platform& p, Duration timeout) {
    SDL_Event e;
    if (!events_ || !events_->Wait(timeout, e)) return false;
    pending_.push_back(e);
    ProcessPending(p);
    return true;
  }

  // When there is something to do without new input: a frame waiting for
  // its turn, a flashed cursor's hold running out, a release held back until
  // the program saw its press. None: only input.
  std::optional<TimePoint> NextDue() const {
    const TimePoint now = clock_.Now();
    std::optional<TimePoint> due;
    const auto sooner = [&](TimePoint t) {
      if (!due || t < *due) due = t;
    };
    if (candidateSerial_ != shownSerial_ || redraw_) sooner(lastPresent_ + kFrameInterval);
    // The hold ends once its time and its polls are both over; with the
    // time over, the polls are due now.
    if (shown_ == Shown::Graphics && candidateUsesFlash_) sooner(std::max(now, lastCapture_ + kFlashHoldTime));
    if (!pending_.empty()) {
      const HeldInput* h = PressOf(pending_.front());
      sooner(h ? std::max(now, h->since + kMinHoldTime) : now);
    }
    return due;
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
    return h.down && (pollCount_ - h.sincePoll < kMinHoldPolls || clock_.Now() - h.since < kMinHoldTime);
  }

  // The press a release event ends (null for other events).
  const HeldInput* PressOf(const SDL_Event& e) const {
    if (e.type == SDL_MOUSEBUTTONUP) {
      if (e.button.button == SDL_BUTTON_LEFT) return &leftButton_;
      if (e.button.button == SDL_BUTTON_RIGHT) return &rightButton_;
    }
    if (e.type == SDL_KEYUP) {
      const auto s = static_cast<std::size_t>(e.key.keysym.scancode);
      if (s < keyPress_.size()) return &keyPress_[s];
    }
    return nullptr;
  }

  bool ReleaseTooSoon(const SDL_Event& e) const {
    const HeldInput* h = PressOf(e);
    return h && HeldTooBriefly(*h);
  }

  void Press(HeldInput& h, bool down) {
    h.down = down;
    h.since = clock_.Now();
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
        Redraw();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED: Redraw(); break;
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
    Redraw();
  }

  // What the window shows is gone: all of it is drawn at the next present.
  void Redraw() {
    redraw_ = true;
    if (presenter_) presenter_->Invalidate();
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
    const TimePoint now = clock_.Now();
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
    const TimePoint now = clock_.Now();
    if (now - lastPresent_ < kFrameInterval) return;
    Present(p);
    lastPresent_ = now;
  }

  void Present(const Platform& p) {
    const long long started = trace_ ? WallMicros() : 0;
    bool shown = false;
    if (shown_ == Shown::Text) {
      if (textSerial_ != candidateSerial_) RenderTextScreen(p.textScreen, textPixels_, textPalette_);
      textSerial_ = candidateSerial_;
      shown = presenter_->Show(textPixels_, TextScreenPixelWidth, TextScreenPixelHeight, textPalette_);
    } else {
      shown = presenter_->Show(candidate_, ScreenWidth, ScreenHeight, candidatePalette_);
    }
    shownSerial_ = candidateSerial_;
    redraw_ = !shown;  // tried again at the next frame's turn
    if (trace_) {
      // When the frame went to the screen, what it showed, how long it took.
      const long long done = WallMicros();
      std::fprintf(trace_, "present %lld %u %u %lld\n", done, p.display.screenVersion, candidateSerial_,
                   done - started);
      std::fflush(trace_);
    }
  }

  // Input and presentation while a delay or a tone runs.
  void KeepAlive(Platform& p) {
    if (!window_) return;
    TakeEvents(p);
    RefreshCandidate(p);
    PresentIfDue(p);
  }

  // Until end, blocked on the window's events except when something is due;
  // a stop signal ends it early.
  void WaitAlive(Platform& p, TimePoint end) {
    for (TimePoint now = clock_.Now(); now < end && !PendingStopSignal(); now = clock_.Now()) {
      KeepAlive(p);
      TimePoint until = end;
      if (const std::optional<TimePoint> due = NextDue(); due && *due < until) until = *due;
      if (const Duration left = until - clock_.Now(); left > Duration::zero()) WaitForEvents(p, left);
    }
  }

  // Without a window nothing needs keeping alive; a stop signal still ends the wait.
  void WaitAsleep(TimePoint end) const {
    for (TimePoint now = clock_.Now(); now < end && !PendingStopSignal(); now = clock_.Now())
      std::this_thread::sleep_for(std::min<Duration>(end - now, kWaitSlice));
  }

  const BackendClock& clock_;
  PollPacer pacer_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SurfacePresenter> presenter_;
  std::unique_ptr<WindowEventWait> events_;
  std::unique_ptr<Backend> fallback_;  // no window could be opened
  std::string title_;
  std::FILE* trace_ = nullptr;
  TonePlayer tones_;

  Shown shown_ = Shown::Nothing;
  bool redraw_ = false;
  TimePoint lastPresent_{};
  std::uint32_t candidateSerial_ = 0, shownSerial_ = 0, textSerial_ = ~0u;
  bool candidateValid_ = false, candidateUsesFlash_ = false;
  std::uint32_t candidateScreenVersion_ = 0, candidateFlashSerial_ = 0, candidatePaletteVersion_ = 0;
  std::uint32_t candidateTextVersion_ = 0;
  std::uint32_t seenFlashSerial_ = 0;
  TimePoint lastCapture_{};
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

std::unique_ptr<Backend> MakeSdlBackend(const BackendClock& clock) { return std::make_unique<SdlBackend>(clock); }

}  // namespace korvel
