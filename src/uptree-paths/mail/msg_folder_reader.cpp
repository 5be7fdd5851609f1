#include "mail/msg_folder_reader.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <utility>
#include <vector>

#include "io/folder_listing.h"
#include "io/random_access_file.h"
#include "mail/file_cursor.h"
#include "mail/message_text.h"
#include "mail/read_mail.h"

namespace uptree::mail {

namespace {

// A stored message: names, subject, date and ten 16-bit fields in 190 bytes, then its text,
// ended by NUL or by the end of the file.
constexpr std::size_t kHeaderSize = 190;

constexpr std::string_view kExtension = ".msg";

// A stored message's file, "<digits>.msg" in any case, kept in a few bytes whatever the size
// of the folder: its number, how many digits the name writes (leading zeros included) and
// which letters of the extension are capitals.
struct StoredMessage {
  std::uint64_t number = 0;
  std::uint16_t digits = 0;
  std::uint8_t capitals = 0;  // bit i: letter i of "msg"

  std::string fileName() const {
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, number).ptr;
    std::string name(digits - static_cast<std::size_t>(end - text), '0');
    name.append(text, end);
    name += '.';
    for (std::size_t i = 0; i < 3; ++i) {
      const char letter = kExtension[i + 1];
      name += (capitals >> i & 1) != 0 ? char(letter - 'a' + 'A') : letter;
    }
    return name;
  }

  auto order() const { return std::tie(number, digits, capitals); }
};

// The stored message that `file` names; false for every other name.
bool storedMessageOf(std::string_view file, StoredMessage& message) {
  if (file.size() <= kExtension.size() || file.size() > 0xFFFF) return false;
  const std::string_view digits = file.substr(0, file.size() - kExtension.size());
  const std::string_view extension = file.substr(digits.size());
  if (extension[0] != '.') return false;
  message.capitals = 0;
  for (std::size_t i = 1; i < kExtension.size(); ++i) {
    if (extension[i] == kExtension[i]) continue;
    if (extension[i] != char(kExtension[i] - 'a' + 'A')) return false;
    message.capitals |= static_cast<std::uint8_t>(1u << (i - 1));
  }
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), message.number);
  message.digits = static_cast<std::uint16_t>(digits.size());
  return error == std::errc() && end == digits.data() + digits.size();
}

std::vector<StoredMessage> storedMessagesIn(const std::string& folder, int& error) {
  std::vector<StoredMessage> messages;
  error = forEachRegularFile(folder, [&](std::string_view file) {
    StoredMessage message;
    if (storedMessageOf(file, message)) messages.push_back(message);
  });
  std::sort(messages.begin(), messages.end(),
            [](const auto& a, const auto& b) { return a.order() < b.order(); });
  return messages;
}

void readStoredMessage(const ReadContext& context, const std::string& path, std::uint64_t number,
                       std::string_view folderName, MessageText& text) {
  RandomAccessFile file(path);
  if (!file.isOpen()) {
    context.diagnostics.cannotOpen(path, file.error());
    return;
  }
  FileCursor cursor(file);
  if (cursor.take(kHeaderSize).empty()) {
    if (cursor.readFailed()) {
      context.diagnostics.readError(path, {"message header"}, file.error());
    } else {
      context.diagnostics.damage(path, {"message header"}, Fault::cutOff);
    }
    return;
  }
  text.clear();
  cursor.takeUntil('\0', [&](std::string_view piece) { text.feed(piece); });
  if (cursor.readFailed()) {
    context.diagnostics.readError(path, {"message text"}, file.error());
    return;
  }
  text.finish();
  offerMessage(context, {text.areaOr(folderName), number, text.path()});
}

}  // namespace

bool recognisesMsgFolder(const Candidate& candidate) {
  return candidate.isFolder;
}

void readMsgFolder(const ReadContext& context) {
  int error = 0;
  const std::vector<StoredMessage> messages = storedMessagesIn(context.name, error);
  if (error != 0) {
    context.diagnostics.cannotOpen(context.name, error);
    return;
  }
  // A folder of other mail: an inbound of packets, an echo folder of bases.
  if (messages.empty()) {
    readFolderOfMail(context);
    return;
  }
  const std::string folderName = lastNameOf(context.name);
  MessageText text;
  for (const StoredMessage& message : messages) {
    readStoredMessage(context, pathInFolder(context.name, message.fileName()), message.number,
                      folderName, text);
  }
}

}  // namespace uptree::mail
