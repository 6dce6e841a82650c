#include "paint/files/hand_off.h"

#include <vector>

#include "paint/files/overwrite_question.h"
#include "paint/files/start_checks.h"
#include "platform/disk_services.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"
#include "shared/hand_off_files.h"
#include "shared/suite_programs.h"

namespace korvel {

namespace {

constexpr double GifSaveSpace = 65000;

void WriteHandOffName(std::string_view prefix, std::string_view fullName) {
  const std::string text = HandOffNameText(prefix, fullName);
  WriteWholeFile(HandOffFile::Name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

[[noreturn]] void Switch(Platform& p, std::string_view program) {
  p.handOver.Resumed = 1;
  StartProgram(p, program);
}

void HandOverBarCount(Platform& p, const KorvelState& k) {
  p.handOver.BarCountOut = static_cast<std::int16_t>(k.menu.BarCount);
}

// The free space where the file will be written.
double FreeBytesFor(std::string_view fullName) {
  const FreeSpaceFigures f = FreeSpaceForFile(fullName);
  return double(f.sectorsPerCluster) * double(f.freeClusters) * double(f.bytesPerSector);
}

}  // namespace

std::string HandOffNameText(std::string_view prefix, std::string_view fullName) {
  return std::string(prefix) + std::string(fullName) + "\r\n";
}

void HandOverToDrelon(Platform& p, KorvelState& k) {
  HandOverBarCount(p, k);
  ShowPicture(k.buffers, p.display);
  SavePaletteFile(HandOffFile::Palette, k.paletteBlock, p.display);
  Switch(p, "DRELON");
}

void HandOverToMosar(Platform& p, KorvelState& k) {
  ShowPicture(k.buffers, p.display);
  Switch(p, "MOSAR");
}

void HandOverToPellidor(Platform& p, KorvelState& k) {
  // Checked before anything changes, so the file screen stays as it was.
  if (!RequiredFilePresent("PELLIDOR.exe")) throw SuiteError(ErrorCode::BridgeNotFound);
  ShowPicture(k.buffers, p.display);
  Switch(p, "PELLIDOR");
}

void HandOverToTarvelo(Platform& p, KorvelState& k, std::string_view fullName, std::string_view name) {
  // While TARVELO only stands in, it puts this picture back instead of a
  // decoded one; the screen is cleared below.
  SaveScreenFile(HandOffFile::Picture, *k.buffers.c);
  ClearScreen(p.display);
  // The name line has upper-cased the name already.
  ShowCentred(p, "Loading " + std::string(name), 23, 255);
  WriteHandOffName("", fullName);
  HandOverBarCount(p, k);
  Switch(p, "TARVELO");
}

void HandOverToBrisel(Platform& p, KorvelState& k, std::string_view fullName) {
  if (FreeBytesFor(fullName) < GifSaveSpace) throw SuiteError(ErrorCode::NotEnoughDiskSpace);
  // An existing GIF is left in place: BRISEL replaces it once the new one is
  // written, so a failed encoding does not cost the old picture.
  if (FileExists(fullName) == DosTrue && !AskOverwrite(p, k.menu)) return;
  ShowPicture(k.buffers, p.display);
  SavePaletteFile(HandOffFile::Palette, k.paletteBlock, p.display);
  SaveScreenFile(HandOffFile::Picture, *k.buffers.c);
  HandOverBarCount(p, k);
  WriteHandOffName(HandOffFile::EncodeScreenFile, fullName);
  Switch(p, "BRISEL");
}

}  // namespace korvel
