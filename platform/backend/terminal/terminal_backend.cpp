/*
 * Provides a backend without graphics, using standard input and output as the text screen. Each
 * Poll writes what changed through Show, takes any keys already waiting through ReadKeys, and then
 * lets the pacer wait on standard input through a KeyWaiter, which calls back into WaitForKeys.
 * Show works in one of two modes. In plain mode it streams the screen's transcript as UTF-8. In
 * screen mode, entered by OpenText only when stdout is a terminal, it redraws every row with ANSI
 * colours whenever the text screen's version changes. Bytes read are kept in pending_ until
 * TakeKeys can turn whole keys into type-ahead codes.
 */
#include "platform/backend/terminal/terminal_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/backend/poll_pacer.h"
#include "platform/code_page.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/stop_signal.h"

namespace korvel {

namespace {

// Counted delays are short; a longer one is cut to this.
constexpr double LongestDelayMilliseconds = 1000;

// Terminal colour numbers of the PC's 8 base colours (blue and red swap places).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Loops because write may take only part of the text; an interrupted call is retried, and any
// other error or a zero-byte write drops the rest silently.
void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Builds an SGR sequence: reset, then foreground 30–37 or bright 90–97, then background 40–47. For
// example 0x1E has foreground 14, which is bright, giving 90 + 3 = 93, and background 1, giving 40
// + 4 = 44. The result is "\x1b[0;93;44m". Bit 7 is dropped.
std::string Attribute(std::uint8_t attribute) {
  const int foreground = attribute & 15, background = (attribute >> 4) & 7;
  return "\x1b[0;" + std::to_string((foreground >= 8 ? 90 : 30) + kAnsiColour[foreground & 7]) + ";" +
         std::to_string(40 + kAnsiColour[background]) + "m";
}

class TerminalBackend : public Backend {
 public:
  TerminalBackend() : outputIsTerminal_(::isatty(STDOUT_FILENO) == 1), pacer_(SteadyClock()) {}

  std::string Name() const override { return "none"; }
  bool OpenGraphics(Platform&) override { return false; }
  bool HasMouse() const override { return false; }

  void OpenText(Platform& p) override {
    if (outputIsTerminal_ && !screenMode_) {
      screenMode_ = true;
      // Setting the version one behind the current one makes the next Show draw the screen;
      // unsigned wrap-around covers version 0.
      shownVersion_ = p.textScreen.version - 1;
      // Homes the cursor and clears the terminal once, when screen mode begins.
      WriteAll(STDOUT_FILENO, "\x1b[H\x1b[2J");
    }
    Show(p);
  }

  void Poll(Platform& p) override {
    pacer_.BeginPoll();
    PollFindings found;
    // Output is written before input is read, and both findings tell the pacer whether anything
    // happened.
    found.frameChanged = Show(p);
    found.input = ReadKeys(p);
    KeyWaiter waiter(*this, p);
    pacer_.EndPoll(found, waiter);
  }

  void WarpPointer(Platform&, int, int) override {}
  void PlayTone(Platform&, double, double) override {}

