/*
 * Holds one non-owning port pointer for the whole program; setting another replaces it, null
 * clears it.
 */
#include "ui/views/VoDocumentToolPort.h"

namespace {
VoDocumentToolPort* gActivePort = nullptr;
}  // namespace

VoDocumentToolPort* GetActiveToolPort() {
    return gActivePort;
}

void SetActiveToolPort(VoDocumentToolPort* port) {
    gActivePort = port;
}
