#include "mail/format_reader.h"

#include <optional>

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

// The parts of an FTS-0001 address are 16 bits wide; uptree -g would wrap a larger number to
// another node.
constexpr std::uint32_t kLargestPart = 0xFFFF;

// Takes a run of digits from the front of `word`; false when there is none or its number is
// larger than an address part can be.
bool takeNumber(std::string_view& word) {
  std::size_t digits = 0;
  std::uint32_t value = 0;
  while (digits < word.size() && isDigit(word[digits])) {
    value = value * 10 + std::uint32_t(word[digits] - '0');
    if (value > kLargestPart) return false;
    ++digits;
  }
  word.remove_prefix(digits);
  return digits != 0;
}

bool takeSeparatedNumber(std::string_view& word, char separator) {
  if (word.empty() || word.front() != separator) return false;
  word.remove_prefix(1);
  return takeNumber(word);
}

// The address forms that uptree -g reads as one address and nothing more: F, N/F, Z:N/F, each
// with an optional .P.
bool isPathAddress(std::string_view word) {
  if (!takeNumber(word)) return false;
  if (!word.empty() && word.front() == ':') {
    if (!takeSeparatedNumber(word, ':') || !takeSeparatedNumber(word, '/')) return false;
  } else if (!word.empty() && word.front() == '/') {
    if (!takeSeparatedNumber(word, '/')) return false;
  }
  if (!word.empty() && !takeSeparatedNumber(word, '.')) return false;
  return word.empty();
}

// The first word of a space-separated path that is not a path address, or an empty view.
std::string_view firstStrangeWord(std::string_view path) {
  while (!path.empty()) {
    const std::size_t end = path.find(' ');
    std::string_view word = path.substr(0, end);
    if (!isPathAddress(word)) return word;
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
  }
  return {};
}

int hexDigitValue(char byte) {
  if (isDigit(byte)) return byte - '0';
  const char lower = lowerAscii(byte);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The tag that a record's safe form "AREA:<tag with \xHH>" stands for; nothing for a word
// that is not in the safe form.
std::optional<std::string> tagOfSafeForm(std::string_view word) {
  constexpr std::string_view kSafePrefix = "AREA:";
  if (!word.starts_with(kSafePrefix)) return std::nullopt;
  word.remove_prefix(kSafePrefix.size());
  std::string tag;
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (word[at] == '\\' && at + 3 < word.size() && word[at + 1] == 'x' &&
        hexDigitValue(word[at + 2]) >= 0 && hexDigitValue(word[at + 3]) >= 0) {
      tag += char(hexDigitValue(word[at + 2]) * 16 + hexDigitValue(word[at + 3]));
      at += 3;
    } else {
      tag += word[at];
    }
  }
  return tag;
}

}  // namespace

AreaFilter::AreaFilter(std::string tag)
    : tag_(std::move(tag)), safeFormTag_(tagOfSafeForm(tag_)), all_(false) {}

bool AreaFilter::keeps(std::string_view area) const {
  if (all_ || equalIgnoringAsciiCase(area, tag_)) return true;
  return safeFormTag_ && equalIgnoringAsciiCase(area, *safeFormTag_);
}

void offerMessage(const ReadContext& context, const PathRecord& record) {
  if (record.path.empty() || !context.areas.keeps(record.area)) return;
  if (std::string_view word = firstStrangeWord(record.path); !word.empty()) {
    context.diagnostics.damage(context.name, {"message", record.number}, Fault::notAnAddress, word);
    return;
  }
  context.records.take(record);
}

}  // namespace uptree::mail
