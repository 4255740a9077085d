// The checkout's fuzz folder (samples and regressions). Only FuzzFolder.cpp is compiled with its
// path, so that the replay test compiles alike in every checkout and a compiler cache serves it.
#pragma once

namespace pw::fuzz {

extern const char* const kFuzzFolder;

}  // namespace pw::fuzz
