#include "BuildPaths.h"

namespace pw::bench {

// Constant-initialised: the benchmarks registered while the program starts may read them.
const char* const kSourceFolder = PITWRIGHT_SOURCE_DIR;
const char* const kEditorProgram = PITWRIGHT_EDITOR;
const char* const kBareGlWindowProgram = PITWRIGHT_BARE_GL_WINDOW;

}  // namespace pw::bench
