/*
 * Turns a folder of single-message files into records. The names are filtered and sorted by number
 * first; then each file is opened in turn, its header passed over and its text fed to one
 * MessageText that all the messages share. A listing error ends the run before any file is opened,
 * while a fault in one file is reported and costs only that message.
 */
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

namespace uptree::mail {

namespace {

// A stored message: names, subject, date and ten 16-bit fields in 190 bytes, then its text,
// ended by NUL or by the end of the file.
constexpr std::size_t kHeaderSize = 190;

char lowerAscii(char byte) {
  return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

// The number of a file named "<digits>.msg" in any case; false for every other name.
bool messageNumberOf(std::string_view file, std::uint64_t& number) {
  constexpr std::string_view kExtension = ".msg";
  // A bare ".msg" has no digits and is turned away with the shorter names. This also keeps the
  // subtractions below from wrapping.
  if (file.size() <= kExtension.size()) return false;
  const std::string_view extension = file.substr(file.size() - kExtension.size());
  if (!std::equal(extension.begin(), extension.end(), kExtension.begin(),
                  [](char a, char b) { return lowerAscii(a) == b; })) {
    return false;
  }
  const std::string_view digits = file.substr(0, file.size() - kExtension.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole stem has to be used up: "12a.msg" stops at the 'a' and fails, and so does a number
  // too large for 64 bits.
  return error == std::errc() && end == digits.data() + digits.size();
}

struct StoredMessage {
  std::uint64_t number;
  std::string file;
};

std::vector<StoredMessage> storedMessagesIn(const std::string& folder, int& error) {
  std::vector<StoredMessage> messages;
  for (std::string& file : regularFilesIn(folder, error)) {
    std::uint64_t number = 0;
    if (messageNumberOf(file, number)) messages.push_back({number, std::move(file)});
  }
  // Numeric order puts 2.msg before 10.msg. The name breaks the tie between 1.msg and 01.msg, so
  // the result does not depend on the order of the listing.
  std::sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
    return std::tie(a.number, a.file) < std::tie(b.number, b.file);
  });
  return messages;
}

void readStoredMessage(const ReadContext& context, const std::string& path, std::uint64_t number,
                       std::string_view folderName, MessageText& text) {
  RandomAccessFile file(path);
  if (!file.isOpen()) {
    context.messages.cannotOpen(path, file.error());
    return;
  }
  FileCursor cursor(file);
  if (cursor.take(kHeaderSize).empty()) {
    if (cursor.readFailed()) {
      context.messages.readError(path, {"message header"}, file.error());
    } else {
      context.messages.damage(path, {"message header"}, Fault::cutOff);
    }
    return;
  }
  // The caller passes the same object for every message, so the previous message's text has to go
  // first.
  text.clear();
  cursor.takeUntil('\0', [&](std::string_view piece) { text.feed(piece); });
  if (cursor.readFailed()) {
    context.messages.readError(path, {"message text"}, file.error());
    return;
  }
  text.finish();
  // A text that names no area is filed under the folder's own name.
  const std::string_view area = text.area().empty() ? folderName : text.area();
  offerMessage(context, {area, number, text.path()});
}

}  // namespace

// Any folder is taken, whatever it holds; one without numbered messages gives no records.
bool recognisesMsgFolder(const Candidate& candidate) {
  return candidate.isFolder;
}

void readMsgFolder(const ReadContext& context) {
  int error = 0;
  const std::vector<StoredMessage> messages = storedMessagesIn(context.name, error);
  if (error != 0) {
    context.messages.cannotOpen(context.name, error);
    return;
  }
  const std::string folderName = lastNameOf(context.name);
  MessageText text;
  for (const StoredMessage& message : messages) {
    readStoredMessage(context, pathInFolder(context.name, message.file), message.number, folderName,
                      text);
  }
}

}  // namespace uptree::mail
