#include "mail/message_base.h"

#include <algorithm>
#include <cerrno>

#include "bytes/byte_rules.h"
#include "io/folder_listing.h"

namespace uptree::mail {

namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() &&
         equalIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
}

std::string nameIn(const BaseStem& base, std::string_view extension, bool upperCase) {
  std::string name = base.stem;
  for (char byte : extension) name += upperCase ? upperAscii(byte) : byte;
  return name;
}

bool opens(NameResolution& files, const std::string& name) {
  return files.file(name).isOpen();
}

// Something is there by that name, a file that does not open (a folder, say) included.
bool present(const std::string& name) {
  const RandomAccessFile file(name);
  return file.isOpen() || file.error() != ENOENT;
}

}  // namespace

std::optional<BaseStem> stemOf(std::string_view name,
                               std::initializer_list<std::string_view> extensions) {
  for (std::string_view extension : extensions) {
    if (!endsWithIgnoringCase(name, extension)) continue;
    const std::string_view written = name.substr(name.size() - extension.size());
    const bool upperCase = written[1] >= 'A' && written[1] <= 'Z';
    return BaseStem{std::string(name.substr(0, name.size() - extension.size())), upperCase};
  }
  return std::nullopt;
}

std::optional<BaseStem> stemOfBaseName(NameResolution& files, const std::string& name,
                                       std::string_view extension) {
  for (bool upperCase : {false, true}) {
    BaseStem base{name, upperCase};
    if (opens(files, nameIn(base, extension, upperCase))) return base;
  }
  return std::nullopt;
}

std::string fileOf(NameResolution& files, const BaseStem& base, std::string_view extension) {
  std::string name = nameIn(base, extension, base.upperCase);
  if (opens(files, name)) return name;
  std::string otherCase = nameIn(base, extension, !base.upperCase);
  return opens(files, otherCase) ? otherCase : name;
}

std::optional<std::string> unopenedMainFile(NameResolution& files, const std::string& name,
                                            std::initializer_list<std::string_view> otherExtensions,
                                            std::string_view mainExtension) {
  const bool named = present(name);
  if (const std::optional<BaseStem> base = stemOf(name, otherExtensions)) {
    std::string main = fileOf(files, *base, mainExtension);
    if (!named || opens(files, main)) return std::nullopt;
    return main;
  }
  if (named) return std::nullopt;
  for (bool upperCase : {false, true}) {
    std::string main = nameIn({name, upperCase}, mainExtension, upperCase);
    if (present(main) && !opens(files, main)) return main;
  }
  return std::nullopt;
}

std::string baseNameOf(const BaseStem& base) {
  return lastNameOf(base.stem);
}

bool fileBeginsWith(NameResolution& files, const std::string& name, std::string_view signature) {
  RandomAccessFile& file = files.file(name);
  std::string head(signature.size(), '\0');
  return file.readAt(0, head.data(), head.size()) == head.size() && head == signature;
}

bool takeBase(const Candidate& candidate, std::optional<BaseStem> found, bool frontIsMainFile,
              std::initializer_list<std::string_view> extensions) {
  if (!found && (candidate.listed || !frontIsMainFile)) return false;
  candidate.resolution.base = found ? std::move(found) : stemOf(candidate.name, extensions);
  return true;
}

bool BaseFile::read(std::uint64_t offset, std::size_t count, std::string& into) {
  const bool inWindow = windowHolds(offset, count);
  if (!inWindow && count >= kWindowSize) {
    into.resize(count);
    return file_.readAt(offset, into.data(), count) == count;
  }
  if (!inWindow) {
    moveWindowTo(offset);
    if (window_.size() < count) return false;
  }
  into.assign(window_, static_cast<std::size_t>(offset - windowAt_), count);
  return true;
}

void BaseFile::moveWindowTo(std::uint64_t offset) {
  window_.resize(kWindowSize);
  window_.resize(file_.readAt(offset, window_.data(), kWindowSize));
  windowAt_ = offset;
}

bool BaseReading::opened(const BaseFile& file) {
  if (file.isOpen()) return true;
  context_.diagnostics.cannotOpen(file.name(), file.error());
  return false;
}

bool BaseReading::spend(const BaseFile& file, std::uint64_t offset, std::uint64_t count,
                        const Place& where) {
  const std::uint64_t end = offset + count;
  lastSpent_ = {&file, offset, end};
  disownedBefore_ = disowned_;
  if (disowned_.file == &file) {
    const std::uint64_t from = std::max(offset, disowned_.from);
    const std::uint64_t to = std::min(end, disowned_.to);
    if (from < to) {
      count -= to - from;
      // Taken once: what stays disowned is what lies behind this read, as reads go forward.
      // Of what this read takes, the part behind the disowned bytes stands for all of it.
      disowned_.from = to;
      lastSpent_ = to < end ? Stretch{&file, to, end} : Stretch{&file, offset, from};
    }
  }
  if (count <= bytesLeft_) {
    bytesLeft_ -= count;
    lastCharge_ = count;
    return true;
  }
  context_.diagnostics.damage(headers_->name(), where, Fault::offsetLoop, offsetField_);
  stopped_ = true;
  return false;
}

bool BaseReading::readBytes(BaseFile& file, std::uint64_t offset, std::size_t count,
                            std::string& into, const Place& where) {
  if (file.read(offset, count, into)) return true;
  if (file.error() != 0) {
    context_.diagnostics.readError(file.name(), where, file.error());
  } else {
    context_.diagnostics.damage(file.name(), where, Fault::cutOff);
  }
  stopped_ = true;
  return false;
}

void BaseReading::reportCutOff(const BaseFile& file, const CutOff& cut, std::uint64_t moreBehind) {
  if (cut.first) {
    context_.diagnostics.cutOff(file.name(), *cut.first, cut.fault(), cut.outsideField,
                                cut.behind + moreBehind);
  }
}

bool BaseReading::readHeaderAt(BaseFile& file, std::uint64_t offset, std::size_t count,
                               std::uint64_t baseHeaderSize, const Place& where,
                               std::string& into) {
  if (offset < baseHeaderSize) {
    context_.diagnostics.damage(file.name(), where, Fault::badValue, offsetField_);
    return false;
  }
  if (!fitsIn(file.size(), offset, count)) {
    cutOff_.add(where, offset >= file.size() ? offsetField_ : std::string_view());
    return false;
  }
  return readMessageBytes(file, offset, count, into, where);
}

}  // namespace uptree::mail
