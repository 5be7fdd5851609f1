/*
 * Turns the text of a case file into a CaseFile and finds such files on disk. splitSections cuts
 * the raw text at its "=== " lines, decodeCaseText turns each body into the bytes it stands for,
 * and parseCaseFile picks the field to fill by the section's kind. Cutting comes before decoding,
 * so decoded bytes can't open a new section. An unknown kind or a missing status throws
 * std::runtime_error with the case's name in front.
 */
#include "support/case_file.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "support/drawing_segments.h"
#include "support/expected_usage.h"
#include "version.h"

namespace uptree::testing {

namespace {

// Gives -1 for a character that is no hex digit, by which decodeCaseText leaves a malformed \x
// sequence as ordinary text.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Section {
  std::string kind;
  std::string argument;
  std::string body;
};

std::vector<Section> splitSections(const std::string& text) {
  std::vector<Section> sections;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("=== ", 0) == 0) {
      std::istringstream header(line.substr(4));
      Section section;
      header >> section.kind;
      std::string word;
      bool noEol = false;
      // The words after the kind may come in either order: noeol is a flag, and the last other
      // word becomes the argument.
      while (header >> word) {
        if (word == "noeol")
          noEol = true;
        else
          section.argument = word;
      }
      // The flag travels as a suffix of the kind until the body is complete. A kind read with >>
      // holds no space, so the suffix can't be mistaken for part of it.
      section.kind += noEol ? " noeol" : "";
      sections.push_back(section);
    } else if (!sections.empty()) {
      sections.back().body += line;
      // eof() is set here only when the last line had no newline, so the body gains no line end
      // that the text lacks.
      if (!lines.eof()) sections.back().body += '\n';
    }
  }
  for (Section& section : sections) {
    const std::string suffix = " noeol";
    if (section.kind.size() > suffix.size() &&
        section.kind.compare(section.kind.size() - suffix.size(), suffix.size(), suffix) == 0) {
      section.kind.resize(section.kind.size() - suffix.size());
      if (!section.body.empty() && section.body.back() == '\n') section.body.pop_back();
    }
  }
  return sections;
}

// Replaces {version} and {usage:NAME}; any other brace is an ordinary byte.
std::string expandMarkers(const std::string& text) {
  static const std::string kVersion = "{version}";
  static const std::string kUsage = "{usage:";
  std::string expanded;
  std::size_t from = 0;
  for (std::size_t brace = text.find('{'); brace != std::string::npos;
       brace = text.find('{', from)) {
    expanded.append(text, from, brace - from);
    std::size_t close = text.find('}', brace);
    if (text.compare(brace, kVersion.size(), kVersion) == 0) {
      expanded += UPTREE_VERSION;
      from = brace + kVersion.size();
    } else if (text.compare(brace, kUsage.size(), kUsage) == 0 && close != std::string::npos) {
      std::size_t nameStart = brace + kUsage.size();
      std::string usage =
          expectedUsage(std::string_view(text).substr(nameStart, close - nameStart));
      // The usage text ends in two newlines; one is dropped here because the marker's own line
      // supplies it.
      expanded.append(usage, 0, usage.size() - 1);
      from = close + 1;
    } else {
      // Only the brace is consumed, so the marker in "{{version}" is still found on the next turn.
      expanded += '{';
      from = brace + 1;
    }
  }
  return expanded.append(text, from, std::string::npos);
}

// A line end closes a word and opens none: "-f\n\ntree\n" gives "-f", "" and "tree", and an empty
// body gives no words.
std::vector<std::string> splitWords(const std::string& body) {
  std::vector<std::string> words;
  std::istringstream lines(body);
  std::string line;
  while (std::getline(lines, line)) words.push_back(line);
  return words;
}

}  // namespace

std::string decodeCaseText(const std::string& markedText) {
  // Markers are expanded before \xNN is decoded, so "\x7Bversion}" yields the literal text
  // {version}.
  const std::string text = expandMarkers(markedText);
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each box-drawing character takes three bytes in UTF-8: i += 2 and the loop's own step pass
    // them.
    if (text.compare(i, 3, "\u251C") == 0) {
      bytes += kBranchChar;
      i += 2;
    } else if (text.compare(i, 3, "\u2514") == 0) {
      bytes += kLastBranchChar;
      i += 2;
    } else if (text.compare(i, 3, "\u2502") == 0) {
      bytes += kStemChar;
      i += 2;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
               hexValue(text[i + 2]) >= 0 && hexValue(text[i + 3]) >= 0) {
      // For \xC3 this is 12 * 16 + 3 = 195.
      bytes += static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3]));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

CaseFile parseCaseFile(const std::string& name, const std::string& text) {
  CaseFile result;
  result.name = name;
  for (const Section& section : splitSections(text)) {
    std::string body = decodeCaseText(section.body);
    if (section.kind == "args") {
      result.args = splitWords(body);
    } else if (section.kind == "argv0") {
      std::vector<std::string> words = splitWords(body);
      result.argv0 = words.empty() ? "" : words.front();
    } else if (section.kind == "program") {
      std::vector<std::string> words = splitWords(body);
      result.program = words.empty() ? "" : words.front();
    } else if (section.kind == "file") {
      result.files[section.argument] = body;
    } else if (section.kind == "dir") {
      result.dirs.push_back(section.argument);
    } else if (section.kind == "stdout") {
      result.expectedOut = body;
    } else if (section.kind == "stderr") {
      result.expectedErr = body;
    } else if (section.kind == "stdout+stderr") {
      // Even an empty body sets the optional, which keeps "expect nothing" apart from an absent
      // section.
      result.expectedMerged = body;
    } else if (section.kind == "status") {
      result.expectedStatus = std::stoi(body);
    } else {
      throw std::runtime_error(name + ": unknown section '" + section.kind + "'");
    }
  }
  // The default of -1 is still there when no status section was read.
  if (result.expectedStatus < 0) throw std::runtime_error(name + ": no status section");
  return result;
}

std::vector<std::string> listCaseFiles(const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".case")
      paths.push_back(entry.path().string());
  // Directory iteration has no specified order; sorting keeps the list the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace uptree::testing
