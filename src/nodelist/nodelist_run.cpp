/*
 * Runs the nodelist program from its arguments to its exit status. The options are parsed first;
 * then every nodelist goes through one Hierarchy, whose ListWriter serves the link list and, when
 * asked for, the info list. Faults are gathered in one Messages object, and the status is derived
 * from it after the streams are flushed. A failed memory request unwinds to the outermost
 * function, which still closes the output.
 */
#include "nodelist/nodelist_run.h"

#include <memory>
#include <new>
#include <stdexcept>

#include "io/output_file.h"
#include "nodelist/hierarchy.h"
#include "nodelist/options.h"
#include "nodelist/read_nodelist.h"

namespace uptree::nodelist {

namespace {

// The info list's file and the stream that writes it, when one is asked for.
struct InfoList {
  // The stream is built from the file's descriptor, so `file` has to stay declared before
  // `stream`.
  explicit InfoList(const std::string& path) : file(path), stream(file.descriptor()) {}
  OutputFile file;
  OutputStream stream;
};

int statusOf(const Messages& messages) {
  return messages.anyFault() ? kStatusFaultyInput : kStatusListsWritten;
}

void closeOutput(OutputStream& out, Messages& messages) {
  out.flush();
  // A reader that has gone away is no fault: nothing is reported for it.
  if (out.error() != 0 && !out.readerGone()) messages.writeError(out.error());
}

int readAll(const Settings& settings, OutputStream& out, Messages& messages) {
  // Declared before the writer, which holds a plain pointer to this stream, so that the stream
  // outlives it.
  std::unique_ptr<InfoList> info;
  if (settings.infoFile) {
    info = std::make_unique<InfoList>(*settings.infoFile);
    if (info->file.error() != 0) {
      messages.cannotCreate(*settings.infoFile, info->file.error());
      return kStatusFaultyInput;
    }
  }
  ListWriter writer(out, info ? &info->stream : nullptr);
  Hierarchy hierarchy(settings.part, settings.word.value_or(WordField::host), writer, messages);
  for (const std::string& file : settings.files) {
    readNodelist(file, hierarchy, messages);
    // A failure of either list ends the reading for both.
    if (out.error() != 0 || (info && info->stream.error() != 0)) break;
  }
  if (!hierarchy.rootFound() && settings.part.kind != Part::Kind::whole)
    messages.partMissing(settings.part.description());
  if (info) {
    // Bytes still held back may fail only now, so the error is asked for after the flush.
    info->stream.flush();
    if (info->stream.error() != 0) messages.writeError(*settings.infoFile, info->stream.error());
  }
  closeOutput(out, messages);
  return statusOf(messages);
}

int runOptions(int argc, const char* const* argv, OutputStream& out, Messages& messages) {
  Settings settings;
  switch (parseOptions(argc, argv, settings, messages)) {
    case ParseResult::usage:
      out.write(usageText());
      closeOutput(out, messages);
      return statusOf(messages);
    case ParseResult::error:
      return kStatusUsageError;
    case ParseResult::run:
      break;
  }
  return readAll(settings, out, messages);
}

}  // namespace

int runUptreeNodelist(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  out.tie(err);
  err.tie(out);
  Messages messages(err);
  // This value stands when an exception keeps runOptions from returning a status.
  int status = kStatusFaultyInput;
  // Memory is asked for as the part grows; when a request fails, the lines written so far
  // are kept.
  try {
    status = runOptions(argc, argv, out, messages);
  } catch (const std::bad_alloc&) {
    closeOutput(out, messages);
    messages.outOfMemory();
  } catch (const std::length_error&) {
    closeOutput(out, messages);
    messages.outOfMemory();
  }
  err.flush();
  return status;
}

}  // namespace uptree::nodelist
