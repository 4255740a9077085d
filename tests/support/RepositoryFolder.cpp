/*
 * Returns the checkout folder compiled in through PITWRIGHT_SOURCE_DIR.
 */
#include "RepositoryFolder.h"

namespace pw::test {

QString repositoryFolder() {
    return QStringLiteral(PITWRIGHT_SOURCE_DIR);
}

}  // namespace pw::test
