#pragma once

#include <QString>

namespace pw::test {

// The checkout the tests were built from, where the committed textures are. Only its source
// file is built with the folder's path, so that the other test files compile alike in every
// checkout (and a compiler cache serves them across checkouts).
QString repositoryFolder();

}  // namespace pw::test
