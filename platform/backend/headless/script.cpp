/*
 * Turns the headless input script into steps. ParseScript splits the text into lines and gives
 * each to a fresh LineParser. The parser turns one command into one or more ScriptSteps, appends
 * them to the shared step list, and fails with a ScriptError naming script and line. Composite
 * commands expand: click becomes move, press, release; drag becomes a press, a run of short moves
 * and a release; type gives one key step per character. LoadScript reads a file within the size
 * limit first, and KeyCodes maps key names to type-ahead codes.
 */
#include "platform/backend/headless/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "platform/backend/backend.h"
#include "platform/code_page.h"
#include "platform/keyboard.h"
#include "platform/text_case.h"

namespace korvel {

namespace {

// Far beyond any screen, small enough that a drag stays a sane number of steps.
constexpr int CoordinateLimit = 10000;
// Keeps a hold count well inside the int of ScriptStep::polls.
constexpr long HoldLimit = 100000000;
// Checked against the file's reported size and again after reading.
constexpr std::size_t ScriptSizeLimit = 16 * 1024 * 1024;
// A drag moves at most this many pixels a step.
constexpr int DragStep = 4;
// Far more steps than any session polls through; bounds a hostile script's memory.
constexpr std::size_t StepLimit = 1000000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits on runs of spaces and tabs with no empty tokens, e.g. "  3\t 4 " gives "3" and "4"; the
// tokens are views into s.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) tokens.push_back(s.substr(start, i - start));
  }
  return tokens;
}

class LineParser {
 public:
  // Keeps a reference to the caller's step vector and a view of the name, so it must not outlive
  // either; one parser handles one line.
  LineParser(std::string_view scriptName, int line, std::vector<ScriptStep>& steps)
      : scriptName_(scriptName), line_(line), steps_(steps) {}

  // Always throws, which lets helpers such as Buttons end without a return after calling it.
  [[noreturn]] void Fail(const std::string& why) const {
    throw ScriptError(std::string(scriptName_) + ":" + std::to_string(line_) + ": " + why);
  }

