// MOSAR, the virtual screen: stands in until it is written.
#include "shared/stand_in.h"

namespace korvel {

int MosarMain(Platform& p) { return NotYetWritten(p, "MOSAR"); }

}  // namespace korvel
