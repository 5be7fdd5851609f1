#include "mail/format_reader.h"

#include "address/address_reader.h"
#include "bytes/byte_rules.h"
#include "mail/safe_tag.h"

namespace uptree::mail {

namespace {

// The first word of a space-separated path that is not an address as FidoNet software writes
// one, or an empty view.
std::string_view firstStrangeWord(std::string_view path) {
  while (!path.empty()) {
    const std::size_t end = path.find(' ');
    std::string_view word = path.substr(0, end);
    // Whether a word is an address does not hang on the address before it.
    if (!readFidoAddress(word, Address())) return word;
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
  }
  return {};
}

}  // namespace

RandomAccessFile& NameResolution::file(const std::string& name) {
  if (named_ != nullptr && name == name_ && named_->kind() != RandomAccessFile::Kind::pipe) {
    return *named_;
  }
  for (auto& [openedName, file] : opened_) {
    if (openedName == name) return *file;
  }
  opened_.emplace_back(name, std::make_unique<RandomAccessFile>(name));
  return *opened_.back().second;
}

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
