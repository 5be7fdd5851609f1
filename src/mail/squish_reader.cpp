#include "mail/squish_reader.h"

namespace uptree::mail {

// Not read yet: no name is taken for a Squish base.
bool recognisesSquishBase(const Candidate&) {
  return false;
}

void readSquishBase(const ReadContext&) {}

}  // namespace uptree::mail
