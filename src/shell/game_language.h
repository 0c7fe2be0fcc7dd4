#pragma once
// The game's language before start-up has read it: a question asked that
// early (whether to end a running copy) speaks it too.
#include "platform/win/message_box.h"

#include <optional>

// Reads it as start-up does, from the key table of data\System.dat and
// System.ini over that table's defaults, into objects of its own: the game's
// records and settings stay as they are and nothing is logged. None when
// the system record cannot be read (no data folder yet, or a damaged one).
std::optional<platform::BoxLanguage> ReadGameLanguage();
