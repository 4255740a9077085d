/*
 * Gives the harnesses' replay test the path of the fuzz folder.
 */
#include "FuzzFolder.h"

namespace pw::fuzz {

const char* const kFuzzFolder = PITWRIGHT_FUZZ_DIR;

}  // namespace pw::fuzz
