#pragma once

// What the JAM and Squish readers share: a base is several files beside each other, named
// <stem>.<extension>, and the base may be named by any of them (or, for JAM, by the stem
// alone). Fields and texts are read from a file at offsets that have been checked against its
// size, into one buffer that the reader reuses from message to message.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "io/random_access_file.h"
#include "mail/mail_reader.h"

namespace uptree::mail {

// A name split into the base's stem and the case of its extension.
struct BaseStem {
  std::string stem;
  bool upperCase = false;  // the extension was written in capitals: so are its siblings'
};

// The stem of `name` when it ends with one of `extensions` (each ".xyz" in lower case),
// compared without regard to ASCII case.
std::optional<BaseStem> stemOf(std::string_view name,
                               std::initializer_list<std::string_view> extensions);

// The base's file with `extension` (".xyz" in lower case), in the case of the stem's.
std::string fileOf(const BaseStem& base, std::string_view extension);

// The base's name as records carry it: the stem without its folder.
std::string_view baseNameOf(const BaseStem& base);

// True when the file `name` begins with the bytes `signature`.
bool fileBeginsWith(const std::string& name, std::string_view signature);

// Reads `count` bytes at `offset` into `buffer`, which the caller has checked lie inside the
// file. When fewer come, reports a read error (or the file cut off, if it shrank meanwhile) at
// `where` and returns false.
bool readRange(const ReadContext& context, RandomAccessFile& file, const std::string& fileName,
               std::uint64_t offset, std::size_t count, std::string& buffer, const Place& where);

// True when `count` bytes from `offset` lie inside a file of `size` bytes.
inline bool fitsIn(std::uint64_t size, std::uint64_t offset, std::uint64_t count) {
  return offset <= size && count <= size - offset;
}

}  // namespace uptree::mail
