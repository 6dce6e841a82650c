// PELLIDOR, suspend and resume: stands in until it is written.
#include "shared/stand_in.h"

namespace korvel {

int PellidorMain(Platform& p) { return NotYetWritten(p, "PELLIDOR"); }

}  // namespace korvel
