/*
 * Maps DOS names onto Linux paths and matches them against 8.3 wildcards. ResolveDosPath drops
 * drive C: and walks the path component by component. A name that exists as given is kept;
 * otherwise its parent directory is scanned for a match without regard to case. Wildcard matching
 * turns both pattern and name into upper-case, blank-padded 8- and 3-character fields and compares
 * them position by position.
 */
#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "formats/suite_error.h"
#include "platform/text_case.h"

namespace korvel {

namespace {

bool IsDosNameChar(unsigned char c) {
  if (std::isalnum(c) || c >= 128) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Name and extension fields of a pattern or name, blank padded as DOS keeps them.
struct Fields {
  std::string name, ext;
};

Fields ToFields(std::string_view text, bool isPattern) {
  Fields f;
  const auto dot = text.rfind('.');
  std::string_view base = text.substr(0, dot), ext = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  auto fill = [isPattern](std::string_view part, std::size_t width) {
    std::string out;
    for (char c : part) {
      if (out.size() >= width) break;
      if (isPattern && c == '*') {
        out.append(width - out.size(), '?');
        break;
      }
      out += Upper(c);
    }
    out.append(width - out.size(), ' ');
    return out;
  };
  f.name = fill(base, 8);
  f.ext = fill(ext, 3);
  return f;
}

bool FieldMatches(const std::string& pattern, const std::string& name) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat is used, so a dangling symbolic link still counts as present.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of an existing directory whose name equals the wanted one
// without regard to case; the smallest such name when there are several.
std::string FindNoCase(const std::string& dir, const std::string& wanted) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::vector<std::string> hits;
  while (const dirent* e = ::readdir(d))
    if (EqualNoCase(e->d_name, wanted)) hits.emplace_back(e->d_name);
  ::closedir(d);
  if (hits.empty()) return {};
  // The comparison is by byte order, so "Pic" wins over "pic".
  return *std::min_element(hits.begin(), hits.end());
}

// This needs at least one upper-case letter and no lower-case one: "A1.BLD" passes, but "123" does
// not.
bool AllUpper(std::string_view s) {
  bool anyLetter = false;
  for (char c : s) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    anyLetter |= std::isupper(static_cast<unsigned char>(c)) != 0;
  }
  return anyLetter;
}


}  // namespace

bool FitsDosName(std::string_view name) {
  if (name == "." || name == "..") return false;
  // The split is at the first point, so a second point lands in the extension and fails the
  // character check. "A.B.C" is rejected this way, and so is a name with a trailing point.
  const auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  auto ok = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return IsDosNameChar(static_cast<unsigned char>(c)); });
  };
  return ok(base) && ok(ext);
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  const Fields p = ToFields(pattern, true), n = ToFields(name, false);
  return FieldMatches(p.name, n.name) && FieldMatches(p.ext, n.ext);
}

DosPathParts SplitDosPath(std::string_view dosPath) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < dosPath.size(); ++i)
    if (IsSeparator(dosPath[i]) || (i == 1 && dosPath[i] == ':')) cut = i + 1;
  return {std::string(dosPath.substr(0, cut)), std::string(dosPath.substr(cut))};
}

std::string ResolveDosPath(std::string_view dosPath) {
  if (dosPath.empty()) throw SuiteError(ErrorCode::BadFileName, "empty file name");
  if (dosPath.find('\0') != std::string_view::npos) throw SuiteError(ErrorCode::BadFileName, "bad file name");
  std::string_view rest = dosPath;
  // Only a colon at index 1 marks a drive. Without a separator after it the rest stays relative,
  // so "C:FOO" names FOO in the current directory.
  if (rest.size() >= 2 && rest[1] == ':') {
    if (Upper(rest[0]) != 'C') throw SuiteError(ErrorCode::DeviceUnavailable, "no such drive");
    rest.remove_prefix(2);
  }
  std::string path;
  if (!rest.empty() && IsSeparator(rest.front())) path = "/";
  std::size_t start = 0;
  // Looping up to start == size lets the final component through. Empty parts from doubled or
  // trailing separators are skipped.
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(start, end - start);
    if (!part.empty()) {
      std::string component(part);
      if (part != "." && part != "..") {
        const std::string parent = path.empty() ? "." : path;
        if (!Exists((path.empty() ? "" : path) + component)) {
          std::string found = FindNoCase(parent, component);
          // For "C:\PICS\NEW.BLD", with a directory /pics and no new.bld, the scan finds "pics",
          // and NEW.BLD falls back to lower case, giving "/pics/new.bld".
          component = !found.empty() ? found : AllUpper(part) ? LowerCase(part) : component;
        }
      }
      path += component;
      if (end < rest.size()) path += '/';
    }
    start = end + 1;
  }
  // A bare "C:" leaves nothing and resolves to the current directory.
  if (path.empty()) path = ".";
  return path;
}

}  // namespace korvel
