// A whole run of uptree, everything taken from the fuzz input. The input is split at lines
// holding "==" alone into the command line (one word per line, argv[0] first; no line at all
// gives a run without arguments) and the contents of three files, links, paths and info, in a
// scratch folder. Every "@" in a word stands for that folder and a "/", so "-f\n@links" names
// the first file. The run must end with the usage text and status 10, or with a well-formed
// drawing, the closing lines and status 0, and only the tool's own lines on stderr.

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "fuzz_support.h"
#include "io/output_stream.h"

namespace {

using uptree::fuzz::require;

constexpr std::size_t kMaxWords = 64;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> commandLine(std::string_view text) {
  std::vector<std::string> words;
  if (text.empty()) return words;
  const std::string folder = uptree::fuzz::ScratchFolder::instance().path() + "/";
  for (;;) {
    std::size_t end = text.find('\n');
    std::string word;
    for (char c : text.substr(0, end)) {
      if (c == '@')
        word += folder;
      else
        word += c;
    }
    words.push_back(word);
    if (end == std::string_view::npos) return words;
    text.remove_prefix(end + 1);
  }
}

std::string usageText(const char* firstArgument) {
  return uptree::usageText(uptree::programNameOf(firstArgument));
}

bool isOptionDiagnostic(std::string_view err, std::string_view argv0) {
  for (std::string_view phrase : {": invalid option -", ": no argument for -"}) {
    std::string start = std::string(argv0) + std::string(phrase);
    if (err.size() == start.size() + 2 && startsWith(err, start) && err.back() == '\n') return true;
  }
  return false;
}

void checkUsageRun(const std::string& out, const std::string& err, const char* firstArgument) {
  require(out == usageText(firstArgument), "a usage run does not print exactly the usage text");
  require(err.empty() || isOptionDiagnostic(err, firstArgument ? firstArgument : ""),
          "a usage run writes more than one option diagnostic");
}

// Standard error: messages of the readers and of the link rule, then "printing tree" last.
// Returns whether a line said that an input file was not read to its end.
bool checkRunMessages(std::string_view err, std::string_view argv0) {
  const std::string cannotOpen = std::string(argv0) + ": cannot open ";
  constexpr std::string_view kPrinting = "printing tree\n";
  require(err.size() >= kPrinting.size() && err.substr(err.size() - kPrinting.size()) == kPrinting,
          "stderr does not end with \"printing tree\"");
  err.remove_suffix(kPrinting.size());
  bool inputNotReadWhole = false;
  while (!err.empty()) {
    std::size_t end = err.find('\n');
    require(end != std::string_view::npos, "a line on stderr is not ended");
    std::string_view line = err.substr(0, end);
    err.remove_prefix(end + 1);
    const bool inputFault = startsWith(line, cannotOpen) || uptree::fuzz::isStopLine(line, argv0);
    require(inputFault || startsWith(line, "Error, ") || startsWith(line, ": "),
            "an unknown line on stderr");
    inputNotReadWhole = inputNotReadWhole || inputFault;
  }
  return inputNotReadWhole;
}

// Standard output: the drawing, an empty line, and an empty line and the banner unless -t. The
// status is 1 exactly when standard error says that an input file was not read to its end.
void checkTreeRun(std::string_view out, std::string_view err, int status,
                  const char* firstArgument) {
  const bool inputNotReadWhole = checkRunMessages(err, firstArgument ? firstArgument : "");
  require(status == (inputNotReadWhole ? uptree::kStatusInputNotRead : uptree::kStatusTreePrinted),
          "the status does not say whether every input was read");
  const std::string banner = "\n\n" + uptree::bannerLine() + "\n";
  if (out.size() >= banner.size() && out.substr(out.size() - banner.size()) == banner)
    out.remove_suffix(banner.size() - 1);
  require(out.size() >= 2 && out.substr(out.size() - 2) == "\n\n",
          "the drawing is not followed by an empty line");
  out.remove_suffix(1);
  uptree::fuzz::checkDrawing(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts =
      uptree::fuzz::splitParts(uptree::fuzz::asText(data, size), 4);
  std::vector<std::string> words = commandLine(parts[0]);
  if (words.size() > kMaxWords) return -1;
  const uptree::fuzz::ScratchFolder& folder = uptree::fuzz::ScratchFolder::instance();
  folder.write("links", parts[1]);
  folder.write("paths", parts[2]);
  folder.write("info", parts[3]);

  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  const char* firstArgument = words.empty() ? nullptr : argv[0];

  std::string out;
  std::string err;
  int status = 0;
  {
    uptree::OutputStream outStream(out);
    uptree::OutputStream errStream(err);
    status = uptree::runUptree(static_cast<int>(words.size()), argv.data(), outStream, errStream);
  }
  if (status == uptree::kStatusUsage) {
    checkUsageRun(out, err, firstArgument);
  } else {
    checkTreeRun(out, err, status, firstArgument);
  }
  return 0;
}
