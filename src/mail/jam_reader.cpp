#include "mail/jam_reader.h"

namespace uptree::mail {

// Not read yet: no name is taken for a JAM base.
bool recognisesJamBase(const Candidate&) {
  return false;
}

void readJamBase(const ReadContext&) {}

}  // namespace uptree::mail
