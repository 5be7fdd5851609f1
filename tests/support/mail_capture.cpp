#include "support/mail_capture.h"

#include <algorithm>

#include "io/output_stream.h"
#include "mail/read_mail.h"
#include "mail/record_writer.h"

namespace uptree::testing {

MailCapture readMail(const std::string& name, const std::string& area) {
  MailCapture capture;
  const mail::AreaFilter areas = area.empty() ? mail::AreaFilter() : mail::AreaFilter(area);
  {
    OutputStream out(capture.records);
    OutputStream err(capture.diagnostics);
    mail::Diagnostics diagnostics(err);
    mail::RecordWriter writer(out);
    mail::readMailFile(name, areas, writer, diagnostics);
    capture.faulty = diagnostics.anyFault();
  }
  return capture;
}

std::string numberedRecords(const std::string& area, const std::string& numbers) {
  std::string records;
  std::size_t at = 0;
  while (at < numbers.size()) {
    // After the last number find gives npos, which min turns into the size; "1 2" ends at 1, then
    // at 3.
    const std::size_t end = std::min(numbers.find(' ', at), numbers.size());
    const std::string number = numbers.substr(at, end - at);
    records += area + " " + number + " 5020/1 " + number + "\n";
    at = end + 1;
  }
  return records;
}

std::string stderrLines(const std::string& prefix, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "uptree-paths: " + prefix + line + "\n";
  return text;
}

}  // namespace uptree::testing