  void Delay(Platform&, double milliseconds) override {
    using Clock = std::chrono::steady_clock;
    // The requested time is cut to one second, so a request of 5000 ms waits 1000 ms.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(
                                        std::min(milliseconds, LongestDelayMilliseconds)));
    // In short steps, so a stop signal ends it at once.
    for (auto now = Clock::now(); now < end && !PendingStopSignal(); now = Clock::now())
      std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(5)));
  }

  void Finish(Platform& p) override {
    Show(p);
    if (screenMode_) {
      // Leave the shell's prompt below the last line in use.
      int last = 0;
      // Only characters count here, unlike Show, which also keeps cells with a coloured
      // background.
      for (int row = 1; row <= TextScreenRows; ++row)
        for (int column = 1; column <= TextScreenColumns; ++column)
          if (TextScreenCell(p.textScreen, row, column).character != ' ') last = row;
      // Resets colours and moves to the row after the last one used, capped at the bottom row. For
      // example, with the last used row 3, the cursor goes to row 4 before the newline.
      WriteAll(STDOUT_FILENO, "\x1b[0m\x1b[" + std::to_string(std::min(last + 1, TextScreenRows)) + ";1H\n");
    } else if (lineOpen_) {
      WriteAll(STDOUT_FILENO, "\n");
    }
    lineOpen_ = false;
  }

 private:
  // The poll's wait: on the standard input.
  class KeyWaiter final : public InputWaiter {
   public:
    KeyWaiter(TerminalBackend& backend, Platform& p) : backend_(backend), p_(p) {}
    // Lets the pacer wait without knowing about standard input; a wait that reads keys reports
    // input.
    bool WaitForInput(BackendClock::Duration timeout) override { return backend_.WaitForKeys(p_, timeout); }

   private:
    TerminalBackend& backend_;
    Platform& p_;
  };

  // Writes what changed; true when anything did.
  bool Show(Platform& p) {
    TextScreen& t = p.textScreen;
    if (!screenMode_) {
      if (t.transcript.empty()) return false;
      // Remembers how the plain output ended, for Finish.
      lineOpen_ = t.transcript.back() != '\n';
      std::string out;
      for (char c : t.transcript) {
        if (c == '\n')
          out += c;
        else
          AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
      }
      WriteAll(STDOUT_FILENO, out);
      t.transcript.clear();
      return true;
    }
    // In screen mode the cells carry the text, so the transcript is just discarded to keep it from
    // growing.
    t.transcript.clear();
    if (t.version == shownVersion_) return false;
    shownVersion_ = t.version;
    std::string out;
    for (int row = 1; row <= TextScreenRows; ++row) {
      out += "\x1b[" + std::to_string(row) + ";1H";
      // Only up to the last cell that shows anything, so a terminal of
      // exactly 80 columns does not wrap.
      int last = 0;
      for (int column = 1; column <= TextScreenColumns; ++column) {
        const TextCell& cell = TextScreenCell(t, row, column);
        // A blank cell with a non-black background still counts, because its colour shows.
        if (cell.character != ' ' || (cell.attribute & 0x70)) last = column;
      }
      // Starting at -1 makes the first cell always emit its attribute; later cells emit one only
      // when it changes.
      int attribute = -1;
      for (int column = 1; column <= last; ++column) {
        const TextCell& cell = TextScreenCell(t, row, column);
        if (cell.attribute != attribute) out += Attribute(cell.attribute);
        attribute = cell.attribute;
        // A cell holding code 0 is drawn as a blank.
        AppendUtf8(out, cell.character == 0 ? U' ' : Cp437ToUnicode(cell.character));
      }
      // Resets colours and clears to the end of the line, removing whatever an earlier frame left
      // past the last cell.
      out += "\x1b[0m\x1b[K";
    }
    // Leaves the terminal's cursor at the text screen's cursor, with the column capped at the last
    // one.
    out += "\x1b[" + std::to_string(t.row) + ";" + std::to_string(std::min(t.column, TextScreenColumns)) + "H";
    WriteAll(STDOUT_FILENO, out);
    return true;
  }

  // Takes what the standard input holds now; false when nothing came.
  bool ReadKeys(Platform& p) {
    if (inputEnded_) return false;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // A zero timeout checks for input without blocking.
    if (::poll(&fd, 1, 0) <= 0) return false;
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // An interrupted or empty non-blocking read is not taken as the end of input.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (n <= 0) {
      // End of file or a read error ends input for good and requests a close; it returns true so
      // the pacer counts it as input.
      inputEnded_ = true;
      p.input.closeRequested = true;
      return true;
    }
    // New bytes are appended, so a sequence split across two reads is joined before decoding.
    pending_.append(buffer, static_cast<std::size_t>(n));
    TakeKeys(p);
    return true;
  }

  // Turns the bytes read into DOS keys: terminal escape sequences for the
  // cursor and function keys, Enter as 13, UTF-8 as code page 437.
  void TakeKeys(Platform& p) {
    struct Sequence {
      std::string_view bytes;
      int scanCode;
    };
    // Each recognised sequence becomes two type-ahead entries, 0 and then the scan code, as DOS
    // reports extended keys. An escape that matches none of them passes on as byte 27.
    static constexpr Sequence sequences[] = {
        {"\x1b[A", ScanCode::Up},    {"\x1b[B", ScanCode::Down},   {"\x1b[C", ScanCode::Right},
        {"\x1b[D", ScanCode::Left},  {"\x1b[H", ScanCode::Home},   {"\x1b[F", ScanCode::End},
        {"\x1b[1~", ScanCode::Home}, {"\x1b[4~", ScanCode::End},   {"\x1b[2~", ScanCode::Ins},
        {"\x1b[3~", ScanCode::Del},  {"\x1b[5~", ScanCode::PgUp},  {"\x1b[6~", ScanCode::PgDn},
        {"\x1bOP", ScanCode::F1},    {"\x1bOQ", ScanCode::F1 + 1}, {"\x1bOR", ScanCode::F1 + 2},
        {"\x1bOS", ScanCode::F1 + 3}, {"\x1b[15~", ScanCode::F1 + 4}, {"\x1b[17~", ScanCode::F1 + 5},
        {"\x1b[18~", ScanCode::F1 + 6}, {"\x1b[19~", ScanCode::F1 + 7}, {"\x1b[20~", ScanCode::F1 + 8},
        {"\x1b[21~", ScanCode::F1 + 9}, {"\x1b[23~", ScanCode::F11}, {"\x1b[24~", ScanCode::F12},
    };
    std::string_view rest = pending_;
    while (!rest.empty()) {
      const auto byte = static_cast<unsigned char>(rest.front());
      if (byte == 0x1b) {
        const auto hit = std::find_if(std::begin(sequences), std::end(sequences),
                                      [&](const Sequence& s) { return rest.starts_with(s.bytes); });
        if (hit != std::end(sequences)) {
          p.typeAhead.push_back(0);
          p.typeAhead.push_back(hit->scanCode);
          rest.remove_prefix(hit->bytes.size());
          continue;
        }
      }
      if (byte < 0x80) {
        // Line feed becomes Enter (13), and DEL (0x7f) becomes backspace (8).
        p.typeAhead.push_back(byte == '\n' ? 13 : byte == 0x7f ? 8 : byte);
        rest.remove_prefix(1);
        continue;
      }
      // A UTF-8 character, once all its bytes are here.
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      // An incomplete character stays in pending_ until the next read completes it.
      if (rest.size() < length) break;
      const std::vector<char32_t> decoded = DecodeUtf8(rest.substr(0, length));
      const int code = decoded.size() == 1 ? Cp437FromUnicode(decoded[0]) : -1;
      if (code >= 0) p.typeAhead.push_back(code);
      // If decoding did not yield exactly one character, only the lead byte is skipped, so the
      // bytes after it are examined again. Characters with no code page 437 byte are dropped.
      rest.remove_prefix(decoded.size() == 1 ? length : 1);
    }
    // Removes only the consumed bytes and keeps any incomplete tail.
    pending_.erase(0, pending_.size() - rest.size());
  }

  // Blocks until keys come (taken: true) or the timeout passes.
  bool WaitForKeys(Platform& p, BackendClock::Duration timeout) {
    if (inputEnded_) {
      // After input has ended, the wait still lasts the full timeout, so the pacer's timing holds.
      std::this_thread::sleep_for(timeout);
      return false;
    }
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // Rounded up, so a wait shorter than a millisecond does not become a non-blocking poll. It is
    // then capped to fit poll's int argument.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    if (::poll(&fd, 1, static_cast<int>(std::min<long long>(milliseconds, 1000000))) <= 0) return false;
    return ReadKeys(p);
  }

  bool outputIsTerminal_;
  bool screenMode_ = false;   // the text screen is drawn in place
  bool lineOpen_ = false;     // plain output ended in the middle of a line
  bool inputEnded_ = false;
  std::uint32_t shownVersion_ = 0;
  std::string pending_;       // bytes of a key not complete yet
  PollPacer pacer_;
};

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

}  // namespace korvel
