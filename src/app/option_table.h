#pragma once

// Every option once, in the order the usage text lists them: its letter, the name of its
// argument (none for a switch), where it stands in the synopsis line, its line of the usage
// text and what it sets.

#include "address/address.h"
#include "address/address_reader.h"
#include "app/run_settings.h"

namespace uptree {

// How an option with an argument joins the one before it in the synopsis: in brackets of its
// own, as the other choice of the same brackets ("]|["), or inside the same brackets.
enum class SynopsisPlace { ownBrackets, alternative, sameBrackets };

struct Option {
  char letter;
  const char* argumentName;
  SynopsisPlace synopsis;
  const char* help;
  // Null for -h, which asks for the usage text.
  void (*apply)(RunSettings& settings, const char* argument, const Address& current);
};

inline constexpr Option kOptions[] = {
    {'h', nullptr, SynopsisPlace::ownBrackets, "print this help end exit", nullptr},
    {'t', nullptr, SynopsisPlace::ownBrackets, "don't put program name into generated tree",
     [](RunSettings& settings, const char*, const Address&) { settings.showBanner = false; }},
    {'f', "treefile", SynopsisPlace::ownBrackets,
     "specify tree info file in <uplink> <downlink> format",
     [](RunSettings& settings, const char* argument, const Address&) {
       settings.linkFileName = argument;
     }},
    {'g', "treefile", SynopsisPlace::alternative,
     "specify tree info file in GoldEd's path format (not implemented)",
     [](RunSettings& settings, const char* argument, const Address&) {
       settings.pathFileName = argument;
     }},
    {'a', "addr", SynopsisPlace::sameBrackets,
     "specify 4D head address (used with GoldEd's path format file)",
     [](RunSettings& settings, const char* argument, const Address& current) {
       parseAddressString(settings.headAddress, argument, current);
     }},
    {'i', "ip-list", SynopsisPlace::ownBrackets,
     "specify \"IP\" info file (see example for more info)",
     [](RunSettings& settings, const char* argument, const Address&) {
       settings.infoFileName = argument;
     }},
};

inline const Option* findOption(char letter) {
  for (const Option& option : kOptions)
    if (option.letter == letter) return &option;
  return nullptr;
}

}  // namespace uptree
