/*
 * Reads the first bytes of a file, shows them to the format readers and hands the name to the
 * first one that recognises it.
 */
#include "mail/read_mail.h"

#include "io/folder_listing.h"
#include "io/random_access_file.h"
#include "mail/formats.h"

namespace uptree::mail {

void readMailFile(const std::string& name, const AreaFilter& areas, RecordSink& records,
                  Diagnostics& diagnostics) {
  const bool folder = isFolder(name);
  char head[Candidate::kHeadSize];
  std::size_t headSize = 0;
  int openError = 0;
  // A folder has no head: the size stays 0, so the candidate's view of the unfilled buffer is
  // empty.
  if (!folder) {
    RandomAccessFile file(name);
    headSize = file.readAt(0, head, sizeof head);
    openError = file.error();
  }
  const Candidate candidate{name, folder, std::string_view(head, headSize)};
  // Readers marked askedLast get their turn only after all the unmarked ones have declined.
  for (const bool last : {false, true}) {
    for (const FormatReader& reader : formatReaders()) {
      if (reader.askedLast == last && reader.recognises(candidate)) {
        reader.read({name, areas, records, diagnostics});
        return;
      }
    }
  }
  if (openError != 0) {
    diagnostics.cannotOpen(name, openError);
  } else {
    diagnostics.damage(name, {"content"}, Fault::unknownFormat, formatNames());
  }
}

}  // namespace uptree::mail
