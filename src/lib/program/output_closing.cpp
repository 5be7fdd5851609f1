/*
 * Flushes before it asks for the error, because bytes still buffered can fail as late as that
 * flush.
 */
#include "program/output_closing.h"

namespace uptree::program {

bool closeOutput(OutputStream& out, OutputStream& err,
                 const std::function<void(int error)>& reportWriteError) {
  out.flush();
  const bool writeFailed = out.error() != 0 && !out.readerGone();
  if (writeFailed) reportWriteError(out.error());
  err.flush();
  return !writeFailed;
}

}  // namespace uptree::program