  void Parse(std::string_view text) {
    // Leading blanks are skipped; an empty line or one starting with '#' adds no step.
    const auto start = std::find_if_not(text.begin(), text.end(), IsBlank) - text.begin();
    text.remove_prefix(static_cast<std::size_t>(start));
    if (text.empty() || text.front() == '#') return;
    const auto wordEnd = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsBlank) - text.begin());
    // Commands are matched case-insensitively.
    const std::string command = LowerCase(text.substr(0, wordEnd));
    // rest begins with the blank that ended the command, or is empty; a type line drops only that
    // one blank, so "type  a" types a space and then 'a'.
    const std::string_view rest = text.substr(wordEnd);
    // The rest of a type line is the text itself, '#' and blanks included.
    if (command == "type") return Type(rest.empty() ? rest : rest.substr(1));
    // For the other commands a token starting with '#' begins a trailing comment, which Arguments
    // and Flags stop at.
    args_ = Tokens(rest);
    if (command == "move") {
      Arguments(2);
      Move(Coordinate(0), Coordinate(1));
    } else if (command == "press" || command == "release") {
      Arguments(1);
      Add(command == "press" ? StepKind::Press : StepKind::Release).buttons = Buttons(0);
    } else if (command == "click") {
      Arguments(3);
      const int buttons = Buttons(0);
      // Each step lasts PollsPerCommand polls, so a click keeps the pointer still for 16 polls,
      // holds the button for 16 and releases for 16.
      Move(Coordinate(1), Coordinate(2));
      Add(StepKind::Press).buttons = buttons;
      Add(StepKind::Release).buttons = buttons;
    } else if (command == "drag") {
      Arguments(5);
      Drag(Buttons(0), Coordinate(1), Coordinate(2), Coordinate(3), Coordinate(4));
    } else if (command == "key") {
      Arguments(1);
      std::vector<int> keys = KeyCodes(args_[0]);
      if (keys.empty()) Fail("unknown key '" + std::string(args_[0]) + "'");
      Add(StepKind::Key).keys = std::move(keys);
    } else if (command == "mods") {
      // The step replaces all shift flags at once; "mods none" clears them.
      Add(StepKind::Mods).bits = Flags(
          {{"lshift", ShiftFlag::LeftShift}, {"rshift", ShiftFlag::RightShift}, {"ctrl", ShiftFlag::Ctrl},
           {"alt", ShiftFlag::Alt}, {"caps", ShiftFlag::CapsLock}});
    } else if (command == "dir") {
      Add(StepKind::Direction).bits = Flags({{"left", Direction::Left}, {"right", Direction::Right},
                                             {"up", Direction::Up}, {"down", Direction::Down},
                                             {"fast", Direction::Fast}});
    } else if (command == "hold") {
      Arguments(1);
      // hold adds a step that changes nothing and lasts the given polls; "hold 0" lasts none.
      Add(StepKind::Hold).polls = static_cast<int>(Number(0, 0, HoldLimit, "a count of polls"));
    } else if (command == "close") {
      Arguments(0);
      Add(StepKind::Close);
    } else if (command == "dump") {
      Arguments(1);
      // The prefix is copied, since args_ only views the line text.
      Add(StepKind::Dump).text = std::string(args_[0]);
    } else if (command == "end") {
      Arguments(0);
      Add(StepKind::End);
    } else {
      Fail("unknown command '" + command + "'");
    }
  }

 private:
  ScriptStep& Add(StepKind kind) {
    // steps_ is shared by every line, so the limit counts the whole script, expanded drags
    // included. The returned reference stays valid only until the next Add, which is why callers
    // set its field at once.
    if (steps_.size() >= StepLimit) Fail("the script has more than " + std::to_string(StepLimit) + " steps");
    ScriptStep step;
    step.kind = kind;
    step.line = line_;
    steps_.push_back(std::move(step));
    return steps_.back();
  }

  // Exactly count arguments, then at most a comment.
  void Arguments(std::size_t count) {
    // A missing argument fails; an extra token passes only as a comment, e.g. "close # done" is
    // accepted but "close now" is not. The resize drops the comment tokens.
    if (args_.size() < count) Fail("needs " + std::to_string(count) + " argument" + (count == 1 ? "" : "s"));
    if (args_.size() > count && args_[count].front() != '#')
      Fail("unexpected '" + std::string(args_[count]) + "'");
    args_.resize(count);
  }

  long Number(std::size_t index, long low, long high, const char* what) const {
    const std::string_view s = args_[index];
    long value = 0;
    // The whole token must be a decimal number; from_chars takes no '+', so "+5", "5px" and
    // out-of-range values (errc::result_out_of_range) all fail.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || value < low || value > high)
      Fail("'" + std::string(s) + "' is not " + what);
    return value;
  }

  int Coordinate(std::size_t index) const {
    // The range is wider than any screen; Apply clamps to the pointer limits later.
    return static_cast<int>(Number(index, -CoordinateLimit, CoordinateLimit, "a coordinate"));
  }

  int Buttons(std::size_t index) const {
    const std::string word = LowerCase(args_[index]);
    if (word == "left") return MouseButton::Left;
    if (word == "right") return MouseButton::Right;
    if (word == "both") return MouseButton::Left | MouseButton::Right;
    Fail("'" + std::string(args_[index]) + "' is not left, right or both");
  }

  std::uint8_t Flags(std::initializer_list<std::pair<std::string_view, std::uint8_t>> names) {
    std::uint8_t bits = 0;
    bool none = false, any = false;
    for (std::string_view token : args_) {
      // Tokens are never empty, so front() has a character to read.
      if (token.front() == '#') break;
      // Lists may be written "ctrl alt", "ctrl,alt" or "ctrl+alt".
      std::size_t i = 0;
      // Pieces lie between ',' and '+'. Running i up to size() lets a trailing separator's empty
      // piece be seen and skipped. For example, "ctrl+alt" gives ShiftFlag::Ctrl | ShiftFlag::Alt
      // = 0x0C.
      while (i <= token.size()) {
        // find_first_of returns npos after the last separator; min turns that into the token's
        // end.
        const std::size_t end = std::min(token.find_first_of(",+", i), token.size());
        const std::string word = LowerCase(token.substr(i, end - i));
        i = end + 1;
        if (word.empty()) continue;
        // Only real words count, so "mods ," fails as an empty list, while "mods none" gives 0.
        any = true;
        if (word == "none") {
          none = true;
          continue;
        }
        const auto hit = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == word; });
        if (hit == names.end()) Fail("unknown name '" + word + "'");
        bits |= hit->second;
      }
    }
    if (!any) Fail("needs a list, or none");
    if (none && bits) Fail("none together with other names");
    return bits;
  }

  void Move(int x, int y) {
    ScriptStep& step = Add(StepKind::Move);
    step.x = x;
    step.y = y;
  }

  void Drag(int buttons, int x1, int y1, int x2, int y2) {
    Move(x1, y1);
    Add(StepKind::Press).buttons = buttons;
    // This is the ceiling of the longer axis distance over DragStep: from (0,0) to (10,3), max is
    // 10, so (10+3)/4 = 3 steps. Equal points give 0 steps, so the press and release happen at the
    // start.
    const int steps = (std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + DragStep - 1) / DragStep;
    for (int i = 1; i <= steps; ++i) {
      // Rounded to the nearest pixel on the line; no step is longer than DragStep.
      const auto along = [&](int from, int to) {
        // Rounds from + (to-from)*i/steps to the nearest pixel, halves away from `from`. For x
        // 0→10 in 3 steps this gives 23/6=3, 43/6=7, 63/6=10; for y 0→3 it gives 1, 2, 3. The last
        // move lands exactly on the end point, and truncation toward zero mirrors this for
        // negative runs.
        const long num = 2L * (to - from) * i + (to >= from ? steps : -steps);
        return from + static_cast<int>(num / (2L * steps));
      };
      Move(along(x1, x2), along(y1, y2));
    }
    Add(StepKind::Release).buttons = buttons;
  }

  void Type(std::string_view text) {
    if (text.empty()) Fail("type needs text");
    for (char32_t c : DecodeUtf8(text)) {
      // Tab is typed as 9 without the code-page table; every other character needs a CP437 code.
      // Each character is its own key step, so "type abc" lasts 48 polls.
      const int code = c == '\t' ? 9 : Cp437FromUnicode(c);
      if (code < 0) Fail("cannot type the character U+" + Hex(c));
      Add(StepKind::Key).keys = std::vector<int>(1, code);
    }
  }

  static std::string Hex(char32_t c) {
    char text[16];
    // At least four hex digits, e.g. U+20AC gives "20AC".
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(c));
    return text;
  }

  std::string_view scriptName_;
  int line_;
  std::vector<ScriptStep>& steps_;
  // Views into the line's text, valid only while Parse runs.
  std::vector<std::string_view> args_;
};

}  // namespace

