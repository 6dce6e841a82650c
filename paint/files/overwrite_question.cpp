#include "paint/files/overwrite_question.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "formats/suite_error.h"
#include "shared/error_box.h"
#include "shared/error_messages.h"

namespace korvel {

bool AskOverwrite(Platform& p, MenuKitState& kit) {
  std::string message;
  MessageForCode(message, ErrorCode::OverwriteQuestion);
  ShowErrorBox(p, message, false);
  WaitRelease(p, kit);
  PointerButtons answer;
  do {
    CheckClose(p);
    answer = PointerGetButtons(p);
  } while (!answer.left && !answer.right);
  // The press answers; its release must not count as a click on the screen below.
  WaitRelease(p, kit);
  return answer.left && !answer.right;
}

}  // namespace korvel
