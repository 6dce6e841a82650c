#include "paint/files/file_operations.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "paint/files/file_codes.h"
#include "paint/files/hand_off.h"
#include "paint/files/meld.h"
#include "paint/files/overwrite_question.h"
#include "platform/disk_services.h"
#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text_case.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"
#include "shared/file_list.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

constexpr int GifSizeLimit = 2048;
constexpr int QuestionRow = 11;

// A key, with the scan code of a key without a character taken as well.
int WaitAnswer(Platform& p) { return CheckCloseKey(WaitKeyStroke(p)); }

// The palette file of a screen file: the last three characters become "PLT"
// ("plt" after a lower-case extension, so a twin's palette is its own).
std::string PaletteNameFor(const std::string& name) {
  const bool lower = !name.empty() && std::islower(static_cast<unsigned char>(name.back()));
  return name.substr(0, name.size() - std::min<std::size_t>(name.size(), 3)) + (lower ? "plt" : "PLT");
}

// The file an operation works on. A name picked from the list is that very
// file, even beside a twin whose name differs only in case; a typed name is
// the name as shown, which finds a file of another spelling only when none
// has exactly this one.
std::string OperationName(const FileScreenState& f) {
  return !f.listedName.empty() && UpperCase(f.listedName) == f.name ? f.listedName : f.name;
}

void LoadPalette(Platform& p, KorvelState& k, const std::string& fullName) {
  LoadPaletteFile(fullName, k.paletteBlock, p.display);
  k.PaletteChanged = 1;
}

void LoadClip(KorvelState& k, const std::string& fullName) {
  const BlockSize size = LoadClipFile(fullName, ClipBuffer(k.buffers));
  ClipState& c = k.clip;
  c.ClipHeld = true;
  c.ClipDX = size.width - 1;
  c.ClipDY = size.height - 1;
  c.ClipMaxX = ScreenWidth - size.width;
  c.ClipMaxY = ScreenHeight - size.height;
}

}  // namespace

bool GifLoadChecks(Platform& p, std::string_view fullName) {
  if (FileExists(fullName) != DosTrue) throw SuiteError(ErrorCode::PathFileAccessError);
  const GifHeader g = ReadGifHeader(fullName);
  ClearScreen(p.display);
  if (g.width != ScreenWidth || g.height != ScreenHeight || g.colours != 256) {
    ShowCentred(p, "FOSKEL recommended.  Continue? [Y/n]", QuestionRow, 255);
    const int key = WaitAnswer(p);
    if (key != 'Y' && key != 'y') return false;
  }
  if (g.width > GifSizeLimit || g.height > GifSizeLimit) {
    // The question is taken away first, so the message stands alone.
    TextLocate(p.display, QuestionRow, 1);
    TextPrint(p.display, std::string(TextColumns, ' '), false);
    ShowCentred(p, "GIF TOO LARGE.  USE VSCRN.", QuestionRow, 255);
    WaitAnswer(p);
    return false;
  }
  return true;
}

AfterOperation CarryOutOperation(Platform& p, KorvelState& k) {
  FileScreenState& f = k.files;
  Display& d = p.display;
  if (f.operation == FileOperation::None) {
    Beep(p);
    return AfterOperation::NameLine;
  }
  FillBox(d, 289, 177, 316, 194, 255);
  // A name DOS could not hold would be saved where the list never shows it.
  if (!FitsDosName(SplitDosPath(f.name).name)) throw SuiteError(ErrorCode::BadFileName, "not an 8.3 name");
  const std::string name = OperationName(f);
  const std::string fullName = p.handOver.Pathname + name;
  auto overwriteRefused = [&] { return FileExists(fullName) == DosTrue && !AskOverwrite(p, k.menu); };

  switch (f.operation) {
    case FileOperation::LoadScreen: {
      LoadScreenFile(fullName, *k.buffers.c);
      const std::string palette = PaletteNameFor(name);
      if (FileExists(p.handOver.Pathname + palette) == DosTrue) {
        f.name = palette;
        f.listedName = palette;
        LoadPalette(p, k, p.handOver.Pathname + palette);
      }
      break;
    }
    case FileOperation::LoadPalette: LoadPalette(p, k, fullName); break;
    case FileOperation::LoadClip: LoadClip(k, fullName); break;
    case FileOperation::LoadGif:
      if (!GifLoadChecks(p, fullName)) {
        k.PaletteChanged = 1;
        return AfterOperation::DrawAnew;
      }
      HandOverToTarvelo(p, k, fullName, f.name);
    case FileOperation::SaveScreen:
      if (overwriteRefused()) return AfterOperation::DrawAnew;
      SaveScreenFile(fullName, *k.buffers.c);
      ClearFileList(d, f.list);
      break;
    case FileOperation::SavePalette:
      if (overwriteRefused()) return AfterOperation::DrawAnew;
      SavePaletteFile(fullName, k.paletteBlock, d);
      ClearFileList(d, f.list);
      break;
    case FileOperation::SaveClip:
      if (overwriteRefused()) return AfterOperation::DrawAnew;
      SaveClipFile(fullName, ClipBuffer(k.buffers));
      ClearFileList(d, f.list);
      break;
    case FileOperation::SaveGif:
      HandOverToBrisel(p, k, fullName);
      return AfterOperation::DrawAnew;  // the user kept the old file
    case FileOperation::Meld: Meld(p, k, fullName); break;
    default: break;
  }
  return AfterOperation::NameLine;
}

}  // namespace korvel
