// Where the checkout and the built programs are. Only BuildPaths.cpp is compiled with these
// paths, so that the benchmark files compile alike in every checkout and a compiler cache serves
// them across checkouts.
#pragma once

namespace pw::bench {

extern const char* const kSourceFolder;        // the checkout, with the committed textures
extern const char* const kEditorProgram;       // the editor built beside the benchmarks
extern const char* const kBareGlWindowProgram;  // the start-up floor: a bare OpenGL window

}  // namespace pw::bench
