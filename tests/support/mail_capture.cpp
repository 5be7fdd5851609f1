#include "support/mail_capture.h"

#include "io/output_stream.h"
#include "mail/read_mail.h"
#include "mail/record_writer.h"

namespace uptree::testing {

MailCapture readMail(const std::string& name, const std::string& area) {
  MailCapture capture;
  const mail::AreaFilter areas = area.empty() ? mail::AreaFilter() : mail::AreaFilter(area);
  {
    OutputStream out(capture.records);
    OutputStream err(capture.messages);
    mail::Diagnostics diagnostics(err);
    mail::RecordWriter writer(out);
    mail::readMailFile(name, areas, writer, diagnostics);
    capture.faulty = diagnostics.anyFileFault();
  }
  return capture;
}

}  // namespace uptree::testing
