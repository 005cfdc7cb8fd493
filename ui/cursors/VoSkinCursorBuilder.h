// The view toolkit's half of the cursors: tile images from the skin, and monochrome platform cursors
// built from them (AND and XOR masks by the image's colour code, the hot spot at its first blue opaque
// pixel), made current with the cursor they replaced remembered. A cursor without image is a built-in
// cross. Registered as the cursor builder at module start.
#pragma once

#include "image/cursor/VoCursor.h"
#include "os/OsTypes.h"

class VoSkinCursorBuilder : public VoCursorBuilder {
public:
    void Apply(VoCursor& cursor) override;
    bool Load(VoCursor& cursor, VoID id) override;
    void RestorePrevious(VoCursor& cursor) override;

    // The builder registered at module start.
    static VoSkinCursorBuilder& Instance();
    // The platform cursor the cursor last built, and the cursor it replaced; null when there is none.
    static os::HCURSOR HandleOf(const VoCursor& cursor);
    static os::HCURSOR PreviousOf(const VoCursor& cursor);

private:
    static void Build(VoCursor& cursor);
};

// Makes the platform's standard arrow current.
void SetArrowCursor();
