#include "nodelist/info_word.h"

#include <algorithm>

#include "bytes/byte_rules.h"

namespace uptree::nodelist {

namespace {

bool isConnectionFlag(std::string_view name) {
  static constexpr std::string_view kNames[] = {"IBN", "IFC", "IFT", "ITN", "IVM"};
  return std::any_of(std::begin(kNames), std::end(kNames), [name](std::string_view known) {
    return equalIgnoringAsciiCase(name, known);
  });
}

// The host of a connection flag's value "host", "host:port" or "[IPv6]:port"; empty when the
// value is a port alone or nothing.
std::string_view hostOfValue(std::string_view value) {
  // Past the end of the value npos + 1 is 0: an unclosed bracket gives no host.
  const std::string_view host = value.starts_with('[') ? value.substr(0, value.find(']') + 1)
                                                       : value.substr(0, value.find(':'));
  return std::all_of(host.begin(), host.end(), isDigit) ? std::string_view() : host;
}

}  // namespace

std::string_view internetHost(std::string_view flags) {
  std::string_view firstConnectionHost;
  while (!flags.empty()) {
    const std::size_t comma = flags.find(',');
    const std::string_view flag = trimmed(flags.substr(0, comma));
    flags.remove_prefix(comma == std::string_view::npos ? flags.size() : comma + 1);
    const std::size_t colon = flag.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = flag.substr(0, colon);
    const std::string_view value = flag.substr(colon + 1);
    if (equalIgnoringAsciiCase(name, "INA") && !value.empty()) return value;
    if (firstConnectionHost.empty() && isConnectionFlag(name))
      firstConnectionHost = hostOfValue(value);
  }
  return firstConnectionHost;
}

std::string_view wordOf(const Entry& entry, WordField field) {
  switch (field) {
    case WordField::host:
      return internetHost(entry.flags);
    case WordField::system:
      return entry.system;
    case WordField::place:
      return entry.place;
    case WordField::sysop:
      return entry.sysop;
  }
  return {};
}

}  // namespace uptree::nodelist
