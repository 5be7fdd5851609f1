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

// The folder `context.name`, which holds no *.MSG file: every packet and base in it in the
// order of the names, each base once, and a line for every mail bundle; one line when there
// is none of them.
void readFolderOfMail(const ReadContext& context);

}  // namespace uptree::mail
