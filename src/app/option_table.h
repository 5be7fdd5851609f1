#pragma once

// Every option once: its letter, whether it takes an argument, and its line of the usage text,
// in the order the usage text lists them.

namespace uptree {

struct OptionSpec {
  char letter;
  bool takesArgument;
  const char* help;
};

inline constexpr OptionSpec kOptions[] = {
    {'h', false, "print this help end exit"},
    {'t', false, "don't put program name into generated tree"},
    {'f', true, "specify tree info file in <uplink> <downlink> format"},
    {'g', true, "specify tree info file in GoldEd's path format (not implemented)"},
    {'a', true, "specify 4D head address (used with GoldEd's path format file)"},
    {'i', true, "specify \"IP\" info file (see example for more info)"},
};

inline const OptionSpec* findOption(char letter) {
  for (const OptionSpec& option : kOptions)
    if (option.letter == letter) return &option;
  return nullptr;
}

}  // namespace uptree
