#include "mail/msg_folder_reader.h"

namespace uptree::mail {

bool recognisesMsgFolder(const Candidate&) {
  return false;
}

void readMsgFolder(const ReadContext&) {}

}  // namespace uptree::mail
