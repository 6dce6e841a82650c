// BRISEL, the encoder: stands in until it is written.
#include "shared/stand_in.h"

namespace korvel {

int BriselMain(Platform& p) { return NotYetWritten(p, "BRISEL"); }

}  // namespace korvel