// A one-character name types that character's CP437 code, so "#" or "a" works; only longer names
// are looked up case-insensitively.
std::vector<int> KeyCodes(std::string_view name) {
  const std::vector<char32_t> characters = DecodeUtf8(name);
  if (characters.size() == 1) {
    const int code = Cp437FromUnicode(characters[0]);
    if (code < 0) return {};
    return std::vector<int>(1, code);
  }
  const std::string word = LowerCase(name);
  struct Named {
    std::string_view name;
    int character, scanCode;
  };
  static constexpr Named named[] = {
      {"enter", 13, 0},  {"esc", 27, 0},   {"escape", 27, 0}, {"backspace", 8, 0}, {"tab", 9, 0},
      {"space", 32, 0},  {"up", 0, ScanCode::Up},     {"down", 0, ScanCode::Down},
      {"left", 0, ScanCode::Left},   {"right", 0, ScanCode::Right},  {"home", 0, ScanCode::Home},
      {"end", 0, ScanCode::End},     {"pgup", 0, ScanCode::PgUp},    {"pgdn", 0, ScanCode::PgDn},
      {"ins", 0, ScanCode::Ins},     {"insert", 0, ScanCode::Ins},   {"del", 0, ScanCode::Del},
      {"delete", 0, ScanCode::Del},  {"f11", 0, ScanCode::F11},      {"f12", 0, ScanCode::F12},
  };
  for (const Named& n : named)
    if (n.name == word) return n.character ? std::vector<int>{n.character} : std::vector<int>{0, n.scanCode};
  // F1..F10 have consecutive scan codes.
  if (word.size() >= 2 && word[0] == 'f') {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), number);
    if (error == std::errc() && end == word.data() + word.size() && number >= 1 && number <= 10 && word[1] != '0')
      return {0, ScanCode::F1 + number - 1};
  }
  // Keypad digits with Shift type the digits.
  constexpr std::string_view keypad = "shift+kp";
  // "shift+kp7" types the character '7' itself.
  if (word.size() == keypad.size() + 1 && word.starts_with(keypad) && std::isdigit(static_cast<unsigned char>(word.back())))
    return std::vector<int>(1, word.back());
  return {};
}

// Lines are split on '\n' and counted from 1, with a trailing '\r' removed. A final newline adds
// no extra line, and empty text gives a script with no steps.
Script ParseScript(std::string_view text, std::string_view name) {
  Script script;
  script.name = std::string(name);
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    // A line holding a NUL byte is rejected outright rather than parsed.
    if (content.find('\0') != std::string_view::npos) LineParser(name, line, script.steps).Fail("NUL byte in the line");
    // Each line gets a new parser, but all of them append to the same script.steps.
    LineParser(name, line, script.steps).Parse(content);
    start = end + 1;
  }
  return script;
}

Script LoadScript(const std::string& path) {
  struct stat st;
  // stat comes first, so only regular files pass and the size is checked before any reading.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw ScriptError(path + ": no such script file");
  const auto tooLarge = [&] { return ScriptError(path + ": script larger than 16 MiB"); };
  if (static_cast<std::uintmax_t>(st.st_size) > ScriptSizeLimit) throw tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot read the script");
  // Read by the size the file has, and on in case it grew since.
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  char chunk[4096];
  while (in && text.size() <= ScriptSizeLimit) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // bad() means a read error; reaching end of file only sets eof and fail, which is the normal way
  // out of the loop.
  if (in.bad()) throw ScriptError(path + ": cannot read the script");
  if (text.size() > ScriptSizeLimit) throw tooLarge();
  return ParseScript(text, path);
}

}  // namespace korvel
