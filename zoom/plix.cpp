// PLIX, the zoom program, lies outside the suite's files; this minimal one
// hands the picture straight back to KORVEL.
#include "shared/suite_programs.h"

namespace korvel {

int PlixMain(Platform& p) { ReturnToKorvel(p); }

}  // namespace korvel
