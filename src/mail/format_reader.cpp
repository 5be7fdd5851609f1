#include "mail/format_reader.h"

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

// Takes a run of digits from the front of `word`; false when there is none.
bool takeNumber(std::string_view& word) {
  std::size_t digits = 0;
  while (digits < word.size() && isDigit(word[digits])) ++digits;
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

}  // namespace

bool AreaFilter::keeps(std::string_view area) const {
  return all_ || equalIgnoringAsciiCase(area, tag_);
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
