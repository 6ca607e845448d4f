/*
 * Forwards each request to one replaceable function; until one is set, opening gives false.
 */
#include "platform/desktop/desktop_open.h"

namespace {

OpenFunction& Current() {
    static OpenFunction open;
    return open;
}

} // namespace

void SetOpenFunction(OpenFunction open) {
    Current() = std::move(open);
}

bool OpenWithDesktop(const QString& filePath) {
    return Current() && Current()(filePath);
}
