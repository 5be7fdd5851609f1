#pragma once

// One FILE argument from its name to its records: what the name stands for, which format
// reader takes it, and that reader's run over it.

#include <string>

#include "mail/format_reader.h"

namespace uptree::mail {

// Reads `name` with the first reader that recognises it. A name that no reader takes gives
// one line: "cannot open" when it does not open, else that the content is of no known format.
void readMailFile(const std::string& name, const AreaFilter& areas, RecordSink& records,
                  Diagnostics& diagnostics);

}  // namespace uptree::mail
