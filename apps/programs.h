#pragma once
// The entry of each program of the suite, each in its own folder (paint/,
// vscreen/, encode/, gifview/, bridge/, shapes/, zoom/). Each returns its
// exit status, or leaves by StartProgram.
#include "platform/platform.h"

namespace korvel {

int KorvelMain(Platform& p);
int MosarMain(Platform& p);
int BriselMain(Platform& p);
int TarveloMain(Platform& p);
int PellidorMain(Platform& p);
int DrelonMain(Platform& p);
int PlixMain(Platform& p);

}  // namespace korvel
