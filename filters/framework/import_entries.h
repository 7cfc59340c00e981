// What each filter library supplies to the shared import entries: its format hooks.
#pragma once

#include "import_state.h"
#include "reader_format.h"

namespace qv::reader {

// Defined once in every filter library: the library's format hooks.
ReaderFormat& ThisReaderFormat();
// The library's one import state (created on first use, closed when the library unloads).
ImportState& TheImportState();

}  // namespace qv::reader
