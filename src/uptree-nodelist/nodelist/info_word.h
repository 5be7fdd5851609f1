#pragma once

// The word an entry gives the info list: by default its internet host, else the field the
// user chose.

#include <string_view>

#include "nodelist/entry.h"

namespace uptree::nodelist {

enum class WordField { host, system, place, sysop };

// The host of the entry's flags: the INA flag's, else that of the first internet connection
// flag (IBN, IFC, IFT, ITN, IVM) that names one, "IBN:host:port" giving "host". A flag with a
// port alone or with nothing behind its name gives none. Empty when no flag gives a host.
std::string_view internetHost(std::string_view flags);

// The chosen field of the entry, empty when it has none.
std::string_view wordOf(const Entry& entry, WordField field);

}  // namespace uptree::nodelist
