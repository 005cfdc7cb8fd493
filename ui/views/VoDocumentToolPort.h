// What the tool-key behaviours ask of the document view: switch to a tool while a key is held and back,
// and make a tool current. The document view implements it and registers itself as the active one;
// with none registered the key behaviours do nothing.
#pragma once

#include "core/VoTypes.h"

class VoView;

class VoDocumentToolPort {
public:
    virtual ~VoDocumentToolPort() = default;

    // Remembers the current tool and activates the one with this id, unless it is current already.
    virtual void SwitchToolTemporarily(VoID toolId) = 0;
    // Makes the remembered tool current again, when there is one.
    virtual void RestoreTool() = 0;
    // With active true makes the tool current; with false clears the current tool.
    virtual void SetCurrentTool(VoView* tool, bool active) = 0;
};

// The active document view's port (not counted: the view clears it before it goes), or null.
VoDocumentToolPort* GetActiveToolPort();
void SetActiveToolPort(VoDocumentToolPort* port);
